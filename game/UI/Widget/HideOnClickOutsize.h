// A pop-up that hides when the player presses anywhere but on it or on one of its connected objects.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiBehaviour.h"

class HideOnClickOutsize : public engine::ComponentOf<HideOnClickOutsize, engine::UiBehaviour> {
  public:
    engine::Ref<engine::RectTransform> rect;
    bool isClickThis = false;
    bool isClickConnectedObject = false;
    std::vector<engine::Ref<engine::GameObject>> connectedObjects;

    void Awake() override { rect = rectTransform(); }
    void OnEnable() override {
        isClickThis = false;
        isClickConnectedObject = false;
        Shown();
    }
    // The press of this frame already happened when the pop-up came up (a click whose press and
    // release arrive in one frame opens it): only later presses may close it. Callers that show it
    // again while it is open call this too.
    void Shown();
    int HandledEvents() const override { return engine::kPointerDown | engine::kPointerUp; }
    void OnPointerDown(engine::PointerEventData& data) override {
        (void)data;
        isClickThis = true;
    }
    void OnPointerUp(engine::PointerEventData& data) override {
        (void)data;
        isClickThis = false;
    }
    void Update() override;

  private:
    int64_t shownFrame = -1;
};
