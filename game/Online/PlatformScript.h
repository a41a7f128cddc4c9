// Messages from the phone side: OnMessage reads a JSON text strictly into a PlatformMsg and queues
// it; every frame the queue is handled on the main thread. Kind 700 shows its text as a tip.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

// One message, in the wire order of its fields.
struct PlatformMsg {
    int32_t iMsgId = 0;
    int32_t iParam1 = 0;
    int32_t iParam2 = 0;
    int32_t iParam3 = 0;
    int32_t iParam4 = 0;
    std::string strParam1;
    std::string strParam2;
    std::string strParam3;
    std::string strParam4;
    std::string strParam5;
    std::string strParam6;
};

class PlatformScript : public engine::ComponentOf<PlatformScript> {
  public:
    static constexpr int32_t kTipMessage = 700;
    // A tip longer than this is cut: the phone side's text must not fill the screen.
    static constexpr size_t kMaxTipCharacters = 120;
    static constexpr const char* kOnMessage = "OnMessage";

    std::deque<PlatformMsg> msgQueue;

    // Every key present, integers within 32 bits, texts as strings; otherwise nothing and `error`
    // says which.
    static std::optional<PlatformMsg> Read(std::string_view json, std::string& error);
    // Plain text for the screen and the log: control characters become spaces, the length is capped.
    static std::string TipText(std::string_view text);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void OnMessage(const std::string& json);

  private:
    int bridgeId = 0;
};
