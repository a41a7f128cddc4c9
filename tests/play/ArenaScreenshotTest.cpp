// A test-built raid arena and a warehouse grid drawn by the offscreen backend: map, barriers,
// containers, roles in their gear, the aim sector, a throw parabola and the flash fog, then item
// tiles on their quality backgrounds. Roles and barriers wear their overhead bars from the pool; the
// flash fog hides the bars of what stands outside its light. Screenshots go to the build folder (not the
// repository); every picture shown must have art, so no placeholder may be drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <list>
#include <memory>

#include "Role/Buff/BuffEvents.h"
#include "Role/Buff/BuffInfo.h"
#include "Role/RoleProperty.h"
#include "Services/AssetManager.h"
#include "Services/DataConfigManager.h"
#include "Services/GameEventBus.h"
#include "Services/ObjectPoolManager.h"
#include "Tools/Frame/AddService.h"
#include "View/EllipseMesh.h"
#include "View/HPBar.h"
#include "View/ParabolaMesh.h"
#include "View/ResourcePaths.h"
#include "View/SectorMesh.h"
#include "View/WarFogRenderer.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"
#include "scene/HPBarTemplate.h"
#include "support/BarrierHpStandIn.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Builds two pictures on an offscreen backend, checks that no placeholder art was drawn and saves
// each as a PNG. Each test hands its scene to Load, which starts the harness without running a
// frame; the test then runs the frames itself. The arena test dresses roles through Role and Gear,
// takes a bar for each target and compares the bars with the light of the flash. The warehouse
// test has an empty scene and paints its grid in a screen pass. DrawnPlaceholders runs one more
// frame, so it must come after the setup and before the screenshot.
struct Gear {
    const char* helmet;
    const char* clothing;
    const char* abdomen;
    const char* backpack;
    const char* gun;
};

class ArenaScreenshotTest : public ::testing::Test {
  protected:
    // Only the folders are prepared here. The harness is started in Load, because each test brings
    // its own scene.
    void SetUp() override {
        harness.OpenDataFolder("arena-test");
        shots = fs::path(RAID_BINARY_DIR) / "screenshots";
        fs::create_directories(shots);
    }
    void TearDown() override { harness.Close(); }

    // The arena's own scene on the offscreen backend; no frame runs yet.
    void Load(std::function<void(Scene&)> build) {
        GameHarnessOptions options;
        // The pictures are rendered without a window, yet still drawn, so placeholders can be
        // counted and a screenshot saved.
        options.backend = BackendKind::Offscreen;
        options.build = std::move(build);
        options.startFrames = 0;
        harness.Start(options);
        app = &harness.App();
    }

    // The path serves as both object name and picture. The layer must be one of the names given to
    // SetSortingLayers in the arena scene.
    static GameObject* Sprite(Scene& scene, const std::string& path, Vector3 at, Vector2 size,
                              const char* layer, int order = 0) {
        GameObject* object = scene.CreateObject(path);
        object->transform()->SetPosition(at);
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->spritePath = path;
        sprite->size = size;
        sprite->SetSortingLayerName(layer);
        sprite->sortingOrder = order;
        return object;
    }

    // Creates a dressed role with full health; callers change the numbers afterwards. Helmet,
    // abdomen and backpack may be null, which leaves that slot as the skeleton has it. Clothing
    // and gun are set without a check, so every Gear must name them.
    static GameObject* Role(Scene& scene, const char* name, Vector3 at, bool isFacingLeft, const Gear& gear) {
        GameObject* role = scene.CreateObject(name);
        role->transform()->SetPosition(at);
        auto* figure = role->AddComponent<SkeletonRenderer>();
        figure->SetSortingLayerName("Role");
        // Roles lower on the map get a higher order and cover those behind them: y = -1.5 gives
        // 15, y = -3.4 gives 34.
        figure->sortingOrder = static_cast<int>(-at.y * 10.0f);
        EXPECT_TRUE(figure->SetSkeletonData("role"));
        Skeleton* s = figure->GetSkeleton();
        // Mirroring the skeleton turns the role, so one set of art serves both directions.
        s->scaleX = isFacingLeft ? -1.0f : 1.0f;
        if (gear.helmet) s->SetAttachment("helmet_1", gear.helmet);
        s->SetAttachment("clothing_0", gear.clothing);
        if (gear.abdomen) s->SetAttachment("abdomen_1", gear.abdomen);
        if (gear.backpack) s->SetAttachment("bag_1", gear.backpack);
        s->SetAttachment("arm_gun_0", "role/arm_gun");
        s->SetAttachment("gun_1_0", gear.gun);
        auto* numbers = role->AddComponent<RoleProperty>();
        numbers->maxHp = 100;
        numbers->currentHp = 100;
        return role;
    }

