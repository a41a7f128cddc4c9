// Interface objects are GameObjects: their lifecycle and routines, templates and pooling, a world
// canvas that follows its object, and the driver's click and drag on instantiated objects.
#include "UiTestSupport.h"
#include "engine/app/Driver.h"
#include "engine/core/CloneMap.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::CountOf;
using uitest::Journal;
using uitest::UiTest;

namespace {

// A panel that pulses while shown: a routine counting frames, and a journal of its lifecycle.
class PulsePanel : public ComponentOf<PulsePanel, UiBehaviour> {
  public:
    Journal* journal = nullptr;
    int ticks = 0;
    RoutineHandle pulse;

    void Awake() override { Note("Awake"); }
    void OnEnable() override {
        Note("OnEnable");
        pulse = StartRoutine(Pulse());
    }
    void Start() override { Note("Start"); }
    void OnDisable() override { Note("OnDisable"); }

  private:
    Routine Pulse() {
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    }
    void Note(const char* what) {
        if (journal) journal->push_back(std::string(what));
    }
};

// An item tile of a template: a label it refers to inside its own tree, and a routine started on show.
class ItemTile : public ComponentOf<ItemTile, UiBehaviour> {
  public:
    Ref<Text> label;
    int ticks = 0;
    int clicks = 0;

    void RemapReferences(const CloneMap& map) override { label = map.Map(label); }
    void OnEnable() override { StartRoutine(Count()); }

  private:
    Routine Count() {
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    }
};

void RegisterItemTile(Scene& scene) {
    GameObject* root = scene.CreateTemplate("Prefabs/UI/ItemTile", "ItemTile");
    RectTransform* rect = root->AddComponent<RectTransform>();
    rect->sizeDelta = {160.0f, 160.0f};
    root->AddComponent<Image>()->color = Color::FromBytes(70, 78, 96);
    auto* tile = root->AddComponent<ItemTile>();
    RectTransform* name = rect->CreateChild("Name");
    auto* text = name->gameObject()->AddComponent<Text>("空", 30);
    text->raycastTarget = false;
    tile->label = text;
    root->AddComponent<Button>()->onClick.AddListener([] {});
}

}  // namespace

TEST_F(UiTest, PanelLifecycleFollowsSetActiveAndItsRoutineStopsWhenHidden) {
    Journal j;
    RectTransform* panel = Box(Root(), "Panel", 400.0f, 300.0f, 200.0f, 200.0f);
    auto* pulse = panel->gameObject()->AddComponent<PulsePanel>();
    // Awake and OnEnable already ran on AddComponent before the journal was set; watch from here.
    pulse->journal = &j;
    Frame(3);
    EXPECT_EQ(j, (Journal{"Start"}));
    EXPECT_GE(pulse->ticks, 2);
    ASSERT_TRUE(pulse->pulse.IsRunning());

    // Hidden through its canvas: OnDisable, the routine is gone and does not tick on.
    uint32_t generation = panel->gameObject()->generation();
    canvas->gameObject()->SetActive(false);
    EXPECT_EQ(j.back(), "OnDisable");
    EXPECT_FALSE(pulse->pulse.IsRunning());
    EXPECT_EQ(pulse->RunningRoutineCount(), 0u);
    EXPECT_GT(panel->gameObject()->generation(), generation);
    int ticksWhenHidden = pulse->ticks;
    Frame(3);
    EXPECT_EQ(pulse->ticks, ticksWhenHidden);
    EXPECT_TRUE(Ui().RaycastAll({400.0f, 300.0f}).empty()) << "a hidden canvas is not hit";

    // Shown again: OnEnable starts a fresh routine; Awake and Start do not run twice.
    canvas->gameObject()->SetActive(true);
    Frame(2);
    EXPECT_EQ(j, (Journal{"Start", "OnDisable", "OnEnable"}));
    EXPECT_GT(pulse->ticks, ticksWhenHidden);
    EXPECT_EQ(pulse->RunningRoutineCount(), 1u);

    // A disabled handler is not called and does not hide a parent's handler.
    Journal events;
    panel->gameObject()->AddComponent<uitest::Recorder>(&events, kPointerClick);
    RectTransform* icon = Box(*panel, "Icon", 400.0f, 300.0f, 50.0f, 50.0f);
    auto* iconRecorder = icon->gameObject()->AddComponent<uitest::Recorder>(&events, kPointerClick);
    iconRecorder->SetEnabled(false);
    Down(400.0f, 300.0f);
    Up(400.0f, 300.0f);
    Frame();
    EXPECT_EQ(events, (Journal{"Panel.Click"}));
    pulse->journal = nullptr;  // the scene outlives the journal
}

