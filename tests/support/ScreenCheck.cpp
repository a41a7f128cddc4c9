// The screen check over the live interface tree (the same data dump-ui writes), with the UI service's
// own raycast deciding what a tap at a control's centre reaches.
#include "support/ScreenCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>

#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;

// Rounding of layout to whole pixels.
constexpr float kSlack = 2.0f;
constexpr std::string_view kHudName = "BattleUI";
constexpr std::string_view kWorldFollowingName = "SearchBtnParent";
constexpr int kPressKinds = engine::kPointerDown | engine::kPointerClick | engine::kBeginDrag;

bool Inside(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.XMax() <= outer.XMax() + kSlack && inner.YMax() <= outer.YMax() + kSlack;
}

std::string Describe(const Rect& r) {
    auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    std::string text = "(";
    text += n(r.x) + "," + n(r.y) + " " + n(r.width) + "x" + n(r.height) + ")";
    return text;
}

bool IsShown(const RectTransform& r) {
    return r.gameObject()->activeInHierarchy();
}

template <class F>
void ForEachShown(RectTransform& node, F&& f) {
    if (!IsShown(node)) return;
    f(node);
    for (int i = 0; i < node.childCount(); ++i)
        if (RectTransform* child = node.GetChild(i)) ForEachShown(*child, f);
}

bool IsInteractable(const RectTransform& r) {
    auto* s = r.GetComponent<engine::Selectable>();
    return s && s->IsInteractable();
}

bool IsControl(const RectTransform& r) {
    bool isControl = false;
    engine::UiBehaviour::ForEach(r, [&](engine::UiBehaviour& u) { isControl |= u.HandledEvents() != 0; });
    return isControl;
}

bool BlocksPointer(const RectTransform& r) {
    bool isTarget = false;
    engine::UiBehaviour::ForEach(r, [&](engine::UiBehaviour& u) { isTarget |= u.IsRaycastTarget(); });
    return isTarget;
}

// A control scrolled out of its list's viewport is out of reach by design.
bool IsClipped(const RectTransform& r) {
    engine::Vector2 centre = r.ScreenRect().Center();
    for (RectTransform* up = r.parent(); up; up = up->parent()) {
        bool isMask = false;
        engine::UiBehaviour::ForEach(*up, [&](engine::UiBehaviour& u) { isMask |= u.IsMask(); });
        if (isMask && !up->ContainsScreenPoint(centre)) return true;
    }
    return false;
}

