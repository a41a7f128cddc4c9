/*
 * Builds the store settings, handing each lookup its built-in fallback.
 */
#include "Online/StoreSettings.h"

#include "engine/io/Settings.h"

StoreSettings StoreSettings::Load() {
    StoreSettings s;
    s.clientId = engine::Settings::GetString(kClientIdKey, kDefaultClientId);
    s.clientToken = engine::Settings::GetString(kClientTokenKey, kDefaultClientToken);
    // Any number but zero turns it on.
    s.isSdkDebugLog = engine::Settings::GetInt(kSdkDebugLogKey, 0) != 0;
    return s;
}
