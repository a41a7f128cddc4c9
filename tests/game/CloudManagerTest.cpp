// The game-server client against the loopback test server: the signed upload, every request's path
// and keys, transport and envelope outcomes, the rank check's order and wait, the refused nickname,
// the summary under a fixed clock and zone, the settings' checks and what never reaches the log.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <map>
#include <memory>

#include "Inventory/GameDataStorage.h"
#include "Online/CloudManager.h"
#include "Save/CollectionDataList.h"
#include "Save/LocalStorage.h"
#include "Save/PlayerDataPool.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/io/Settings.h"
#include "engine/net/UrlText.h"
#include "engine/ui/Utf8.h"
#include "server/TestGameServer.h"
#include "support/OnlineServerFixture.h"

using F = TestGameServer::Failure;

namespace {

// Expected when a rank list fetch or an upload gets no usable answer. The reachability check words
// its own network tip differently, with a closing mark, so it can't share this constant.
constexpr const char* kNetworkError = "网络错误";
// Expected for each store login that fails without a refusal text from the server, an accepted
// answer with an empty user id included.
constexpr const char* kMaintenance = "服务器正在维护，请稍后再试！";

class CloudManagerTest : public OnlineServerFixture {
  protected:
    void SetUp() override {
        OnlineServerFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so the check is needed to
        // keep the scene from starting on a half-built fixture.
        if (HasFatalFailure()) return;
        StartScene();
        // A legal nickname and a low level are the baseline; the rank tests raise the level when
        // they need a record to beat.
        local->basicInformation.nickName = "Sam";
        local->basicInformation.playerLevel = 1;
    }
    // Logs in and then wipes the tips and the recorded requests, so a test counts only what it
    // causes itself. A failed ASSERT here returns from this helper alone, not from the test that
    // called it.
    void LogIn(const std::string& unionId = "union-1") {
        cloud->StoreLogin(unionId);
        ASSERT_TRUE(RunUntil([&] { return !cloud->IsStoreLoginInFlight(); }));
        ASSERT_TRUE(cloud->isLogin);
        host->Clear();
        server.ClearRequests();
    }
    // Gives the player a total collection level by adding that many items worth one level each. An
    // ordinary item with count 0 already has level 1, so the search for the smallest count ends at
    // once and a total of 3 becomes three entries.
    void SetCollectionLevel(int total) {
        int count = 0;
        while (CollectionDataList::GetCollectionLevel(count, false) < 1) ++count;
        local->collectionDataList.collectionDataList.clear();
        for (int i = 0; i < total; ++i)
            local->collectionDataList.collectionDataList.emplace_back(9000 + i, count);
        // Confirms that the game's own sum agrees, since the rank check reads its collection value
        // through this same call.
        ASSERT_EQ(local->GetRankRecord(RankType::collection), total);
    }
    // Builds rank rows in falling order with the last row holding the lowest value: three rows
    // from 10 carry 12, 11 and 10. The entry test depends on that lowest value being exact.
    nlohmann::json Rows(const std::string& type, int count, int64_t lowest) {
        nlohmann::json rows = nlohmann::json::array();
        for (int i = 0; i < count; ++i) {
            std::string uuId = "r";
            uuId += std::to_string(i);
            rows.push_back({{"rankType", type},
                            {"uuId", uuId},
                            {"rankValue", lowest + (count - 1 - i)},
                            {"nickName", "n"},
                            {"recordTime", i}});
        }
        return rows;
    }
};

// AddInfo appends the time and then the digest. The digest covers the path, the time parameter and
// the salt at the very end, so a change in the order of any part gives a different value.
TEST(CloudSignatureTest, TheDigestIsTheUpperCaseMd5OfThePathWithItsTimeAndTheSalt) {
    EXPECT_EQ(CloudManager::GetMD5Hash("abc"), "900150983CD24FB0D6963F7D28E17F72");
    // Digests worked out apart from the game (Python's hashlib).
    EXPECT_EQ(
        CloudManager::AddInfo("upLoadRankData?uuId=u1&nickName=Sam&rankType=level&rankValue=5&isInRank=True"
                              "&version=1.0.0",
                              1700000000000, "sash"),
        "upLoadRankData?uuId=u1&nickName=Sam&rankType=level&rankValue=5&isInRank=True&version=1.0.0"
        "&time=1700000000000&info=915D3CD308F9ADCA006FDF874697AF92");
    // A path with a space, an ampersand and Chinese text is signed as written, before any
    // percent-encoding.
    EXPECT_EQ(CloudManager::AddInfo("upLoadRankData?uuId=id 1&x&nickName=砂砂&rankType=level&rankValue=5"
                                    "&isInRank=True&version=1.0.0",
                                    1700000000000, "sash")
                  .ends_with("&time=1700000000000&info=2B9B5DFF5A4E6CDF3DF5D189452CB6AF"),
              true);
}

TEST_F(CloudManagerTest, TheSignedUploadCarriesEncodedValuesTheServerDecodesAndChecks) {
    // A user id and a name with characters that would break a query as written.
    server.SetLoginAnswer(0, "", "id 1&x=y");
    // The login must come after the answer is set, because the upload takes its user id from the
    // login.
    LogIn();
    local->basicInformation.nickName = "砂砂";
    Run(cloud->UpLoadRankData("砂砂", RankType::level, 5, true));
    auto uploads = server.RequestsTo("upLoadRankData");
    ASSERT_EQ(uploads.size(), 1u);
    const auto& r = uploads[0];
    EXPECT_TRUE(r.isSignatureValid) << r.target;
    EXPECT_EQ(r.params.at("uuId"), "id 1&x=y");
    EXPECT_EQ(r.params.at("nickName"), "砂砂");
    // Keys in the order the server expects them, the values encoded.
    std::string expectedStart =
        "upLoadRankData?uuId=id%201%26x%3Dy&nickName=%E7%A0%82%E7%A0%82&rankType=level"
        "&rankValue=5&isInRank=True&version=1.0.0&time=";
    EXPECT_EQ(r.target.substr(0, expectedStart.size()), expectedStart);
    // The time is chosen when the request is sent, so the test takes it from the request and
    // rebuilds the signed text around it.
    std::string time = r.params.at("time");
    std::string unencoded =
        "upLoadRankData?uuId=id 1&x=y&nickName=砂砂&rankType=level&rankValue=5&isInRank=True"
        "&version=1.0.0&time=" +
        time;
    // The signature is over the decoded text while the target on the wire is encoded; signing the
    // encoded form would not match what the server computes.
    EXPECT_EQ(r.params.at("info"), TestGameServer::Md5Upper(unencoded + "sash"));
    // An accepted upload updates the local copy of the cloud record at once, without fetching it
    // again.
    EXPECT_EQ(cloud->cloudRecordData.GetRecord(RankType::level), 5);
    EXPECT_TRUE(host->AllTips().empty());
}

// Each case sends one request and compares its method and keys with what the server saw. The loop
// waits only for a request to arrive, not for its answer to be handled.
TEST_F(CloudManagerTest, EachRequestUsesItsPathAndKeys) {
    LogIn("union 7");
    EXPECT_EQ(cloud->uuId, TestGameServer::UserIdOf("union 7"));
    struct Case {
        const char* path;
        std::function<void()> send;
        std::vector<std::string> keys;
        const char* method;
    };
    // Level 4 and the secret war type, whose number is 2, are also what the later download asks
    // for, so the same snapshot can be recognised.
    PlayerData snapshot;
    snapshot.levelIndex = 4;
    snapshot.warType = WarType::secret;
    const Case cases[] = {
        {"tapLogin", [&] { cloud->StoreLogin("union 7"); }, {"tapUnionId"}, "GET"},
        {"getRankData", [&] { cloud->StartRoutine(cloud->GetRankData()); }, {"version"}, "GET"},
        {"getRecordData", [&] { cloud->StartRoutine(cloud->GetRecordData()); }, {"uuId"}, "GET"},
        {"", [&] { cloud->StartRoutine(cloud->TestConnection()); }, {}, "GET"},
        {"upLoadPlayerData", [&] { cloud->UpLoadPlayerData(snapshot); }, {"uuId"}, "POST"},
        {"downLoadPlayerData",
         [&] { cloud->DownLoadPlayerData(4, WarType::secret); },
         {"tileMapIndex", "uuId", "warType"},
         "GET"},
    };
    std::map<std::string, TestGameServer::Request> seen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        server.ClearRequests();
        c.send();
        ASSERT_TRUE(RunUntil([&] { return !server.RequestsTo(c.path).empty(); }));
        // A copy is taken because the next case clears the server's list of requests.
        auto r = server.RequestsTo(c.path)[0];
        seen[c.path] = r;
        EXPECT_EQ(r.method, c.method);
        std::vector<std::string> keys;
        // The parameters come out in alphabetical order, not in the order sent: the download lists
        // tileMapIndex before uuId here. The full targets compared after the loop are what pin the
        // order on the wire.
        for (const auto& [key, value] : r.params) keys.push_back(key);
        EXPECT_EQ(keys, c.keys);
    }
    EXPECT_EQ(seen["tapLogin"].target, "tapLogin?tapUnionId=union%207");
    EXPECT_EQ(seen["getRankData"].target, "getRankData?version=1.0.0");
    EXPECT_EQ(seen["downLoadPlayerData"].target,
              "downLoadPlayerData?uuId=" + cloud->uuId + "&tileMapIndex=4&warType=2");
    const auto& upload = seen["upLoadPlayerData"];
    EXPECT_EQ(upload.contentType, "application/json");
    auto body = nlohmann::json::parse(upload.body);
    EXPECT_EQ(body["levelIndex"], 4);
    EXPECT_EQ(body["warType"], 2);
    // The snapshot comes back through the download and joins the pool.
    cloud->DownLoadPlayerData(4, WarType::secret);
    auto* storage = GameDataStorage::Instance();
    // The pool may not exist until the download is handled, so the pointer is tested before the
    // list is read.
    ASSERT_TRUE(RunUntil([&] {
        return storage->playerDataPool &&
               !storage->playerDataPool->GetPlayerDataList(4, WarType::secret).empty();
    }));
}

