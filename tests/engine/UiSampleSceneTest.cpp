// The sample screen and its script: every expectation of tools/ui_sample.script holds headless.
#include <fstream>
#include <sstream>

#include "UiTestSupport.h"
#include "engine/app/Driver.h"
#include "engine/ui/UiDriverCommands.h"
#include "scene/UiSampleScene.h"

using namespace engine;

TEST(UiSampleScene, ScriptRunsHeadlessAndItsChecksHold) {
    char pattern[] = "/tmp/ui_sample_XXXXXX";
    std::filesystem::path dir = mkdtemp(pattern);
    DataFolder::SetRoot(dir.string());
    Input::Reset();
    {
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
        EXPECT_FLOAT_EQ(grid->Size().x, 162.0f * 5 + 8.0f);
        EXPECT_FLOAT_EQ(grid->Size().y, 162.0f * 4 + 8.0f);
        EXPECT_TRUE(std::filesystem::exists(dir / "ui.json"));
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
