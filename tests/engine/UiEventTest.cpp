// Pointer routing: raycast order and masks, click versus drag, drags that always end, several
// pointers at once, and the controls driven by them.
#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/VirtualJoystick.h"

using namespace engine;
using uitest::CountOf;
using uitest::Journal;
using uitest::Recorder;
using uitest::UiTest;

namespace {

constexpr int kAll = kPointerDown | kPointerUp | kPointerClick | kBeginDrag | kDrag | kEndDrag;

std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> names;
    for (GameObject* o : objects) names.push_back(o->name);
    return names;
}

}  // namespace

TEST_F(UiTest, RaycastAllIsFrontFirstAcrossCanvasesAndHonoursMasks) {
    RectTransform* back = Box(Root(), "Back", 400.0f, 300.0f, 400.0f, 400.0f);
    RectTransform* front = Box(Root(), "Front", 400.0f, 300.0f, 100.0f, 100.0f);
    Box(*front, "Child", 400.0f, 300.0f, 50.0f, 50.0f);
    Box(Root(), "Glass", 400.0f, 300.0f, 300.0f, 300.0f, false);  // no raycast target
    Box(topCanvas->Root(), "Tip", 400.0f, 300.0f, 60.0f, 60.0f);

    // A viewport that masks a child reaching out beyond it.
    RectTransform* view = Box(*back, "View", 300.0f, 300.0f, 100.0f, 100.0f);
    view->gameObject()->AddComponent<Mask>();
    Box(*view, "Long", 400.0f, 300.0f, 300.0f, 40.0f);

    EXPECT_EQ(Names(Ui().RaycastAll({400.0f, 300.0f})),
              (std::vector<std::string>{"Tip", "Child", "Front", "Back"}));
    // (520, 300) is inside Long but outside its mask: only what lies outside the view is hit.
    EXPECT_EQ(Names(Ui().RaycastAll({520.0f, 300.0f})), (std::vector<std::string>{"Back"}));
    EXPECT_EQ(Names(Ui().RaycastAll({300.0f, 300.0f})), (std::vector<std::string>{"Long", "View", "Back"}));

    front->gameObject()->SetActive(false);
    topCanvas->gameObject()->SetActive(false);
    EXPECT_EQ(Names(Ui().RaycastAll({400.0f, 300.0f})), (std::vector<std::string>{"Back"}));
}

TEST_F(UiTest, ClickNeedsDownAndUpOnTheSameHandlerWithoutADrag) {
    Journal j;
    RectTransform* a = Box(Root(), "A", 200.0f, 200.0f, 100.0f, 100.0f);
    a->gameObject()->AddComponent<Recorder>(&j, kPointerDown | kPointerUp | kPointerClick);
    RectTransform* label = Box(*a, "Label", 200.0f, 200.0f, 50.0f, 20.0f);  // hit first, handled by A
    (void)label;
    RectTransform* b = Box(Root(), "B", 500.0f, 200.0f, 100.0f, 100.0f);
    b->gameObject()->AddComponent<Recorder>(&j, kPointerClick);

    Down(200.0f, 200.0f);
    Frame();
    Move(205.0f, 203.0f);  // under the drag threshold
    Up(205.0f, 203.0f);
    Frame();
    EXPECT_EQ(j, (Journal{"A.Down", "A.Up", "A.Click"}));

    // Down on A, up on B: A gets its up, nobody a click.
    j.clear();
    Down(200.0f, 200.0f);
    Frame();
    Up(500.0f, 200.0f);
    Frame();
    EXPECT_EQ(j, (Journal{"A.Down", "A.Up"}));

    // A right-button press is routed too, but a Button ignores it.
    int clicks = 0;
    auto* button = b->gameObject()->AddComponent<Button>();
    button->onClick.AddListener([&] { ++clicks; });
    Down(500.0f, 200.0f, -2);
    Frame();
    Up(500.0f, 200.0f, -2);
    Frame();
    EXPECT_EQ(clicks, 0);
    button->interactable = false;
    Down(500.0f, 200.0f);
    Up(500.0f, 200.0f);
    Frame();
    EXPECT_EQ(clicks, 0);
    button->interactable = true;
    Down(500.0f, 200.0f);
    Up(500.0f, 200.0f);
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, DragInsideScrollListScrollsInsteadOfClickingUnlessAChildIsDraggable) {
    RectTransform* view = Box(Root(), "View", 700.0f, 360.0f, 200.0f, 200.0f);
    view->gameObject()->AddComponent<Mask>();
    RectTransform* content = view->CreateChild("Content");
    content->pivot = {0.5f, 1.0f};
    content->anchorMin = content->anchorMax = Vector2{0.5f, 1.0f};
    content->sizeDelta = {400.0f, 1200.0f};  // 600 pixels tall, three views
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    Journal j;
    RectTransform* row = Box(*content, "Row", 700.0f, 300.0f, 200.0f, 40.0f);
    int clicks = 0;
    row->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    RectTransform* tile = Box(*content, "Tile", 700.0f, 400.0f, 40.0f, 40.0f);
    tile->gameObject()->AddComponent<Recorder>(&j, kBeginDrag | kDrag | kEndDrag);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);

    // Dragging up from the row scrolls the content up by the same amount and does not click.
    Down(700.0f, 300.0f);
    Frame();
    for (int i = 1; i <= 5; ++i) {
        Move(700.0f, 300.0f - 20.0f * i);
        Frame();
    }
    Up(700.0f, 200.0f);
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(content->anchoredPosition.y, 200.0f, 0.01f);  // 100 pixels = 200 units
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 200.0f / 800.0f, 1e-4f);

    // Dragging far down from an empty part of the list stops at the top edge.
    Down(700.0f, 340.0f);
    Frame();
    Move(700.0f, 700.0f);
    Frame();
    Up(700.0f, 700.0f);
    Frame();
    EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 0.01f);

    // The tile takes its own drag; the list stays where it is.
    Vector2 tileAt = tile->Position();
    Down(tileAt.x, tileAt.y);
    Frame();
    Move(tileAt.x, tileAt.y - 60.0f);
    Frame();
    Up(tileAt.x, tileAt.y - 60.0f);
    Frame();
    EXPECT_EQ(j, (Journal{"Tile.BeginDrag", "Tile.Drag", "Tile.EndDrag"}));
    EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 0.01f);

    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(content->anchoredPosition.y, 800.0f, 0.01f);
}

