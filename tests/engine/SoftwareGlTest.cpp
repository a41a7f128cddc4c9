// Which GL renderers the window leaves for SDL's software renderer.
#include <gtest/gtest.h>

#include <string_view>

#include "engine/render/backends/SoftwareGl.h"

using engine::SoftwareGl;

// Feeds a table of GL renderer names to SoftwareGl::IsSoftwareRenderer and checks the answer for
// each, printing the name on a failure.
TEST(SoftwareGlTest, OnlySoftwareRasterisersCount) {
    struct Case {
        std::string_view glRenderer;
        bool isSoftware;
    };
    // The two llvmpipe rows differ in case and must both count. The Radeon row contains LLVM yet
    // must not, and neither may the bare word Software nor an empty name.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"LLVMPIPE (LLVM 19.1.7, 128 bits)", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"Gallium 0.4 on SWRAST", true},
        {"Software Rasterizer", true},
        {"Mesa DRI Intel(R) HD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl (Gallium)", false},
        {"Software", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SoftwareGl::IsSoftwareRenderer(c.glRenderer), c.isSoftware) << c.glRenderer;
}
