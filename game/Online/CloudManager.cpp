// Query values are percent-encoded as UTF-8 when sent; the rank signature is over the path as written
// before encoding, so the server decodes the values before it checks the digest. A reply that is not
// the envelope counts as that request's network failure. No account identifier reaches the log.
#include "Online/CloudManager.h"

#include <nettle/md5.h>

#include <cstdio>
#include <stdexcept>

#include "Inventory/GameDataStorage.h"
#include "Online/ApiResponse.h"
#include "Online/DataSecurityManager.h"
#include "Online/StoreSdkManager.h"
#include "Save/LocalStorage.h"
#include "Save/PlayerDataPool.h"
#include "Tools/Util/TimeHelper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/io/DataFolder.h"
#include "engine/net/HttpClient.h"
#include "engine/net/UrlText.h"
#include "engine/ui/Utf8.h"

using engine::Log;
using engine::UrlText;

namespace {

constexpr const char* kMaintenanceTip = "服务器正在维护，请稍后再试！";
constexpr const char* kNetworkErrorTip = "网络错误";

// Strict where ReadAnyText is lenient: the login keeps this text as the user id, so a number or an
// object is refused by an exception instead of being converted.
std::string ReadString(const nlohmann::json& data) {
    if (!data.is_string()) throw std::invalid_argument("text was expected");
    return data.get<std::string>();
}

// The reply's code and message for the log; the payload may name an account, so it stays out.
std::string Summary(int code, const std::string& msg) {
    // The message passes through ShownServerText so that server line breaks cannot split the log
    // entry and a long text is cut at the tip limit.
    return "Response: code " + std::to_string(code) +
           (msg.empty() ? "" : " msg " + CloudManager::ShownServerText(msg, CloudManager::kServerTipLimit));
}

// Payloads read as text; a non-text payload is kept as its JSON.
std::string ReadAnyText(const nlohmann::json& data) {
    return data.is_string() ? data.get<std::string>() : data.dump();
}

}  // namespace

// The one reading of a reply: the transfer's outcome, then the envelope with its payload read by
// readData. Nothing when either failed; the failure is then logged and tipped as `failure` says.
template <class T, class ReadData>
std::optional<ApiResponse<T>> CloudManager::ReadReply(const engine::HttpResponse& reply, ReadData readData,
                                                      const ReplyFailure& failure) const {
    // Filled by whichever stage fails, the transfer or the parsing, so both are reported the same
    // way. An envelope that parses but carries an error code is still returned; callers have to
    // test IsError or the code themselves.
    std::string error;
    std::optional<ApiResponse<T>> response;
    if (!reply.IsSuccess())
        error = reply.error;
    else
        response = ApiResponse<T>::Parse(reply.text, readData, error);
    if (!response) {
        Log::Error(failure.logPrefix + error);
        if (failure.tip) Tip(failure.tip);
    }
    return response;
}

void CloudManager::Awake() {
    settings = ServerSettings::Load();
    // targetHost is static and so shared by all instances; until a client wakes it holds the
    // default address.
    targetHost = settings.targetHost;
}

// The path is appended as it stands: callers encode their values beforehand, and since they pass
// no leading slash, targetHost has to end with the separator.
engine::Future<engine::HttpResponse> CloudManager::Get(const std::string& relativePath) const {
    return gameObject()->scene()->Service<engine::HttpClient>().Get(
        targetHost + relativePath, settings.timeoutSeconds, settings.maxReplyBytes);
}

void CloudManager::Tip(const std::string& text) const {
    if (host) host->ShowTip(text);
}

void CloudManager::ServerTip(const std::string& text) const {
    // Server text is cleaned and capped here, so callers can pass a reply's message on unchanged.
    if (host) host->ShowServerTip(ShownServerText(text, kServerTipLimit));
}

// ---- store login ----

void CloudManager::StoreLogin(std::string unionId) {
    // Raised before the routine starts, so the login counts as in flight from the first moment. A
    // counter instead of a flag keeps overlapping logins apart: the first to finish does not hide
    // the second.
    ++storeLoginsInFlight;
    StartRoutine(StoreLoginRoutine(std::move(unionId)));
}

