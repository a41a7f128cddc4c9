// Video dialog: the hold-back countdown runs on game time, so it stands still while the game is paused.
#include "UI/VideoDialog/VideoDialog.h"

#include <cmath>

#include "UI/MainCanvas/UiNodes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/video/VideoClip.h"

using engine::GameObject;

namespace {

// Rounds to the nearest second instead of up: with "OK", 4.6 gives "OK (5)" and 0.4 gives "OK (0)"
// while the button is still held back.
std::string CountdownText(const std::string& confirmStr, float remaining) {
    return confirmStr + " (" + std::to_string(static_cast<long>(std::lround(remaining))) + ")";
}

}  // namespace

// Looks the parts up by node path; a missing node leaves its reference empty, which the other
// methods check for before use.
void VideoDialog::Awake() {
    GameObject* self = gameObject();
    titleText = UiNodes::TextAt(self, "Dialog/TitleText");
    if (GameObject* screen = UiNodes::Object(self, "Dialog/VideoScreen")) {
        videoPlayer = screen->GetComponent<engine::VideoPlayer>();
        videoImage = screen->GetComponent<engine::RawImage>();
        // The image shares the player's render target, so new frames appear without any copying in
        // Update.
        if (videoPlayer && videoImage) videoImage->texture = videoPlayer->targetTexture();
        progressFill = UiNodes::ImageAt(screen, "Progress/Fill");
        clipNameText = UiNodes::TextAt(screen, "ClipName");
    }
    if (GameObject* b = UiNodes::Object(self, "Dialog/ConfirmBtn")) {
        confirmBtn = b->GetComponent<engine::Button>();
        confirmText = UiNodes::TextAt(b, "Text");
        if (confirmBtn) confirmBtn->onClick.AddListener([this] { OnClickConfirmBtn(); });
    }
}

void VideoDialog::Update() {
    engine::VideoPlayer* player = videoPlayer.Get();
    if (!player || !player->clip) return;
    if (engine::Text* name = clipNameText.Get()) {
        // The caption stands in for the picture and goes away once the player has one.
        bool isShown = !player->HasPicture();
        if (name->gameObject()->activeSelf() != isShown) name->gameObject()->SetActive(isShown);
    }
    if (engine::Image* fill = progressFill.Get()) {
        double length = player->length();
        // A length of zero would divide by zero, so the bar stays empty until the length is known.
        fill->SetFillAmount(length > 0.0 ? static_cast<float>(player->time() / length) : 0.0f);
    }
}

void VideoDialog::RenderVideoDialog(std::string titleStr, std::string videoPath, std::string confirmStr,
                                    std::function<void()> onConfirmAction, float forceViewTime) {
    UiNodes::SetText(titleText.Get(), std::move(titleStr));
    UiNodes::SetText(confirmText.Get(), confirmStr);
    onConfirm = std::move(onConfirmAction);
    // The countdown gets its own copy of the label, because it rewrites the button text over many
    // frames.
    StartRoutine(ForceViewCountdown(confirmStr, forceViewTime));
    engine::VideoPlayer* player = videoPlayer.Get();
    if (player) {
        player->clip = engine::VideoClip::Load(videoPath);
        player->Play();
    }
    if (engine::Text* name = clipNameText.Get()) {
        name->gameObject()->SetActive(!player || !player->HasPicture());
        // The caption prefers the clip's title and falls back to the path when the clip is missing
        // or untitled.
        UiNodes::SetText(
            name, player && player->clip && !player->clip->title.empty() ? player->clip->title : videoPath);
    }
}

// Takes the string by value because the routine outlives the call that started it. A time of zero
// or less skips the wait and enables the button directly.
engine::Routine VideoDialog::ForceViewCountdown(std::string confirmStr, float forceViewTime) {
    float remaining = forceViewTime;
    if (remaining > 0.0f) {
        if (engine::Button* b = confirmBtn.Get()) b->interactable = false;
        UiNodes::SetText(confirmText.Get(), CountdownText(confirmStr, remaining));
        while (remaining > 0.0f) {
            co_await engine::NextFrame();
            remaining -= engine::Time::deltaTime();
            UiNodes::SetText(confirmText.Get(), CountdownText(confirmStr, remaining));
        }
    }
    // No frame is awaited between the last countdown text and this line, so an overshoot below
    // zero is never drawn.
    UiNodes::SetText(confirmText.Get(), confirmStr);
    if (engine::Button* b = confirmBtn.Get()) b->interactable = true;
}

void VideoDialog::OnClickConfirmBtn() {
    gameObject()->SetActive(false);
    // The action is moved out and the member cleared before the call, so an action that renders
    // this dialog again keeps its newly set onConfirm. Hiding comes first for the same reason: the
    // action may show the dialog again.
    auto action = std::move(onConfirm);
    onConfirm = nullptr;
    if (action) action();
}
