// The video dialog: a tutorial clip with a button held back for a while of game time. The clip's frames
// show through the screen's RawImage; a clip without a file shows its title there instead.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"

class VideoDialog : public engine::ComponentOf<VideoDialog> {
  public:
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::VideoPlayer> videoPlayer;
    engine::Ref<engine::Button> confirmBtn;
    engine::Ref<engine::Text> confirmText;
    std::function<void()> onConfirm;
    // The frame's play bar, filled with the clip's progress.
    engine::Ref<engine::Image> progressFill;
    engine::Ref<engine::Text> clipNameText;
    engine::Ref<engine::RawImage> videoImage;

    void Awake() override;
    void Update() override;

    void RenderVideoDialog(std::string titleStr, std::string videoPath, std::string confirmStr,
                           std::function<void()> onConfirmAction, float forceViewTime);
    void OnClickConfirmBtn();

  private:
    engine::Routine ForceViewCountdown(std::string confirmStr, float forceViewTime);
};
