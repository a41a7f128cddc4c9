// The scene's UI service: the canvases, the event system and the back key (input stage), element
// upkeep, layout, raycasts and drawing of the canvases in order (the frame's canvas pass, after the
// world).
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/SceneService.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class BackKeyTarget;
class Canvas;
class GameObject;
class RectTransform;
class Scene;

class UiSystem : public SceneService {
  public:
    static constexpr ServiceSlot kSlot = ServiceSlot::UiSystem;

    explicit UiSystem(Scene& scene);
    ~UiSystem() override;

    // The scene's service (nullptr without a scene).
    static UiSystem* Get(Scene* scene);
    // The service of the current scene, or nullptr.
    static UiSystem* Current();

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    // Active canvases, back first.
    std::vector<Canvas*> Canvases() const;
    // The object of an active canvas with that name ("MainCanvas"), then the object below it.
    RectTransform* FindRect(std::string_view path) const;

    EventSystem& Events() { return events; }
    // Every active raycast target containing the point and not clipped by a mask, front first.
    std::vector<GameObject*> RaycastAll(Vector2 screenPoint) const;
    // The shown dialog or panel marked for the back key that is drawn last (in front), or nullptr.
    BackKeyTarget* TopmostBackKeyTarget() const;
    // The back key: the topmost marked dialog or panel runs its close; false when nothing ran.
    bool Back();

    // Frame stages, called by the Application by name.
    void ProcessInput();
    void UpdateElements();
    void Layout();
    void BuildDrawList(UiDrawList& list);
    void Draw(Graphics& graphics);

  private:
    void RefreshCanvases();

    EventSystem events;
    std::vector<Canvas*> canvases;
    UiDrawList drawList;
};

}  // namespace engine