TEST_F(UiTest, TheWheelScrollsTheListUnderTheMouseAThirdOfAViewANotchWithinItsEdges) {
    // A view 200 pixels (400 units) tall over content three views tall: 800 units to scroll.
    RectTransform* view = Box(Root(), "View", 700.0f, 360.0f, 200.0f, 200.0f);
    view->gameObject()->AddComponent<Mask>();
    RectTransform* content = view->CreateChild("Content");
    content->pivot = {0.5f, 1.0f};
    content->anchorMin = content->anchorMax = Vector2{0.5f, 1.0f};
    content->sizeDelta = {400.0f, 1200.0f};
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    Journal j;
    // Rows that take clicks and drags of their own do not keep the wheel from the list.
    RectTransform* button = Box(*content, "Row", 700.0f, 300.0f, 200.0f, 40.0f);
    button->gameObject()->AddComponent<Button>();
    RectTransform* tile = Box(*content, "Tile", 700.0f, 400.0f, 40.0f, 40.0f);
    tile->gameObject()->AddComponent<Recorder>(&j, kBeginDrag | kDrag | kEndDrag | kPointerClick);
    // A second list beside it that only moves sideways: 400 units wide in a 200-unit view.
    RectTransform* strip = Box(Root(), "Strip", 250.0f, 360.0f, 100.0f, 100.0f);
    strip->gameObject()->AddComponent<Mask>();
    RectTransform* row = strip->CreateChild("Content");
    row->pivot = row->anchorMin = row->anchorMax = Vector2{0.0f, 1.0f};
    row->sizeDelta = {400.0f, 200.0f};
    auto* sideways = strip->gameObject()->AddComponent<ScrollRect>();
    sideways->content = row;
    sideways->horizontal = true;
    sideways->vertical = false;

    auto wheel = [&](Vector2 at, float notches) {
        Input::QueueScroll(at, {0.0f, notches});
        Frame();
    };
    const float notch = 400.0f / 3.0f;
    struct Step {
        RectTransform* over;  // the wheel turns over its centre, else at `at`
        Vector2 at;
        float notches;
        float listY;
        float stripX;
    };
    const Vector2 inList{700.0f, 360.0f};
    const Vector2 inStrip{250.0f, 360.0f};
    for (const Step& s : {Step{button, {}, -1.0f, notch, 0.0f}, Step{tile, {}, -2.0f, 3.0f * notch, 0.0f},
                          Step{nullptr, inList, -10.0f, 800.0f, 0.0f},  // stops at the bottom edge
                          Step{nullptr, inList, 1.0f, 800.0f - notch, 0.0f},
                          Step{nullptr, {100.0f, 100.0f}, 1.0f, 800.0f - notch, 0.0f},  // over nothing
                          Step{nullptr, inStrip, -1.0f, 800.0f - notch, -200.0f / 3.0f},
                          Step{nullptr, inStrip, -5.0f, 800.0f - notch, -200.0f},
                          Step{nullptr, inStrip, 9.0f, 800.0f - notch, 0.0f}}) {
        Vector2 at = s.over ? s.over->Position() : s.at;
        if (s.over) {
            std::vector<GameObject*> hits = Ui().RaycastAll(at);
            ASSERT_TRUE(!hits.empty() && hits.front() == s.over->gameObject()) << s.over->gameObject()->name;
        }
        wheel(at, s.notches);
        EXPECT_NEAR(content->anchoredPosition.y, s.listY, 0.01f) << at.x << "," << at.y << " " << s.notches;
        EXPECT_NEAR(row->anchoredPosition.x, s.stripX, 0.01f) << at.x << "," << at.y << " " << s.notches;
        EXPECT_NEAR(content->anchoredPosition.x, 0.0f, 0.01f) << "the list never moves sideways";
    }
    EXPECT_TRUE(j.empty()) << "the wheel is no click or drag of the tile";

    // A list held in a drag stays under the finger; a set step replaces the third of a view.
    Down(700.0f, 360.0f);
    Frame();
    Move(700.0f, 400.0f);
    Frame();
    float held = content->anchoredPosition.y;
    wheel({700.0f, 360.0f}, 1.0f);
    EXPECT_NEAR(content->anchoredPosition.y, held, 0.01f);
    Up(700.0f, 400.0f);
    Frame();
    scroll->scrollSensitivity = 50.0f;
    wheel({700.0f, 360.0f}, 1.0f);
    EXPECT_NEAR(content->anchoredPosition.y, held - 50.0f, 0.01f);
}

