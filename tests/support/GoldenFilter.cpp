// The golden runs' filter of volatile values (see GoldenFilter.h for the list).
#include "support/GoldenFilter.h"

#include <cmath>

namespace {

// Works in place and down through nested values; object keys are left as they are.
void Filter(nlohmann::json& value, const std::string& dataFolder) {
    if (value.is_object() || value.is_array()) {
        for (auto& child : value) Filter(child, dataFolder);
    } else if (value.is_string()) {
        std::string text = value.get<std::string>();
        // An empty folder name is found at every position, so the loop must not start with one.
        // The step of 6 is the length of "<data>", which moves the search past the text just put
        // in.
        for (size_t at = 0; !dataFolder.empty() && (at = text.find(dataFolder, at)) != std::string::npos;) {
            text.replace(at, dataFolder.size(), "<data>");
            at += 6;
        }
        value = text;
    } else if (value.is_number_integer()) {
        int64_t number =
            value.is_number_unsigned() ? static_cast<int64_t>(value.get<uint64_t>()) : value.get<int64_t>();
        if (number >= GoldenFilter::kClockMilliseconds) value = "<clock>";
    } else if (value.is_number_float()) {
        double rounded = std::round(value.get<double>() * GoldenFilter::kDecimals) / GoldenFilter::kDecimals;
        value = rounded == 0.0 ? 0.0 : rounded;  // no "-0.0"
    }
}

}  // namespace

// Filters a copy, so the caller's state keeps its real values.
nlohmann::json GoldenFilter::Apply(const nlohmann::json& state, const std::string& dataFolder) {
    nlohmann::json filtered = state;
    Filter(filtered, dataFolder);
    return filtered;
}