// What the masks of its lists leave in sight of a rectangle: a row half scrolled out shows only part.
Rect VisiblePart(const RectTransform& r) {
    Rect box = r.ScreenRect();
    for (RectTransform* up = r.parent(); up; up = up->parent()) {
        bool isMask = false;
        engine::UiBehaviour::ForEach(*up, [&](engine::UiBehaviour& u) { isMask |= u.IsMask(); });
        if (!isMask) continue;
        Rect m = up->ScreenRect();
        float x0 = std::max(box.x, m.x), y0 = std::max(box.y, m.y);
        float x1 = std::min(box.XMax(), m.XMax()), y1 = std::min(box.YMax(), m.YMax());
        box = {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
    }
    return box;
}

// One thing drawn straight on a canvas: a panel, a dialog, the HUD, a tip.
struct Layer {
    RectTransform* rect = nullptr;
    bool hasControls = false;  // holds a Selectable, pressable or not (a locked dialog too)
    bool hasInteractables = false;
    bool isCovering = false;        // something in it takes the pointer over the whole screen
    bool isOpaqueBackdrop = false;  // an opaque picture over the whole screen: a menu, not the raid
    bool isOverlay = false;         // controls over the world (the HUD): only they take the pointer
    // A passing thing (a tip) that a tap may hit on its way without making it a panel.
    bool IsFloating() const { return !hasControls && !isCovering; }
};

bool IsOpaqueOver(const RectTransform& r, const Rect& screen) {
    auto* image = r.GetComponent<engine::Image>();
    return image && image->enabled() && image->color.a >= 0.99f && Inside(r.ScreenRect(), screen);
}

std::vector<Layer> LayersFrontLast(const engine::UiSystem& ui, const Rect& screen) {
    std::vector<Layer> layers;
    for (engine::Canvas* canvas : ui.Canvases()) {
        if (canvas->renderMode != engine::Canvas::RenderMode::ScreenSpace) continue;
        RectTransform& root = canvas->Root();
        for (int i = 0; i < root.childCount(); ++i) {
            RectTransform* child = root.GetChild(i);
            if (!child || !IsShown(*child)) continue;
            Layer layer{child};
            layer.isOverlay = !BlocksPointer(*child);
            ForEachShown(*child, [&](RectTransform& r) {
                layer.hasControls |= r.GetComponent<engine::Selectable>() != nullptr;
                layer.hasInteractables |= IsInteractable(r);
                bool isOver = Inside(r.ScreenRect(), screen);
                layer.isCovering |= isOver && BlocksPointer(r);
                layer.isOpaqueBackdrop |= IsOpaqueOver(r, screen);
            });
            layers.push_back(layer);
        }
    }
    return layers;
}

const Layer* LayerOf(const std::vector<Layer>& layers, GameObject* object) {
    RectTransform* r = RectTransform::Of(object);
    for (const Layer& layer : layers)
        if (r && (r == layer.rect || r->IsChildOf(*layer.rect))) return &layer;
    return nullptr;
}

void CheckReach(const engine::UiSystem& ui, const std::vector<Layer>& layers, const Layer& layer,
                const Rect& screen, std::vector<std::string>& problems) {
    bool isLayerOnScreen = Inside(screen, layer.rect->ScreenRect());
    ForEachShown(*layer.rect, [&](RectTransform& r) {
        if (!IsInteractable(r) || IsClipped(r)) return;
        Rect box = r.ScreenRect();
        // A button that follows a thing of the world leaves the screen with it.
        bool isWorldFollowing = layer.rect->gameObject()->name == kWorldFollowingName;
        if (isWorldFollowing && !screen.Contains(box.Center())) return;
        // A panel sliding in or away is on its way; one that stands still keeps its controls on screen.
        if (!Inside(screen, VisiblePart(r)) && isLayerOnScreen) {
            problems.push_back(r.Path() + " lies off screen at " + Describe(box));
            return;
        }
        GameObject* handler = engine::EventSystem::FindHandler(r.gameObject(), kPressKinds);
        if (!handler) handler = r.gameObject();
        GameObject* front = nullptr;
        for (GameObject* hit : ui.RaycastAll(box.Center())) {
            const Layer* at = LayerOf(layers, hit);
            if (at && at->IsFloating()) continue;
            front = hit;
            break;
        }
        GameObject* reached = front ? engine::EventSystem::FindHandler(front, kPressKinds) : nullptr;
        if (reached == handler) return;
        // Loot boxes dropped on one spot share it: the front one's button takes the tap.
        if (isWorldFollowing && front && LayerOf(layers, front) == &layer) return;
        RectTransform* frontRect = RectTransform::Of(front);
        problems.push_back(r.Path() + " is covered at its centre by " +
                           (frontRect ? frontRect->Path() : std::string("nothing")));
    });
}

// The topmost panel or dialog; when that is an overlay of the world (the HUD, the search buttons, the
// tutorial's buttons), the overlays under it down to the first panel are one screen with it. A wipe or
// a loading view in front has nothing to press: the player waits for it.
void CheckTopmost(const engine::UiSystem& ui, const std::vector<Layer>& layers, const Rect& screen,
                  std::vector<std::string>& problems) {
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        if (layer->IsFloating()) continue;
        if (!layer->hasControls) return;
        CheckReach(ui, layers, *layer, screen, problems);
        if (!layer->isOverlay) return;
    }
}

// The raid's controls drawn over a menu's backdrop (the settlement, the main menu, the hub's screens).
void CheckHud(const engine::UiSystem& ui, const std::vector<Layer>& layers,
              std::vector<std::string>& problems) {
    auto hud = std::find_if(layers.begin(), layers.end(),
                            [](const Layer& l) { return l.rect->gameObject()->name == kHudName; });
    if (hud == layers.end()) return;
    auto backdrop = std::find_if(layers.begin(), hud, [](const Layer& l) { return l.isOpaqueBackdrop; });
    if (backdrop == hud) return;
    // Only what the player sees: a control under a panel drawn after the HUD is out of sight.
    ForEachShown(*hud->rect, [&](RectTransform& r) {
        if (!IsControl(r)) return;
        std::vector<GameObject*> hits = ui.RaycastAll(r.ScreenRect().Center());
        const Layer* front = hits.empty() ? nullptr : LayerOf(layers, hits.front());
        if (front == &*hud)
            problems.push_back(r.Path() + " is shown over the full-screen " + backdrop->rect->Path());
    });
}

void CheckTexts(const engine::UiSystem& ui, std::vector<std::string>& problems) {
    for (engine::Canvas* canvas : ui.Canvases()) {
        if (canvas->renderMode != engine::Canvas::RenderMode::ScreenSpace) continue;
        ForEachShown(canvas->Root(), [&](RectTransform& r) {
            auto* text = r.GetComponent<engine::Text>();
            if (!text || !text->enabled() || text->text.empty()) return;
            Rect box = r.ScreenRect();
            RectTransform* parent = r.parent();
            if (parent && parent != &canvas->Root() && !Inside(parent->ScreenRect(), box))
                problems.push_back(r.Path() + " " + Describe(box) + " leaves its parent " +
                                   Describe(parent->ScreenRect()));
            float scale = canvas->scaleFactor();
            engine::Vector2 size = r.Size();
            if (text->isWrap ? text->preferredHeight() > size.y + kSlack / scale
                             : text->preferredWidth() > size.x + kSlack / scale)
                problems.push_back(r.Path() + " \"" + text->text + "\" runs past its box");
        });
    }
}