TEST_F(UiTest, EveryDragEndsWhenTheDraggedNodeOrItsPanelGoesAway) {
    Journal j;
    RectTransform* panel = Root().CreateChild("Panel");
    panel->anchorMin = {0.0f, 0.0f};
    panel->anchorMax = {1.0f, 1.0f};
    panel->sizeDelta = {};
    RectTransform* tile = Box(*panel, "Tile", 300.0f, 300.0f, 80.0f, 80.0f);
    tile->gameObject()->AddComponent<Recorder>(&j, kAll);

    auto startDrag = [&] {
        Down(300.0f, 300.0f);
        Frame();
        Move(340.0f, 300.0f);
        Frame();
    };
    startDrag();
    ASSERT_EQ(j, (Journal{"Tile.Down", "Tile.BeginDrag", "Tile.Drag"}));
    tile->gameObject()->SetActive(false);
    EXPECT_EQ(j.back(), "Tile.CancelDrag") << "hidden mid-drag: the end-drag comes at once";
    EXPECT_EQ(CountOf(j, "Tile.Up"), 1) << "and the press is let go";
    Move(380.0f, 300.0f);
    Up(380.0f, 300.0f);
    Frame();
    EXPECT_EQ(CountOf(j, "Tile.Drag"), 1);
    EXPECT_EQ(CountOf(j, "Tile.CancelDrag"), 1) << "no second end";
    EXPECT_EQ(CountOf(j, "Tile.Click"), 0);

    // The panel closes under the drag.
    tile->gameObject()->SetActive(true);
    j.clear();
    startDrag();
    panel->gameObject()->SetActive(false);
    EXPECT_EQ(j.back(), "Tile.CancelDrag");
    Up(340.0f, 300.0f);
    Frame();

    // The whole canvas is switched off.
    panel->gameObject()->SetActive(true);
    j.clear();
    startDrag();
    canvas->gameObject()->SetActive(false);
    EXPECT_EQ(j.back(), "Tile.CancelDrag");
    canvas->gameObject()->SetActive(true);
    Up(340.0f, 300.0f);
    Frame();

    // Destroyed: it is told before it goes, at the end of the frame.
    j.clear();
    startDrag();
    GameObject::Destroy(tile->gameObject());
    Frame();
    EXPECT_EQ(j.back(), "Tile.CancelDrag");
    Up(340.0f, 300.0f);
    Frame();
    EXPECT_EQ(Ui().Events().HeldPointerCount(), 0u);
}

