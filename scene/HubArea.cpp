// The hub is 40 x 16 units around (0, -50), the training room the same around (0, -100). The player
// walks the hub's corridor at y -52.2; each building stands above or below it with its walk-in area
// between building and corridor, so walking along the corridor opens nothing.
#include "scene/HubArea.h"

#include <string>

#include "Map/BarrierBase.h"
#include "Map/GridLayout2D.h"
#include "Map/InteractBtnShower.h"
#include "Map/InteractionArea.h"
#include "Map/SecretServiceMap.h"
#include "Map/TrainingRoomEnterance.h"
#include "Map/TrainingRoomExit.h"
#include "Map/TrainingRoomMap.h"
#include "Map/ViewWalkLimit.h"
#include "Raid/GameManager.h"
#include "Raid/TutorialManager.h"
#include "Role/Control/AIControl.h"
#include "Role/RoleProperty.h"
#include "Tools/Frame/AddService.h"
#include "View/ResourcePaths.h"
#include "engine/core/Log.h"
#include "engine/nav/Seeker.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "scene/MapObjectTemplates.h"
#include "scene/UiBuild.h"
#include "scene/UiPalette.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector3;

namespace hubArea {

namespace {

// Vertical extents follow from the centres. A top building at y -45.9 with height 2.4 ends at
// -47.1, and its 0.8 high area spans -48.9 to -48.1. A bottom building reaches up to -54.4,
// exactly where its area starts, and that area ends at -53.6. The corridor at -52.2 therefore
// keeps 1.4 units to the bottom areas and 3.3 to the top ones; moving a row or enlarging an area
// eats into those gaps.
constexpr engine::Vector2 buildingSize{3.0f, 2.4f};
constexpr float topRowY = -45.9f;
constexpr float topAreaY = -48.5f;
constexpr float bottomRowY = -55.6f;
constexpr float bottomAreaY = -54.0f;

// The position is given in world coordinates even though the object has a parent, which is why
// callers pass full hub or room heights such as -45.9 rather than offsets from the root. No sprite
// path is set here: callers that want an image assign it to the returned renderer.
engine::SpriteRenderer* AddPicture(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                                   Vector3 at, engine::Vector2 size, const char* layer, int order) {
    GameObject* obj = scene.CreateObject(name, parent);
    obj->transform()->SetPosition(at);
    auto* picture = obj->AddComponent<engine::SpriteRenderer>();
    picture->size = size;
    picture->SetSortingLayerName(layer);
    picture->sortingOrder = order;
    return picture;
}

// One size feeds both the collider and the tinted picture, so the patch the player sees is the
// patch that reacts. Sorting order 2 in the Background layer lifts the tint above the map picture,
// which sits in the same layer at order 0.
GameObject* AddZone(engine::Scene& scene, const std::string& name, engine::Transform* parent, Vector3 at,
                    engine::Vector2 size, Color tint) {
    GameObject* zone = scene.CreateObject(name, parent);
    zone->layer = raidArea::mapAreaLayer;
    zone->transform()->SetPosition(at);
    engine::Collider2D::AddBox(*zone, size, true);
    auto* picture = zone->AddComponent<engine::SpriteRenderer>();
    picture->size = size;
    picture->SetSortingLayerName("Background");
    picture->sortingOrder = 2;
    picture->color = tint;
    return zone;
}

// The list is in level order from 1 to 6, so the sprite of a level sits at index level - 1.
std::vector<std::string> FacilitySprites(const char* member) {
    std::vector<std::string> sprites;
    for (int level = 1; level <= 6; ++level) sprites.push_back(ResourcePaths::FacilitySprite(member, level));
    return sprites;
}

// One row of the building table. The last three fields are pointers to members of
// SecretServiceMap, so a single loop can fill a different area, shower and sprite list of the hub
// for each building. A new building needs these three members on the hub and one more row.
struct HubPlace {
    const char* member;  // facility member name; the cabinet has none
    float x;
    bool isTopRow;
    SecretServiceMap::AreaRef SecretServiceMap::*area;
    SecretServiceMap::ShowerRef SecretServiceMap::*shower;
    SecretServiceMap::SpriteList SecretServiceMap::*sprites;
};

void BuildHub(engine::Scene& scene, GameManager& gameManager) {
    GameObject* root = scene.CreateObject("SecretServiceMap");
    root->transform()->SetPosition({0.0f, hubCenterY, 0.0f});
    auto* hub = root->AddComponent<SecretServiceMap>();
    root->AddComponent<ViewWalkLimit>()->gameState = GameState::secretService;
    engine::Transform* parent = root->transform();
    AddPicture(scene, "Map", parent, {0.0f, hubCenterY, 0.0f}, {40.0f, 16.0f}, "Background", 0)->spritePath =
        ResourcePaths::HubMapSprite();

    using S = SecretServiceMap;
    // Both rows use the same columns, 7 units apart from -14 to 14. The bottom row has no entry at
    // x 0 because the collection cabinet is built there after the loop. The member string serves
    // as object name and as sprite key, so it need not match the hub's field names:
    // oceanHeartExhibition fills the showStand1 fields.
    const HubPlace places[] = {
        {"server", -14.0f, true, &S::serverInteractionArea, &S::serverInteractBtnShower, &S::serverSprites},
        {"recruitmentOffice", -7.0f, true, &S::recruitmentOfficeInteractionArea,
         &S::recruitmentOfficeInteractBtnShower, &S::recruitmentOfficeSprites},
        {"security", 0.0f, true, &S::securityInteractionArea, &S::securityInteractBtnShower,
         &S::securitySprites},
        {"bulletCarrier", 7.0f, true, &S::bulletCarrierInteractionArea, &S::bulletCarrierInteractBtnShower,
         &S::bulletCarrierSprites},
        {"medical", 14.0f, true, &S::medicalInteractionArea, &S::medicalInteractBtnShower,
         &S::medicalSprites},
        {"fitnessArea", -14.0f, false, &S::fitnessAreaInteractionArea, &S::fitnessAreaInteractBtnShower,
         &S::fitnessAreaSprites},
        {"workbench", -7.0f, false, &S::workbenchInteractionArea, &S::workbenchInteractBtnShower,
         &S::workbenchSprites},
        {"oceanHeartExhibition", 7.0f, false, &S::showStand1InteractionArea, &S::showStand1InteractBtnShower,
         &S::showStand1Sprites},
        {"secretHardDiskExhibition", 14.0f, false, &S::showStand2InteractionArea,
         &S::showStand2InteractBtnShower, &S::showStand2Sprites},
    };
    const Color areaTint = Color(0.95f, 0.85f, 0.4f, 0.18f);
    // For "server" this puts the building at (-14, -45.9) and a zone named "serverArea" at (-14,
    // -48.5); for "workbench" the building is at (-7, -55.6) and its zone at (-7, -54).
    for (const HubPlace& place : places) {
        float y = place.isTopRow ? topRowY : bottomRowY;
        engine::SpriteRenderer* building =
            AddPicture(scene, place.member, parent, {place.x, y, 0.0f}, buildingSize, "Default", 0);
        hub->*place.sprites = FacilitySprites(place.member);
        // Index 0 is the level 1 picture, so each building starts out with its lowest level's
        // look.
        building->spritePath = (hub->*place.sprites)[0];
        auto* shower = building->gameObject()->AddComponent<InteractBtnShower>();
        // Over the walk-in area, clear of the building's picture.
        shower->offset = {0.0f, place.isTopRow ? -2.1f : 2.1f, 0.0f};
        hub->*place.shower = engine::Ref<InteractBtnShower>(shower);
        float areaY = place.isTopRow ? topAreaY : bottomAreaY;
        // The explicit std::string is needed because two C strings cannot be joined with +.
        GameObject* area = AddZone(scene, std::string(place.member) + "Area", parent, {place.x, areaY, 0.0f},
                                   {2.6f, 0.8f}, areaTint);
        hub->*place.area = engine::Ref<InteractionArea>(area->AddComponent<InteractionArea>());
    }

    // The collection cabinet: a frame with the items on its grid.
    engine::SpriteRenderer* frame =
        AddPicture(scene, "CollectionCabinet", parent, {0.0f, bottomRowY, 0.0f}, {4.2f, 2.4f}, "Default", 0);
    // The frame gets no sprite path, only this colour.
    frame->color = Color::FromBytes(74, 58, 44);
    auto* cabinetShower = frame->gameObject()->AddComponent<InteractBtnShower>();
    cabinetShower->offset = {0.0f, 2.1f, 0.0f};
    hub->collectionCabinetInteractBtnShower = engine::Ref<InteractBtnShower>(cabinetShower);
    GameObject* cabinetArea =
        AddZone(scene, "CollectionCabinetArea", parent, {0.0f, bottomAreaY, 0.0f}, {3.0f, 0.8f}, areaTint);
    hub->collectionCabinetInteractionArea =
        engine::Ref<InteractionArea>(cabinetArea->AddComponent<InteractionArea>());
    GameObject* shelves = scene.CreateObject("CollectionCabinetItems", frame->gameObject()->transform());
    shelves->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    // Eight columns take 8 x 0.42 + 7 x 0.06 = 3.78 units, which fits the 4.2 wide frame with 0.21
    // to spare on each side. Five rows take 2.34 of its 2.4 height, so the frame has room for 40
    // items; a sixth row would stick out.
    auto* layout = shelves->AddComponent<GridLayout2D>();
    layout->columnCount = 8;
    layout->cellSize = {0.42f, 0.42f};
    layout->spacing = {0.06f, 0.06f};
    hub->collectionCabinetTransform = engine::Ref<GameObject>(shelves);
    // The item and its icon use orders 1 and 2 in the frame's own layer, so they stack as frame,
    // item background, icon. The icon is 0.34 wide in a 0.42 cell, which leaves a 0.04 rim of
    // background around it.
    engine::SpriteRenderer* item = AddPicture(scene, "CollectionItem", shelves->transform(),
                                              {0.0f, bottomRowY, 0.0f}, {0.42f, 0.42f}, "Default", 1);
    AddPicture(scene, "ItemIcon", item->gameObject()->transform(), {0.0f, bottomRowY, 0.0f}, {0.34f, 0.34f},
               "Default", 2);
    hub->collectionItemTemplate = engine::Ref<GameObject>(item->gameObject());
    // Filled in level order, so a level's background is at index level - 1, as with the facility
    // sprites.
    for (int level = 1; level <= 6; ++level)
        hub->collectionItemBackgroundSprites.push_back(ResourcePaths::CollectionBackgroundSprite(level));

    // The door lies on the corridor itself and covers x 16.3 to 18.7. The nearest walk-in areas,
    // at x 14, end at 15.3, so the player cannot stand in both.
    GameObject* entrance = AddZone(scene, "TrainingRoomEnterance", parent, {entranceX, entranceY, 0.0f},
                                   {zoneSize, zoneSize}, Color(0.3f, 0.6f, 0.95f, 0.3f));
    entrance->AddComponent<TrainingRoomEnterance>();
    // Handed over last, when the hub's areas, showers, sprites and cabinet references are all
    // filled in.
    gameManager.SetSecretServiceMap(hub);
}

// Makes a dummy from the ordinary enemy template and then switches off what makes it act, so
// changes to that template show up here too. The index goes into the object's name and counts from
// 1. Returns null when the template cannot be instantiated; a missing component or indicator just
// skips its own step.
GameObject* AddDummy(engine::Scene& scene, int index, float x) {
    GameObject* dummy = scene.Instantiate("Prefabs/Enemy/基敌人");
    if (!dummy) return nullptr;
    dummy->name = "TrainingDummy" + std::to_string(index);
    dummy->transform()->SetPosition({x, trainingRoomCenterY + 4.6f, 0.0f});
    if (auto* property = dummy->GetComponent<RoleProperty>()) property->isDummy = true;
    // A dummy stands where it is put and never fights back.
    if (auto* ai = dummy->GetComponent<AIControl>()) ai->SetEnabled(false);
    // Path finding is a separate component from the AI, so it has to be disabled on its own.
    if (auto* seeker = dummy->GetComponent<engine::Seeker>()) seeker->SetEnabled(false);
    // Nor aims: no attack sector in front of it.
    if (engine::Transform* indicator = dummy->transform()->Find("AttackRangeIndicator"))
        indicator->gameObject()->SetActive(false);
    return dummy;
}

// Barriers stand at y -98.8 and dummies at -95.4, so each dummy is 3.4 units behind its barrier.
// Both loops read the same lane table, which keeps the pairs lined up.
void BuildTrainingRoom(engine::Scene& scene, GameManager& gameManager) {
    GameObject* root = scene.CreateObject("TrainingRoomMap");
    root->transform()->SetPosition({0.0f, trainingRoomCenterY, 0.0f});
    auto* room = root->AddComponent<TrainingRoomMap>();
    root->AddComponent<ViewWalkLimit>()->gameState = GameState::trainingRoom;
    engine::Transform* parent = root->transform();
    AddPicture(scene, "Map", parent, {0.0f, trainingRoomCenterY, 0.0f}, {40.0f, 16.0f}, "Background", 0)
        ->spritePath = ResourcePaths::TrainingRoomMapSprite();

    // One lane per dummy between the yellow lines; a barrier in front of each dummy.
    const float laneX[6] = {-15.4f, -9.4f, -3.4f, 2.6f, 8.6f, 14.6f};
    const auto& barrierNames = ResourcePaths::BarrierNames();
    for (int i = 0; i < 6; ++i) {
        // The index wraps round when there are fewer barrier kinds than lanes: with four names,
        // lanes five and six would reuse the first and second. The name list must not be empty,
        // since its size is the divisor.
        const std::string& name = barrierNames[static_cast<size_t>(i) % barrierNames.size()];
        GameObject* barrier = scene.Instantiate("Prefabs/Obj/Barrier/" + name, parent);
        if (!barrier) continue;
        barrier->transform()->SetPosition({laneX[i], trainingRoomCenterY + 1.2f, 0.0f});
        // A barrier that could not be made is skipped, so a position in this list is not
        // necessarily a lane number.
        room->barrierList.emplace_back(barrier);
    }
    // The room keeps its dummies in six separate fields; this array of their addresses lets a loop
    // fill them. Unlike the barrier list, a failed dummy leaves its own field null and the others
    // keep their lanes.
    engine::Ref<GameObject>* dummies[6] = {&room->dummyEnemy1, &room->dummyEnemy2, &room->dummyEnemy3,
                                           &room->dummyEnemy4, &room->dummyEnemy5, &room->dummyEnemy6};
    for (int i = 0; i < 6; ++i) *dummies[i] = engine::Ref<GameObject>(AddDummy(scene, i + 1, laneX[i]));

    GameObject* fog = scene.CreateObject("TrainingRoomWarFog", parent);
    auto* fogRenderer = fog->AddComponent<engine::MeshRenderer>();
    fogRenderer->SetSortingLayerName("Fog");
    fogRenderer->material = engine::Material::Create(engine::Material::kFogShader);
    fogRenderer->material->SetColor("_Color", Color(0.0f, 0.0f, 0.0f, 0.85f));
    // One rectangle, 40 x 16 like the room's map picture, made of two triangles that share the
    // diagonal from bottom left to top right.
    engine::Mesh& cover = fogRenderer->GetOrCreateMesh();
    const float bottom = trainingRoomCenterY - 8.0f;
    const float top = trainingRoomCenterY + 8.0f;
    cover.vertices = {{-20.0f, bottom, 0.0f}, {20.0f, bottom, 0.0f}, {20.0f, top, 0.0f}, {-20.0f, top, 0.0f}};
    cover.triangles = {0, 1, 2, 0, 2, 3};
    // The fog starts hidden. The room keeps the object itself rather than its renderer, so it can
    // be switched on as a whole.
    fog->SetActive(false);
    room->warFogRenderer = engine::Ref<GameObject>(fog);

    // The zone spans x -18.7 to -16.3 and y -103.4 to -101, clear of the first lane at x -15.4.
    GameObject* exit = AddZone(scene, "TrainingRoomExit", parent, {exitX, exitY, 0.0f}, {zoneSize, zoneSize},
                               Color(0.3f, 0.9f, 0.4f, 0.3f));
    exit->AddComponent<TrainingRoomExit>();
    room->exitArea = engine::Ref<GameObject>(exit);
    gameManager.SetTrainingRoomMap(room);
}

// Adds to the button's listeners without replacing any. A node that has no button is passed over
// silently.
void OnClick(RectTransform* node, std::function<void()> action) {
    if (auto* button = node->gameObject()->GetComponent<engine::Button>())
        button->onClick.AddListener(action);
}

// The manager is created before the canvas is looked up, so without a canvas the service still
// exists but its control references stay unset and only the error is logged. The canvas is found
// by its object name, so renaming "MainCanvas" cuts the tutorial off from its controls.
void BuildTutorial(engine::Scene& scene) {
    GameObject* holder = scene.CreateObject("TutorialManager");
    auto* tutorial = AddService<TutorialManager>(*holder);
    GameObject* canvasObject = scene.Find("MainCanvas");
    auto* canvas = canvasObject ? canvasObject->GetComponent<engine::Canvas>() : nullptr;
    if (!canvas) {
        engine::Log::Error("教程控件需要主界面画布");
        return;
    }
    RectTransform& root = canvas->Root();
    RectTransform* controls = UiBuild::Fill(root, "TutorialControls");
    const engine::Vector2 topCenter{0.5f, 1.0f};
    RectTransform* row = UiBuild::Node(*controls, "VideoBtnLayout", topCenter, 0.0f, -190.0f, 900.0f, 130.0f);
    RectTransform* current = UiBuild::ButtonNode(*row, "CurrentVideoBtn", {0.0f, 0.5f}, 0.0f, 0.0f, 420.0f,
                                                 120.0f, UiPalette::Blue(), "当前教程", 50);
    RectTransform* next = UiBuild::ButtonNode(*row, "NextVideoBtn", {1.0f, 0.5f}, 0.0f, 0.0f, 420.0f, 120.0f,
                                              UiPalette::Green(), "下个教程", 50);
    // Hidden separately from its row: showing the row brings up the current-video button alone,
    // and the next-video button has to be activated as well.
    next->gameObject()->SetActive(false);
    row->gameObject()->SetActive(false);
    RectTransform* countdown =
        UiBuild::Node(*controls, "NextVideoText", topCenter, 0.0f, -330.0f, 900.0f, 90.0f);
    engine::Text* countdownText =
        UiBuild::Label(*countdown, "", 52, engine::TextAlign::MiddleCenter, UiPalette::Title());
    countdown->gameObject()->SetActive(false);
    RectTransform* skip = UiBuild::ButtonNode(*controls, "SkipTutorialBtn", {0.0f, 1.0f}, 40.0f, -190.0f,
                                              300.0f, 110.0f, UiPalette::Red(), "跳过教程", 46);
    skip->gameObject()->SetActive(false);

    tutorial->videoBtnLayout = engine::Ref<GameObject>(row->gameObject());
    tutorial->currentVideoButton =
        engine::Ref<engine::Button>(current->gameObject()->GetComponent<engine::Button>());
    tutorial->nextVideoButton =
        engine::Ref<engine::Button>(next->gameObject()->GetComponent<engine::Button>());
    tutorial->nextVideoText = engine::Ref<engine::Text>(countdownText);
    tutorial->skipTutorialBtn = engine::Ref<GameObject>(skip->gameObject());
    // The click handlers capture this reference by value, not the raw pointer, and resolve it on
    // every click. If it no longer yields a manager, the click does nothing.
    engine::Ref<TutorialManager> self(tutorial);
    OnClick(current, [self] {
        if (TutorialManager* t = self.Get()) t->OnClickCurrentVideoBtn();
    });
    OnClick(next, [self] {
        if (TutorialManager* t = self.Get()) t->OnClickNextVideoBtn();
    });
    OnClick(skip, [self] {
        if (TutorialManager* t = self.Get()) t->OnClickSkipTutorialBtn();
    });
}

}  // namespace

// The hub and the training room register themselves with the game manager, while the tutorial
// needs only the scene. It comes last, so a missing canvas ends its setup early without affecting
// the two areas.
void BuildHubArea(engine::Scene& scene, GameManager& gameManager) {
    BuildHub(scene, gameManager);
    BuildTrainingRoom(scene, gameManager);
    BuildTutorial(scene);
}

}  // namespace hubArea
