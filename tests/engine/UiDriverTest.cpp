// The UI script commands: click, drag, expect, dump-ui and type, and how they fail.
#include <fstream>
#include <nlohmann/json.hpp>

#include "UiTestSupport.h"
#include "engine/app/Driver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

using namespace engine;
using uitest::CountOf;
using uitest::Journal;
using uitest::Recorder;
using uitest::UiTest;

// Drives the UI as a script would, handing one command line at a time to a Driver bound to the
// test application. The fixture builds a panel with a labelled button and counts its clicks, so a
// test can tell a command that reports success from one that really reached the button. Nodes are
// addressed by their path from the canvas name down. The last tests do without the driver and look
// at what the UI produces for drawing: the triangles of a radial fill and the commands of a draw
// list under a mask.
class UiDriverTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        driver = std::make_unique<Driver>(*app);
        panel = Root().CreateChild("LoginPanel");
        login = Box(*panel, "LocalLoginBtn", 700.0f, 400.0f, 200.0f, 80.0f);
        button = login->gameObject()->AddComponent<Button>();
        RectTransform* label = login->CreateChild("Text");
        label->gameObject()->AddComponent<Text>("本地登录");
        button->onClick.AddListener([this] { ++clicks; });
    }
    bool Run(const std::string& line) {
        // Cleared first, so a message checked after a failure cannot be left over from an earlier
        // line.
        error.clear();
        return driver->RunLine(line, error);
    }

    std::unique_ptr<Driver> driver;
    RectTransform* panel = nullptr;
    RectTransform* login = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    std::string error;
};

TEST_F(UiDriverTest, ClickPressesAShownInteractableNodeAndFailsNamingThePathOtherwise) {
    EXPECT_TRUE(Run("click MainCanvas/LoginPanel/LocalLoginBtn")) << error;
    EXPECT_EQ(clicks, 1);

    button->interactable = false;
    EXPECT_FALSE(Run("click MainCanvas/LoginPanel/LocalLoginBtn"));
    EXPECT_NE(error.find("MainCanvas/LoginPanel/LocalLoginBtn"), std::string::npos) << error;
    EXPECT_NE(error.find("not interactable"), std::string::npos) << error;
    // Each obstacle is taken away before the next is set up, so every refusal has a single cause.
    button->interactable = true;

    panel->gameObject()->SetActive(false);
    EXPECT_FALSE(Run("click MainCanvas/LoginPanel/LocalLoginBtn"));
    EXPECT_NE(error.find("hidden"), std::string::npos) << error;
    panel->gameObject()->SetActive(true);

    // Covered by a shade on a canvas in front: the click would land on the shade.
    RectTransform* shade = Box(topCanvas->Root(), "Shade", 720.0f, 360.0f, 1440.0f, 720.0f);
    // Centred at 720,360 and 1440 x 720 in size, the shade spans 0 to 1440 and 0 to 720 and so
    // covers the button at 700,400. The error names the node that would have taken the click.
    EXPECT_FALSE(Run("click MainCanvas/LoginPanel/LocalLoginBtn"));
    EXPECT_NE(error.find("TipCanvas/Shade"), std::string::npos) << error;
    shade->gameObject()->SetActive(false);

    EXPECT_FALSE(Run("click MainCanvas/LoginPanel/Nothing"));
    // Still the one click from the start: a refused command must not press the button as well.
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiDriverTest, ExpectComparesTextActiveAndInteractable) {
    EXPECT_TRUE(Run("expect MainCanvas/LoginPanel/LocalLoginBtn/Text text 本地登录")) << error;
    // The button has no Text of its own, so the text compared is that of the label below it.
    EXPECT_TRUE(Run("expect MainCanvas/LoginPanel/LocalLoginBtn text 本地登录")) << error;
    EXPECT_FALSE(Run("expect MainCanvas/LoginPanel/LocalLoginBtn/Text text 游客登录"));
    EXPECT_NE(error.find("本地登录"), std::string::npos) << "the message shows what was there";
    EXPECT_TRUE(Run("expect MainCanvas/LoginPanel active true")) << error;
    EXPECT_TRUE(Run("expect MainCanvas/LoginPanel/LocalLoginBtn interactable true")) << error;
    panel->gameObject()->SetActive(false);
    EXPECT_TRUE(Run("expect MainCanvas/LoginPanel/LocalLoginBtn active false"))
        << "hidden through its parent";
    // The first line lacks the value to compare with and the second names an unknown property;
    // both must fail rather than pass by default.
    EXPECT_FALSE(Run("expect MainCanvas/LoginPanel/LocalLoginBtn text"));
    EXPECT_FALSE(Run("expect MainCanvas/LoginPanel/LocalLoginBtn colour red"));
    // The panel is still switched off here, so the search is told to take in inactive nodes too.
    login->gameObject()->GetComponentInChildren<Text>(true)->text = "a b";
    // The quotes only mark where the value starts and ends; the text compared is a b.
    EXPECT_TRUE(Run("expect MainCanvas/LoginPanel/LocalLoginBtn/Text text \"a b\"")) << error;
}