    // The count is cleared first, so the result covers exactly the one frame run here and not what
    // earlier frames drew.
    int DrawnPlaceholders() {
        app->GetGraphics().ResetPlaceholderCount();
        app->RunFrame();
        return app->GetGraphics().PlaceholderCount();
    }

    GameHarness harness;
    fs::path shots;
    Application* app = nullptr;
};

TEST_F(ArenaScreenshotTest, RaidArenaDrawsEveryPictureWithArt) {
    GameObject* player = nullptr;
    // The order is relied on below, where bars has the same indices: 0 to 3 are the barriers, 4
    // the player, 5 the teammate, 6 the near enemy, 7 the far one with a boss bar.
    std::vector<std::pair<GameObject*, HPBarType>> targets;
    std::vector<HPBar*> bars;
    // The buff list holds pointers to these two, so they have to live as long as the list is in
    // use.
    BuffConfig bleeding, burning;
    bleeding.buffIcon = "Images/Buff/流血";
    burning.buffIcon = "Images/Buff/燃烧";
    std::list<BuffInfo> buffs(2);
    buffs.front().buffConfig = &bleeding;
    buffs.front().curStack = 2;
    buffs.back().buffConfig = &burning;
    buffs.back().curStack = 1;
    WarFogRenderer* fog = nullptr;
    ParabolaMesh* parabola = nullptr;
    EllipseMesh* landing = nullptr;
    Load([&](Scene& scene) {
        scene.Service<WorldRenderer>().SetSortingLayers(
            {"Background", "Default", "Role", "Indicator", "Effect", "Fog"});
        GameObject* cameraObject = scene.CreateObject("Main Camera");
        cameraObject->tag = "MainCamera";
        cameraObject->transform()->SetPosition({-4.0f, -1.0f, -10.0f});
        cameraObject->AddComponent<Camera>()->orthographicSize = 5.0f;
        // The pool service must exist before the battle canvas is created, since it is passed in,
        // and the bar template is registered ahead of both the canvas and the first TakeFor.
        auto* pools = AddService<ObjectPoolManager>(*scene.CreateObject("ObjectPoolManager"));
        HPBarTemplate::Register(scene);
        HPBarTemplate::CreateBattleCanvas(scene, *pools);

        Sprite(scene, AssetManager::GetMapSprite("废弃街道"), {0, 0, 0}, {40, 16}, "Background");
        Sprite(scene, AssetManager::GetMapSprite("废弃街道外墙"), {0, 0, 0}, {40, 16}, "Background", 1);
        const char* barriers[] = {"轮胎", "木箱子", "沙袋堆", "金属垃圾桶"};
        // Lays the barriers down a slope from (-9, 1.6) to (0.6, -0.2) with 1000, 700, 400 and 100
        // hit points. The last one ends up outside the light on purpose: the bar checks at the end
        // count on it. Only the third asks for its sprite with true.
        for (int i = 0; i < 4; ++i) {
            GameObject* barrier = Sprite(scene, ResourcePaths::BarrierSprite(barriers[i], i == 2),
                                         {-9.0f + 3.2f * i, 1.6f - 0.6f * i, 0}, {1.2f, 1.1f}, "Default");
            barrier->AddComponent<BarrierHpStandIn>()->currentHp = 1000 - 300 * i;
            targets.emplace_back(barrier, HPBarType::barrier);
        }
        const char* containers[] = {"武器箱", "医疗柜", "保险箱"};
        // Asks for the sprites with 3, 4 and 5 in turn, stacked downward at y = 2, 0.2 and -1.6.
        for (int i = 0; i < 3; ++i)
            Sprite(scene, ResourcePaths::ContainerSprite(containers[i], 3 + i), {1.5f, 2.0f - 1.8f * i, 0},
                   {1.1f, 1.1f}, "Default");
        Sprite(scene, ResourcePaths::EffectSprite("障碍物受击"), {-8.4f, 1.8f, 0}, {0.6f, 0.6f}, "Effect");

        player =
            Role(scene, "MainPlayer", {-6.0f, -2.6f, 0}, false,
                 {"role/helmet_3", "role/clothing_4", "role/abdomen_4", "role/backpack_3", "role/gun_10"});
        GameObject* teammate =
            Role(scene, "Teammate", {-8.2f, -1.2f, 0}, false,
                 {"role/helmet_2", "role/clothing_8", "role/abdomen_8", "role/backpack_2", "role/gun_5"});
        GameObject* enemy = Role(scene, "Enemy", {-1.0f, -1.5f, 0}, true,
                                 {"role/helmet_5", "role/clothing_6", nullptr, nullptr, "role/gun_18"});
        GameObject* farEnemy = Role(scene, "Enemy", {0.6f, -3.4f, 0}, true,
                                    {nullptr, "role/clothing_2", "role/abdomen_2", nullptr, "role/gun_2"});
        // The player reloads behind its armour, the teammate is downed, the near enemy bleeds and burns.
        RoleProperty* own = player->GetComponent<RoleProperty>();
        own->maxArmor = 50;
        own->currentArmor = 35;
        // 0.8 s of a 2 s reload is left, which is why the player's waiting bar is expected to show
        // below.
        own->basicLoadBulletTime = 2.0f;
        own->loadBulletSpeed = 1.0f;
        own->residueLoadBulletTime = 0.8f;
        RoleProperty* mate = teammate->GetComponent<RoleProperty>();
        // No health, but 40 of 60 collapse points left: this is what sets the downed teammate
        // apart from a dead one.
        mate->currentHp = 0;
        mate->maxCollaspHp = 60;
        mate->currentCollaspHp = 40;
        enemy->GetComponent<RoleProperty>()->currentHp = 45;
        targets.emplace_back(player, HPBarType::player);
        targets.emplace_back(teammate, HPBarType::teammate);
        targets.emplace_back(enemy, HPBarType::enemy);
        // The boss bar type is chosen here and not by the role, which is built like any other
        // enemy.
        targets.emplace_back(farEnemy, HPBarType::boss);

        // A child of the player, so the sector's place is given relative to it and follows when it
        // moves.
        GameObject* range = scene.CreateObject("AttackRange", player->transform());
        range->transform()->SetLocalPosition({0.4f, 1.2f, 0.0f});
        auto* sector = range->AddComponent<SectorMesh>();
        sector->color = Color(1.0f, 0.85f, 0.3f, 0.22f);
        sector->borderColor = Color(1.0f, 0.85f, 0.3f, 0.8f);
        sector->useDashedLine = true;
        sector->radius = 5.0f;
        sector->angle = 24.0f;

        parabola = scene.CreateObject("ThrowParabola")->AddComponent<ParabolaMesh>();
        parabola->color = Color(1.0f, 1.0f, 1.0f, 0.55f);
        parabola->borderColor = Color(0.1f, 0.1f, 0.1f, 0.8f);
        landing = scene.CreateObject("ThrowLanding")->AddComponent<EllipseMesh>();
        landing->radiusX = 1.2f;
        landing->radiusY = 0.6f;
        landing->color = Color(1.0f, 0.3f, 0.2f, 0.3f);
        landing->borderColor = Color(1.0f, 0.3f, 0.2f, 0.9f);
        landing->useDashedLine = true;

        GameObject* fogObject = scene.CreateObject("WarFog");
        auto* cover = fogObject->AddComponent<MeshRenderer>();
        cover->SetSortingLayerName("Fog");
        cover->material = Material::Create(Material::kFogShader);
        cover->material->SetColor("_Color", Color(0.0f, 0.0f, 0.02f, 0.8f));
        // Two triangles sharing the diagonal from corner 0 to corner 2 cover x from -20 to 20 and
        // y from -8 to 8, the same 40 by 16 area as the map sprites.
        Mesh& quad = cover->GetOrCreateMesh();
        quad.vertices = {{-20, -8, 0}, {20, -8, 0}, {20, 8, 0}, {-20, 8, 0}};
        quad.triangles = {0, 1, 2, 0, 2, 3};
        // Added after the material is set, because the fog renderer takes over its mesh renderer's
        // material.
        fog = fogObject->AddComponent<WarFogRenderer>();
    });
    app->RunFrame();
    // Brought into the fight once the scene's services are awake: each target takes its bar.
    for (auto [target, type] : targets) bars.push_back(HPBar::TakeFor(target, type));
    // Sent only after the near enemy, index 6, has its bar, so that there is a bar to receive the
    // change.
    BuffEvents::TriggerBuffListChanged(targets[6].first, buffs);
    parabola->gameObject()->SetActive(true);
    landing->gameObject()->SetActive(true);
    Vector3 aim{-1.0f, -3.0f, 0.0f};
    landing->transform()->SetPosition(aim);
    // What the flash bomb's landing does: the fog renderer and every bar get the same light.
    fog->BindObj(player, 3.0f, {0.0f, 1.0f, 0.0f}, 5.5f);
    // Target, time, offset and radius must match the BindObj call above, or bars would go dark at
    // a different edge than the fog shows. The light is centred on (-6, -2.6 + 1) = (-6, -1.6).
    GameEventBus::TriggerWarFoging(player, 3.0f, {0.0f, 1.0f, 0.0f}, 5.5f);
    // Ten frames let the bars and the fog settle and use only about 0.17 s of the 3 s flash. The
    // curve is updated before each frame, from 1.8 above the player's position to the landing
    // point.
    for (int frame = 0; frame < 10; ++frame) {
        parabola->UpdateParabola(player->transform()->position() + Vector3(0, 1.8f, 0), aim, 2.5f);
        app->RunFrame();
    }
    // A failure here does not stop the test, so the screenshot is still written and shows which
    // picture lacks art.
    EXPECT_EQ(DrawnPlaceholders(), 0) << "a picture in the arena has no art";
    std::string error;
    ASSERT_TRUE(app->SaveScreenshot((shots / "raid_arena.png").string(), error)) << error;

    // Every bar is bound; the ones outside the light (the far boss, the last barrier) are dark.
    ASSERT_EQ(bars.size(), 8u);
    // Stops the test before the checks below dereference a bar that was never handed out.
    for (HPBar* bar : bars) ASSERT_NE(bar, nullptr);
    int lit = 0;
    for (HPBar* bar : bars) lit += bar->hpBar->activeSelf() ? 1 : 0;
    // With radius 5.5 the near enemy at (-1, -1.5) is about 5.0 from the light's centre and lit.
    // The last barrier is about 6.8 away and the far enemy also about 6.8, so 8 - 2 = 6 bars
    // remain.
    EXPECT_EQ(lit, 6);
    EXPECT_FALSE(bars[7]->hpBar->activeSelf()) << "the far boss stands outside the light";
    EXPECT_FALSE(bars[7]->bossBorder->activeInHierarchy()) << "its frame goes dark with it";
    EXPECT_EQ(bars[6]->buffGrid->childCount(), 3);
    // Index 4 is the player, who was given 35 of 50 armour and a running reload above.
    EXPECT_TRUE(bars[4]->armorBar->activeSelf());
    EXPECT_TRUE(bars[4]->waitingBar->activeSelf());
    // The bar stands above its role on screen.
    Vector3 head = Camera::Main()->WorldToScreenPoint(player->transform()->position() + Vector3(0, 3.3f, 0));
    Vector2 placed = RectTransform::Of(bars[4]->gameObject())->Position();
    // Both sides are in screen pixels; half a pixel of difference is allowed for rounding.
    EXPECT_NEAR(placed.x, head.x, 0.5f);
    EXPECT_NEAR(placed.y, head.y, 0.5f);
}