TEST_F(UiTest, PooledInterfaceTemplateComesBackAsANewGenerationWithoutItsOldRoutines) {
    RegisterItemTile(GetScene());
    RectTransform* grid = Box(Root(), "Grid", 720.0f, 360.0f, 600.0f, 300.0f, false);
    GameObject* a = GetScene().Instantiate("Prefabs/UI/ItemTile", grid->transform());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "ItemTile(Clone)");
    auto* tile = a->GetComponent<ItemTile>();
    ASSERT_NE(tile, nullptr);
    Text* ownLabel = a->transform()->Find("Name")->gameObject()->GetComponent<Text>();
    EXPECT_EQ(tile->label.Get(), ownLabel) << "the reference follows the copy";
    EXPECT_NE(GetScene().FindTemplate("Prefabs/UI/ItemTile")->GetComponent<ItemTile>()->label.Get(),
              ownLabel);
    EXPECT_EQ(RectTransform::Of(a)->Size(), (Vector2{160.0f, 160.0f}));
    EXPECT_EQ(RectTransform::Of(a)->Path(), "MainCanvas/Grid/ItemTile(Clone)");

    Frame(3);
    EXPECT_EQ(tile->RunningRoutineCount(), 1u);
    int ticks = tile->ticks;
    EXPECT_GE(ticks, 2);

    // Back to the pool: hidden and parked under another parent, never destroyed.
    uint32_t generation = a->generation();
    Ref<ItemTile> kept(tile);
    a->SetActive(false);
    RectTransform::Of(a)->SetParent(&topCanvas->Root());
    EXPECT_EQ(tile->RunningRoutineCount(), 0u);
    Frame(3);
    EXPECT_EQ(tile->ticks, ticks);
    EXPECT_TRUE(kept.IsAlive());

    // Reused: a new generation, one new routine only, placed by its new parent.
    RectTransform::Of(a)->SetParent(grid);
    a->SetActive(true);
    EXPECT_GT(a->generation(), generation);
    EXPECT_EQ(tile->RunningRoutineCount(), 1u) << "the old routine never resumes beside the new one";
    Frame(2);
    EXPECT_EQ(tile->ticks, ticks + 2);
    EXPECT_EQ(Ui().RaycastAll({720.0f, 360.0f}).front(), a);
}