// Out of sight behind a mask of a list: scrolled away, not misplaced.
bool IsHiddenByMask(const RectTransform& r) {
    Rect box = r.ScreenRect();
    for (RectTransform* up = r.parent(); up; up = up->parent()) {
        bool isMask = false;
        engine::UiBehaviour::ForEach(*up, [&](engine::UiBehaviour& u) { isMask |= u.IsMask(); });
        if (isMask && !Inside(up->ScreenRect(), box)) return true;
    }
    return false;
}

bool Overlap(const Rect& a, const Rect& b) {
    float w = std::min(a.XMax(), b.XMax()) - std::max(a.x, b.x);
    float h = std::min(a.YMax(), b.YMax()) - std::max(a.y, b.y);
    return w > kSlack && h > kSlack;
}

void CheckLayout(RectTransform& screenNode, const Rect& screen, std::vector<std::string>& problems) {
    ForEachShown(screenNode, [&](RectTransform& r) {
        if (auto* text = r.GetComponent<engine::Text>();
            text && text->enabled() && !text->text.empty() && !IsHiddenByMask(r)) {
            Rect box = r.ScreenRect();
            if (RectTransform* parent = r.parent(); parent && !Inside(parent->ScreenRect(), box))
                problems.push_back(r.Path() + " " + Describe(box) + " leaves its parent " +
                                   Describe(parent->ScreenRect()));
            if (!Inside(screen, box))
                problems.push_back(r.Path() + " " + Describe(box) + " leaves the screen");
        }
        if (auto* list = r.GetComponent<engine::ScrollRect>()) {
            RectTransform* view = list->viewport.Get() ? list->viewport.Get() : &r;
            Rect viewBox = view->ScreenRect();
            if (RectTransform* content = list->content.Get())
                for (int i = 0; i < content->childCount(); ++i) {
                    RectTransform* row = content->GetChild(i);
                    if (!row || !IsShown(*row)) continue;
                    Rect box = row->ScreenRect();
                    bool isInside =
                        list->horizontal
                            ? box.y >= viewBox.y - kSlack && box.YMax() <= viewBox.YMax() + kSlack
                            : box.x >= viewBox.x - kSlack && box.XMax() <= viewBox.XMax() + kSlack;
                    if (!isInside)
                        problems.push_back(row->Path() + " " + Describe(box) +
                                           " is wider than its viewport " + Describe(viewBox));
                }
        }
        std::vector<RectTransform*> buttons;
        for (int i = 0; i < r.childCount(); ++i)
            if (RectTransform* child = r.GetChild(i); child && IsShown(*child) && IsInteractable(*child))
                buttons.push_back(child);
        for (size_t a = 0; a < buttons.size(); ++a)
            for (size_t b = a + 1; b < buttons.size(); ++b)
                if (Overlap(buttons[a]->ScreenRect(), buttons[b]->ScreenRect()))
                    problems.push_back(buttons[a]->Path() + " overlaps its sibling " +
                                       buttons[b]->gameObject()->name);
    });
}

}  // namespace

std::vector<std::string> ScreenCheck::LayoutProblems(const engine::Application& app,
                                                     const std::string& screenPath) {
    engine::UiSystem* ui = engine::UiSystem::Current();
    RectTransform* node = ui ? ui->FindRect(screenPath) : nullptr;
    if (!node || !IsShown(*node)) return {screenPath + " is not shown"};
    std::vector<std::string> problems;
    Rect screen{0.0f, 0.0f, static_cast<float>(app.ScreenWidth()), static_cast<float>(app.ScreenHeight())};
    CheckLayout(*node, screen, problems);
    return problems;
}

void ScreenCheck::ExpectLayout(const engine::Application& app, const std::string& screenPath) {
    for (const std::string& problem : LayoutProblems(app, screenPath))
        ADD_FAILURE() << "layout at " << app.ScreenWidth() << "x" << app.ScreenHeight() << ": " << problem;
}

std::vector<std::string> ScreenCheck::Problems(const engine::Application& app) {
    std::vector<std::string> problems;
    engine::UiSystem* ui = engine::UiSystem::Current();
    if (!ui) return problems;
    Rect screen{0.0f, 0.0f, static_cast<float>(app.ScreenWidth()), static_cast<float>(app.ScreenHeight())};
    std::vector<Layer> layers = LayersFrontLast(*ui, screen);
    CheckTopmost(*ui, layers, screen, problems);
    CheckHud(*ui, layers, problems);
    CheckTexts(*ui, problems);
    return problems;
}

void ScreenCheck::Expect(const engine::Application& app, const std::string& step) {
    // A fault that stays on screen for many steps is told once per test.
    static std::string testName;
    static std::set<std::string> told;
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "";
    if (name != testName) {
        testName = name;
        told.clear();
    }
    for (const std::string& problem : Problems(app))
        if (told.insert(std::to_string(app.ScreenWidth()) + problem).second)
            ADD_FAILURE() << "at " << app.ScreenWidth() << "x" << app.ScreenHeight() << " after '" << step
                          << "': " << problem;
}

void ScreenCheck::InstallAfterEveryStep() {
    engine::Driver::SetStepObserver([](engine::Driver& driver, std::string_view step) {
        Expect(driver.GetApplication(), std::string(step));
    });
}