// Being logged in needs both code 0 and a non-empty user id. A refusal shows the server's own
// message, and the other failures share the maintenance tip.
TEST_F(CloudManagerTest, TheStoreLoginCountsOnlyWithAUserIdAndFailsSafelyOtherwise) {
    struct Case {
        const char* name;
        F failure;
        int code;
        // Null lets the server make up a user id, whereas an empty string is sent as an empty id
        // and must not count as a login.
        nlohmann::json data;
        bool isLogin;
        std::string tip;
    };
    const Case cases[] = {
        {"accepted", F::none, 0, nullptr, true, "登录成功！"},
        {"refused", F::none, 3, nullptr, false, "账号已封禁"},
        {"no user id", F::none, 0, "", false, kMaintenance},
        {"timeout", F::delay, 0, nullptr, false, kMaintenance},
        {"dropped", F::drop, 0, nullptr, false, kMaintenance},
        {"garbage", F::garbage, 0, nullptr, false, kMaintenance},
        {"no code", F::noCode, 0, nullptr, false, kMaintenance},
        {"500", F::status500, 0, nullptr, false, kMaintenance},
    };
    // Shorter than the 3 seconds that the delay failure holds its answer, so that case ends in a
    // timeout without slowing the test much.
    cloud->settings.timeoutSeconds = 0.6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case logs in, so the state has to be reset or the failing ones would find
        // isLogin already true.
        cloud->isLogin = false;
        cloud->uuId.clear();
        host->Clear();
        server.SetFailure("tapLogin", c.failure, 3.0);
        server.SetLoginAnswer(c.code, c.code ? "账号已封禁" : "", c.data);
        cloud->StoreLogin("union-1");
        // The in-flight flag must be up as soon as StoreLogin returns, or the wait below would end
        // before the request had been made.
        EXPECT_TRUE(cloud->IsStoreLoginInFlight());
        ASSERT_TRUE(RunUntil([&] { return !cloud->IsStoreLoginInFlight(); }));
        EXPECT_EQ(cloud->isLogin, c.isLogin);
        EXPECT_EQ(host->loginCount, c.isLogin ? 1 : 0);
        // One attempt gives exactly one tip, whether it succeeds or fails.
        ASSERT_EQ(host->AllTips().size(), 1u);
        EXPECT_EQ(host->AllTips()[0], c.tip);
        EXPECT_EQ(cloud->uuId.empty(), !c.isLogin);
    }
}

