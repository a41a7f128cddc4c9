// The game-server client: the store account's server login and user id, the signed rank uploads, the
// rank list, the requests nothing in the game starts yet (record fetch, reachability, loadout upload
// and download), and the cloud-save summary. Requests are routines on the main thread waiting for the
// engine's HTTP client; no frame waits for the network.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "DataConfig/WarType.h"
#include "Online/ApiResponse.h"
#include "Online/CloudHost.h"
#include "Online/CloudRecordData.h"
#include "Online/RankData.h"
#include "Online/ServerSettings.h"
#include "Online/StoreSdkManager.h"
#include "Save/PlayerData.h"
#include "Save/RankType.h"
#include "Tools/Frame/SceneSingleton.h"
#include "engine/core/Future.h"
#include "engine/core/Routine.h"
#include "engine/net/HttpResponse.h"

class CloudManager : public engine::ComponentOf<CloudManager, SceneSingleton<CloudManager>> {
  public:
    // Longest server text shown in a tip, and longest listed nickname, in characters.
    static constexpr size_t kServerTipLimit = 60;
    static constexpr size_t kNickNameShownLimit = 16;
    static constexpr size_t kNickNameLimit = 8;

    bool isLogin = false;
    std::string uuId;
    // The server's base address, from the settings when the client wakes.
    static inline std::string targetHost = ServerSettings::kDefaultTargetHost;
    CloudRecordData cloudRecordData;
    RankData rankData;
    ServerSettings settings;
    // Tips and the start of play; set by the scene builder.
    std::shared_ptr<CloudHost> host;

    void Awake() override;

    // GET "tapLogin?tapUnionId=": on success the user id is kept, "登录成功！" and play starts.
    void StoreLogin(std::string unionId);
    // A store login waits for its reply (the login panel's buttons wait with it).
    bool IsStoreLoginInFlight() const { return storeLoginsInFlight > 0; }
    // Each of level, tier, collection whose local value beats the accepted one is uploaded, one after
    // another; after any upload, 0.3 s of game time and then action.
    engine::Routine CheckUpLoadRecord(std::function<void()> action);
    engine::Routine UpLoadRankData(std::string nickName, RankType rankType, int value, bool isInRank);
    engine::Routine GetRankData();
    engine::Routine GetRecordData();
    engine::Routine TestConnection();
    void UpLoadPlayerData(PlayerData playerData);
    // Packs the save and sends it to the store's cloud save: the first archive of a fresh list is
    // updated, one is created only when there is none. Nothing calls it yet.
    void UploadArchive();
    void DownLoadPlayerData(int levelIndex, WarType warType);

    // "yyyy年MM月dd日HH:mm,剩余砂砂币" + coins + "。" in the device's local time.
    std::string GetCurrentSaveSummary() const;
    static std::string GetSaveSummary(std::time_t now, int64_t silverCoin);
    // path + "&time=" + now in ms + "&info=" + the digest of that and the salt.
    std::string AddInfo(std::string path) const;
    static std::string AddInfo(std::string path, int64_t time, std::string_view salt);
    // MD5 of the UTF-8 bytes as 32 upper-case hexadecimal digits.
    static std::string GetMD5Hash(std::string_view text);
    // A server text made fit for a tip or a row: valid UTF-8, no control characters, capped.
    static std::string ShownServerText(std::string_view text, size_t limit);

  private:
    // How a failed request is told: the tip for the player (none: the log only) and the log line's prefix.
    struct ReplyFailure {
        const char* tip = nullptr;
        const char* logPrefix = "Error:";
    };
    template <class T, class ReadData>
    std::optional<ApiResponse<T>> ReadReply(const engine::HttpResponse& reply, ReadData readData,
                                            const ReplyFailure& failure) const;

    engine::Future<engine::HttpResponse> Get(const std::string& relativePath) const;
    engine::Routine StoreLoginRoutine(std::string unionId);
    void UploadToListedArchive(StoreSdkManager::FailureAction fail);
    engine::Routine UpLoadPlayerDataRoutine(std::string body);
    engine::Routine DownLoadPlayerDataRoutine(int levelIndex, WarType warType);
    void Tip(const std::string& text) const;
    void ServerTip(const std::string& text) const;

    int storeLoginsInFlight = 0;
};
