// Play test of the interface over the fixture raid at three screen shapes: the HUD, a confirm dialog,
// a notice, an item-info dialog, a video dialog and tips are opened the way a player meets them,
// photographed, and the canvas laid out by dump-ui is checked: texts inside their parents and the
// screen, and sibling buttons apart.
#include <cmath>
#include <filesystem>
#include <functional>

#include "UI/Hud/BulletSelectionList.h"
#include "engine/ui/UiDriverCommands.h"
#include "game/UiFixture.h"
#include "scene/UiBuild.h"

using uifixture::UiFixture;

namespace {

// x and y are the corner with the smaller coordinates, so both checks below work whichever way y
// points.
struct Box {
    double x, y, w, h;
    // Slack widens this box on every side to forgive rounding: with a slack of 1, a box from 0 to
    // 100 accepts edges from -1 to 101.
    bool Contains(const Box& o, double slack) const {
        return o.x >= x - slack && o.y >= y - slack && o.x + o.w <= x + w + slack &&
               o.y + o.h <= y + h + slack;
    }
    // Shared area. Boxes {0,0,10,10} and {8,5,10,10} give ox = 10 - 8 = 2 and oy = 10 - 5 = 5, so
    // 10. Both must be positive: for boxes apart on both axes, two negatives would multiply to a
    // false area.
    double Overlap(const Box& o) const {
        double ox = std::min(x + w, o.x + o.w) - std::max(x, o.x);
        double oy = std::min(y + h, o.y + o.h) - std::max(y, o.y);
        return ox > 0 && oy > 0 ? ox * oy : 0.0;
    }
};

// Expects "rect" as x, y, width, height. The node is const, so the key has to exist: operator[]
// can't add it here.
Box BoxOf(const nlohmann::json& node) {
    auto& r = node["rect"];
    return {r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()};
}

// The parameter is the window's width and height, and each TEST_P body runs once per pair.
class HudScreensPlayTest : public UiFixture, public testing::WithParamInterface<std::pair<int, int>> {
  protected:
    void SetUp() override {
        width = GetParam().first;
        height = GetParam().second;
        Open(width, height, engine::BackendKind::Offscreen, true);
        folder = std::filesystem::path(RAID_BINARY_DIR) / "screenshots" / "ui";
        std::filesystem::create_directories(folder);
    }

    // ASSERT_TRUE leaves only this helper, so a failed screenshot skips the layout check while the
    // test body goes on. The size in the name keeps the runs apart, as in hud_1280x640.png.
    void Shot(const std::string& what) {
        std::string path =
            (folder / (what + "_" + std::to_string(width) + "x" + std::to_string(height) + ".png")).string();
        std::string error;
        ASSERT_TRUE(driver->Screenshot(path, error)) << error;
        CheckLayout(what);
    }

    // Walks dump-ui: every shown text inside its parent and the screen and drawn within its own
    // rectangle; shown sibling buttons apart.
    void CheckLayout(const std::string& what) {
        // A snapshot, whereas CheckTextFits reads the live nodes. No frame may run between the
        // two, or they would describe different layouts.
        nlohmann::json tree = engine::DumpUiTree();
        Box screen{0, 0, static_cast<double>(width), static_cast<double>(height)};
        // A std::function, since the lambda has to call itself by name.
        std::function<void(const nlohmann::json&, const nlohmann::json*, const std::string&)> walk =
            [&](const nlohmann::json& node, const nlohmann::json* parent, const std::string& path) {
                // A hidden node ends its whole branch; a node without the field counts as shown.
                if (!node.value("activeInHierarchy", true)) return;
                std::string here = path + "/" + node["name"].get<std::string>();
                if (node.contains("text") && !node["text"].get<std::string>().empty()) {
                    Box box = BoxOf(node);
                    EXPECT_TRUE(screen.Contains(box, 1.0)) << what << ": " << here << " leaves the screen";
                    // Canvases are walked with a null parent and are held against the screen
                    // alone.
                    if (parent) {
                        EXPECT_TRUE(BoxOf(*parent).Contains(box, 1.0))
                            << what << ": " << here << " leaves its parent";
                    }
                    // Node paths have no leading slash: "/MainCanvas/BattleUI" is looked up as
                    // "MainCanvas/BattleUI".
                    CheckTextFits(here.substr(1), what);
                }
                if (!node.contains("children")) return;
                std::vector<const nlohmann::json*> buttons;
                // Buttons, and the press controls that are not (fire buttons, the stick).
                auto isControl = [](const nlohmann::json& c) {
                    std::string name = c["name"];
                    // Only the presence of "interactable" counts, so a disabled button is still
                    // checked. The length test keeps size() - 3 from wrapping on short names;
                    // "AutoAimBtn" is compared from index 7.
                    return c.contains("interactable") || name == "Joystick" ||
                           (name.size() > 3 && name.compare(name.size() - 3, 3, "Btn") == 0);
                };
                // Hidden children are dropped here because the check at the top of walk covers
                // only the node itself. The pointers stay valid as the tree isn't changed.
                for (auto& c : node["children"])
                    if (c.value("activeInHierarchy", true) && isControl(c)) buttons.push_back(&c);
                // Starting j at i + 1 compares each pair once and no control with itself. Only
                // children of one parent are compared, and an area under 1 lets edges touch.
                for (size_t i = 0; i < buttons.size(); ++i)
                    for (size_t j = i + 1; j < buttons.size(); ++j)
                        EXPECT_LT(BoxOf(*buttons[i]).Overlap(BoxOf(*buttons[j])), 1.0)
                            << what << ": " << here << "/" << (*buttons[i])["name"] << " overlaps "
                            << (*buttons[j])["name"];
                for (auto& c : node["children"]) walk(c, &node, here);
            };
        for (auto& canvas : tree) walk(canvas, nullptr, "");
    }