TEST_F(UiDriverTest, DragMovesThePointerOverFramesBetweenNodesOrPoints) {
    Journal j;
    RectTransform* tile = Box(Root(), "Tile", 200.0f, 200.0f, 80.0f, 80.0f);
    tile->gameObject()->AddComponent<Recorder>(&j, kBeginDrag | kDrag | kEndDrag);
    // The last argument is the duration: the six Drag notes expected below are 0.1 seconds at 60
    // frames a second.
    EXPECT_TRUE(Run("drag MainCanvas/Tile 600,200 0.1")) << error;
    EXPECT_EQ(j.front(), "Tile.BeginDrag");
    EXPECT_EQ(CountOf(j, "Tile.Drag"), 6);
    EXPECT_EQ(j.back(), "Tile.EndDrag");
    // A coordinate that is no number and a negative duration are refused.
    EXPECT_FALSE(Run("drag MainCanvas/Tile 600,x"));
    EXPECT_FALSE(Run("drag MainCanvas/Tile 600,200 -1"));
}

TEST_F(UiDriverTest, TypeSendsTextToTheFocusedFieldOnly) {
    RectTransform* box = Box(*panel, "NameInput", 700.0f, 200.0f, 400.0f, 80.0f);
    RectTransform* label = box->CreateChild("Text");
    label->gameObject()->AddComponent<Text>("");
    auto* field = box->gameObject()->AddComponent<InputField>();
    field->textComponent = label;
    EXPECT_FALSE(Run("type 枪神")) << "nothing has the focus";
    EXPECT_NE(error.find("focus"), std::string::npos) << error;
    // The click is what gives the field its focus; without it, type fails as it did above.
    ASSERT_TRUE(Run("click MainCanvas/LoginPanel/NameInput")) << error;
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(Run("type 枪神 a1")) << error;
    EXPECT_TRUE(Run("expect MainCanvas/LoginPanel/NameInput text 枪神 a1")) << error;
    EXPECT_FALSE(Run("type"));
}

TEST_F(UiDriverTest, DumpUiWritesTheTreeWithScreenRectanglesAndTexts) {
    std::string file = (root / "ui.json").string();
    ASSERT_TRUE(Run("dump-ui " + file)) << error;
    std::ifstream in(file);
    nlohmann::json tree = nlohmann::json::parse(in);
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree[0]["name"], "MainCanvas");
    EXPECT_EQ(tree[1]["name"], "TipCanvas");
    // Children are listed in the order they were created: the panel is the canvas's first child
    // and the button the panel's.
    const auto& btn = tree[0]["children"][0]["children"][0];
    EXPECT_EQ(btn["name"], "LocalLoginBtn");
    // In screen pixels: the button was placed by its centre, 700,400, with a size of 200 x 80, so
    // its corner is at 700 - 100 = 600 and 400 - 40 = 360.
    EXPECT_EQ(btn["rect"], (nlohmann::json{600, 360, 200, 80}));
    EXPECT_EQ(btn["interactable"], true);
    EXPECT_EQ(btn["children"][0]["text"], "本地登录");
    // The folder does not exist, and the command must report that it could not write.
    EXPECT_FALSE(Run("dump-ui " + (root / "missing" / "ui.json").string()));
}