TEST_F(ArenaScreenshotTest, WarehouseGridShowsItemIconsOnQualityBackgrounds) {
    DataConfigManager config;
    ASSERT_TRUE(config.LoadAllDataConfig()) << config.GetLoadError();
    // No objects are needed, as everything in this picture comes from the screen pass.
    Load([](Scene&) {});
    // Items placed row by row into a 14-column grid of 44-pixel cells, as the warehouse lays them.
    app->AddScreenPass([&config](Graphics& g) {
        const float cell = 44.0f, left = 20.0f, top = 20.0f;
        // 28 cells of 44 pixels run from x = 20 to 1252, and 13 rows from y = 20 to 592.
        const int columns = 28, rows = 13;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns; ++x)
                g.DrawImage(ResourcePaths::EmptyCellSprite(), {left + x * cell, top + y * cell, cell, cell});
        // The occupancy table and the item index start afresh on each call, so every frame lays
        // out the same picture.
        std::vector<std::vector<bool>> used(rows, std::vector<bool>(columns));
        size_t next = 0;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns && next < config.itemConfigs.size(); ++x) {
                if (used[y][x]) continue;
                const ItemConfig& item = config.itemConfigs[next];
                int w = item.width, h = item.height;
                // An item that would cross the edge is not dropped: next stays as it is, and the
                // same item is tried at the following cell. An item 2 wide at x = 27 needs 29
                // columns, so it is tried again from the next row on.
                if (x + w > columns || y + h > rows) continue;
                bool isFree = true;
                // The whole rectangle is checked, not just its first cell, because a tall item
                // placed in an earlier row can reach into it further right.
                for (int yy = y; yy < y + h; ++yy)
                    for (int xx = x; xx < x + w; ++xx) isFree = isFree && !used[yy][xx];
                if (!isFree) continue;
                for (int yy = y; yy < y + h; ++yy)
                    for (int xx = x; xx < x + w; ++xx) used[yy][xx] = true;
                // One pixel is left free on each side so the grid lines stay visible: a 2 by 1
                // item in the first cell gets x 21, y 21, width 86 and height 42.
                Rect r{left + x * cell + 1, top + y * cell + 1, w * cell - 2, h * cell - 2};
                // The background has to be drawn first, since the item picture goes into the same
                // rectangle on top of it.
                g.DrawImage(AssetManager::GetItemBackgroundSprite(item.level), r);
                g.DrawImage(item.imgSrc, r);
                next += 7;  // a spread of kinds
            }
    });
    // This runs the first frame of the test, so the screen pass must already be added.
    EXPECT_EQ(DrawnPlaceholders(), 0) << "an item tile has no art";
    std::string error;
    ASSERT_TRUE(app->SaveScreenshot((shots / "warehouse_grid.png").string(), error)) << error;
}

}  // namespace
