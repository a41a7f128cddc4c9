/*
 * Carries messages from the platform bridge to the screen in two steps. Awake registers a callback
 * that leads to OnMessage, which parses the text with Read and queues the result; Update later
 * empties the queue and acts on it. OnDestroy has to undo the registration, because the callback
 * captures this object.
 */
#include "Online/PlatformScript.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "Online/LongLivedServices.h"
#include "Services/PlayerPrompt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/PlatformBridge.h"
#include "engine/ui/Utf8.h"

namespace {

// Failures use the comma operator: the error text is assigned first, then the expression yields
// false. `out` is written only on success.
bool ReadInt(const nlohmann::json& j, const char* key, int32_t& out, std::string& error) {
    auto it = j.find(key);
    if (it == j.end()) return error = std::string("no \"") + key + "\"", false;
    if (!it->is_number_integer()) return error = std::string("\"") + key + "\" is not an integer", false;
    // The JSON library keeps parsed non-negative integers as unsigned, so they are compared as
    // uint64_t. Read as signed, 18446744073709551615 would turn into -1 and pass the range check.
    if (it->is_number_unsigned()) {
        auto v = it->get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            return error = std::string("\"") + key + "\" is outside 32 bits", false;
        out = static_cast<int32_t>(v);
        return true;
    }
    // Only negative literals arrive here from parsed text; the lower bound admits -2147483648
    // itself.
    auto v = it->get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return error = std::string("\"") + key + "\" is outside 32 bits", false;
    out = static_cast<int32_t>(v);
    return true;
}

bool ReadText(const nlohmann::json& j, const char* key, std::string& out, std::string& error) {
    auto it = j.find(key);
    if (it == j.end()) return error = std::string("no \"") + key + "\"", false;
    if (!it->is_string()) return error = std::string("\"") + key + "\" is not a text", false;
    out = it->get<std::string>();
    return true;
}

}  // namespace

std::optional<PlatformMsg> PlatformScript::Read(std::string_view json, std::string& error) {
    // The false argument turns parse exceptions off; malformed text comes back as a discarded
    // value, which the next test catches.
    nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    PlatformMsg m;
    // The chain stops at the first failure, so `error` names the first bad key in this order.
    // Unused parameters must still be present, even for a message that needs only one of them.
    bool ok = ReadInt(j, "iMsgId", m.iMsgId, error) && ReadInt(j, "iParam1", m.iParam1, error) &&
              ReadInt(j, "iParam2", m.iParam2, error) && ReadInt(j, "iParam3", m.iParam3, error) &&
              ReadInt(j, "iParam4", m.iParam4, error) && ReadText(j, "strParam1", m.strParam1, error) &&
              ReadText(j, "strParam2", m.strParam2, error) && ReadText(j, "strParam3", m.strParam3, error) &&
              ReadText(j, "strParam4", m.strParam4, error) && ReadText(j, "strParam5", m.strParam5, error) &&
              ReadText(j, "strParam6", m.strParam6, error);
    if (!ok) return std::nullopt;
    return m;
}

std::string PlatformScript::TipText(std::string_view text) {
    std::string clean = engine::Utf8::Sanitize(text);
    // Replacing single bytes cannot split a character, since the bytes of a multi-byte UTF-8
    // sequence are all 0x80 or above. A line feed or tab becomes one space, so the tip stays on
    // one line in the log.
    for (char& c : clean)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    return std::string(engine::Utf8::Truncate(clean, kMaxTipCharacters));
}

void PlatformScript::Awake() {
    engine::ServiceTable* table = LongLivedServices();
    // With no application or no bridge nothing is registered, bridgeId stays 0 and no messages
    // arrive by this route.
    if (auto* bridge = table ? table->Find<engine::PlatformBridge>() : nullptr)
        bridgeId = bridge->Register(*this, kOnMessage, [this](const std::string& text) { OnMessage(text); });
}

void PlatformScript::OnDestroy() {
    engine::ServiceTable* table = LongLivedServices();
    // The bridge is looked up again rather than remembered, so one that has left the table is
    // simply skipped.
    if (auto* bridge = table ? table->Find<engine::PlatformBridge>() : nullptr) bridge->Unregister(bridgeId);
}

void PlatformScript::OnMessage(const std::string& json) {
    std::string error;
    std::optional<PlatformMsg> msg = Read(json, error);
    if (!msg) {
        // The error holds only key names and fixed words, so the content of a dropped message does
        // not reach the log.
        engine::Log::Warning("[PlatformScript] a message is dropped: " + error);
        return;
    }
    engine::Log::Info("OnMessage:" + std::to_string(msg->iMsgId));
    msgQueue.push_back(std::move(*msg));
}

void PlatformScript::Update() {
    while (!msgQueue.empty()) {
        // Moved out and popped before it is handled, so msg does not depend on the queue if
        // handling it appends another message; the loop then takes that one in the same frame.
        PlatformMsg msg = std::move(msgQueue.front());
        msgQueue.pop_front();
        // Other kinds are discarded here without a log line, though OnMessage has already logged
        // their id.
        if (msg.iMsgId != kTipMessage) continue;
        std::string text = TipText(msg.strParam1);
        // Without a PlayerPrompt in the scene the tip is not shown, but its text is still logged.
        if (auto* ui = gameObject()->scene()->GameServices().Find<PlayerPrompt>())
            ui->ShowPlainUpTip(text, 1.5f);
        engine::Log::Info(text);
    }
}
