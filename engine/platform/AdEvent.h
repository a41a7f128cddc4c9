// What the local ad SDK tells its subscribers: one event of one ad format, on the main thread.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

enum class AdFormat { RewardedVideo = 0, Interstitial = 1 };

enum class AdEventKind {
    Loaded,
    LoadFailed,
    Shown,
    ShowFailed,
    VideoStarted,
    VideoEnded,
    VideoPlayFailed,
    Clicked,
    Reward,
    VideoClosed,
    Closed
};

const char* AdFormatName(AdFormat format);
const char* AdEventKindName(AdEventKind kind);

struct AdEvent {
    AdFormat format = AdFormat::RewardedVideo;
    AdEventKind kind = AdEventKind::Loaded;
    std::string placementId;
    // Load and show failures.
    int errorCode = 0;
    std::string errorMessage;
    // What the network says about the impression (scenario, reward, placement).
    nlohmann::json callbackInfo = nlohmann::json::object();
};

}  // namespace engine
