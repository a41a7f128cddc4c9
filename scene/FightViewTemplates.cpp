// The floating number is a small world-space canvas that its clip moves and fades; the buff icon is
// an interface object laid out by the overhead bar.
#include "scene/FightViewTemplates.h"

#include "View/AnimEffectEndDestroy.h"
#include "View/BuffUI.h"
#include "View/JumpText.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scene/UiBuild.h"

// Registers two templates with the scene, each under the key that the header declares for it. The
// number hangs its label under a world-space canvas and carries the animator, with
// AnimEffectEndDestroy beside it. The buff icon has no canvas of its own; its picture, shade and
// value label are made first and then handed to BuffUI.
void FightViewTemplates::Register(engine::Scene& scene) {
    engine::GameObject* jump = scene.CreateTemplate(kJumpText, "JumpText");
    auto* canvas = jump->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::Canvas::RenderMode::WorldSpace;
    canvas->sortingOrder = 5;
    engine::RectTransform& root = canvas->Root();
    root.sizeDelta = {300.0f, 80.0f};
    engine::Text* text = UiBuild::ChildLabel(root, "Text", "", 56);
    // Keeps a long number on one line instead of breaking it at the canvas width of 300.
    text->isWrap = false;
    auto* animator = jump->AddComponent<engine::Animator>();
    animator->SetController(engine::AnimationLibrary::GetController("JumpText"));
    jump->AddComponent<JumpText>();
    jump->AddComponent<AnimEffectEndDestroy>();

    engine::GameObject* buff = scene.CreateTemplate(kBuffUI, "BuffUI");
    auto* rect = buff->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {48.0f, 48.0f};
    auto* icon = buff->AddComponent<engine::Image>();
    // Neither the icon nor its shade takes touches, so they cannot block a control beneath them.
    icon->raycastTarget = false;
    engine::RectTransform* shade = UiBuild::Fill(*rect, "Shelter");
    auto* shadeImage = shade->gameObject()->AddComponent<engine::Image>();
    shadeImage->color = engine::Color::FromBytes(0, 0, 0, 150);
    // Filled draws just a share of the shade, swept around the centre, so it can shrink without
    // being resized.
    shadeImage->type = engine::Image::Type::Filled;
    shadeImage->fillMethod = engine::Image::FillMethod::Radial360;
    shadeImage->fillOrigin = 2;
    shadeImage->raycastTarget = false;
    engine::Text* value = UiBuild::ChildLabel(*rect, "BuffValue", "", 24);
    auto* buffUi = buff->AddComponent<BuffUI>();
    buffUi->buffIcon = icon;
    buffUi->shelter = shadeImage;
    buffUi->buffValue = value;
}
