// Resource lookup by path; paths never leave the assets folder.
#include "engine/io/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace engine {
namespace {

std::string& RootRef() {
    static std::string root;
    return root;
}

bool SafeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    return fs::path(path).lexically_normal().string().rfind("..", 0) != 0;
}

}  // namespace

void Resources::SetRoot(const std::string& path) { RootRef() = path; }

const std::string& Resources::Root() {
    auto& root = RootRef();
    if (root.empty()) {
        if (const char* env = std::getenv("RAID_ASSETS"); env && *env) {
            root = env;
        } else {
            std::error_code ec;
            fs::path exe = fs::read_symlink("/proc/self/exe", ec);
            if (!ec && fs::is_directory(exe.parent_path() / "assets", ec)) {
                root = (exe.parent_path() / "assets").string();
            } else {
                root = std::string(RAID_SOURCE_DIR) + "/assets";
            }
        }
    }
    return root;
}

std::string Resources::Find(std::string_view path, std::initializer_list<std::string_view> extensions) {
    if (!SafeRelative(path)) return {};
    std::error_code ec;
    for (auto ext : extensions) {
        std::string full = Root() + "/" + std::string(path) + std::string(ext);
        if (fs::is_regular_file(full, ec)) return full;
    }
    return {};
}

bool Resources::Exists(std::string_view path) {
    return !Find(path, {".json", ".txt", ".bytes", ""}).empty();
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    std::string full = Find(path, {".json", ".txt", ".bytes", ""});
    if (full.empty()) return std::nullopt;
    std::ifstream in(full, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace engine
