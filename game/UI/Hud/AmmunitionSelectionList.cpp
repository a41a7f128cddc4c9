// Throwable list rows, taken from a pool under the list and refilled on every render.
#include "UI/Hud/AmmunitionSelectionList.h"

#include "Inventory/GameDataStorage.h"
#include "Raid/GameManager.h"
#include "UI/MainCanvas/MainCanvas.h"
#include "UI/MainCanvas/UIManager.h"
#include "UI/MainCanvas/UiNodes.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"

using engine::GameObject;

namespace {

// Shows which throwables the player can switch to and hands the pressed kind to the canvas. A
// render switches the pooled rows off, reads the carried kinds and counts, and fills a row for
// each kind except the one in use. A press reads the counts again, as they may have changed since
// the render; it either refuses with a tip and redraws, or hides the list and passes the kind on.
// CarriedThrowables gives an empty list when there is no storage, which leads to the none entry.
std::vector<std::pair<AmmunitionType, int>> CarriedThrowables() {
    GameDataStorage* storage = GameDataStorage::Instance();
    return storage ? storage->GetAmmunitionTypeCountDict() : std::vector<std::pair<AmmunitionType, int>>{};
}

}  // namespace

void AmmunitionSelectionList::Awake() {
    // References already set are kept; the lookup by name is only a fallback and must come before
    // the template is hidden.
    if (!noneSelection) noneSelection = UiNodes::Object(gameObject(), "NoneSelection");
    if (!ammunitionSelectionTemplates)
        ammunitionSelectionTemplates = UiNodes::Object(gameObject(), "AmmunitionSelection");
    HideAllTemplates();
}

void AmmunitionSelectionList::HideAllTemplates() {
    UiNodes::SetActive(ammunitionSelectionTemplates.Get(), false);
}

void AmmunitionSelectionList::RenderAmmunitionSelectionList() {
    // Done before the canvas and game checks, so without either the list ends up with the none
    // entry and no stale rows.
    RecycleAllAmmunitionSelection();
    MainCanvas* canvas = MainCanvas::Instance();
    GameManager* game = canvas ? GameManager::Instance() : nullptr;
    bool isAny = false;
    if (game) {
        for (auto& [type, count] : CarriedThrowables()) {
            if (type == game->currentAmmunitionType()) continue;
            if (GameObject* row = GetAmmunitionSelection()) RenderAmmunitionSelection(row, type, count);
            isAny = true;
        }
    }
    UiNodes::SetActive(noneSelection.Get(), !isAny);
}

void AmmunitionSelectionList::OnClickAmmunitionSelection(AmmunitionType ammunitionType) {
    MainCanvas* canvas = MainCanvas::Instance();
    if (!canvas || !GameManager::Instance()) return;
    // Stays 0 when the kind is no longer listed, so a kind that is gone is refused like one with a
    // count of zero.
    int count = 0;
    for (auto& [type, n] : CarriedThrowables())
        if (type == ammunitionType) count = n;
    if (count <= 0) {
        if (UIManager* ui = UIManager::Instance()) ui->ShowUpTip("数量不足", 1.5f);
        RenderAmmunitionSelectionList();
        return;
    }
    gameObject()->SetActive(false);
    canvas->SetDragAmmunition(ammunitionType);
}

// Reuses the first inactive row and clones the template only when all are in use; null without a
// template or a current scene.
GameObject* AmmunitionSelectionList::GetAmmunitionSelection() {
    for (auto& r : ammunitionSelectionPool)
        if (GameObject* o = r.Get(); o && !o->activeSelf()) {
            o->SetActive(true);
            return o;
        }
    GameObject* original = ammunitionSelectionTemplates.Get();
    engine::Scene* scene = engine::Scene::Current();
    if (!original || !scene) return nullptr;
    GameObject* row = scene->Instantiate(*original, gameObject()->transform());
    row->SetActive(true);
    ammunitionSelectionPool.emplace_back(row);
    return row;
}

void AmmunitionSelectionList::RecycleAllAmmunitionSelection() {
    for (auto& r : ammunitionSelectionPool) UiNodes::SetActive(r.Get(), false);
}

const UiPicture* AmmunitionSelectionList::GetAmmunitionIconSprite(AmmunitionType ammunitionType) const {
    // A negative value would become a huge size_t, so this single bound check covers both ends.
    size_t i = static_cast<size_t>(ammunitionType);
    return i < ammunitionIconSprites.size() ? &ammunitionIconSprites[i] : nullptr;
}

void AmmunitionSelectionList::RenderAmmunitionSelection(GameObject* row, AmmunitionType ammunitionType,
                                                        int count) {
    if (engine::Image* icon = UiNodes::ImageAt(row, "AmmunitionIcon"))
        if (const UiPicture* p = GetAmmunitionIconSprite(ammunitionType)) p->ApplyTo(*icon);
    UiNodes::SetText(UiNodes::TextAt(row, "AmmunitionIcon/CountBackground/ValueText"), std::to_string(count));
    if (auto* b = row->GetComponent<engine::Button>()) {
        // A reused row still has the listener of the kind it showed before.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([this, ammunitionType] { OnClickAmmunitionSelection(ammunitionType); });
    }
}