// Two kinds of failure are told apart. When no usable answer comes the old list stays, since
// nothing is known about the new one; when the server answers with a refusal the list is emptied.
TEST_F(CloudManagerTest, TheRankListIsKeptOnFailuresAndReplacedByWhatTheServerSays) {
    cloud->settings.timeoutSeconds = 0.6;
    server.SetRankRows(Rows("level", 3, 10));
    Run(cloud->GetRankData());
    ASSERT_EQ(cloud->rankData.rankItemList.size(), 3u);
    for (F failure : {F::delay, F::drop, F::garbage, F::noCode, F::status500}) {
        SCOPED_TRACE(static_cast<int>(failure));
        host->Clear();
        server.SetFailure("getRankData", failure, 3.0);
        Run(cloud->GetRankData());
        EXPECT_EQ(cloud->rankData.rankItemList.size(), 3u) << "the old list stays";
        EXPECT_EQ(host->AllTips(), std::vector<std::string>{kNetworkError});
    }
    server.ClearFailures();
    // A row of the wrong case belongs to no list; the numbers are clamped, never wrapped.
    server.SetRankRows(nlohmann::json::parse(
        R"([{"rankType":"Level","uuId":"a","rankValue":1},{"rankType":"tier","uuId":"b",)"
        R"("rankValue":18446744073709551615,"recordTime":-5}])"));
    Run(cloud->GetRankData());
    ASSERT_EQ(cloud->rankData.rankItemList.size(), 2u);
    // Names are matched by exact case, so "Level" gives none. The row is still kept in the list,
    // which is why the size is 2.
    EXPECT_EQ(cloud->rankData.rankItemList[0].rankType, RankType::none);
    // The value sent is the largest unsigned 64-bit number. Read as signed by wrapping it would
    // become -1 and sink to the bottom of the ranking.
    EXPECT_EQ(cloud->rankData.rankItemList[1].rankValue, INT64_MAX);
    EXPECT_EQ(cloud->rankData.rankItemList[1].recordTime, -5);
    // A refusal empties it, with the server's words shown as they are, capped and on one line.
    host->Clear();
    server.SetRefusal("getRankData", 4, "<b>维护</b>\n" + std::string(200, 'm'));
    Run(cloud->GetRankData());
    EXPECT_TRUE(cloud->rankData.rankItemList.empty());
    ASSERT_EQ(host->serverTips.size(), 1u);
    // Fifteen bytes: 3 for the opening tag, 6 for the two Chinese characters, 4 for the closing
    // tag, then a space and an m. The space stands where the server sent a line break.
    EXPECT_EQ(host->serverTips[0].substr(0, 15), "<b>维护</b> m");
    // The cap counts code points rather than bytes, so a cut never falls inside a Chinese
    // character. The full message has 210 of them.
    EXPECT_EQ(engine::Utf8::CodePointCount(host->serverTips[0]), CloudManager::kServerTipLimit);
    // Accepted with no payload: an empty list.
    server.SetRefusal("getRankData", 0, "");
    server.SetLoginAnswer(0, "", nullptr);
    server.SetRankRows(nlohmann::json::array());
    Run(cloud->GetRankData());
    EXPECT_TRUE(cloud->rankData.rankItemList.empty());
}