engine::Routine CloudManager::StoreLoginRoutine(std::string unionId) {
    // The component can be destroyed while a request is waiting. The reference then turns empty,
    // so it is tested after the wait and before any member is touched.
    engine::Ref<CloudManager> self(this);
    // Counts the login out however the routine ends, stopped with its owner included.
    struct InFlight {
        // A reference and not a plain pointer, because the routine's locals may be destroyed after
        // the manager itself is gone.
        engine::Ref<CloudManager> owner;
        ~InFlight() {
            if (CloudManager* c = owner.Get()) --c->storeLoginsInFlight;
        }
    } inFlight{self};
    Log::Info("[CloudManager] StoreLogin");
    engine::HttpResponse reply = co_await Get("tapLogin?tapUnionId=" + UrlText::Encode(unionId));
    if (!self) co_return;
    auto response = ReadReply<std::string>(reply, ReadString, {kMaintenanceTip});
    if (!response) co_return;
    Log::Info(Summary(response->code, response->msg));
    if (response->IsError()) {
        ServerTip(response->msg);
        co_return;
    }
    // Without a user id nothing that follows could name the player.
    if (!response->data || response->data->empty()) {
        Log::Error("Error:the login reply holds no user id");
        Tip(kMaintenanceTip);
        co_return;
    }
    // Both fields are set before the host is told, so anything OnSuccessLogin starts already finds
    // the login and the user id.
    isLogin = true;
    uuId = *response->data;
    Tip("登录成功！");
    if (host) host->OnSuccessLogin();
}

// ---- rank records ----

engine::Routine CloudManager::CheckUpLoadRecord(std::function<void()> action) {
    engine::Ref<CloudManager> self(this);
    bool isUploaded = false;
    for (RankType type : {RankType::level, RankType::tier, RankType::collection}) {
        // Tested on each pass because the upload at the end of the previous pass may have outlived
        // the component; the storage is looked up again for the same reason.
        if (!self) co_return;
        LocalStorage* local = LocalStorage::Instance();
        if (!local) co_return;
        int value = local->GetRankRecord(type);
        // Equal values count as already uploaded: with 12 accepted, a local 12 is skipped and 13
        // is sent.
        if (cloudRecordData.GetRecord(type) >= value) continue;
        // Marks an attempt, not a success, so the wait and the action also follow an upload that
        // was turned down.
        isUploaded = true;
        // A list with free places takes any value; a full one needs a value above its lowest. With
        // a full list whose minimum is 50, 51 is in rank and 50 is not.
        bool isInRank = !rankData.IsRankMemberFull(type) || rankData.GetMinRankValue(type) < value;
        co_await UpLoadRankData(local->basicInformation.nickName, type, value, isInRank);
    }
    if (!isUploaded) co_return;
    co_await engine::WaitSeconds(0.3f);
    if (self && action) action();
}

engine::Routine CloudManager::UpLoadRankData(std::string nickName, RankType rankType, int value,
                                             bool isInRank) {
    engine::Ref<CloudManager> self(this);
    // Before a login there is no user id to send, so the upload ends without a tip.
    if (!isLogin) co_return;
    if (!DataSecurityManager::CheckNickName(nickName)) {
        Tip("昵称不合法，请修改昵称");
        co_return;
    }
    std::string typeName = EnumExtensions::GetName(rankType);
    std::string valueText = std::to_string(value);
    const char* inRank = isInRank ? "True" : "False";
    // This unencoded form is what gets signed. It must hold the same parameters, in the same order
    // and spelling, as the encoded string below, or the server's digest will not match.
    std::string path = "upLoadRankData?uuId=" + uuId + "&nickName=" + nickName + "&rankType=" + typeName +
                       "&rankValue=" + valueText + "&isInRank=" + inRank + "&version=" + settings.appVersion;
    // Read once, because the signed text and the sent query have to carry the same time.
    int64_t time = TimeHelper::Get13bitTime();
    std::string signedPath = AddInfo(path, time, settings.salt);
    // Searched from the end so that an "&info=" inside a nickname is not taken for the real one;
    // the digest itself contains no "&". The 6 skips the marker's own length and leaves the 32
    // digits.
    std::string info = signedPath.substr(signedPath.rfind("&info=") + 6);
    std::string sent = "upLoadRankData?uuId=" + UrlText::Encode(uuId) +
                       "&nickName=" + UrlText::Encode(nickName) + "&rankType=" + typeName +
                       "&rankValue=" + valueText + "&isInRank=" + inRank +
                       "&version=" + UrlText::Encode(settings.appVersion) + "&time=" + std::to_string(time) +
                       "&info=" + info;
    engine::HttpResponse reply = co_await Get(sent);
    if (!self) co_return;
    auto response = ReadReply<std::string>(reply, ReadAnyText, {kNetworkErrorTip});
    if (!response) co_return;
    Log::Info(Summary(response->code, response->msg));
    // The accepted value moves only on success, so after a failure the next CheckUpLoadRecord
    // still sees the local value as higher and sends it again.
    if (response->IsSuccess())
        cloudRecordData.SetRecord(rankType, value);
    else
        ServerTip(response->msg);
}