    void CheckTextFits(const std::string& path, const std::string& what) {
        engine::RectTransform* r = Node(path);
        // A path that finds no node, or a node without a Text, is passed over without a failure.
        if (!r) return;
        auto* t = r->gameObject()->GetComponent<engine::Text>();
        if (!t) return;
        engine::Vector2 size = r->Size();
        // Wrapped text breaks at the box's width, so excess shows as height; unwrapped text stays
        // on its lines, so excess shows as width.
        if (t->isWrap) {
            EXPECT_LE(t->preferredHeight(), size.y + 1.0f) << what << ": " << path << " runs below its box";
        } else {
            EXPECT_LE(t->preferredWidth(), size.x + 1.0f) << what << ": " << path << " runs past its box";
        }
    }

    std::filesystem::path folder;
    int width = 0;
    int height = 0;
};

TEST_P(HudScreensPlayTest, HudDialogsAndTipsOverTheFixtureRaid) {
    Frames(10);
    EXPECT_EQ(driver->State()["ui"]["panels"], nlohmann::json::array({"BattleUI"}));
    Shot("hud");

    // The bullet list open over the HUD, with a refused switch giving its tip.
    Profile().silverCoin = 30000;
    Run("click MainCanvas/BattleUI/UsingBullet/ShowBulletSelectionListBtn");
    // The list is set active whatever the click did, so the selection runs on a shown list.
    Canvas().bulletSelectionList->SetActive(true);
    Canvas().bulletSelectionList->GetComponent<BulletSelectionList>()->OnClickBulletSelection(5);
    Ui().ShowUpTip("背包已满，无法拾取", 1.5f);
    Frames(70);
    auto tips = driver->State()["ui"]["tips"];
    // One tip from the refused switch and one from ShowUpTip; both must still be listed after the
    // 70 frames.
    EXPECT_EQ(tips.size(), 2u);
    Shot("tips");
    Canvas().bulletSelectionList->SetActive(false);
    Frames(200);

    Run("click MainCanvas/BattleUI/AutoAimBtn");
    Frames(2);
    Shot("confirm");
    // Closed before the next press, which is aimed at a HUD button under the dialog.
    Run("click MainCanvas/ConfirmDialog(Clone)/DialogBackground/CancelBtn");

    Run("click MainCanvas/BattleUI/UsingBullet/BulletRuleTipBtn");
    Frames(2);
    Shot("notice");
    Run("click MainCanvas/NoticeDialog(Clone)/Dialog/ConfirmBtn");

    // An item tile of the backpack view, as the grid views will place them.
    engine::RectTransform* tile =
        UiBuild::Panel(*Ui().mainCanvas.Get(), "ItemTile", {0.5f, 0.5f}, -500.0f, 380.0f, 170.0f, 170.0f,
                       engine::Color::FromBytes(96, 84, 140));
    // The label gives the tile a text, so the layout check covers it as well.
    UiBuild::ChildLabel(*tile, "Name", "步枪", 40);
    Ui().ShowItemInfoDialog(tile, 10.0f, "突击步枪",
                            "一把可靠的突击步枪，射速适中，后坐力小，适合中距离作战。", true, 128000, true,
                            3400, nullptr, false);
    Frames(4);
    Shot("iteminfo");
    // A tap 5 units from the left edge at half height, "5 320" at 1280x640, lands outside the
    // dialog and has to close it.
    Run("tap 5 " + std::to_string(height / 2));
    Frames(2);
    EXPECT_FALSE(IsShown("MainCanvas/ItemInfoDialog(Clone)"));
    // Hidden so that the tile is neither in the video picture nor walked by its layout check.
    tile->gameObject()->SetActive(false);

    Ui().ShowVideoDialog("射击教学", "Videos/shoot", "我知道了", nullptr, 5.0f);
    Frames(30);
    Shot("video");
    // The whole list is compared, so a dialog left open by an earlier step fails here too.
    EXPECT_EQ(driver->State()["ui"]["dialogs"], nlohmann::json::array({"VideoDialog"}));
}

// Aspect ratios of 2:1, 16:9 and 20:9.
INSTANTIATE_TEST_SUITE_P(ScreenSizes, HudScreensPlayTest,
                         testing::Values(std::pair{1280, 640}, std::pair{1920, 1080}, std::pair{2400, 1080}));

}  // namespace
