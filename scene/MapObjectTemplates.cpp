// Barriers: a picture that shows damage below half HP, a solid box, a sort area; wooden and soft ones
// burn. Containers: a fixed picture by kind and quality, two search markers, a search area.
#include "scene/MapObjectTemplates.h"

#include <algorithm>

#include "Map/BarrierBase.h"
#include "Map/ContainerEntity.h"
#include "Map/LevelLayout.h"
#include "Map/SearchArea.h"
#include "Map/SortingLayerChecker.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace raidArea {

namespace {

// Assembles one template per barrier name and per container name and registers it under its
// resource path. Both registration functions walk a name list and give each root a picture, a
// solid box, a BarrierBase and, through AddSortArea, a trigger child; containers also get a
// ContainerEntity, two hidden markers and a round search trigger. Barrier names come from
// LevelLayout, container names from the list here, so a new container kind needs an entry in that
// list to get a template.
constexpr const char* hitSoundPath = "Audios/其他/hit_barrier";

// The trigger is 1 unit wider and 1.5 units taller than the body, so a 1.6 x 1.2 barrier gets a
// 2.6 x 2.7 area. Equal left and right heights make the sorting line level.
void AddSortArea(engine::Scene& scene, engine::GameObject& root, engine::Vector2 size, float lineY) {
    engine::GameObject* area = scene.CreateObject("SortingArea", root.transform());
    area->layer = mapAreaLayer;
    engine::Collider2D::AddBox(*area, {size.x + 1.0f, size.y + 1.5f}, true);
    auto* checker = area->AddComponent<SortingLayerChecker>();
    checker->leftY = lineY;
    checker->rightY = lineY;
}

// Matches the whole name, so a longer name that merely contains 桌子 does not burn.
bool IsCombustible(const std::string& name) {
    static const std::vector<std::string> burning{"木箱子", "木制矮柜子", "桌子", "轮胎"};
    return std::find(burning.begin(), burning.end(), name) != burning.end();
}

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::string>& ContainerTemplateNames() {
    static const std::vector<std::string> names{
        "抽屉柜", "工具箱", "电脑机箱", "医疗柜", "冰箱",   "服务器机柜", "衣柜",   "武器箱", "弹药箱",
        "收藏柜", "行李箱", "快递箱",   "军用箱", "档案柜", "急救箱",     "保温箱", "保险箱", "死亡箱子"};
    return names;
}

void RegisterBarrierTemplates(engine::Scene& scene) {
    const engine::Vector2 size{1.6f, 1.2f};
    for (const std::string& name : LevelLayout::AllBarrierNames()) {
        // The root is named like its pool, so a returned barrier finds its way back.
        engine::GameObject* root = scene.CreateTemplate("Prefabs/Obj/Barrier/" + name, name);
        root->layer = barrierLayer;
        root->tag = "Barrier";
        auto* picture = root->AddComponent<engine::SpriteRenderer>();
        picture->size = size;
        picture->SetSortingLayerName("Role");
        picture->color = engine::Color::FromBytes(150, 120, 90);
        engine::Collider2D::AddBox(*root, size, false);
        auto* barrier = root->AddComponent<BarrierBase>();
        barrier->isChangeSprite = true;
        // The intact picture comes first and the damaged one second: 桌子 gives "Sprites/障碍物/桌子" and
        // "Sprites/障碍物/桌子_损坏".
        barrier->sprites = {"Sprites/障碍物/" + name, "Sprites/障碍物/" + name + "_损坏"};
        barrier->isCombustible = IsCombustible(name);
        barrier->hitedByBulletSound = engine::AudioClip::Load(hitSoundPath);
        AddSortArea(scene, *root, size, 0.0f);
    }
}

void RegisterContainerTemplates(engine::Scene& scene) {
    const engine::Vector2 size{1.4f, 1.4f};
    for (const std::string& name : ContainerTemplateNames()) {
        engine::GameObject* root = scene.CreateTemplate("Prefabs/Obj/Container/" + name, name);
        root->layer = containerLayer;
        auto* picture = root->AddComponent<engine::SpriteRenderer>();
        picture->size = size;
        picture->SetSortingLayerName("Role");
        picture->color = engine::Color::FromBytes(120, 140, 170);
        engine::Collider2D::AddBox(*root, size, false);
        // A container keeps the picture of its kind and quality whatever its HP.
        auto* barrier = root->AddComponent<BarrierBase>();
        barrier->isChangeSprite = false;
        barrier->hitedByBulletSound = engine::AudioClip::Load(hitSoundPath);
        auto* entity = root->AddComponent<ContainerEntity>();
        // Markers start inactive. With the body's top at 0.7 and the icon's lower edge at 1.2 -
        // 0.25 = 0.95, a marker floats 0.25 above the container.
        auto marker = [&](const char* markerName, const char* sprite) {
            engine::GameObject* obj = scene.CreateObject(markerName, root->transform());
            obj->transform()->SetLocalPosition({0.0f, 1.2f, 0.0f});
            auto* icon = obj->AddComponent<engine::SpriteRenderer>();
            icon->spritePath = sprite;
            icon->size = {0.5f, 0.5f};
            icon->SetSortingLayerName("Indicator");
            obj->SetActive(false);
            return engine::Ref<engine::GameObject>(obj);
        };
        entity->canSearchObj = marker("CanSearch", "Sprites/容器/可搜索");
        entity->searchedObj = marker("Searched", "Sprites/容器/已搜索");
        engine::GameObject* search = scene.CreateObject("SearchArea", root->transform());
        search->layer = mapAreaLayer;
        // The box corners lie about 0.99 from the centre, so a radius of 1.2 reaches past the
        // solid body on every side and a role can enter the circle without entering the box.
        engine::Collider2D::AddCircle(*search, 1.2f, true);
        search->AddComponent<SearchArea>();
        AddSortArea(scene, *root, size, 0.0f);
    }
}

}  // namespace raidArea
