// Cost of drawing one raid frame by the offscreen software backend at 1280 x 640 (map and wall,
// 30 barriers and containers, 30 roles in gear with their overhead bars, 100 bullets, the aim sector,
// a throw parabola and the fog), beside the floor: the same pictures and bars blitted by bare SDL calls.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Manager/AssetManager.h"
#include "Manager/ObjectPoolManager.h"
#include "Role/RoleProperty.h"
#include "View/EllipseMesh.h"
#include "View/HPBar.h"
#include "View/ParabolaMesh.h"
#include "View/ResourcePaths.h"
#include "View/SectorMesh.h"
#include "View/WarFogRenderer.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/app/Application.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"
#include "scene/HPBarTemplate.h"

using namespace engine;

namespace {

const char* const kBarriers[] = {"轮胎", "木箱子", "沙袋堆", "金属垃圾桶", "桌子"};
const char* const kParts[] = {"role/backpack_3", "role/arm_1_1", "role/arm_1_0",    "role/leg_1_1",
                              "role/leg_1_0",    "role/body_0",  "role/clothing_4", "role/abdomen_4",
                              "role/leg_0_1",    "role/leg_0_0", "role/head_0",     "role/helmet_3",
                              "role/arm_0_1",    "role/arm_0_0", "role/arm_gun",    "role/gun_10"};

Vector3 Spot(int i, float spread) {
    return {-6.0f + std::fmod(static_cast<float>(i) * 2.7f, 12.0f), -2.8f + std::fmod(i * 1.3f, spread),
            0.0f};
}

void BuildRaidFrame(Scene& scene) {
    auto* pools = scene.CreateObject("ObjectPoolManager")->AddComponent<ObjectPoolManager>();
    HPBarTemplate::Register(scene);
    HPBarTemplate::CreateBattleCanvas(scene, *pools);
    scene.Service<WorldRenderer>().SetSortingLayers(
        {"Background", "Default", "Role", "Indicator", "Effect", "Fog"});
    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    cameraObject->AddComponent<Camera>()->orthographicSize = 3.2f;
    auto sprite = [&](const std::string& path, Vector3 at, Vector2 size, const char* layer) {
        GameObject* o = scene.CreateObject(path);
        o->transform()->SetPosition(at);
        auto* s = o->AddComponent<SpriteRenderer>();
        s->spritePath = path;
        s->size = size;
        s->SetSortingLayerName(layer);
    };
    sprite(AssetManager::GetMapSprite("废弃街道"), {}, {40, 16}, "Background");
    sprite(AssetManager::GetMapSprite("废弃街道外墙"), {}, {40, 16}, "Background");
    for (int i = 0; i < 15; ++i)
        sprite(ResourcePaths::BarrierSprite(kBarriers[i % 5], i % 3 == 0), Spot(i, 5.0f), {1.2f, 1.1f},
               "Default");
    for (int i = 0; i < 15; ++i)
        sprite(ResourcePaths::ContainerSprite("武器箱", 1 + i % 6), Spot(i + 40, 5.0f), {1.1f, 1.1f},
               "Default");
    for (int i = 0; i < 100; ++i)
        sprite("Images/Bullet/子弹3", Spot(i * 7 + 3, 6.0f), {0.2f, 0.2f}, "Effect");
    GameObject* player = nullptr;
    for (int i = 0; i < 30; ++i) {
        GameObject* role = scene.CreateObject("Role");
        role->transform()->SetPosition(Spot(i * 3 + 1, 4.0f));
        auto* figure = role->AddComponent<SkeletonRenderer>();
        figure->SetSortingLayerName("Role");
        figure->SetSkeletonData("role");
        Skeleton* s = figure->GetSkeleton();
        s->SetAttachment("helmet_1", "role/helmet_3");
        s->SetAttachment("clothing_0", "role/clothing_4");
        s->SetAttachment("abdomen_1", "role/abdomen_4");
        s->SetAttachment("bag_1", "role/backpack_3");
        s->SetAttachment("arm_gun_0", "role/arm_gun");
        s->SetAttachment("gun_1_0", "role/gun_10");
        auto* numbers = role->AddComponent<RoleProperty>();
        numbers->maxHp = 100;
        numbers->currentHp = 30 + i * 2;
        numbers->maxArmor = 40;
        numbers->currentArmor = 20;
        if (!player) player = role;
    }
    GameObject* range = scene.CreateObject("AttackRange", player->transform());
    auto* sector = range->AddComponent<SectorMesh>();
    sector->radius = 5.0f;
    sector->angle = 24.0f;
    auto* parabola = scene.CreateObject("ThrowParabola")->AddComponent<ParabolaMesh>();
    auto* landing = scene.CreateObject("ThrowLanding")->AddComponent<EllipseMesh>();
    GameObject* fogObject = scene.CreateObject("WarFog");
    auto* cover = fogObject->AddComponent<MeshRenderer>();
    cover->SetSortingLayerName("Fog");
    cover->material = Material::Create(Material::kFogShader);
    Mesh& quad = cover->GetOrCreateMesh();
    quad.vertices = {{-20, -8, 0}, {20, -8, 0}, {20, 8, 0}, {-20, 8, 0}};
    quad.triangles = {0, 1, 2, 0, 2, 3};
    auto* fog = fogObject->AddComponent<WarFogRenderer>();
    fog->BindObj(player, 1e9f, {0.0f, 1.0f, 0.0f}, 5.0f);
    parabola->gameObject()->SetActive(true);
    landing->gameObject()->SetActive(true);
    parabola->UpdateParabola({0.0f, 1.8f, 0.0f}, {4.0f, -1.0f, 0.0f}, 2.5f);
}

void BM_DrawRaidFrame(benchmark::State& state) {
    char pattern[] = "/tmp/view-bench-XXXXXX";
    std::string folder = mkdtemp(pattern);
    DataFolder::SetRoot(folder);
    ApplicationConfig config;
    config.backend = BackendKind::Offscreen;
    config.width = 1280;
    config.height = 640;
    {
        Application app(config);
        app.LoadScene(BuildRaidFrame);
        app.RunFrame();
        // Each role takes its bar once the scene's services are awake.
        for (RoleProperty* role : app.GetScene().FindObjectsOfType<RoleProperty>())
            HPBar::TakeFor(role->gameObject(), HPBarType::enemy);
        app.RunFrames(3);
        for (auto _ : state) app.RunFrame();
        state.counters["placeholders"] = app.GetGraphics().PlaceholderCount();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_DrawRaidFrame)->Unit(benchmark::kMillisecond);

// The same pictures and as many blits, straight into an SDL software renderer.
void BM_DrawFloor(benchmark::State& state) {
    SDL_Init(SDL_INIT_VIDEO);
    IMG_Init(IMG_INIT_PNG);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 640, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    auto load = [&](const std::string& path) {
        return IMG_LoadTexture(renderer, Resources::Find(path, {".png"}).c_str());
    };
    SDL_Texture* map = load(AssetManager::GetMapSprite("废弃街道"));
    SDL_Texture* wall = load(AssetManager::GetMapSprite("废弃街道外墙"));
    std::vector<SDL_Texture*> objects, parts;
    for (const char* b : kBarriers) objects.push_back(load(ResourcePaths::BarrierSprite(b, false)));
    objects.push_back(load(ResourcePaths::ContainerSprite("武器箱", 3)));
    for (const char* p : kParts) parts.push_back(load(ResourcePaths::SkeletonAttachmentSprite(p)));
    SDL_Texture* bullet = load("Images/Bullet/子弹3");
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 24, 26, 32, 255);
        SDL_RenderClear(renderer);
        SDL_FRect whole{-1360.0f, -480.0f, 4000.0f, 1600.0f};
        SDL_RenderCopyF(renderer, map, nullptr, &whole);
        SDL_RenderCopyF(renderer, wall, nullptr, &whole);
        for (int i = 0; i < 30; ++i) {
            Vector3 at = Spot(i, 5.0f);
            SDL_FRect r{640.0f + at.x * 100.0f, 320.0f - at.y * 100.0f, 120.0f, 110.0f};
            SDL_RenderCopyExF(renderer, objects[static_cast<size_t>(i) % objects.size()], nullptr, &r, 0.0,
                              nullptr, SDL_FLIP_NONE);
        }
        for (int i = 0; i < 30; ++i) {
            Vector3 at = Spot(i * 3 + 1, 4.0f);
            for (size_t p = 0; p < parts.size(); ++p) {
                SDL_FRect r{640.0f + at.x * 100.0f + static_cast<float>(p % 3) * 8.0f,
                            320.0f - at.y * 100.0f - 200.0f + static_cast<float>(p) * 12.0f, 45.0f, 40.0f};
                SDL_RenderCopyExF(renderer, parts[p], nullptr, &r, 0.0, nullptr, SDL_FLIP_NONE);
            }
        }
        for (int i = 0; i < 100; ++i) {
            Vector3 at = Spot(i * 7 + 3, 6.0f);
            SDL_FRect r{640.0f + at.x * 100.0f, 320.0f - at.y * 100.0f, 20.0f, 20.0f};
            SDL_RenderCopyExF(renderer, bullet, nullptr, &r, 0.0, nullptr, SDL_FLIP_NONE);
        }
        // Each role's HP and armour bar: a track and a fill apiece.
        for (int i = 0; i < 30; ++i) {
            Vector3 at = Spot(i * 3 + 1, 4.0f);
            float x = 640.0f + at.x * 100.0f - 40.0f, y = 320.0f - at.y * 100.0f - 330.0f;
            SDL_FRect rects[4] = {
                {x, y, 78, 10}, {x + 2, y + 1, 60, 8}, {x, y + 12, 78, 6}, {x + 2, y + 13, 40, 4}};
            for (const SDL_FRect& r : rects) {
                SDL_SetRenderDrawColor(renderer, 235, 40, 69, 255);
                SDL_RenderFillRectF(renderer, &r);
            }
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 230);
        SDL_FRect strips[4] = {
            {0, 0, 1280, 100}, {0, 540, 1280, 100}, {0, 100, 300, 440}, {980, 100, 300, 440}};
        SDL_RenderFillRectsF(renderer, strips, 4);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_DrawFloor)->Unit(benchmark::kMillisecond);

}  // namespace