TEST_F(UiTest, RadialFillCoversItsShareFromTheOrigin) {
    RectTransform* n = Root().CreateChild("Ring");
    n->sizeDelta = {100.0f, 100.0f};
    auto* image = n->gameObject()->AddComponent<Image>();
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Radial360;
    for (float amount : {0.1f, 0.25f, 0.5f, 0.7f, 1.0f}) {
        image->fillAmount = amount;
        auto tri = image->RadialFillPolygon();
        float area = 0.0f;
        for (size_t i = 0; i + 2 < tri.size(); i += 3) {
            Vector2 a = tri[i], b = tri[i + 1], c = tri[i + 2];
            // Half the cross product of two edges is a triangle's area, and fabs makes the winding
            // irrelevant. For 0.25 the sum must be 2500, give or take 100, which is 1% of the full
            // 100 x 100 square. Triangles that overlapped would count twice and push the sum over.
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        EXPECT_NEAR(area, 10000.0f * amount, 10000.0f * 0.01f) << amount;
    }
    // A quarter clockwise from the bottom covers the bottom-left quarter.
    image->fillOrigin = 0;
    image->fillAmount = 0.25f;
    // Points are measured from the middle of the rectangle with y up, so the bottom-left quarter
    // has neither coordinate above 0. The 0.01 leaves room for rounding.
    for (Vector2 p : image->RadialFillPolygon()) {
        EXPECT_LE(p.x, 0.01f);
        EXPECT_LE(p.y, 0.01f);
    }
    image->fillClockwise = false;
    for (Vector2 p : image->RadialFillPolygon()) EXPECT_GE(p.x, -0.01f) << "counter-clockwise goes right";
}

TEST_F(UiTest, DrawListClipsMaskedChildrenAndPlacesAlignedText) {
    RectTransform* view = Box(Root(), "View", 400.0f, 300.0f, 200.0f, 100.0f);
    view->GetComponent<Image>()->color = Color::FromBytes(10, 10, 10);
    view->gameObject()->AddComponent<Mask>();
    RectTransform* label = view->CreateChild("Label");
    label->anchorMin = {0.0f, 0.0f};
    label->anchorMax = {1.0f, 1.0f};
    // With the anchors at opposite corners, a zero sizeDelta makes the label exactly as big as the
    // view, so centred text must end up at the view's centre, 400,300.
    label->sizeDelta = {};
    auto* text = label->gameObject()->AddComponent<Text>("居中", 40);
    text->alignment = TextAlign::MiddleCenter;
    Box(Root(), "Hidden", 100.0f, 100.0f, 10.0f, 10.0f)->gameObject()->SetActive(false);

    UiDrawList list;
    Ui().BuildDrawList(list);
    std::vector<UiDrawList::Kind> kinds;
    for (auto& c : list.Commands()) kinds.push_back(c.kind);
    // The view's own fill comes before the clip it sets, its child is drawn inside the clip, and
    // the clip is cleared afterwards. The inactive box adds nothing.
    EXPECT_EQ(kinds, (std::vector<UiDrawList::Kind>{UiDrawList::Kind::FillRect, UiDrawList::Kind::SetClip,
                                                    UiDrawList::Kind::Text, UiDrawList::Kind::ClearClip}));
    const auto& clip = list.Commands()[1].rect;
    EXPECT_EQ(clip, (Rect{300.0f, 250.0f, 200.0f, 100.0f}));
    const auto& t = list.Commands()[2];
    EXPECT_EQ(t.fontSize, 20) << "40 canvas units on a half-size canvas";
    EXPECT_NEAR(t.rect.Center().x, 400.0f, 1.0f);
    EXPECT_NEAR(t.rect.Center().y, 300.0f, 1.0f);
    EXPECT_EQ(t.text, "居中");
}

// A row scrolled wholly out of its viewport is not drawn (nor its text laid out); one that shows in
// part is drawn and cut; a row scrolled back in is drawn again.
TEST_F(UiTest, DrawListLeavesOutWhatLiesWhollyOutsideAMask) {
    RectTransform* view = Box(Root(), "View", 400.0f, 300.0f, 200.0f, 100.0f);
    view->gameObject()->AddComponent<Mask>();
    auto row = [&](const char* name, float y) {
        RectTransform* r = view->CreateChild(name);
        r->sizeDelta = {200.0f, 60.0f};
        r->anchoredPosition = {0.0f, y};
        r->gameObject()->AddComponent<Text>(name, 30);
        return r;
    };
    // The view is 200 x 100 pixels, 400 x 200 units on the half-size canvas, so it shows -100 to
    // 100 around its middle. Rows are 60 high: Inside covers -30 to 30, Across 60 to 120 and is
    // cut at 100, and Below -230 to -170, wholly out of sight.
    row("Inside", 0.0f);
    row("Across", 90.0f);
    RectTransform* below = row("Below", -200.0f);
    auto texts = [&] {
        UiDrawList list;
        Ui().BuildDrawList(list);
        // The texts are copied out because the draw list ends with the lambda.
        std::vector<std::string> drawn;
        for (auto& c : list.Commands())
            if (c.kind == UiDrawList::Kind::Text) drawn.emplace_back(c.text);
        return drawn;
    };
    EXPECT_EQ(texts(), (std::vector<std::string>{"Inside", "Across"}));
    below->anchoredPosition = {0.0f, -20.0f};
    // At -20 the row covers -50 to 10 and shows again. It is listed last although it now lies
    // lower than Across and over Inside, since the order is that of the children, not of their
    // height.
    EXPECT_EQ(texts(), (std::vector<std::string>{"Inside", "Across", "Below"}));
}
