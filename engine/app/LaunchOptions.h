// The options of the raid program, parsed from the command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct LaunchOptions {
    bool isHeadless = false;
    bool isHelp = false;
    std::string scriptPath;
    std::string dataDir;
    std::string assetsDir;
    std::optional<uint64_t> seed;
    int width = 1280;
    int height = 640;
    int frames = -1;  // -1: no limit given; at most Driver::kMaxFrames
    std::string screenshotPath;
    std::string sceneName;

    // nullopt with error set for an unknown or malformed option.
    static std::optional<LaunchOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
};

}  // namespace engine
