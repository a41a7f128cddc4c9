// A run-time picture on an interface rectangle (a video player's frame), stretched over it. With no
// picture, or an empty one, it draws the backend's placeholder for a missing picture.
#pragma once

#include <memory>

#include "engine/render/Color.h"
#include "engine/render/PixelImage.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class RawImage : public ComponentOf<RawImage, UiBehaviour> {
  public:
    std::shared_ptr<const PixelImage> texture;
    Color color = Color::White();
    bool raycastTarget = false;

    bool IsRaycastTarget() const override { return raycastTarget; }
    void Populate(UiDrawList& list, const UiMatrix& toScreen) override;
};

}  // namespace engine
