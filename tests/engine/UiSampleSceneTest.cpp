// The sample screen and its script: every expectation of tools/ui_sample.script holds headless.
#include <fstream>
#include <sstream>

#include "UiTestSupport.h"
#include "engine/app/Driver.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDriverCommands.h"
#include "scene/UiSampleScene.h"

using namespace engine;

// The script is not run as it stands: its lines are copied one by one, with some dropped or
// changed, and the result runs as one text. The checks on the tree and the grid follow while the
// application is still alive.
TEST(UiSampleScene, ScriptRunsHeadlessAndItsChecksHold) {
    // mkdtemp writes the generated name over the six X, so this has to be a writable array and not
    // a pointer to a literal.
    char pattern[] = "/tmp/ui_sample_XXXXXX";
    std::filesystem::path dir = mkdtemp(pattern);
    DataFolder::SetRoot(dir.string());
    Input::Reset();
    {
        // The inner scope ends the driver and then the application before the folder is deleted
        // below.
        Application app;
        app.LoadScene(BuildUiSampleScene);
        Driver driver(app);
        // Files go to the test's own folder instead of the working directory.
        std::ifstream in(std::string(RAID_SOURCE_DIR) + "/tools/ui_sample.script");
        ASSERT_TRUE(in.good());
        std::stringstream script;
        std::string line;
        while (std::getline(in, line)) {
            if (line.starts_with("screenshot")) continue;
            // The whole line is replaced, with any argument it had, so the dump lands where the
            // exists check further down looks for it.
            if (line.starts_with("dump-ui")) line = "dump-ui " + (dir / "ui.json").string();
            script << line << "\n";
        }
        EXPECT_EQ(driver.RunScriptText(script.str(), "ui_sample.script"), 0);
        nlohmann::json tree = DumpUiTree();
        ASSERT_EQ(tree.size(), 1u);
        EXPECT_EQ(tree[0]["rect"], (nlohmann::json{0, 0, 1440, 720}));
        RectTransform* grid = UiSystem::Current()->FindRect("MainCanvas/Warehouse/Grid");
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->childCount(), 20);
        // Twenty cells make 5 columns and 4 rows of 162 units, plus 8 once on each axis: 818 x
        // 656.
        EXPECT_FLOAT_EQ(grid->Size().x, 162.0f * 5 + 8.0f);
        EXPECT_FLOAT_EQ(grid->Size().y, 162.0f * 4 + 8.0f);
        EXPECT_TRUE(std::filesystem::exists(dir / "ui.json"));
    }
    // With an error code, remove_all reports a failed clean-up there instead of throwing, and the
    // test's result stays as it was.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

TEST(UiSampleScene, PanelsStayApartAndOnScreenAtCommonSizes) {
    // Two sizes are 2:1 and one is 16:9, so the layout is tried on another screen shape as well as
    // at another scale.
    const std::pair<int, int> sizes[] = {{1280, 640}, {1920, 1080}, {1440, 720}};
    const char* panels[] = {"MainCanvas/Dialog", "MainCanvas/ListView", "MainCanvas/Warehouse",
                            "MainCanvas/Joystick"};
    for (auto [w, h] : sizes) {
        ApplicationConfig config;
        config.width = w;
        config.height = h;
        Application app(config);
        app.LoadScene(BuildUiSampleScene);
        app.RunFrames(2);
        std::vector<Rect> rects;
        for (const char* path : panels) {
            RectTransform* r = UiSystem::Current()->FindRect(path);
            // A missing panel ends the test here, which keeps rects and panels in step: the
            // messages below name a panel by its rect's index.
            ASSERT_NE(r, nullptr) << path;
            rects.push_back(r->ScreenRect());
            const Rect& s = rects.back();
            EXPECT_TRUE(s.x >= 0.0f && s.y >= 0.0f && s.XMax() <= w && s.YMax() <= h)
                << path << " leaves the " << w << "x" << h << " screen";
        }
        // The inner loop starts after i, so each pair is compared once: 4 panels give 6 pairs.
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t k = i + 1; k < rects.size(); ++k) {
                const Rect& a = rects[i];
                const Rect& b = rects[k];
                // One gap on either axis is enough. Touching edges count as apart: a panel ending
                // at x = 100 and one starting at 100 pass.
                bool isApart = a.XMax() <= b.x || b.XMax() <= a.x || a.YMax() <= b.y || b.YMax() <= a.y;
                EXPECT_TRUE(isApart) << panels[i] << " overlaps " << panels[k] << " at " << w << "x" << h;
            }
        // The radial fill has a track under it, the same place and larger.
        RectTransform* track = UiSystem::Current()->FindRect("MainCanvas/Dialog/Cooldown");
        RectTransform* fill = UiSystem::Current()->FindRect("MainCanvas/Dialog/Cooldown/Fill");
        ASSERT_TRUE(track && fill);
        EXPECT_EQ(fill->GetComponent<Image>()->fillMethod, Image::FillMethod::Radial360);
        EXPECT_GT(track->ScreenRect().width, fill->ScreenRect().width);
        EXPECT_NEAR(track->ScreenRect().Center().x, fill->ScreenRect().Center().x, 0.5f);
    }
}
