// Numbers read from the game server: whatever the reply holds, a value lands clamped in range.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

class ServerNumbers {
  public:
    // An integer or a real number, clamped to 64 bits; anything else throws (the reply is unreadable).
    static int64_t ReadInt64(const nlohmann::json& value);
    // As ReadInt64, then clamped to 32 bits.
    static int32_t ReadInt32(const nlohmann::json& value);
    static int32_t ClampToInt32(int64_t value);
};