// With the cloud record empty, a level of 5 and a collection of 3 both beat it, and the level goes
// first. The action runs once, after the wait that follows the last upload.
TEST_F(CloudManagerTest, TheRankCheckUploadsWhatBeatsTheRecordInOrderThenWaitsAndActs) {
    LogIn();
    local->basicInformation.playerLevel = 5;
    SetCollectionLevel(3);
    int actions = 0;
    engine::RoutineHandle check = cloud->StartRoutine(cloud->CheckUpLoadRecord([&] { ++actions; }));
    // The collection upload is the last one, so its record appearing marks the start of the wait.
    // Requiring actions to be 0 makes the test fail if the action ran too early.
    ASSERT_TRUE(RunUntil([&] {
        return server.RequestsTo("upLoadRankData").size() == 2 && actions == 0 &&
               cloud->cloudRecordData.GetRecord(RankType::collection) == 3;
    }));
    // The action waits 0.3 s of game time after the last upload.
    int framesAfter = 0;
    // The limit of 60 frames ends the loop if the action never comes; the checks below then report
    // it.
    while (actions == 0 && framesAfter < 60) {
        App().RunFrame();
        ++framesAfter;
    }
    EXPECT_EQ(actions, 1);
    // A wait of 0.3 s is 18 frames at 60 a second. The bounds leave a little room for the frame in
    // which the wait begins and the one in which it ends.
    EXPECT_GE(framesAfter, 17);
    EXPECT_LE(framesAfter, 20);
    EXPECT_FALSE(check.IsRunning());
    auto uploads = server.RequestsTo("upLoadRankData");
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[0].params.at("rankType"), "level");
    EXPECT_EQ(uploads[0].params.at("rankValue"), "5");
    EXPECT_EQ(uploads[0].params.at("isInRank"), "True");
    EXPECT_EQ(uploads[1].params.at("rankType"), "collection");
    EXPECT_EQ(uploads[1].params.at("rankValue"), "3");

    // Right after, nothing beats the accepted records: nothing is sent, no wait, no action.
    server.ClearRequests();
    engine::RoutineHandle again = cloud->StartRoutine(cloud->CheckUpLoadRecord([&] { ++actions; }));
    // With nothing to upload the routine finishes inside StartRoutine, so it is already over here
    // without a frame having run.
    EXPECT_FALSE(again.IsRunning());
    // Longer than the 0.3 s wait, so a late action would show up in the count.
    App().RunFrames(30);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(actions, 1);
}