TEST_F(UiTest, JoystickHeldButtonAndDragWorkTogetherOnThreeFingers) {
    RectTransform* stick = Box(Root(), "Stick", 200.0f, 500.0f, 200.0f, 200.0f);
    RectTransform* knob = Box(*stick, "Knob", 200.0f, 500.0f, 60.0f, 60.0f, false);
    auto* joystick = stick->gameObject()->AddComponent<VirtualJoystick>();
    joystick->handle = knob;
    Journal j;
    RectTransform* fire = Box(Root(), "Fire", 1200.0f, 500.0f, 120.0f, 120.0f);
    fire->gameObject()->AddComponent<Recorder>(&j, kPointerDown | kPointerUp | kPointerClick);
    RectTransform* tile = Box(Root(), "Tile", 700.0f, 200.0f, 80.0f, 80.0f);
    tile->gameObject()->AddComponent<Recorder>(&j, kBeginDrag | kDrag | kEndDrag);

    Down(200.0f, 500.0f, 0);
    Down(1200.0f, 500.0f, 1);
    Down(700.0f, 200.0f, 2);
    Frame();
    // The stick moves right and up by half its radius of 100 pixels at once, no threshold.
    Move(250.0f, 450.0f, 0);
    Move(760.0f, 200.0f, 2);
    Frame();
    EXPECT_NEAR(joystick->Horizontal(), 0.5f, 1e-3f);
    EXPECT_NEAR(joystick->Vertical(), 0.5f, 1e-3f);
    EXPECT_EQ(j, (Journal{"Fire.Down", "Tile.BeginDrag", "Tile.Drag"}));

    // Far out: clamped to the unit circle.
    Move(600.0f, 500.0f, 0);
    Frame();
    EXPECT_NEAR(joystick->Horizontal(), 1.0f, 1e-3f);
    EXPECT_NEAR(joystick->Vertical(), 0.0f, 1e-3f);

    // The drag ends; the button is still held and the stick still pushed.
    Up(760.0f, 200.0f, 2);
    Frame();
    EXPECT_EQ(j.back(), "Tile.EndDrag");
    EXPECT_EQ(CountOf(j, "Fire.Up"), 0);
    EXPECT_NEAR(joystick->Horizontal(), 1.0f, 1e-3f);

    Up(600.0f, 500.0f, 0);
    Up(1200.0f, 500.0f, 1);
    Frame();
    EXPECT_EQ(joystick->Direction(), (Vector2{0.0f, 0.0f}));
    EXPECT_EQ(knob->anchoredPosition, (Vector2{0.0f, 0.0f}));
    EXPECT_EQ(j.back(), "Fire.Click");
}

TEST_F(UiTest, SliderFollowsPressAndDragAndNotifiesOnChange) {
    RectTransform* bar = Box(Root(), "Volume", 700.0f, 300.0f, 400.0f, 40.0f);
    RectTransform* fill = bar->CreateChild("Fill");
    auto* slider = bar->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill;
    slider->minValue = 0.0f;
    slider->maxValue = 10.0f;
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    Down(600.0f, 300.0f);  // a quarter along
    Frame();
    Move(800.0f, 300.0f);
    Frame();
    Move(2000.0f, 300.0f);
    Frame();
    Up(2000.0f, 300.0f);
    Frame();
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 7.5f, 10.0f}));
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 1.0f);
    slider->SetValue(10.0f);
    EXPECT_EQ(seen.size(), 3u) << "no notice without a change";
    slider->SetValue(-3.0f);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_EQ(seen.back(), 0.0f);
}

TEST_F(UiTest, HandlerThatThrowsEndsOnlyItsOwnEvent) {
    RectTransform* a = Box(Root(), "A", 200.0f, 200.0f, 100.0f, 100.0f);
    int clicks = 0;
    auto* button = a->gameObject()->AddComponent<Button>();
    button->onClick.AddListener([] { throw std::runtime_error("broken handler"); });
    button->onClick.AddListener([&] { ++clicks; });
    Down(200.0f, 200.0f);
    Up(200.0f, 200.0f);
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, CodeCanDriveANodesDragHandlers) {
    Journal j;
    RectTransform* tile = Box(Root(), "Tile", 200.0f, 200.0f, 80.0f, 80.0f);
    tile->gameObject()->AddComponent<Recorder>(&j, kBeginDrag | kDrag | kEndDrag);
    RectTransform* target = Box(Root(), "Target", 600.0f, 200.0f, 80.0f, 80.0f);
    PointerEventData data;
    data.pointerId = 3;
    data.position = {600.0f, 200.0f};
    data.currentHit = target->gameObject();
    EXPECT_TRUE(EventSystem::Execute(*tile->gameObject(), kBeginDrag, data));
    EXPECT_TRUE(EventSystem::Execute(*tile->gameObject(), kEndDrag, data));
    EXPECT_FALSE(EventSystem::Execute(*target->gameObject(), kDrag, data));
    EXPECT_EQ(j, (Journal{"Tile.BeginDrag", "Tile.EndDrag"}));
    EXPECT_EQ(EventSystem::FindHandler(Box(*tile, "Icon", 200.0f, 200.0f, 10.0f, 10.0f)->gameObject(), kDrag),
              tile->gameObject());
}
