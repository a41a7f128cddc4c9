// Atomic writes: temp file in the same folder, fsync, hard link old -> .bak, rename temp over old.
#include "engine/io/DataFolder.h"

#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// One instance serves the whole process, so a change of root, lock or faults reaches every later
// call. An empty root means none is set yet, lockFd is -1 while no lock is held, and a null faults
// lets every operation through.
struct FolderState {
    std::string root;
    int lockFd = -1;
    FileFaults* faults = nullptr;
};

// A function-local static is built at its first use, so it is ready even when another file's
// static initialiser calls in here.
FolderState& State() {
    static FolderState state;
    return state;
}

// A write may take fewer bytes than asked: if 60 of 100 are accepted, the loop goes on at data +
// 60 with 40 left. A signal that interrupts the call before anything is written only repeats it.
// Size 0 succeeds without a write.
bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Reads in 64 KB pieces until the end of the file. An empty file gives an empty string, not
// nullopt, so callers can tell it from a failed read.
std::optional<std::string> ReadPath(const std::string& path, FileReadError* error) {
    auto fail = [&](FileReadError why) -> std::optional<std::string> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (error) *error = FileReadError::none;
    if (State().faults && State().faults->DenyRead(path)) return fail(FileReadError::denied);
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means a parent in the path is no folder, so the file cannot exist either; both
        // count as missing, apart from a file that is there but cannot be opened.
        if (errno == ENOENT || errno == ENOTDIR) return fail(FileReadError::missing);
        if (errno == EACCES || errno == EPERM) return fail(FileReadError::denied);
        return fail(FileReadError::failed);
    }
    std::string text;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Kept before close, which may overwrite errno.
            int readErrno = errno;
            ::close(fd);
            return fail(readErrno == EACCES || readErrno == EPERM ? FileReadError::denied
                                                                  : FileReadError::failed);
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
}

// Closing the descriptor is what drops the flock; the lock file itself stays on disk.
void Unlock() {
    auto& s = State();
    if (s.lockFd >= 0) ::close(s.lockFd);
    s.lockFd = -1;
}

}  // namespace

// A variable that is set but empty counts as unset. With neither usable, the folder is relative to
// the working directory.
std::string DataFolder::DefaultRoot() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/raid";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/raid";
    return "./raid-data";
}

// Setting the same path again keeps the lock. The root is stored before the folder is created, so
// after a failure Root() still returns this path and does not fall back to the default.
bool DataFolder::SetRoot(const std::string& path) {
    if (State().root != path) Unlock();
    State().root = path;
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) {
        Log::Error("Cannot create data folder " + path + ": " + ec.message());
        return false;
    }
    return true;
}

const std::string& DataFolder::Root() {
    if (State().root.empty()) SetRoot(DefaultRoot());
    return State().root;
}

bool DataFolder::HasRoot() {
    return !State().root.empty();
}

bool DataFolder::Lock() {
    auto& s = State();
    // Calling again while the lock is held succeeds without opening the file a second time; a
    // second open would conflict with our own flock.
    if (s.lockFd >= 0) return true;
    std::string path = PathOf(lockFileName);
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Cannot open the lock of the data folder " + path + ": " + std::strerror(errno));
        return false;
    }
    // LOCK_NB returns at once instead of waiting for the other holder. What counts is the flock
    // and not the file's existence, so a lock file left by an ended process blocks nobody.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    s.lockFd = fd;
    return true;
}

std::string DataFolder::PathOf(std::string_view name) {
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    return Root() + "/" + std::string(name);
}

bool DataFolder::Exists(std::string_view name) {
    // The error_code overload does not throw; a path that cannot be examined reads as absent.
    std::error_code ec;
    return fs::is_regular_file(PathOf(name), ec);
}

bool DataFolder::BackupExists(std::string_view name) {
    std::error_code ec;
    return fs::is_regular_file(PathOf(name) + ".bak", ec);
}

std::optional<std::string> DataFolder::ReadText(std::string_view name, FileReadError* error) {
    return ReadPath(PathOf(name), error);
}

std::optional<std::string> DataFolder::ReadBackup(std::string_view name, FileReadError* error) {
    return ReadPath(PathOf(name) + ".bak", error);
}

bool DataFolder::WriteText(std::string_view name, std::string_view text) {
    return WriteBytes(name, text.data(), text.size());
}

bool DataFolder::WriteBytes(std::string_view name, const void* data, size_t size) {
    // WriteTemp removes its own temp file on failure, while ReplaceWithTemp leaves it behind, so
    // only the second case needs the unlink below.
    if (!WriteTemp(name, std::string_view(static_cast<const char*>(data), size))) return false;
    if (ReplaceWithTemp(name)) return true;
    ::unlink(TempPathOf(name).c_str());
    return false;
}

