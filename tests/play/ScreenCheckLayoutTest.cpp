// The layout check finds each fault it names on a small screen made for it, and nothing on a sound one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Driver.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "scene/UiBuild.h"
#include "support/GameHarness.h"
#include "support/ScreenCheck.h"

namespace {

using engine::RectTransform;

// The default value describes a sound screen, and each flag spoils one thing, so a reported
// problem can be traced to the flag that was set.
struct Faults {
    bool isTextOut = false;
    bool isTextOffScreen = false;
    bool isRowWide = false;
    bool isButtonsOver = false;
};

void BuildScreen(engine::Scene& scene, const Faults& faults) {
    RectTransform& root = scene.CreateObject("Canvas")->AddComponent<engine::Canvas>()->Root();
    RectTransform* screen = UiBuild::TopLeft(root, "Screen", 100.0f, 100.0f, 1200.0f, 1000.0f);
    RectTransform* box = UiBuild::TopLeft(*screen, "Box", 0.0f, 0.0f, 400.0f, 200.0f);
    // The label is 200 wide in a box of 400. Placed at 20 it ends at 220, inside; placed at 300 it
    // ends at 500, 100 past the box's edge.
    UiBuild::LabelAt(*box, "Label", "文字", 40, faults.isTextOut ? 300.0f : 20.0f, 20.0f, 200.0f, 60.0f);
    // At 500 the label ends at 600 within a parent 1200 wide; at 3000 it lies far beyond it.
    UiBuild::LabelAt(*screen, "Far", "远", 40, faults.isTextOffScreen ? 3000.0f : 500.0f, 20.0f, 100.0f,
                     60.0f);
    RectTransform* view = UiBuild::TopLeft(*screen, "ScrollView", 0.0f, 300.0f, 600.0f, 400.0f);
    view->gameObject()->AddComponent<engine::Image>();
    view->gameObject()->AddComponent<engine::Mask>();
    RectTransform* content = view->CreateChild("Content");
    content->anchorMin = content->anchorMax = content->pivot = engine::Vector2{0.0f, 1.0f};
    content->sizeDelta = {600.0f, 0.0f};
    content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    content->gameObject()->AddComponent<engine::ContentSizeFitter>();
    view->gameObject()->AddComponent<engine::ScrollRect>()->content = content;
    // The viewport is 600 wide and a sound row 580. Only the middle row grows to 700, so the check
    // has to look past the first one.
    for (int i = 0; i < 3; ++i)
        content->CreateChild("Row")->sizeDelta = {faults.isRowWide && i == 1 ? 700.0f : 580.0f, 100.0f};
    for (int i = 0; i < 2; ++i) {
        // Btn0 covers 700 to 900. Btn1 starts at 920 on the sound screen, leaving a gap of 20, and
        // at 750 on the faulty one, where the two share 150.
        RectTransform* b =
            UiBuild::TopLeft(*screen, "Btn" + std::to_string(i),
                             700.0f + (faults.isButtonsOver ? 50.0f : 220.0f) * i, 800.0f, 200.0f, 80.0f);
        b->gameObject()->AddComponent<engine::Image>();
        b->gameObject()->AddComponent<engine::Button>();
    }
}

// Starts and closes a whole harness for each call, so no screen carries over to the next. The
// problems are plain strings and outlive the close.
std::vector<std::string> ProblemsWith(const Faults& faults) {
    GameHarness harness;
    harness.OpenDataFolder("screen-check-layout");
    GameHarnessOptions options;
    options.width = 1440;
    options.height = 720;
    options.build = [faults](engine::Scene& scene) { BuildScreen(scene, faults); };
    harness.Start(options);
    auto problems = ScreenCheck::LayoutProblems(harness.App(), "Canvas/Screen");
    harness.Close();
    return problems;
}

// Looks for a part of a message, so a test depends on the words it names and not on the whole
// sentence.
bool Names(const std::vector<std::string>& problems, const std::string& fragment) {
    for (const auto& p : problems)
        if (p.find(fragment) != std::string::npos) return true;
    return false;
}

TEST(ScreenCheckLayoutTest, EachFaultIsNamedAndASoundScreenHasNone) {
    // The faulty screens are made on purpose: the check after every step stays out of this test.
    engine::Driver::SetStepObserver({});
    // The control case: without it, a check that reported everything would pass the four lines
    // below.
    EXPECT_TRUE(ProblemsWith({}).empty());
    EXPECT_TRUE(Names(ProblemsWith({.isTextOut = true}), "Box/Label"));
    EXPECT_TRUE(Names(ProblemsWith({.isTextOffScreen = true}), "leaves the screen"));
    EXPECT_TRUE(Names(ProblemsWith({.isRowWide = true}), "wider than its viewport"));
    EXPECT_TRUE(Names(ProblemsWith({.isButtonsOver = true}), "overlaps its sibling Btn1"));
    // Puts the observer back for the tests that follow in the same process. The lines above use
    // EXPECT, which does not return on failure, so this one is still reached.
    ScreenCheck::InstallAfterEveryStep();
}

}  // namespace