engine::Routine CloudManager::GetRankData() {
    engine::Ref<CloudManager> self(this);
    engine::HttpResponse reply = co_await Get("getRankData?version=" + UrlText::Encode(settings.appVersion));
    if (!self) co_return;
    // On a failure the list it had stays.
    auto response = ReadReply<RankData>(reply, &RankData::FromJson, {kNetworkErrorTip});
    if (!response) co_return;
    // An error answered by the server empties the list, unlike a failed transfer; a success
    // without a payload empties it too.
    if (response->IsError()) {
        ServerTip(response->msg);
        rankData = RankData();
        co_return;
    }
    rankData = response->data ? std::move(*response->data) : RankData();
}

engine::Routine CloudManager::GetRecordData() {
    engine::Ref<CloudManager> self(this);
    engine::HttpResponse reply = co_await Get("getRecordData?uuId=" + UrlText::Encode(uuId));
    if (!self) co_return;
    auto response = ReadReply<CloudRecordData>(reply, &CloudRecordData::FromJson, {kNetworkErrorTip});
    if (!response) co_return;
    Log::Info(Summary(response->code, response->msg));
    if (response->IsError()) {
        ServerTip(response->msg);
        // CheckUpLoadRecord compares against these records, so clearing them changes which local
        // values it uploads next.
        cloudRecordData = CloudRecordData();
        co_return;
    }
    cloudRecordData = response->data ? std::move(*response->data) : CloudRecordData();
}

engine::Routine CloudManager::TestConnection() {
    engine::Ref<CloudManager> self(this);
    // An empty path requests the base address itself. The answer is plain text and not an
    // envelope, so ReadReply is not used.
    engine::HttpResponse reply = co_await Get("");
    if (!self) co_return;
    if (!reply.IsSuccess()) {
        Log::Error("Error:" + reply.error);
        Tip("网络错误！");
        co_return;
    }
    Log::Info("Response:" + ShownServerText(reply.text, kServerTipLimit));
    if (reply.text != "ha!") Tip("无法连接到服务器");
}

// ---- loadout snapshots ----

void CloudManager::UpLoadPlayerData(PlayerData playerData) {
    Log::Info("UpLoadPlayerData");
    if (!isLogin) return;
    // Serialized before the routine starts, so the request owns its finished text and needs no
    // player data while it waits.
    nlohmann::json body = playerData;
    StartRoutine(UpLoadPlayerDataRoutine(body.dump()));
}

engine::Routine CloudManager::UpLoadPlayerDataRoutine(std::string body) {
    engine::Ref<CloudManager> self(this);
    engine::HttpResponse reply = co_await gameObject()->scene()->Service<engine::HttpClient>().Post(
        targetHost + "upLoadPlayerData?uuId=" + UrlText::Encode(uuId), std::move(body), "application/json",
        settings.timeoutSeconds, settings.maxReplyBytes);
    if (!self) co_return;
    // No tip and no prefix: a failed snapshot upload shows only in the log.
    auto response = ReadReply<std::string>(reply, ReadAnyText, {nullptr, ""});
    if (!response) co_return;
    if (response->code == 1) Log::Info(ShownServerText(response->msg, kServerTipLimit));
    if (response->code == 0) Log::Info("上传对局数据成功");
}

void CloudManager::DownLoadPlayerData(int levelIndex, WarType warType) {
    StartRoutine(DownLoadPlayerDataRoutine(levelIndex, warType));
}

engine::Routine CloudManager::DownLoadPlayerDataRoutine(int levelIndex, WarType warType) {
    engine::Ref<CloudManager> self(this);
    engine::HttpResponse reply = co_await Get("downLoadPlayerData?uuId=" + UrlText::Encode(uuId) +
                                              "&tileMapIndex=" + std::to_string(levelIndex) +
                                              "&warType=" + std::to_string(static_cast<int>(warType)));
    if (!self) co_return;
    auto response = ReadReply<PlayerDataPool>(
        reply, [](const nlohmann::json& data) { return data.get<PlayerDataPool>(); }, {nullptr, ""});
    if (!response) co_return;
    Log::Info(Summary(response->code, response->msg));
    // An empty payload is left alone just like an error, so the stored pool stays as it was.
    if (response->IsError() || !response->data) co_return;
    GameDataStorage* storage = GameDataStorage::Instance();
    LocalStorage* local = LocalStorage::Instance();
    // Both objects are required before anything changes, so the pool in memory is not altered
    // without being saved afterwards.
    if (!storage || !local) co_return;
    if (!storage->playerDataPool) storage->playerDataPool = std::make_shared<PlayerDataPool>();
    storage->playerDataPool->AddPlayerDataList(response->data->playerDatas);
    local->SavePlayerDataPool();
}

// ---- the automatic archive upload ----