TEST_F(UiTest, WorldCanvasFollowsItsObject) {
    GameObject* cameraObject = GetScene().CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 3.6f;  // 100 pixels per unit on a 720-pixel screen
    GameObject* role = GetScene().CreateObject("Enemy");
    role->transform()->SetPosition({1.0f, 1.0f, 0.0f});
    GameObject* barObject = GetScene().CreateObject("HPBarCanvas", role->transform());
    barObject->transform()->SetLocalPosition({0.0f, 0.5f, 0.0f});
    auto* barCanvas = barObject->AddComponent<Canvas>();
    barCanvas->renderMode = Canvas::RenderMode::WorldSpace;
    barCanvas->Root().sizeDelta = {168.0f, 18.0f};
    RectTransform* fill = barCanvas->Root().CreateChild("HpFill");
    fill->anchorMin = {0.0f, 0.0f};
    fill->anchorMax = {1.0f, 1.0f};
    fill->sizeDelta = {};
    fill->gameObject()->AddComponent<Image>();
    Frame();
    // 1 canvas unit is 0.01 world units, 1 pixel here; the bar is centred 1.5 units above the middle.
    Rect r = fill->ScreenRect();
    EXPECT_NEAR(r.Center().x, 720.0f + 100.0f, 0.01f);
    EXPECT_NEAR(r.Center().y, 360.0f - 150.0f, 0.01f);
    EXPECT_NEAR(r.width, 168.0f, 0.01f);
    role->transform()->Translate({-2.0f, 0.0f, 0.0f});
    Frame();
    EXPECT_NEAR(fill->ScreenRect().Center().x, 720.0f - 100.0f, 0.01f);
    EXPECT_EQ(Ui().RaycastAll({620.0f, 210.0f}).front(), fill->gameObject());
    // Hidden with its role.
    role->SetActive(false);
    EXPECT_TRUE(Ui().RaycastAll({620.0f, 210.0f}).empty());
}

class UiObjectDriverTest : public UiTest {
  protected:
    bool Run(const std::string& line) {
        error.clear();
        return driver->RunLine(line, error);
    }
    void SetUp() override {
        UiTest::SetUp();
        driver = std::make_unique<Driver>(*app);
    }
    std::unique_ptr<Driver> driver;
    std::string error;
};

TEST_F(UiObjectDriverTest, ClickAndDragReachInstantiatedObjectsByPath) {
    RegisterItemTile(GetScene());
    RectTransform* grid = Root().CreateChild("Grid");
    GameObject* a = GetScene().Instantiate("Prefabs/UI/ItemTile", grid->transform());
    a->name = "Tile0";
    int clicks = 0;
    a->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Frame();
    EXPECT_TRUE(Run("click MainCanvas/Grid/Tile0")) << error;
    EXPECT_TRUE(Run("expect MainCanvas/Grid/Tile0 text 空")) << error;
    EXPECT_EQ(clicks, 1);

    // A disabled button takes no click, and the driver says so.
    a->GetComponent<Button>()->SetEnabled(false);
    EXPECT_FALSE(Run("click MainCanvas/Grid/Tile0"));
    EXPECT_NE(error.find("not interactable"), std::string::npos) << error;
    a->GetComponent<Button>()->SetEnabled(true);

    // A drag handler added by code; the drag crosses frames and ends on release.
    Journal j;
    auto* trigger = a->AddComponent<EventTrigger>();
    trigger->onBeginDrag.AddListener([&](PointerEventData&) { j.push_back("Begin"); });
    trigger->onDrag.AddListener([&](PointerEventData&) { j.push_back("Drag"); });
    trigger->onEndDrag.AddListener(
        [&](PointerEventData& d) { j.push_back(d.isCanceled ? "Cancel" : "End"); });
    EXPECT_TRUE(Run("drag MainCanvas/Grid/Tile0 1000,600 0.1")) << error;
    EXPECT_EQ(j.front(), "Begin");
    EXPECT_EQ(CountOf(j, "Drag"), 6);
    EXPECT_EQ(j.back(), "End");
    EXPECT_EQ(clicks, 1) << "a drag is no click";

    // Hidden mid-drag (back to a pool): the drag ends at once, canceled.
    j.clear();
    Vector2 at = RectTransform::Of(a)->ScreenRect().Center();
    Down(at.x, at.y);
    Frame();
    Move(at.x + 50.0f, at.y);
    Frame();
    a->SetActive(false);
    EXPECT_EQ(j.back(), "Cancel");
    EXPECT_FALSE(Run("click MainCanvas/Grid/Tile0"));
    EXPECT_NE(error.find("hidden"), std::string::npos) << error;
    Up(at.x + 50.0f, at.y);
    Frame();
    EXPECT_EQ(Ui().Events().HeldPointerCount(), 0u);
}