bool DataFolder::WriteTemp(std::string_view name, std::string_view bytes) {
    std::string tmp = TempPathOf(name);
    // A refused "create" takes the same path as a failed open. O_TRUNC discards the content of a
    // temp file left by an earlier write.
    int fd = Allow("create", tmp) ? ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -1;
    if (fd < 0) {
        Log::Error("Cannot write " + tmp);
        return false;
    }
    bool ok = Allow("write", tmp) && WriteAll(fd, bytes.data(), bytes.size());
    ok = ok && Allow("fsync", tmp) && ::fsync(fd) == 0;
    // close stands first so that the descriptor is released even when an earlier step failed; its
    // own error also fails the write.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(tmp.c_str());
        Log::Error("Cannot write " + tmp);
        return false;
    }
    return true;
}

int DataFolder::StartTemp(std::string_view name, std::string_view bytes) {
    std::string tmp = TempPathOf(name);
    int fd = Allow("create", tmp) ? ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -1;
    // The write-back request that follows is only a head start and its result is ignored; the
    // fsync in FinishTemp decides whether the bytes are on disk.
    if (fd >= 0 && Allow("write", tmp) && WriteAll(fd, bytes.data(), bytes.size())) {
        ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
        return fd;
    }
    if (fd >= 0) ::close(fd);
    ::unlink(tmp.c_str());
    Log::Error("Cannot write " + tmp);
    return -1;
}

// Accepts the -1 of a failed StartTemp and reports failure. Unlike WriteTemp it leaves the temp
// file in place, so removing it is up to the caller.
bool DataFolder::FinishTemp(std::string_view name, int fd) {
    std::string tmp = TempPathOf(name);
    bool ok = fd >= 0 && Allow("fsync", tmp) && ::fsync(fd) == 0;
    if (fd >= 0) ok = (::close(fd) == 0) && ok;
    if (!ok) Log::Error("Cannot write " + tmp);
    return ok;
}

bool DataFolder::ReplaceWithTemp(std::string_view name) {
    std::string path = PathOf(name);
    std::string tmp = path + ".tmp";
    std::string bak = path + ".bak";
    // On the first write of a name there is no old file, so no backup is made.
    if (::access(path.c_str(), F_OK) == 0) {
        // A hard link keeps the old copy without a second write; a copy where links are refused.
        if (Allow("unlink", bak)) ::unlink(bak.c_str());
        // link refuses an existing target, which is why the old .bak is unlinked first. A backup
        // that fails both ways does not stop the replacement.
        if (!Allow("link", bak) || ::link(path.c_str(), bak.c_str()) != 0) {
            std::error_code ec;
            if (Allow("copy", bak)) fs::copy_file(path, bak, fs::copy_options::overwrite_existing, ec);
        }
    }
    // After the link, path and .bak name the same file. The rename points path at the new file and
    // leaves the old content under .bak; at no moment is path absent.
    if (!Allow("rename", path) || ::rename(tmp.c_str(), path.c_str()) != 0) {
        Log::Error("Cannot replace " + path);
        return false;
    }
    return true;
}

bool DataFolder::SyncFolder() {
    const std::string& root = Root();
    if (!Allow("fsync", root)) return false;
    int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) Log::Error("Cannot flush the data folder " + root);
    return ok;
}

bool DataFolder::RemovePath(const std::string& path) {
    return Allow("unlink", path) && ::unlink(path.c_str()) == 0;
}

// Takes the first free number: with .bad-1 and .bad-2 present the file becomes .bad-3. Only one
// rename is tried; if it fails, or all 999 names are taken, the result is empty.
std::string DataFolder::MoveAside(std::string_view name) {
    std::string path = PathOf(name);
    for (int n = 1; n < 1000; ++n) {
        std::string aside = path + ".bad-" + std::to_string(n);
        if (::access(aside.c_str(), F_OK) != 0) {
            if (Allow("rename", aside) && ::rename(path.c_str(), aside.c_str()) == 0) return aside;
            break;
        }
    }
    return {};
}

// Also false when there was no such file. The .bak copy is not touched.
bool DataFolder::Delete(std::string_view name) {
    std::error_code ec;
    return Allow("unlink", PathOf(name)) && fs::remove(PathOf(name), ec);
}

// The pointer is kept but not owned: the object must live until it is replaced or cleared with
// null.
void DataFolder::SetFaults(FileFaults* faults) {
    State().faults = faults;
}

bool DataFolder::Allow(std::string_view operation, const std::string& path) {
    return !State().faults || State().faults->Allow(operation, path);
}

}  // namespace engine
