/*
 * Builds the settings one key at a time, each with its own fallback, so one malformed id does not
 * discard the others. Ids and the key go through ReadHex, which accepts only what IsLowerHex
 * passes. The two switches are off unless a setting turns them on.
 */
#include "Online/PlatformSettings.h"

#include "engine/core/Log.h"
#include "engine/io/Settings.h"

namespace {

std::string ReadHex(const char* key, const char* fallback, size_t length) {
    std::string value = engine::Settings::GetString(key, fallback);
    if (PlatformSettings::IsLowerHex(value, length)) return value;
    // Names the key and the expected length but leaves the value out, because the ad key also
    // passes through here.
    engine::Log::Error(std::string("[AdSdkManager] the setting ") + key + " is refused (not " +
                       std::to_string(length) +
                       " lower-case hexadecimal characters); the built-in value is used");
    // The fallback is returned unchecked, so a changed built-in value must itself have the right
    // length and alphabet.
    return fallback;
}

bool ReadSwitch(const char* key) {
    return engine::Settings::GetBool(key, false);
}

}  // namespace

bool PlatformSettings::IsLowerHex(std::string_view text, size_t length) {
    // The length must match exactly, with no trimming: for length 2, "a5" passes while "A5", "a5 "
    // and "" fail.
    if (text.size() != length) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

PlatformSettings PlatformSettings::Load() {
    PlatformSettings s;
    s.adAppId = ReadHex(kAdAppIdKey, kDefaultAdAppId, kIdLength);
    s.adAppKey = ReadHex(kAdAppKeyKey, kDefaultAdAppKey, kKeyLength);
    s.rewardedPlacementId = ReadHex(kRewardedPlacementKey, kDefaultRewardedPlacementId, kIdLength);
    s.rewardedScenarioId = ReadHex(kRewardedScenarioKey, kDefaultRewardedScenarioId, kIdLength);
    s.interstitialPlacementId =
        ReadHex(kInterstitialPlacementKey, kDefaultInterstitialPlacementId, kIdLength);
    s.interstitialScenarioId = ReadHex(kInterstitialScenarioKey, kDefaultInterstitialScenarioId, kIdLength);
    s.isAdSdkDebugLog = ReadSwitch(kAdSdkDebugLogKey);
    s.isDeveloperCommands = ReadSwitch(kDeveloperCommandsKey);
    return s;
}
