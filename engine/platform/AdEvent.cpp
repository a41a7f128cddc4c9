// Names of the ad formats and events, for logs and the state dump.
#include "engine/platform/AdEvent.h"

namespace engine {

// Maps ad enum values to fixed strings. The results are literals, so callers may keep the pointers
// and must not free them. A format other than RewardedVideo reads as interstitial.
const char* AdFormatName(AdFormat format) {
    return format == AdFormat::RewardedVideo ? "rewardedVideo" : "interstitial";
}

const char* AdEventKindName(AdEventKind kind) {
    // Without a default label, compilers that check enum switches can warn when a new kind has no
    // name. Values outside the enum fall through to the last return.
    switch (kind) {
        case AdEventKind::Loaded:
            return "loaded";
        case AdEventKind::LoadFailed:
            return "loadFailed";
        case AdEventKind::Shown:
            return "shown";
        case AdEventKind::ShowFailed:
            return "showFailed";
        case AdEventKind::VideoStarted:
            return "videoStarted";
        case AdEventKind::VideoEnded:
            return "videoEnded";
        case AdEventKind::VideoPlayFailed:
            return "videoPlayFailed";
        case AdEventKind::Clicked:
            return "clicked";
        case AdEventKind::Reward:
            return "reward";
        case AdEventKind::VideoClosed:
            return "videoClosed";
        case AdEventKind::Closed:
            return "closed";
    }
    return "unknown";
}

}  // namespace engine