// The list holds 120 rows. With 119 there is room and even a value of 1 enters; with 120 the value
// must be above the lowest, which is 5, so 6 enters while an equal 5 does not.
TEST_F(CloudManagerTest, EntersTheListFollowsTheRowCountAndTheLowestValue) {
    LogIn();
    struct Case {
        int rows;
        int value;
        const char* isInRank;
    } cases[] = {{119, 1, "True"}, {120, 6, "True"}, {120, 5, "False"}, {120, 4, "False"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows, value " + std::to_string(c.value));
        cloud->rankData = RankData::FromJson({{"rankItemList", Rows("level", c.rows, 5)}});
        // The record is emptied for each case, otherwise the 6 accepted earlier would keep 5 and 4
        // from being uploaded at all.
        cloud->cloudRecordData = CloudRecordData();
        local->basicInformation.playerLevel = c.value;
        server.ClearRequests();
        // A null action is allowed: the uploads still take place and the routine ends.
        Run(cloud->CheckUpLoadRecord(nullptr));
        auto uploads = server.RequestsTo("upLoadRankData");
        ASSERT_EQ(uploads.size(), 1u);
        EXPECT_EQ(uploads[0].params.at("isInRank"), c.isInRank);
    }
}

// The nickname is checked before anything is sent, so a bad one costs no request. The names cover
// nine characters, a space, punctuation, an empty name and a trailing line break.
TEST_F(CloudManagerTest, UploadsAreRefusedOrFailWithoutChangingTheRecord) {
    // Not logged in: nothing at all.
    Run(cloud->UpLoadRankData("Sam", RankType::level, 5, true));
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(host->AllTips().empty());
    LogIn();
    for (const std::string& name : {std::string("Sam12345X"), std::string("Sam Lee"), std::string("Sam!"),
                                    std::string(""), std::string("砂砂\n")}) {
        SCOPED_TRACE(name);
        host->Clear();
        Run(cloud->UpLoadRankData(name, RankType::level, 5, true));
        EXPECT_EQ(host->AllTips(), std::vector<std::string>{"昵称不合法，请修改昵称"});
    }
    EXPECT_TRUE(server.Requests().empty());
    // Eight characters is the longest name taken.
    Run(cloud->UpLoadRankData("砂砂砂砂Ab12", RankType::level, 5, true));
    // The accepted name has eight characters but sixteen bytes, so the length limit has to count
    // characters.
    EXPECT_EQ(server.RequestsTo("upLoadRankData").size(), 1u);

    cloud->cloudRecordData = CloudRecordData();
    cloud->settings.timeoutSeconds = 0.6;
    for (F failure : {F::delay, F::drop, F::garbage, F::noCode, F::status500}) {
        host->Clear();
        server.SetFailure("upLoadRankData", failure, 3.0);
        Run(cloud->UpLoadRankData("Sam", RankType::tier, 70, true));
        EXPECT_EQ(host->AllTips(), std::vector<std::string>{kNetworkError});
        // The record changes only on acceptance. Storing 70 after a failure would make the rank
        // check believe the server has it and never send it again.
        EXPECT_EQ(cloud->cloudRecordData.GetRecord(RankType::tier), 0);
    }
    server.ClearFailures();
    host->Clear();
    server.SetRefusal("upLoadRankData", 5, "<color=#FF0000>版本过旧</color>");
    Run(cloud->UpLoadRankData("Sam", RankType::tier, 70, true));
    // The server's text reaches the host with its markup intact, through the separate list of
    // server tips.
    EXPECT_EQ(host->serverTips, std::vector<std::string>{"<color=#FF0000>版本过旧</color>"});
    EXPECT_EQ(cloud->cloudRecordData.GetRecord(RankType::tier), 0);
}

// The record fetch fills the cloud record from the rows returned, and a refusal resets it to 0.
// The reachability check has no state of its own and shows a tip only when something is wrong.
TEST_F(CloudManagerTest, TheRecordFetchAndTheReachabilityCheckAnswerAsTheServerDoes) {
    LogIn();
    server.SetRankRows(
        nlohmann::json::array({{{"rankType", "tier"}, {"uuId", cloud->uuId}, {"rankValue", 640}}}));
    Run(cloud->GetRecordData());
    EXPECT_EQ(cloud->cloudRecordData.GetRecord(RankType::tier), 640);
    server.SetRefusal("getRecordData", 2, "无记录");
    Run(cloud->GetRecordData());
    EXPECT_EQ(cloud->cloudRecordData.GetRecord(RankType::tier), 0) << "a refusal empties the record";
    EXPECT_EQ(host->serverTips, std::vector<std::string>{"无记录"});
    host->Clear();
    Run(cloud->TestConnection());
    EXPECT_TRUE(host->AllTips().empty()) << "\"ha!\" is the reachable answer";
    server.SetRefusal("", 1, "x");
    Run(cloud->TestConnection());
    // The server did answer, but not with the expected text, so this tip differs from the one for
    // a dropped connection below.
    EXPECT_EQ(host->AllTips(), std::vector<std::string>{"无法连接到服务器"});
    host->Clear();
    // The refusal from the previous step is still set, but a dropped connection means no answer
    // arrives, so the network tip wins.
    server.SetFailure("", F::drop);
    Run(cloud->TestConnection());
    EXPECT_EQ(host->AllTips(), std::vector<std::string>{"网络错误！"});
}

TEST_F(CloudManagerTest, NoAccountIdentifierSettingOrSignedQueryReachesTheLog) {
    // Removes the lines logged during start-up, so only the login and the requests below are
    // searched.
    logs.clear();
    LogIn("secret-union");
    Run(cloud->UpLoadRankData("Sam", RankType::level, 5, true));
    Run(cloud->GetRecordData());
    cloud->settings.timeoutSeconds = 0.6;
    // A dropped request is included because error messages are where an address or a query would
    // most easily slip into the log.
    server.SetFailure("getRankData", F::drop);
    Run(cloud->GetRankData());
    auto info = server.RequestsTo("upLoadRankData").at(0).params.at("info");
    // Without any lines the loop below would check nothing and pass.
    ASSERT_FALSE(logs.empty());
    for (const std::string& line : logs) {
        for (const std::string& secret :
             {std::string("secret-union"), cloud->uuId, info, std::string(ServerSettings::kDefaultSalt),
              server.BaseUrl(), std::string("127.0.0.1")})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
}

// Both a routine request and a store login are started, and the scene ends while the rank request
// is held back for 10 seconds. Ending within 2 shows that shutdown doesn't wait for the answer.
TEST_F(CloudManagerTest, ARequestInFlightWhenTheSceneEndsLeavesNothingBehind) {
    server.SetFailure("getRankData", F::delay, 10.0);
    cloud->StartRoutine(cloud->GetRankData());
    cloud->StoreLogin("union-1");
    // Waiting for the request to arrive makes sure it is really under way; ending earlier would
    // test nothing.
    ASSERT_TRUE(RunUntil([&] { return !server.RequestsTo("getRankData").empty(); }));
    auto start = std::chrono::steady_clock::now();
    EndApp();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(CloudSummaryTest, TheSummaryIsTheLocalTimeThenTheCoins) {
    const char* old = getenv("TZ");
    // The text is copied because setenv may invalidate the pointer from getenv. After this, old
    // serves only to tell whether the variable was set.
    std::string kept = old ? old : "";
    // POSIX writes the offset with the sign reversed, so -8 means eight hours ahead of UTC. The
    // variable takes effect through tzset.
    setenv("TZ", "CST-8", 1);
    tzset();
    // 2025-01-02 03:04 at UTC+8.
    EXPECT_EQ(CloudManager::GetSaveSummary(1735758240, 1234), "2025年01月02日03:04,剩余砂砂币1234。");
    // Adding 13 hours 55 minutes to 03:04 gives 16:59, which shows the 24-hour clock. A balance of
    // 0 is still written out.
    EXPECT_EQ(CloudManager::GetSaveSummary(1735758240 + 13 * 3600 + 55 * 60, 0),
              "2025年01月02日16:59,剩余砂砂币0。");
    // The zone belongs to the whole process, so it is put back for later tests. A variable that
    // was not set is removed rather than left empty.
    if (old)
        setenv("TZ", kept.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// A target host needs http or https and a closing slash, since request paths are appended straight
// to it, and may hold no white space. Anything else gives the default and one log line that names
// the setting.
TEST(ServerSettingsTest, ABadTargetHostIsRefusedByNameAndTheBuiltInOneUsed) {
    std::vector<std::string> logs;
    int sink =
        engine::Log::AddSink([&](engine::LogLevel, std::string_view line) { logs.emplace_back(line); });
    for (const std::string& bad :
         {std::string("http://10.0.0.9:1"), std::string("ftp://10.0.0.9/"), std::string("10.0.0.9/"),
          std::string("http://10.0.0.9/ a/"), std::string("http://10.0.0.9/\n/"), std::string("")}) {
        logs.clear();
        // Clears the value of the previous case, so each one is loaded on its own.
        engine::Settings::Reset();
        engine::Settings::SetString(ServerSettings::kTargetHostKey, bad);
        ServerSettings s = ServerSettings::Load();
        EXPECT_EQ(s.targetHost, ServerSettings::kDefaultTargetHost) << bad;
        ASSERT_EQ(logs.size(), 1u) << bad;
        EXPECT_NE(logs[0].find("targetHost"), std::string::npos);
        EXPECT_EQ(logs[0].find("10.0.0.9"), std::string::npos) << "the value stays out of the log";
    }
    // A port and a path are both allowed as long as the slash ends the text.
    for (const std::string& good :
         {std::string("http://10.0.0.9:1/"), std::string("https://game.example/api/")}) {
        engine::Settings::Reset();
        engine::Settings::SetString(ServerSettings::kTargetHostKey, good);
        EXPECT_EQ(ServerSettings::Load().targetHost, good);
    }
    engine::Settings::Reset();
    // The sink holds a reference to the local logs, so it must be removed before the test returns.
    engine::Log::RemoveSink(sink);
}

}  // namespace
