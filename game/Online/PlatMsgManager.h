// The game's side of the phone-side helper's queries. This build has no phone side: there is no class
// handle, so the queries answer 0 or an empty text without a call. The memory figures are the
// machine's own.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

class PlatMsgManager : public engine::ComponentOf<PlatMsgManager> {
  public:
    static constexpr const char* kHelperClass = "com.tools.GameHelper";
    static constexpr int kAvailableMemory = 1;
    static constexpr int kTotalMemory = 2;
    static constexpr int kUsedMemory = 3;

    static PlatMsgManager* instance();

    void Awake() override;
    void Start() override;

    int GetIntFromPlatform(int type);
    int64_t GetLongFromPlatform(int type);
    int64_t GetLongFromPlatform2(int type, int iParam1, int iParam2, int iParam3, int iParam4,
                                 const std::string& strParam1, const std::string& strParam2,
                                 const std::string& strParam3, const std::string& strParam4,
                                 const std::string& strParam5, const std::string& strParam6);
    std::string GetStringFromPlatform(int type);

    // Bytes, from the system's memory figures; 0 when they cannot be read.
    static int64_t GetWinAvailMemory();
    static int64_t GetWinTotalMemory();
    // What this process holds in memory.
    static int64_t GetWinUsedMemory();

    bool HasClassHandle() const { return hasClassHandle; }

  private:
    bool hasClassHandle = false;
};
