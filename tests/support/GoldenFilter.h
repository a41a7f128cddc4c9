// What a golden run's dump-state keeps: everything but what differs from one machine or one clock to
// the next, so that two runs of one script compare equal byte for byte.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

class GoldenFilter {
  public:
    // The filter, applied to every value of the dump:
    // - a text holding the run's data folder has it replaced by "<data>" (absolute paths);
    // - an integer of 10^12 or more is a wall-clock time in milliseconds (a mail's end, a reward's
    //   day) and becomes "<clock>";
    // - a floating-point number is rounded to 4 decimals, so a float printed as a double stays
    //   readable and a last-bit difference between optimisation levels is not a change.
    // The frame number, the fixed-step clocks and the object count stay: headless they are fixed.
    static nlohmann::json Apply(const nlohmann::json& state, const std::string& dataFolder);

    static constexpr int64_t kClockMilliseconds = 1000000000000;  // 2001-09-09
    static constexpr double kDecimals = 10000.0;
};
