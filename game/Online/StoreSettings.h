// The store account's settings.json values: the app's client id and token at the store, and the store
// SDK's debug log, off because it writes account data. None of them is ever logged. (The local store's
// own keys, the account, the login's outcome and the compliance code, are in engine/store/LocalStoreSdk.h.)
#pragma once

#include <string>

class StoreSettings {
  public:
    static constexpr const char* kClientIdKey = "clientId";
    static constexpr const char* kClientTokenKey = "clientToken";
    static constexpr const char* kSdkDebugLogKey = "storeSdkDebugLog";
    // 18 lower-case letters and 40 letters and digits, as the store issues them.
    static constexpr const char* kDefaultClientId = "localstoreclientid";
    static constexpr const char* kDefaultClientToken = "0123456789abcdefghijklmnopqrstuvwxyzABCD";

    std::string clientId = kDefaultClientId;
    std::string clientToken = kDefaultClientToken;
    bool isSdkDebugLog = false;

    static StoreSettings Load();
};
