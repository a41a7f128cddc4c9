/*
 * Reads four server settings and checks each on its own. A value that passes replaces the built-in
 * one already in the object; one that fails is reported through Refuse and leaves the built-in
 * value standing. Load therefore returns a complete set even when several settings are bad.
 */
#include "Online/ServerSettings.h"

#include "engine/core/Log.h"
#include "engine/io/Settings.h"
#include "engine/net/UrlText.h"

namespace {

// Takes the key and the rule but not the value, so a refused salt is not written to the log.
void Refuse(const char* key, const char* rule) {
    engine::Log::Error(std::string("[CloudManager] the setting ") + key + " is refused (" + rule +
                       "); the built-in value is used");
}

bool IsPlainText(const std::string& text) {
    if (text.empty()) return false;
    // The cast matters where char is signed: bytes of non-ASCII UTF-8 text would be negative and
    // fail as control characters.
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace

bool ServerSettings::IsValidTargetHost(const std::string& host) {
    // The address test runs first, so back() is reached only for a host it accepted.
    return engine::UrlText::IsAbsoluteHttp(host) && host.back() == '/';
}

ServerSettings ServerSettings::Load() {
    ServerSettings s;
    std::string host = engine::Settings::GetString(kTargetHostKey, kDefaultTargetHost);
    if (IsValidTargetHost(host))
        s.targetHost = host;
    else
        Refuse(kTargetHostKey, "not an absolute http(s) address ending in \"/\"");
    std::string salt = engine::Settings::GetString(kSaltKey, kDefaultSalt);
    if (IsPlainText(salt))
        s.salt = salt;
    else
        Refuse(kSaltKey, "empty or holding a control character");
    std::string version = engine::Settings::GetString(kAppVersionKey, kDefaultAppVersion);
    if (IsPlainText(version) && engine::UrlText::IsSafe(version))
        s.appVersion = version;
    else
        Refuse(kAppVersionKey, "empty or holding a space or a control character");
    float timeout = engine::Settings::GetFloat(kTimeoutKey, static_cast<float>(kDefaultTimeoutSeconds));
    // Both ends are allowed, and NaN fails the comparisons and is refused too.
    if (timeout >= 0.5f && timeout <= 120.0f)
        s.timeoutSeconds = timeout;
    else
        Refuse(kTimeoutKey, "outside 0.5 to 120 seconds");
    return s;
}
