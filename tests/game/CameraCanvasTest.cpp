// Canvas match by screen shape, and the ring mesh of the hollow-circle graphic.
#include <gtest/gtest.h>

#include "Camera/CameraController.h"
#include "Camera/CanvasController.h"
#include "Tools/Draw/DrawHollowCircle.h"
#include "Tools/Frame/AddService.h"

namespace {

// The ratio of width to height decides: 2 gives 0.5, narrower screens such as 16:9 give 0, wider
// ones such as 2400 x 1080 give 1. A 0 x 0 screen gets the middle value.
TEST(CameraCanvas, MatchValueByScreenShape) {
    const std::tuple<int, int, float> cases[] = {
        {2880, 1440, 0.5f}, {1920, 1080, 0.0f}, {2400, 1080, 1.0f},
        {1280, 640, 0.5f},  {1024, 768, 0.0f},  {0, 0, 0.5f},
    };
    for (auto& [w, h, match] : cases)
        EXPECT_FLOAT_EQ(CanvasController::MatchValueFor(w, h), match) << w << "x" << h;
}

TEST(CameraCanvas, CameraShowsTheSameWidthOnEveryScreen) {
    const std::tuple<int, int, float> cases[] = {{2880, 1440, 7.2f}, {1920, 1080, 8.1f}, {2400, 1080, 6.48f}};
    for (auto& [w, h, size] : cases) {
        EXPECT_NEAR(CameraController::OrthographicSizeFor(w, h), size, 1e-4f) << w << "x" << h;
        // The orthographic size is half the visible height, so the width is size x 2 x w / h: 8.1
        // x 2 x 1920 / 1080 = 28.8.
        EXPECT_NEAR(CameraController::OrthographicSizeFor(w, h) * 2.0f * w / h, 28.8f, 1e-3f);
    }
    engine::Scene scene;
    auto* camera = scene.CreateObject("Main Camera")->AddComponent<engine::Camera>();
    camera->SetScreenSize(1920, 1080);
    // Starts as a perspective camera, so the check below proves that AdjustCamera switched it.
    camera->isOrthographic = false;
    auto* controller = AddService<CameraController>(*scene.CreateObject("CameraController"));
    controller->sceneCamera = engine::Ref<engine::Camera>(camera);
    controller->AdjustCamera();
    EXPECT_TRUE(camera->isOrthographic);
    EXPECT_NEAR(camera->orthographicSize, 8.1f, 1e-4f);
    EXPECT_EQ(CameraController::Instance(), controller);
    scene.Clear();
}

TEST(CameraCanvas, SolidAndDashedRings) {
    DrawHollowCircle circle;
    auto solid = circle.BuildMesh();
    // 14 segments need 15 points per circle, as the last repeats the first: indices 0 to 14 lie on
    // the outer circle, 15 to 29 on the inner.
    ASSERT_EQ(solid.vertices.size(), 30u);  // 14 segments with the defaults
    EXPECT_EQ(solid.triangles.size(), 14u * 6u);
    EXPECT_NEAR(solid.vertices[0].x, 50.0f, 1e-4f);
    // The inner radius is the outer one less the thickness, 50 - 2.
    EXPECT_NEAR(solid.vertices[15].x, 48.0f, 1e-4f);
    EXPECT_NEAR(solid.vertices[14].x, 50.0f, 1e-3f);  // the last vertex closes the ring

    circle.useDashedLine = true;
    auto dashed = circle.BuildMesh();
    EXPECT_EQ(dashed.triangles.size(), 7u * 6u);
    // Index 6 opens the second drawn segment; it starts at vertex 2 because segment 1 is a gap.
    EXPECT_EQ(dashed.triangles[6], 2);  // segments 0, 2, 4, ... are drawn
}

// At radius 5 the circumference is about 31.4, less than one period of 20 + 20. A period of 0 must
// also end in an empty mesh, not in a division by zero.
TEST(CameraCanvas, DegenerateRingsDrawNothing) {
    const std::tuple<float, float, float, float> cases[] = {
        {0.0f, 2.0f, 20.0f, 20.0f},   // no radius
        {50.0f, 0.0f, 20.0f, 20.0f},  // no thickness
        {5.0f, 2.0f, 20.0f, 20.0f},   // too small for one dash period: zero segments
        {50.0f, 2.0f, 0.0f, 0.0f},    // no period at all
    };
    for (auto& [radius, thickness, segment, skip] : cases) {
        DrawHollowCircle circle;
        circle.SetRadius(radius);
        circle.thickness = thickness;
        circle.dashSegmentLength = segment;
        circle.dashSkipLength = skip;
        auto mesh = circle.BuildMesh();
        EXPECT_TRUE(mesh.triangles.empty()) << radius;
        EXPECT_TRUE(mesh.vertices.empty()) << radius;
    }
}

}  // namespace
