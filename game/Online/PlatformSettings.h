// The ad network's ids and key and the developer switches, from settings.json over built-in values.
// Every key of these lives here. A value of the wrong shape is refused by name (never by value) and
// the built-in one is used; the key never reaches a log.
#pragma once

#include <string>
#include <string_view>

class PlatformSettings {
  public:
    static constexpr const char* kAdAppIdKey = "adAppId";
    static constexpr const char* kAdAppKeyKey = "adAppKey";
    static constexpr const char* kRewardedPlacementKey = "adRewardedPlacementId";
    static constexpr const char* kRewardedScenarioKey = "adRewardedScenarioId";
    static constexpr const char* kInterstitialPlacementKey = "adInterstitialPlacementId";
    static constexpr const char* kInterstitialScenarioKey = "adInterstitialScenarioId";
    static constexpr const char* kAdSdkDebugLogKey = "adSdkDebugLog";
    static constexpr const char* kDeveloperCommandsKey = "developerCommands";
    // The local ad SDK's account: ids of 14 and a key of 33 lower-case hexadecimal characters.
    static constexpr const char* kDefaultAdAppId = "a5f0c3e9b1d247";
    static constexpr const char* kDefaultAdAppKey = "3c9e1f7a2b5d8e0f4a6c1b9d7e2f5a8c0";
    static constexpr const char* kDefaultRewardedPlacementId = "b62d9e4f1a7c30";
    static constexpr const char* kDefaultRewardedScenarioId = "c1e8f25a9d4b67";
    static constexpr const char* kDefaultInterstitialPlacementId = "d47a0c6e2f9b15";
    static constexpr const char* kDefaultInterstitialScenarioId = "e93b5d1c8a2f40";
    static constexpr size_t kIdLength = 14;
    static constexpr size_t kKeyLength = 33;

    std::string adAppId = kDefaultAdAppId;
    std::string adAppKey = kDefaultAdAppKey;
    std::string rewardedPlacementId = kDefaultRewardedPlacementId;
    std::string rewardedScenarioId = kDefaultRewardedScenarioId;
    std::string interstitialPlacementId = kDefaultInterstitialPlacementId;
    std::string interstitialScenarioId = kDefaultInterstitialScenarioId;
    // The ad SDK's own debug log (off: it would log account data).
    bool isAdSdkDebugLog = false;
    // The developer commands: keys C and T and the developer view (off for players).
    bool isDeveloperCommands = false;

    static PlatformSettings Load();
    static bool IsLowerHex(std::string_view text, size_t length);
};
