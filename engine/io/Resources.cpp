// Resource lookup by path; paths never leave the assets folder.
#include "engine/io/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Held in a function-local static, so it is built on first use. An empty string means no folder is
// chosen yet, which Root() takes as its cue to search.
std::string& RootRef() {
    static std::string root;
    return root;
}

// Judged on the text alone, without touching the disk: "a/../b" normalises to "b" and passes,
// while "a/../../b" becomes "../b" and is refused. Empty and absolute paths are refused too.
bool SafeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    return fs::path(path).lexically_normal().string().rfind("..", 0) != 0;
}

}  // namespace

void Resources::SetRoot(const std::string& path) {
    RootRef() = path;
}

std::string Resources::DefaultRoot() {
    // A variable that is set but empty counts as unset. A non-empty value is returned as it
    // stands, without checking that the folder exists.
    if (const char* env = std::getenv("RAID_ASSETS"); env && *env) return env;
    std::error_code ec;
    // The link names the running executable, so the result does not depend on the working
    // directory.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    // Beside the program in a build folder; PREFIX/share/raid/assets for an installed PREFIX/bin/raid.
    for (const fs::path& candidate :
         {exe.parent_path() / "assets", exe.parent_path().parent_path() / "share" / "raid" / "assets"}) {
        if (fs::is_directory(candidate, ec)) return candidate.string();
    }
    return {};
}

const std::string& Resources::Root() {
    auto& root = RootRef();
    // The search runs only while the root is empty, so SetRoot("") makes the next call search
    // again.
    if (root.empty()) {
        root = DefaultRoot();
        if (root.empty()) {
            Log::Error(
                "No assets folder beside the program; set \"assetsDir\" in settings.json or use "
                "--assets-dir");
            // Relative to the working directory. Being non-empty, it also stops later calls from
            // searching and logging the error again.
            root = "assets";
        }
    }
    return root;
}

std::string Resources::Find(std::string_view path, std::initializer_list<std::string_view> extensions) {
    if (!SafeRelative(path)) return {};
    std::error_code ec;
    // The order of the extensions decides which file wins when several share a path.
    for (auto ext : extensions) {
        std::string full = Root() + "/" + std::string(path) + std::string(ext);
        if (fs::is_regular_file(full, ec)) return full;
    }
    return {};
}

bool Resources::Exists(std::string_view path) {
    // Must stay the same list as in LoadText, so both settle on the same file. The empty extension
    // lets a caller pass a full file name.
    return !Find(path, {".json", ".txt", ".bytes", ""}).empty();
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    std::string full = Find(path, {".json", ".txt", ".bytes", ""});
    if (full.empty()) return std::nullopt;
    // Read whole in one call: the start-up reads some 300 KB of tables and skeletons this way.
    std::ifstream in(full, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    // The stream was opened at its end, so the position is the file size.
    std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    std::string text(static_cast<size_t>(size), '\0');
    in.seekg(0);
    // A short read counts as a failure, so a caller never gets text padded with zero bytes.
    if (!in.read(text.data(), size)) return std::nullopt;
    return text;
}

}  // namespace engine
