/*
 * Searches a lower-cased copy of the renderer string for known names, so a match survives any
 * driver details around the name, and an empty string matches none.
 */
#include "engine/render/backends/SoftwareGl.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace engine {

bool SoftwareGl::IsSoftwareRenderer(std::string_view glRenderer) {
    std::string lower(glRenderer);
    // std::tolower is undefined for negative values, hence the unsigned char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::array<std::string_view, 4> kSoftwareNames{"llvmpipe", "softpipe", "swrast",
                                                             "software rasterizer"};
    return std::any_of(kSoftwareNames.begin(), kSoftwareNames.end(),
                       [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

}  // namespace engine
