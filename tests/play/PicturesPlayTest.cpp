// What a player sees in the game scene, drawn offscreen at 1280 x 640 the way the player reaches it:
// the main menu's figure and equipment plates, the raid choice's difficulty tip with its inline coin,
// and a raid's exit markers, stick, throw control and roll. Each checks the draw list or the skeleton
// the screen is drawn from: pictures that have art, captions that stand out from what lies behind them,
// parts that meet. Screenshots go to the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "Grid/ItemGridEntity.h"
#include "Inventory/GameDataStorage.h"
#include "Inventory/ItemEntityManager.h"
#include "Raid/GameManager.h"
#include "Raid/MapManager.h"
#include "Services/DataConfigManager.h"
#include "Skeleton/HeroSkeletonUIController.h"
#include "UI/BackpackPanel/BackpackPanel.h"
#include "UI/ChooseWarPanel/ChooseWarPanel.h"
#include "UI/MainCanvas/MainCanvas.h"
#include "UI/MainMenuPanel/MainMenuPanel.h"
#include "UI/Widget/DragAmmunition.h"
#include "UI/Widget/ItemEntityGridUI.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;
using engine::Color;
using engine::Rect;
using engine::UiDrawList;

namespace {

// Relative luminance as the WCAG contrast formula defines it: 0 for black, 1 for white. Each
// channel is clamped to 0..1 and taken out of its sRGB curve before the weights are applied, so a
// grey of 0.5 gives about 0.214 rather than 0.5. Alpha is ignored; blending has to be done before
// a colour comes here.
double Luminance(const Color& c) {
    auto channel = [](float v) {
        double s = std::clamp(static_cast<double>(v), 0.0, 1.0);
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

// The order of the two colours does not matter, since the lighter one always goes on top. Equal
// colours give 1, white on black gives 1.05 / 0.05 = 21. The 0.05 also keeps the divisor above
// zero for pure black.
double Contrast(const Color& a, const Color& b) {
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Edges count as inside, so a point exactly on a border is still covered by the rectangle.
bool Contains(const Rect& r, engine::Vector2 p) {
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

// Strict comparisons: rectangles that only share an edge do not overlap. One spanning 0 to 10 and
// one starting at 10 fail on 10 < 10.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class PicturesPlayTest : public testing::Test {
  protected:
    // The data folder and the returning-player mark are set up before Start. The app and driver
    // pointers are taken from the harness only after it has started, and each test begins logged
    // in, three frames into the main menu.
    void SetUp() override {
        harness.OpenDataFolder("pictures-play");
        GameHarness::MarkReturningPlayer();
        shots = fs::path(RAID_BINARY_DIR) / "screenshots" / "pictures";
        fs::create_directories(shots);
        GameHarnessOptions options;
        options.backend = engine::BackendKind::Offscreen;
        options.seed = 5;
        harness.Start(options);
        app = &harness.App();
        driver = &harness.Drive();
        harness.LogIn();
        driver->Frames(3);
    }
    void TearDown() override { harness.Close(); }

    // Takes the name without its extension. A screenshot that cannot be written fails the test but
    // does not stop it.
    void Shot(const std::string& name) {
        std::string error;
        EXPECT_TRUE(driver->Screenshot((shots / (name + ".png")).string(), error)) << error;
    }

    // Rebuilds the fixture's one list and returns a reference to it. A second call replaces the
    // contents, so command pointers and references from an earlier call must not be used after it.
    const UiDrawList& DrawList() {
        list.Clear();
        engine::Scene::Current()->Service<engine::UiSystem>().BuildDrawList(list);
        return list;
    }

    // The colour under a point just before command `before` is drawn: the plain fills and tints of
    // everything drawn earlier that covers it, blended in order.
    static Color ColourBehind(const UiDrawList& drawn, size_t before, engine::Vector2 at) {
        // Starts from opaque black and blends in draw order. Half-transparent white over it gives
        // 0.5, and half-transparent black over that gives 0.25. Stopping short of `before` keeps
        // the caption's own command out of its background.
        Color result(0.0f, 0.0f, 0.0f, 1.0f);
        const auto& commands = drawn.Commands();
        for (size_t i = 0; i < before; ++i) {
            const auto& c = commands[i];
            if (c.kind != UiDrawList::Kind::FillRect && c.kind != UiDrawList::Kind::Image) continue;
            if (!Contains(c.rect, at)) continue;
            float a = c.color.a;
            result = Color(c.color.r * a + result.r * (1.0f - a), c.color.g * a + result.g * (1.0f - a),
                           c.color.b * a + result.b * (1.0f - a), 1.0f);
        }
        return result;
    }

    bool HasArt(std::string_view sprite) { return !sprite.empty() && app->GetGraphics().HasImage(sprite); }

    // Starts the raid through GameManager instead of the menu's buttons, so the menu panel and the
    // big background are hidden by hand first. The war type and solo choice are made before
    // StartGame. It returns void because the ASSERT macros need that.
    void StartRaid() {
        MainCanvas* canvas = MainCanvas::Instance();
        canvas->mainMenuPanel->SetActive(false);
        canvas->bigBackground->gameObject()->SetActive(false);
        GameManager* game = GameManager::Instance();
        game->ChooseWarType(WarType::normal);
        game->ChooseSolo(true);
        game->StartGame();
        driver->Frames(2);
        // The painkiller question of the first level is declined through its dialog.
        std::string error;
        ASSERT_TRUE(
            driver->RunLine("click MainCanvas/ConfirmDialog(Clone)/DialogBackground/CancelBtn", error))
            << error;
        // Gives the raid time to get going after the dialog closes; the state check then makes
        // sure that what follows looks at a battle.
        driver->Frames(40);
        ASSERT_EQ(driver->State()["game"]["state"], "battle");
    }

    GameHarness harness;
    fs::path shots;
    engine::Application* app = nullptr;
    engine::Driver* driver = nullptr;
    UiDrawList list;
};

// Resetting first limits the count to the single frame run here, so placeholders drawn earlier,
// such as during login, do not show up in it.
int DrawnPlaceholders(engine::Application& app, engine::Driver& driver) {
    app.GetGraphics().ResetPlaceholderCount();
    driver.Frames(1);
    return app.GetGraphics().PlaceholderCount();
}

TEST_F(PicturesPlayTest, MainMenuPlatesReadAndTheUnarmedFigureHoldsItsSabre) {
    Shot("main_menu");
    EXPECT_EQ(DrawnPlaceholders(*app, *driver), 0);
    // Each plate caption stands out from what is drawn behind it.
    const UiDrawList& drawn = DrawList();
    int captions = 0;
    for (size_t i = 0; i < drawn.Commands().size(); ++i) {
        const auto& c = drawn.Commands()[i];
        if (c.kind != UiDrawList::Kind::Text) continue;
        if (c.text != "头盔" && c.text != "护甲" && c.text != "腿甲" && c.text != "背包") continue;
        ++captions;
        // Only the middle of the caption is sampled, so one colour stands for everything behind
        // it.
        engine::Vector2 middle{c.rect.x + c.rect.width * 0.5f, c.rect.y + c.rect.height * 0.5f};
        Color behind = ColourBehind(drawn, i, middle);
        // 4.5 is the WCAG minimum contrast for text of normal size.
        EXPECT_GE(Contrast(c.color, behind), 4.5) << c.text << " is hard to read on what lies behind it";
    }
    // Without this count the loop would pass even if it met no caption at all.
    EXPECT_GE(captions, 4) << "the four plates of the menu's equipment part are drawn";

    // Without a gun the figure carries the sabre, and the hand of the arm it shows holds it.
    auto* figure = MainCanvas::Instance()->mainMenuPanel->GetComponentInChildren<HeroSkeletonUIController>();
    ASSERT_NE(figure, nullptr);
    engine::Skeleton* skeleton = figure->GetComponent<engine::SkeletonRenderer>()->GetSkeleton();
    ASSERT_EQ(skeleton->GetAttachment("gun_1_0"), "");
    ASSERT_EQ(skeleton->GetAttachment("sabre"), "role/sabre");
    std::vector<engine::Skeleton::Part> parts;
    skeleton->GetParts({}, parts);
    // These point into `parts`, which must not grow or be refilled while they are in use.
    const engine::Skeleton::Part* sabre = nullptr;
    const engine::Skeleton::Part* arm = nullptr;
    for (const auto& part : parts) {
        if (part.art == "Skeleton/role/sabre") sabre = &part;
        if (part.art == "Skeleton/role/arm_0_0") arm = &part;
    }
    ASSERT_TRUE(sabre && arm);
    EXPECT_TRUE(Overlaps(sabre->rect, arm->rect)) << "the sabre floats away from the arm";
}

TEST_F(PicturesPlayTest, TheBackpackFrameGrowsWithTheWornBackpack) {
    BackpackPanel* part = MainCanvas::Instance()->mainMenuPanel->GetComponentInChildren<BackpackPanel>();
    ASSERT_NE(part, nullptr);
    // Runs a frame before measuring, so that a change made just before the call has reached the
    // layout. The heights are returned as copies and can be compared across calls.
    auto frameAndView = [&] {
        driver->Frames(1);
        engine::RectTransform* frame = part->backpackItemGrid.Get();
        engine::RectTransform* view = part->backpackItemEntityGridUI.Get()->rectTransform();
        return std::pair{frame->Size().y, view->Size().y};
    };
    auto [frameBefore, viewBefore] = frameAndView();
    EXPECT_FLOAT_EQ(frameBefore, viewBefore + 88.0f);

    // Wearing the largest backpack gives the backpack grid more rows.
    const DataConfigManager* tables = DataConfigManager::Instance();
    // Largest means most cells, width times height. The strict comparison keeps the first of
    // equals: 5 x 6 does not replace 6 x 5.
    const BackpackConfig* largest = nullptr;
    for (const BackpackConfig& config : tables->backpackConfigs)
        if (config.backpackType == BackpackType::背包 &&
            (!largest || config.itemCapacityWidth * config.itemCapacityHeight >
                             largest->itemCapacityWidth * largest->itemCapacityHeight))
            largest = &config;
    ASSERT_NE(largest, nullptr);
    // Backpack configs are not items themselves; the item is found through its correlationId. Zero
    // means no match, which the assertion below catches.
    int itemId = 0;
    for (const ItemConfig& item : tables->itemConfigs)
        if (item.itemType == ItemType::背包 && item.correlationId == largest->backpackId)
            itemId = item.itemId;
    ASSERT_GT(itemId, 0);
    ASSERT_TRUE(ItemEntityManager::Instance()->SwitchEquipment(
        ItemEntityManager::GetItemOriginalEntityData(itemId), ItemStoreArea::warehouseArea));
    auto [frameAfter, viewAfter] = frameAndView();
    // Checked first because the 88 difference would also hold if nothing had grown.
    ASSERT_GT(viewAfter, viewBefore) << "the worn backpack adds rows";
    EXPECT_FLOAT_EQ(frameAfter, viewAfter + 88.0f) << "the frame keeps 88 above its grid view";
    Shot("main_menu_backpack_worn");
}

TEST_F(PicturesPlayTest, TheDifficultyTipDrawsItsCoinAfterThePrice) {
    MainCanvas::Instance()->ShowChooseWarPanel();
    driver->Frames(2);
    std::string error;
    ASSERT_TRUE(driver->RunLine("click MainCanvas/ChooseWarPanel/WarSetting/SecretWarBtn", error)) << error;
    driver->Frames(2);
    Shot("choose_war_secret");
    EXPECT_EQ(DrawnPlaceholders(*app, *driver), 0);
    const UiDrawList& drawn = DrawList();
    // Both point into the draw list, so it must not be rebuilt before the checks are done.
    const UiDrawList::Command* coin = nullptr;
    const UiDrawList::Command* price = nullptr;
    for (const auto& c : drawn.Commands()) {
        if (c.kind == UiDrawList::Kind::Image && c.text.find("TextSprite") != std::string_view::npos)
            coin = &c;
        // Once a coin is found no later text is taken, so the price is the last "200K" text drawn
        // before it.
        if (c.kind == UiDrawList::Kind::Text && c.text.find("200K") != std::string_view::npos && !coin)
            price = &c;
    }
    ASSERT_TRUE(coin && price) << "the secret raid's tip holds an inline sprite after its price";
    EXPECT_TRUE(HasArt(coin->text)) << coin->text << " has no picture";
    // Half a pixel of slack for rounding: with a price ending at 300, the coin may start at 299.5.
    EXPECT_GE(coin->rect.x + 0.5f, price->rect.x + price->rect.width) << "the coin is drawn over the price";
}

TEST_F(PicturesPlayTest, RaidMarkersAndControlsHaveArtAndARollTurnsTheBody) {
    StartRaid();
    Shot("raid");
    EXPECT_EQ(DrawnPlaceholders(*app, *driver), 0) << "a picture of the raid is drawn as a placeholder";
    // Both icons are looked up on each exit, whichever kind of exit it is.
    for (const auto& exit : MapManager::Instance()->exitGameObjectList)
        for (const char* icon : {"撤离点图标", "骷髅头图标"}) {
            auto* picture =
                exit.Get()->transform()->Find(icon)->gameObject()->GetComponent<engine::SpriteRenderer>();
            EXPECT_TRUE(HasArt(picture->spritePath)) << icon;
        }
    MainCanvas* canvas = MainCanvas::Instance();
    for (const char* path : {"MainCanvas/BattleUI/Joystick", "MainCanvas/BattleUI/Joystick/Knob",
                             "MainCanvas/BattleUI/UseAmmunitionBtn"}) {
        engine::RectTransform* node = engine::Scene::Current()->Service<engine::UiSystem>().FindRect(path);
        ASSERT_NE(node, nullptr) << path;
        EXPECT_TRUE(HasArt(node->GetComponent<engine::Image>()->sprite)) << path << " is a flat box";
    }
    for (const auto& picture : canvas->dragAmmunition->ammunitionIconSprites)
        EXPECT_TRUE(HasArt(picture.sprite)) << "a throwable icon without its picture";

    // A roll turns the figure over: half-way the head is no higher than the hips, and it stands again after.
    engine::GameObject* player = GameManager::Instance()->mainPlayerRole().Get();
    engine::Skeleton* skeleton = player->GetComponent<engine::SkeletonRenderer>()->GetSkeleton();
    auto headAboveHip = [&] {
        return skeleton->GetSlotPosition("head_0").y - skeleton->GetSlotPosition("abdomen_1").y;
    };
    float standing = headAboveHip();
    // Makes sure the figure starts upright, so that the drop below 0.2 later can only come from a
    // change of pose.
    ASSERT_GT(standing, 0.8f);
    // Held over a physics step: the keys are read there, and a frame may have none.
    driver->KeyDown("Space");
    driver->Frames(3);
    driver->KeyUp("Space");
    // With the three frames the key was held, the pose is read 14 frames after the press.
    driver->Frames(11);
    EXPECT_LT(headAboveHip(), 0.2f) << "the roll plays no roll pose";
    Shot("raid_roll");
    // Long enough for the roll to end, so the head is back within 0.1 of its standing height.
    driver->Frames(60);
    EXPECT_NEAR(headAboveHip(), standing, 0.1f);
}

TEST_F(PicturesPlayTest, TheBaseIsDrawnWithArtOnly) {
    std::string error;
    ASSERT_TRUE(driver->RunLine("click MainCanvas/MainMenuPanel/TopBar/Right/SecretServiceBtn", error))
        << error;
    driver->Seconds(3.0);
    // Confirms the base has been reached before counting, otherwise the placeholder check could
    // pass on the menu.
    ASSERT_EQ(driver->State()["game"]["state"], "secretService");
    Shot("base");
    EXPECT_EQ(DrawnPlaceholders(*app, *driver), 0);
}

}  // namespace
