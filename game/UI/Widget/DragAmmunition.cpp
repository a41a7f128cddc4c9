// Drag-to-throw: the throw uses the kind held when the pointer lifts.
#include "UI/Widget/DragAmmunition.h"

#include "UI/Hud/HudGameModel.h"
#include "UI/Hud/HudPlayerModel.h"
#include "UI/MainCanvas/MainCanvas.h"

namespace {

int CountOf(const HudGameModel& game, AmmunitionType type) {
    for (auto& [kind, count] : game.AmmunitionTypeCounts())
        if (kind == type) return count;
    return 0;
}

}  // namespace

const UiPicture* DragAmmunition::GetAmmunitionIconSprite(AmmunitionType type) const {
    size_t i = static_cast<size_t>(type);
    return i < ammunitionIconSprites.size() ? &ammunitionIconSprites[i] : nullptr;
}

void DragAmmunition::RenderDragAmmunition() {
    if (engine::Image* icon = ammunitionIcon.Get())
        if (const UiPicture* p = GetAmmunitionIconSprite(ammunitionType)) p->ApplyTo(*icon);
    MainCanvas* canvas = MainCanvas::Instance();
    HudGameModel* game = canvas ? canvas->GameModel() : nullptr;
    if (engine::Text* t = countText.Get())
        t->text = std::to_string(game ? CountOf(*game, ammunitionType) : 0);
}

void DragAmmunition::OnBeginDrag(engine::PointerEventData& data) {
    MainCanvas* canvas = MainCanvas::Instance();
    HudGameModel* game = canvas ? canvas->GameModel() : nullptr;
    if (!game || CountOf(*game, ammunitionType) <= 0) return;
    PreviewAmmunition(data.pointerId);
}

void DragAmmunition::PreviewAmmunition(int pointerId) {
    MainCanvas* canvas = MainCanvas::Instance();
    HudGameModel* game = canvas ? canvas->GameModel() : nullptr;
    if (!game) return;
    engine::Ref<DragAmmunition> self(this);
    game->ThrowIndicator(pointerId, [self](engine::Vector3 point) {
        DragAmmunition* drag = self.Get();
        MainCanvas* c = MainCanvas::Instance();
        if (!drag || !c || !c->PlayerModel()) return;
        c->PlayerModel()->StartThrowAmmunition(point, drag->ammunitionType);
    });
}