void CloudManager::UploadArchive() {
    LocalStorage* local = LocalStorage::Instance();
    StoreSdkManager* sdk = StoreSdkManager::Instance();
    if (!local || !sdk) return;
    // The callback keeps its own share of the host, so a failure can still be shown after this
    // component is gone.
    std::shared_ptr<CloudHost> notices = host;
    StoreSdkManager::FailureAction fail = [notices](const std::string& failure) {
        if (notices) notices->ShowNotice("自动上传失败", failure);
    };
    // Nothing reaches the store unless the archive file was written whole.
    if (!local->PackCloudArchiveData()) {
        fail("云存档文件写入失败");
        return;
    }
    engine::Ref<CloudManager> self(this);
    // The list has to arrive first, because UploadToListedArchive decides between updating and
    // creating by what sdk->archives then holds.
    StartRoutine(sdk->GetArchiveListAsync(
        [self, fail] {
            if (CloudManager* cloud = self.Get()) cloud->UploadToListedArchive(fail);
        },
        fail));
}

void CloudManager::UploadToListedArchive(StoreSdkManager::FailureAction fail) {
    StoreSdkManager* sdk = StoreSdkManager::Instance();
    if (!sdk) return;
    engine::Ref<CloudManager> self(this);
    StoreSdkManager::SuccessAction ok = [self] {
        CloudManager* cloud = self.Get();
        if (!cloud) return;
        cloud->Tip("自动上传成功");
        // The list is dropped after a successful upload so that its entries are not reused; the
        // store manager is looked up anew because this runs much later than the request.
        if (StoreSdkManager* store = StoreSdkManager::Instance()) store->archives.clear();
    };
    std::string path = engine::DataFolder::PathOf(LocalStorage::cloudArchiveDataFileName);
    // front() is valid only on a filled list, hence the test; both branches send the same name,
    // summary, version and file.
    if (!sdk->archives.empty())
        StartRoutine(sdk->UpdateArchiveAsync(sdk->archives.front().archiveId, "test1",
                                             GetCurrentSaveSummary(), settings.appVersion, path, ok, fail));
    else
        StartRoutine(
            sdk->CreateArchiveAsync("test1", GetCurrentSaveSummary(), settings.appVersion, path, ok, fail));
}

// ---- helpers ----

std::string CloudManager::GetCurrentSaveSummary() const {
    LocalStorage* local = LocalStorage::Instance();
    // Without a LocalStorage the summary reports 0 coins instead of failing.
    return GetSaveSummary(std::time(nullptr), local ? local->basicInformation.silverCoin : 0);
}

std::string CloudManager::GetSaveSummary(std::time_t now, int64_t silverCoin) {
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[64];
    // tm_year counts from 1900 and tm_mon from 0, so 100 and 0 print as 2000年01月. The stamp takes
    // 22 bytes for a four-digit year, well within the buffer.
    std::snprintf(stamp, sizeof stamp, "%04d年%02d月%02d日%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min);
    return std::string(stamp) + ",剩余砂砂币" + std::to_string(silverCoin) + "。";
}

std::string CloudManager::AddInfo(std::string path) const {
    return AddInfo(std::move(path), TimeHelper::Get13bitTime(), settings.salt);
}

std::string CloudManager::AddInfo(std::string path, int64_t time, std::string_view salt) {
    path += "&time=" + std::to_string(time);
    // The time is already part of the path here, so the digest covers it. The salt enters only the
    // hashed text and is not in the returned path.
    std::string info = GetMD5Hash(path + std::string(salt));
    return path + "&info=" + info;
}

std::string CloudManager::GetMD5Hash(std::string_view text) {
    md5_ctx context;
    md5_init(&context);
    md5_update(&context, text.size(), reinterpret_cast<const uint8_t*>(text.data()));
    uint8_t digest[MD5_DIGEST_SIZE];
    md5_digest(&context, sizeof digest, digest);
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    for (uint8_t byte : digest) {
        // High half first, then low half: byte 0x3A gives "3" and "A", so the 16 bytes become 32
        // digits.
        out.push_back(hex[byte >> 4]);
        out.push_back(hex[byte & 15]);
    }
    return out;
}

std::string CloudManager::ShownServerText(std::string_view text, size_t limit) {
    // Repaired before the loop so that Next steps over whole characters and the cap cannot cut one
    // in half.
    std::string clean = engine::Utf8::Sanitize(text);
    std::string shown;
    size_t offset = 0;
    size_t count = 0;
    while (offset < clean.size() && count < limit) {
        char32_t c = engine::Utf8::Next(clean, offset);
        // A control character becomes a space and still counts towards the limit: with limit 3,
        // "a", a line break and "bc" give "a b".
        if (c < 0x20 || c == 0x7f) c = ' ';
        engine::Utf8::Append(shown, c);
        ++count;
    }
    return shown;
}
