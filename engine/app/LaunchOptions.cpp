// Command-line parsing: every value is checked, so a typo stops the program instead of being ignored.
#include "engine/app/LaunchOptions.h"

#include <charconv>

#include "engine/app/Driver.h"

namespace engine {
namespace {

// Goes through the arguments from left to right, fills a LaunchOptions and gives up at the first
// one it cannot accept. Parse fetches an option's value by moving its own index on, then passes
// numbers and sizes to strict helpers that refuse partly readable text. Options not given keep the
// struct's defaults, and a repeated one takes its last value. The list must not include the
// program name, which would count as an unknown option.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, out);
    // Empty or out-of-range text sets an error code; "12x" parses as 12 but stops before the end,
    // so it is refused too.
    return result.ec == std::errc() && result.ptr == end;
}

// Cuts at the first x: "1280x640" becomes "1280" and "640", while "1280x640x2" leaves "640x2",
// which ParseNumber refuses. The outputs may already be changed when this returns false.
bool ParseSize(const std::string& text, int& width, int& height) {
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    if (!ParseNumber(text.substr(0, x), width) || !ParseNumber(text.substr(x + 1), height)) return false;
    return width > 0 && height > 0 && width <= 16384 && height <= 16384;
}

}  // namespace

std::optional<LaunchOptions> LaunchOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    LaunchOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Captures i by reference, so taking a value makes the loop skip it: for "--seed 7" at
        // index 0 the loop goes on at 2. The next word is taken whatever it looks like, even
        // another option.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.isHeadless = true;
        } else if (a == "--help" || a == "-h") {
            // Only sets a flag; parsing goes on, so a later bad option still gives an error.
            o.isHelp = true;
        } else if (a == "--script") {
            if (!value(o.scriptPath)) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--assets-dir") {
            if (!value(o.assetsDir)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshotPath)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.sceneName)) return std::nullopt;
        } else if (a == "--seed") {
            // Parsed into a local so that o.seed stays empty unless the option was given, which
            // keeps seed 0 distinct from no seed. Being unsigned, it refuses a minus sign.
            uint64_t seed = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, seed)) return error = "--seed needs a whole number", std::nullopt;
            o.seed = seed;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            // A typed -1 is refused, so the default -1 can only mean that no limit was given; 0 is
            // a valid count.
            if (!ParseNumber(v, o.frames) || o.frames < 0 || o.frames > Driver::kMaxFrames)
                return error = "--frames needs a count from 0 to " + std::to_string(Driver::kMaxFrames),
                       std::nullopt;
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            if (!ParseSize(v, o.width, o.height))
                return error = "--window needs WxH, e.g. 1280x640", std::nullopt;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return o;
}

// The frame limit comes from the constant Parse checks against, so help and check cannot disagree.
std::string LaunchOptions::Usage() {
    return "usage: raid [options]\n"
           "  --headless         no window, fixed 1/60 s frames, virtual real-time clock, no sound device\n"
           "  --script FILE      run driver commands from FILE, one a line\n"
           "  --data-dir DIR     saves, prefs.json and game.log (default $XDG_DATA_HOME/raid or "
           "~/.local/share/raid)\n"
           "  --assets-dir DIR   the game's assets (default: assets/ beside the program, or\n"
           "                     ../share/raid/assets; the setting \"assetsDir\" also chooses it)\n"
           "  --seed N           seed of the random source\n"
           "  --window WxH       screen size in pixels (default 1280x640)\n"
           "  --frames N         run N frames (after the script), then end; N is at most " +
           std::to_string(Driver::kMaxFrames) +
           "\n"
           "  --screenshot FILE  write a PNG after the last frame\n"
           "  --scene NAME       scene to build (default: the game's scene)\n";
}

}  // namespace engine
