// The scene's UI service: the canvases, the event system (input phase), element upkeep, layout,
// raycasts and drawing (one render pass at order 100 drawing the canvases in order).
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Canvas;
class GameObject;
class RectTransform;
class Scene;

class UiSystem : public ComponentOf<UiSystem> {
  public:
    UiSystem();
    UiSystem(const UiSystem& other);
    ~UiSystem() override;

    // The scene's service, made on first use.
    static UiSystem* Get(Scene* scene);
    // The live service, or nullptr.
    static UiSystem* Current();

    void Awake() override;
    void OnDestroy() override;

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    // Active canvases, back first.
    std::vector<Canvas*> Canvases() const;
    // The object of an active canvas with that name ("MainCanvas"), then the object below it.
    RectTransform* FindRect(std::string_view path) const;

    EventSystem& Events() { return events; }
    // Every active raycast target containing the point and not clipped by a mask, front first.
    std::vector<GameObject*> RaycastAll(Vector2 screenPoint) const;

    // Frame steps, run by the Application's phases once Awake has hooked them up.
    void ProcessInput();
    void UpdateElements();
    void Layout();
    void BuildDrawList(UiDrawList& list);
    void Draw(Graphics& graphics);

  private:
    void Unhook();
    void RefreshCanvases();

    EventSystem events;
    std::vector<Canvas*> canvases;
    UiDrawList drawList;
    std::vector<int> systemIds;
    int renderPassId = -1;
};

}  // namespace engine
