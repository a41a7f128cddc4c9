// Bar layout in canvas units, bottom up from the bar's anchor: progress, armour, HP, then the icon row;
// every element is placed by its bottom-left corner in its parent's.
// Fills are anchored at their left end, so a smaller width shortens them toward it.
#include "scene/HPBarTemplate.h"

#include "Services/ObjectPoolManager.h"
#include "View/BuffUI.h"
#include "View/HPBar.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;

namespace {

constexpr float kBarWidth = 180.0f;

// A rectangle placed by its bottom-left corner in its parent's bottom-left corner.
RectTransform* Place(RectTransform& parent, const char* name, float x, float y, float width, float height) {
    RectTransform* rect = parent.CreateChild(name);
    rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
    rect->pivot = {0.0f, 0.0f};
    rect->anchoredPosition = {x, y};
    rect->sizeDelta = {width, height};
    return rect;
}

Image* Paint(RectTransform& rect, Color color) {
    auto* image = rect.gameObject()->AddComponent<Image>();
    image->color = color;
    image->raycastTarget = false;
    return image;
}

// A bar's dark track and its fill, full width at first.
RectTransform* Bar(RectTransform& root, const char* name, const char* fillName, float y, float height,
                   float fillInset, float maxWidth, Color fillColor, GameObject*& barObject) {
    RectTransform* track = Place(root, name, 2.0f, y, kBarWidth - 4.0f, height);
    Paint(*track, Color::FromBytes(18, 20, 24, 210));
    barObject = track->gameObject();
    RectTransform* fill = track->CreateChild(fillName);
    fill->anchorMin = fill->anchorMax = {0.0f, 0.5f};
    fill->pivot = {0.0f, 0.5f};
    fill->anchoredPosition = {4.0f, 0.0f};
    fill->sizeDelta = {maxWidth, height - 2.0f * fillInset};
    Paint(*fill, fillColor);
    return fill;
}

void RegisterBuffIcon(engine::Scene& scene) {
    GameObject* buff = scene.CreateTemplate(HPBarTemplate::kBuffUI, "BuffUI");
    auto* rect = buff->AddComponent<RectTransform>();
    rect->sizeDelta = {40.0f, 40.0f};
    auto* icon = buff->AddComponent<Image>();
    icon->raycastTarget = false;
    RectTransform* shade = rect->CreateChild("Shelter");
    shade->anchorMin = {0.0f, 0.0f};
    shade->anchorMax = {1.0f, 1.0f};
    shade->sizeDelta = {0.0f, 0.0f};
    Image* shadeImage = Paint(*shade, Color::FromBytes(0, 0, 0, 150));
    shadeImage->type = Image::Type::Filled;
    shadeImage->fillMethod = Image::FillMethod::Radial360;
    shadeImage->fillOrigin = 2;
    RectTransform* valueRect = rect->CreateChild("BuffValue");
    valueRect->anchorMin = {0.0f, 0.0f};
    valueRect->anchorMax = {1.0f, 1.0f};
    valueRect->sizeDelta = {0.0f, 0.0f};
    auto* value = valueRect->gameObject()->AddComponent<engine::Text>("", 20);
    value->raycastTarget = false;
    auto* buffUi = buff->AddComponent<BuffUI>();
    buffUi->buffIcon = icon;
    buffUi->shelter = shadeImage;
    buffUi->buffValue = value;
}

}  // namespace

void HPBarTemplate::Register(engine::Scene& scene) {
    GameObject* root = scene.CreateTemplate(kHPBar, "HPBar");
    auto* rect = root->AddComponent<RectTransform>();
    rect->sizeDelta = {kBarWidth, 100.0f};
    rect->pivot = {0.5f, 0.0f};  // the bar stands on its anchor point
    auto* bar = root->AddComponent<HPBar>();

    // The HP bar holds the frames and markers that only the player's and a boss's bar wear, so they
    // hide with it in the fog: frames behind its track, markers at its left end.
    RectTransform* hp = Place(*rect, "HpBar", 0.0f, 28.0f, kBarWidth, 26.0f);
    bar->hpBar = hp->gameObject();
    RectTransform* playerBorder = Place(*hp, "MainPlayerBorder", 0.0f, 0.0f, kBarWidth, 26.0f);
    Paint(*playerBorder, Color::FromBytes(250, 214, 96));
    RectTransform* playerMark = Place(*hp, "MainPlayerPlaceHolder", -24.0f, 1.0f, 20.0f, 24.0f);
    Paint(*playerMark, Color::FromBytes(250, 214, 96));
    RectTransform* bossBorder = Place(*hp, "BossBorder", -2.0f, -2.0f, kBarWidth + 4.0f, 30.0f);
    Paint(*bossBorder, Color::FromBytes(150, 24, 30));
    RectTransform* bossMark = Place(*hp, "BossPlaceHolder", -26.0f, -1.0f, 24.0f, 28.0f);
    Paint(*bossMark, Color::FromBytes(255, 165, 0));

    GameObject* element = nullptr;
    bar->hpFillRect = Bar(*hp, "HpTrack", "HpFill", 2.0f, 22.0f, 3.0f, bar->maxWidth, bar->redColor, element);
    bar->armorFillRect =
        Bar(*rect, "ArmorBar", "ArmorFill", 14.0f, 12.0f, 2.0f, bar->maxWidth, bar->blueColor, element);
    bar->armorBar = element;
    bar->waitingFillRect = Bar(*rect, "WaitingBar", "WaitingFill", 0.0f, 10.0f, 2.0f, bar->maxWidth,
                               Color::FromBytes(240, 226, 150), element);
    bar->waitingBar = element;

    RectTransform* grid = Place(*rect, "BuffGrid", 2.0f, 58.0f, kBarWidth - 4.0f, 40.0f);
    auto* layout = grid->gameObject()->AddComponent<engine::GridLayoutGroup>();
    layout->cellSize = {40.0f, 40.0f};
    layout->spacing = {4.0f, 4.0f};
    layout->constraintCount = 8;
    bar->buffGrid = grid;

    bar->mainPlayerBorder = playerBorder->gameObject();
    bar->mainPlayerPlaceHolder = playerMark->gameObject();
    bar->bossBorder = bossBorder->gameObject();
    bar->bossPlaceHolder = bossMark->gameObject();
    for (GameObject* hidden : {playerBorder->gameObject(), playerMark->gameObject(), bossBorder->gameObject(),
                               bossMark->gameObject(), bar->armorBar.Get(), bar->waitingBar.Get()})
        hidden->SetActive(false);

    // The interface's fight templates may have registered the icon already.
    if (!scene.FindTemplate(kBuffUI)) RegisterBuffIcon(scene);
}

GameObject* HPBarTemplate::CreateBattleCanvas(engine::Scene& scene, ObjectPoolManager& pools) {
    GameObject* holder = scene.CreateObject("BattleCanvas");
    auto* canvas = holder->AddComponent<engine::Canvas>();
    canvas->matchWidthOrHeight = 1.0f;
    canvas->sortingOrder = kBattleCanvasOrder;
    canvas->Root();
    pools.battleCanvasTransform = holder->transform();
    return holder;
}
