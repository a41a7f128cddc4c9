// Video playback clock and the placeholder frame.
#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/ExceptionBoundary.h"
#include "engine/core/Time.h"

namespace engine {

void VideoPlayer::Play() {
    playTime = 0.0;
    isPlayingValue = clip != nullptr;
}

void VideoPlayer::Stop() {
    isPlayingValue = false;
    playTime = 0.0;
}

void VideoPlayer::Update() {
    Advance(Time::unscaledDeltaTime());
}

void VideoPlayer::OnDisable() {
    Stop();
}

void VideoPlayer::Advance(float realSeconds) {
    if (!isPlayingValue || !clip) return;
    playTime += realSeconds;
    if (playTime < clip->length) return;
    if (isLooping && clip->length > 0.0f) {
        playTime = std::fmod(playTime, double(clip->length));
    } else {
        playTime = clip->length;
        isPlayingValue = false;
    }
    if (loopPointReached)
        Guarded("video end", static_cast<const Component*>(this), [&] { loopPointReached(*this); });
}

void VideoPlayer::Draw(Graphics& graphics, const Rect& area) const {
    graphics.FillRect(area, Color::FromBytes(16, 18, 24));
    graphics.DrawRect(area, Color::FromBytes(90, 96, 110), 2.0f);
    float length = clip ? clip->length : 0.0f;
    std::string title = clip ? clip->title : std::string("(no video)");
    Rect titleArea{area.x, area.y, area.width, area.height * 0.8f};
    graphics.DrawText(title, std::max(12, int(area.height * 0.08f)), Color::White(), titleArea,
                      TextAlign::MiddleCenter);
    float fraction = length > 0.0f ? float(std::clamp(playTime / length, 0.0, 1.0)) : 0.0f;
    Rect bar{area.x + area.width * 0.05f, area.y + area.height * 0.85f, area.width * 0.9f,
             std::max(4.0f, area.height * 0.03f)};
    graphics.FillRect(bar, Color::FromBytes(60, 64, 72));
    graphics.FillRect({bar.x, bar.y, bar.width * fraction, bar.height}, Color::FromBytes(235, 190, 60));
    char clock[32];
    std::snprintf(clock, sizeof(clock), "%.1f / %.1f s", playTime, double(length));
    graphics.DrawText(clock, std::max(10, int(area.height * 0.045f)), Color(0.8f, 0.8f, 0.8f),
                      {bar.x, bar.y - area.height * 0.08f, bar.width, area.height * 0.07f},
                      TextAlign::MiddleRight);
}

}  // namespace engine
