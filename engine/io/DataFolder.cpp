// Atomic writes: temp file in the same folder, fsync, hard link old -> .bak, rename temp over old.
#include "engine/io/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

std::string& RootRef() {
    static std::string root;
    return root;
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string DataFolder::DefaultRoot() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/raid";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/raid";
    return "./raid-data";
}

void DataFolder::SetRoot(const std::string& path) {
    RootRef() = path;
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) Log::Error("Cannot create data folder " + path + ": " + ec.message());
}

const std::string& DataFolder::Root() {
    if (RootRef().empty()) SetRoot(DefaultRoot());
    return RootRef();
}

std::string DataFolder::PathOf(std::string_view name) {
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    return Root() + "/" + std::string(name);
}

bool DataFolder::Exists(std::string_view name) {
    std::error_code ec;
    return fs::is_regular_file(PathOf(name), ec);
}

static std::optional<std::string> ReadPath(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

std::optional<std::string> DataFolder::ReadText(std::string_view name) { return ReadPath(PathOf(name)); }

std::optional<std::string> DataFolder::ReadBackup(std::string_view name) {
    return ReadPath(PathOf(name) + ".bak");
}

bool DataFolder::WriteText(std::string_view name, std::string_view text) {
    return WriteBytes(name, text.data(), text.size());
}

bool DataFolder::WriteBytes(std::string_view name, const void* data, size_t size) {
    std::string path = PathOf(name);
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Cannot write " + path);
        return false;
    }
    bool ok = WriteAll(fd, static_cast<const char*>(data), size) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(tmp.c_str());
        Log::Error("Cannot write " + path);
        return false;
    }
    std::string bak = path + ".bak";
    if (::access(path.c_str(), F_OK) == 0) {
        ::unlink(bak.c_str());
        if (::link(path.c_str(), bak.c_str()) != 0) {
            std::error_code ec;
            fs::copy_file(path, bak, fs::copy_options::overwrite_existing, ec);
        }
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        Log::Error("Cannot replace " + path);
        return false;
    }
    return true;
}

std::string DataFolder::MoveAside(std::string_view name) {
    std::string path = PathOf(name);
    for (int n = 1; n < 1000; ++n) {
        std::string aside = path + ".bad-" + std::to_string(n);
        if (::access(aside.c_str(), F_OK) != 0) {
            if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
            break;
        }
    }
    return {};
}

bool DataFolder::Delete(std::string_view name) {
    std::error_code ec;
    return fs::remove(PathOf(name), ec);
}

}  // namespace engine
