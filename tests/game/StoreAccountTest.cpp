// The store account and the store SDK manager over the local store and the loopback game server: each
// compliance code, the silent login with and without a remembered account, the login button's outcomes,
// the archive calls with their failure texts, and the automatic archive upload.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "Online/CloudManager.h"
#include "Online/StoreAccountManager.h"
#include "Online/StoreSdkManager.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Settings.h"
#include "support/OnlineServerFixture.h"

namespace fs = std::filesystem;
using engine::LocalStoreSdk;

namespace {

// Drives the store login and archive calls through a running app and judges them by their traces:
// the local store's call list, the requests the game server received, the log lines, and the tips
// and notices shown to the player. Tests write their settings first, then call `Start()`, which
// builds the scene and fills `account` and `sdk`; after that they trigger an action and run frames
// until it settles. A login passes from the account manager through the compliance check to
// `cloud`, which talks to the server. The union id set up here is also searched for in the logs,
// where it must not appear.
constexpr const char* kUnionId = "u-secret-77";

int Count(const std::vector<std::string>& calls, const std::string& name) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), name));
}

class StoreAccountTest : public OnlineServerFixture {
  protected:
    // A fatal assertion in the base `SetUp()` only returns from that function, so it has to be
    // checked here before going on.
    void SetUp() override {
        OnlineServerFixture::SetUp();
        if (HasFatalFailure()) return;
        engine::Settings::SetString(LocalStoreSdk::kAccountUnionIdKey, kUnionId);
    }
    // Both pointers are null until this has run. The scene function runs again on a scene reload
    // and then points `account` at the newly built object, so a test that reloads must keep its
    // own copy of the old pointer.
    void Start() {
        StartScene([this](engine::Scene& scene) {
            account = scene.CreateObject("StoreAccountManager")->AddComponent<StoreAccountManager>();
        });
        sdk = StoreSdkManager::Instance();
        ASSERT_NE(sdk, nullptr);
    }
    // A login is handed from the account manager to the game-server client, so either one may be
    // the busy one. Asking only one would report the login as finished halfway through.
    bool IsBusy() const { return account->IsStoreLoginInFlight() || cloud->IsStoreLoginInFlight(); }
    // The temporary stream is destroyed at the end of its statement, so the file is flushed and
    // closed before the path is returned. An existing file of that name is replaced.
    std::string WriteFile(const std::string& name, const std::string& bytes) {
        std::ofstream(Folder() / name, std::ios::binary) << bytes;
        return (Folder() / name).string();
    }
    // A file that cannot be opened reads as an empty string, so compare with non-empty content to
    // prove that a file exists.
    std::string ReadFile(const std::string& name) {
        std::ifstream in(Folder() / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::vector<std::string>& Calls() { return sdk->Sdk().Calls(); }
    // The automatic upload, run until it told the player how it went.
    void UploadArchive() {
        // Success arrives as a tip and failure as a notice, so the wait is on the sum of both. It
        // is taken before the upload starts: a message shown at once would otherwise be counted
        // already and the wait would not end. On a second upload with one tip present, it waits
        // for a total of 2.
        size_t told = host->tips.size() + host->notices.size();
        cloud->UploadArchive();
        EXPECT_TRUE(RunUntil([&] { return host->tips.size() + host->notices.size() > told; }));
    }

    StoreAccountManager* account = nullptr;
    StoreSdkManager* sdk = nullptr;
};

TEST_F(StoreAccountTest, EveryComplianceCodeDoesWhatItMeans) {
    Start();
    // No login ran, so the account is filled in by hand; the last check of each case needs one
    // that could be lost.
    account->currentAccount = engine::StoreAccount{kUnionId, "open", "name"};
    struct Case {
        int code;
        bool isServerLogin;
        bool isLogout;
        bool isOtherLog;
    };
    const Case cases[] = {{500, true, false, false},   {1000, false, true, false},
                          {1001, false, true, false},  {9002, false, true, false},
                          {1100, false, false, false}, {1200, false, false, false},
                          {1030, false, false, true},  {1050, false, false, true}};
    for (const Case& c : cases) {
        server.ClearRequests();
        logs.clear();
        // The call list is not cleared between cases, so only the increase counts. By the time
        // 1001 runs, the Logout from 1000 is already in the list.
        int logouts = Count(Calls(), "Logout");
        // Code 500 sets this flag, and without the reset every later case would still see it set
        // and fail its check.
        sdk->hasCheckedCompliance = false;
        sdk->ComplianceCallback(c.code, "");
        RunUntil([&] { return !cloud->IsStoreLoginInFlight(); });
        EXPECT_EQ(server.RequestsTo("tapLogin").size(), c.isServerLogin ? 1u : 0u) << c.code;
        EXPECT_EQ(sdk->hasCheckedCompliance, c.code == 500) << c.code;
        EXPECT_EQ(Count(Calls(), "Logout") - logouts, c.isLogout ? 1 : 0) << c.code;
        EXPECT_EQ(Logged("其他可选回调"), c.isOtherLog) << c.code;
        // The account is kept whatever the result.
        EXPECT_TRUE(account->currentAccount.has_value()) << c.code;
    }
}

TEST_F(StoreAccountTest, ARememberedAccountLogsInSilentlyWithTheButtonsHeldToTheEnd) {
    engine::Settings::SetInt(LocalStoreSdk::kAccountRememberedKey, 1);
    // The 0.3 s delay stretches the server's part of the login over several frames, so a gap in
    // the busy state there would be noticed.
    server.SetFailure("tapLogin", TestGameServer::Failure::delay, 0.3);
    Start();
    account->TrySilentLogin();
    EXPECT_TRUE(IsBusy());
    // The store's answer, the compliance check and the server's reply each come later; the login is busy
    // on every frame in between.
    bool isAlwaysBusy = true;
    ASSERT_TRUE(RunUntil([&] {
        // Sampling stops once the login has been counted, since not being busy is then correct.
        // The `&=` makes a single idle frame stick until the check below.
        if (host->loginCount == 0) isAlwaysBusy &= IsBusy();
        return host->loginCount == 1;
    }));
    EXPECT_TRUE(isAlwaysBusy);
    EXPECT_FALSE(IsBusy());
    EXPECT_TRUE(cloud->isLogin);
    ASSERT_EQ(server.RequestsTo("tapLogin").size(), 1u);
    EXPECT_EQ(server.RequestsTo("tapLogin")[0].params.at("tapUnionId"), kUnionId);
    for (const std::string& line : logs) EXPECT_EQ(line.find(kUnionId), std::string::npos) << line;
}

TEST_F(StoreAccountTest, WithoutARememberedAccountTheSilentLoginEndsQuietly) {
    Start();
    account->TrySilentLogin();
    ASSERT_TRUE(RunUntil([&] { return !IsBusy(); }));
    // One more frame gives anything queued at the end of the login a chance to run before the
    // checks that nothing was started.
    App().RunFrame();
    EXPECT_EQ(Count(Calls(), "StartCompliance"), 0);
    EXPECT_FALSE(account->currentAccount.has_value());
    EXPECT_TRUE(server.RequestsTo("tapLogin").empty());
}

TEST_F(StoreAccountTest, TheLoginButtonEndsInALoginACancelOrAnError) {
    struct Case {
        const char* result;
        const char* logLine;
        bool isLogin;
    };
    const Case cases[] = {{"account", "登录成功，当前用户 ID：", true},
                          {"cancel", "用户取消登录", false},
                          {"error", "登录失败，出现异常：1200:login refused", false}};
    // Each case runs a whole app from `Start()` to `EndApp()`, so a login or a passed compliance
    // check from one case does not carry over into the next.
    for (const Case& c : cases) {
        engine::Settings::SetString(LocalStoreSdk::kLoginResultKey, c.result);
        Start();
        // Cleared after the start, so the checks see only the lines and requests that the click
        // causes.
        logs.clear();
        server.ClearRequests();
        account->OnClickStoreLoginBtn();
        EXPECT_TRUE(IsBusy()) << c.result;
        ASSERT_TRUE(RunUntil([&] { return !IsBusy(); })) << c.result;
        EXPECT_TRUE(Logged(c.logLine)) << c.result;
        EXPECT_EQ(cloud->isLogin, c.isLogin) << c.result;
        EXPECT_EQ(server.RequestsTo("tapLogin").size(), c.isLogin ? 1u : 0u) << c.result;
        for (const std::string& line : logs) EXPECT_EQ(line.find(kUnionId), std::string::npos) << line;
        EndApp();
        host->Clear();
    }
}

TEST_F(StoreAccountTest, AfterAPassedCheckALoginTheServerRefusedGoesStraightToTheServerAgain) {
    server.SetRefusal("tapLogin", 1, "busy");
    Start();
    account->OnClickStoreLoginBtn();
    ASSERT_TRUE(RunUntil([&] { return !IsBusy(); }));
    // The precondition for the second click: compliance has passed but the server refused, so the
    // two states differ. The second click must then add a server request (2 in all) without
    // another compliance check (still 1).
    ASSERT_TRUE(sdk->hasCheckedCompliance);
    ASSERT_FALSE(cloud->isLogin);
    // Code 0 lifts the refusal, so the next request succeeds.
    server.SetRefusal("tapLogin", 0, "");
    account->OnClickStoreLoginBtn();
    ASSERT_TRUE(RunUntil([&] { return cloud->isLogin; }));
    EXPECT_EQ(Count(Calls(), "StartCompliance"), 1);
    EXPECT_EQ(server.RequestsTo("tapLogin").size(), 2u);
    // Once in, another store login keeps the account and leaves the server alone.
    account->OnClickStoreLoginBtn();
    ASSERT_TRUE(RunUntil([&] { return !IsBusy(); }));
    EXPECT_EQ(server.RequestsTo("tapLogin").size(), 2u);
}

TEST_F(StoreAccountTest, ArchiveCallsKeepBytesAndHandEveryFailureToTheFailureAction) {
    Start();
    std::string failure;
    bool isOk = false;
    auto ok = [&] { isOk = true; };
    auto fail = [&](const std::string& text) { failure = text; };
    // The length is explicit because the text holds a zero byte: four letters plus three raw bytes
    // make 7, while a plain C string would end after "save". The comparison after the download
    // thus also covers zero and non-ASCII bytes.
    std::string bytes("save\0\x01\xfe", 7);
    Run(sdk->CreateArchiveAsync("test1", "s", "1.0.0", WriteFile("up.json", bytes), ok, fail));
    ASSERT_TRUE(isOk) << failure;
    Run(sdk->GetArchiveListAsync(nullptr, fail));
    ASSERT_EQ(sdk->archives.size(), 1u);
    engine::StoreArchive archive = sdk->archives[0];
    WriteFile("down.json", "old");
    // The target is a bare name that is resolved in the data folder, where `ReadFile()` looks; the
    // upload above was given a full path instead. The old content must be replaced entirely.
    Run(sdk->DownloadArchiveAsync(archive.archiveId, archive.fileId, "down.json", nullptr, fail));
    EXPECT_EQ(ReadFile("down.json"), bytes);
    EXPECT_TRUE(Logged("下载成功"));

    // The store's own failure as code:message, the success action not run.
    isOk = false;
    Run(sdk->UpdateArchiveAsync("archive-9", "test1", "s", "1.0.0", WriteFile("up.json", "x"), ok, fail));
    EXPECT_FALSE(isOk);
    EXPECT_EQ(failure, "404:no such archive");

    // An error of another kind reaches the failure action as its text too.
    failure.clear();
    // This overwrites the local store's index with an entry whose id is a number, so the listing
    // fails while reading it. The store is unusable afterwards, which is why this step comes last.
    WriteFile(LocalStoreSdk::kIndexFile, R"([{"archiveId": 5}])");
    Run(sdk->GetArchiveListAsync(ok, fail));
    EXPECT_FALSE(failure.empty());
    EXPECT_EQ(sdk->archives.size(), 1u) << "a failed listing keeps the last list";
}

TEST_F(StoreAccountTest, ADownloadOverTheSizeCapLeavesTheLocalFileAlone) {
    Start();
    Run(sdk->CreateArchiveAsync("test1", "s", "1.0.0", WriteFile("up.json", "small"), nullptr, nullptr));
    Run(sdk->GetArchiveListAsync(nullptr, nullptr));
    ASSERT_EQ(sdk->archives.size(), 1u);
    engine::StoreArchive archive = sdk->archives[0];
    // Replaces the stored content directly with one byte more than the cap, the smallest size that
    // must be refused.
    WriteFile("storeArchive-" + archive.archiveId + ".bin",
              std::string(StoreSdkManager::kMaxArchiveBytes + 1, 'x'));
    WriteFile("down.json", "mine");
    std::string failure;
    Run(sdk->DownloadArchiveAsync(archive.archiveId, archive.fileId, "down.json", nullptr,
                                  [&](const std::string& text) { failure = text; }));
    EXPECT_FALSE(failure.empty());
    // Unchanged content shows that the size is checked before the target is opened for writing;
    // truncating it first would lose the player's file.
    EXPECT_EQ(ReadFile("down.json"), "mine");
}

TEST_F(StoreAccountTest, DeleteAndCoverTakeTheCallersIds) {
    Start();
    Run(sdk->CreateArchiveAsync("test1", "s", "1.0.0", WriteFile("up.json", "a"), nullptr, nullptr));
    Run(sdk->GetArchiveListAsync(nullptr, nullptr));
    ASSERT_EQ(sdk->archives.size(), 1u);
    logs.clear();
    Run(sdk->GetArchiveCoverAsync(sdk->archives[0].archiveId, sdk->archives[0].fileId));
    // The cover call takes no actions, so an empty log is the sign of success. `logs.front()` is
    // evaluated only when the check fails, so an empty list is not touched.
    EXPECT_TRUE(logs.empty()) << logs.front();
    Run(sdk->DeleteArchiveAsync(sdk->archives[0].archiveId));
    // Listing again makes the check read the store's own state and not the list fetched before the
    // deletion.
    Run(sdk->GetArchiveListAsync(nullptr, nullptr));
    EXPECT_TRUE(sdk->archives.empty());
}

// Refuses any file operation whose path contains "cloudArchiveData", whatever the kind, and lets
// all others through. Only the packing of the archive fails; other files keep working.
class FailWrite : public engine::FileFaults {
  public:
    bool Allow(std::string_view, const std::string& path) override {
        return path.find("cloudArchiveData") == std::string::npos;
    }
};

TEST_F(StoreAccountTest, TheAutomaticUploadCreatesOnceThenUpdatesTheListedArchive) {
    Start();
    // The first upload finds no archive and creates one; the second finds it in the store's
    // listing and updates it. Creating twice would leave two archives, which the later listing
    // would show.
    UploadArchive();
    UploadArchive();
    EXPECT_EQ(host->tips, (std::vector<std::string>{"自动上传成功", "自动上传成功"}));
    EXPECT_TRUE(sdk->archives.empty()) << "emptied so that the next reader lists again";
    EXPECT_EQ(Count(Calls(), "CreateArchive"), 1);
    EXPECT_EQ(Count(Calls(), "UpdateArchive"), 1);
    Run(sdk->GetArchiveListAsync(nullptr, nullptr));
    ASSERT_EQ(sdk->archives.size(), 1u);
    EXPECT_EQ(sdk->archives[0].name, "test1");
    EXPECT_EQ(sdk->archives[0].extra, cloud->settings.appVersion);

    // A failed pack reaches no store operation.
    FailWrite faults;
    // The fault object lives on this test's stack while the data folder holds a plain pointer to
    // it, so the pointer must be reset before the test returns.
    engine::DataFolder::SetFaults(&faults);
    // The total covers every kind of store call, so even a listing made after the failed pack
    // would be noticed.
    size_t callsBefore = Calls().size();
    host->Clear();
    UploadArchive();
    engine::DataFolder::SetFaults(nullptr);
    EXPECT_EQ(Calls().size(), callsBefore);
    ASSERT_EQ(host->notices.size(), 1u);
    EXPECT_EQ(host->notices[0].first, "自动上传失败");
}

TEST_F(StoreAccountTest, TheAutomaticUploadShowsTheStoresFailure) {
    // The setting has the form code:message, and the notice must show the same text unchanged
    // under the failure title.
    engine::Settings::SetString(LocalStoreSdk::kArchiveFailureKey, "1003:store is down");
    Start();
    UploadArchive();
    ASSERT_EQ(host->notices.size(), 1u);
    EXPECT_EQ(host->notices[0],
              std::make_pair(std::string("自动上传失败"), std::string("1003:store is down")));
    EXPECT_TRUE(host->tips.empty());
}

TEST_F(StoreAccountTest, TheClientIdAndTokenComeFromSettingsAndNeverReachTheLog) {
    engine::Settings::SetString(StoreSettings::kClientIdKey, "abcdefghijklmnopqr");
    engine::Settings::SetString(StoreSettings::kClientTokenKey, "tok3nTOK3Ntok3nTOK3Ntok3nTOK3Ntok3nTOK3N");
    // With the debug log on, the SDK's own lines are searched as well, which makes this the
    // strictest setting for the check.
    engine::Settings::SetInt(StoreSettings::kSdkDebugLogKey, 1);
    Start();
    EXPECT_EQ(sdk->clientId, "abcdefghijklmnopqr");
    // These frames let the SDK initialise with the id and token before the login, so lines written
    // during initialisation are covered too.
    App().RunFrames(10);
    account->OnClickStoreLoginBtn();
    RunUntil([&] { return !IsBusy(); });
    EXPECT_TRUE(sdk->hasInit);
    for (const std::string& line : logs) {
        EXPECT_EQ(line.find("abcdefghijklmnopqr"), std::string::npos) << line;
        // Only the token's repeating ten-character unit is searched for, so a shortened token in a
        // log line is caught as well.
        EXPECT_EQ(line.find("tok3nTOK3N"), std::string::npos) << line;
    }
}

TEST_F(StoreAccountTest, TheStoreSdkDebugLogIsOffByDefault) {
    Start();
    EXPECT_FALSE(sdk->isSdkDebugLog);
    account->OnClickStoreLoginBtn();
    RunUntil([&] { return !IsBusy(); });
    // A full login has run by now, so the SDK had plenty to report; its tag must still be missing
    // from every line.
    for (const std::string& line : logs) EXPECT_EQ(line.find("[LocalStoreSdk]"), std::string::npos) << line;
}

TEST_F(StoreAccountTest, TheStoreAccountAndTheStoreOutliveASceneReload) {
    Start();
    account->OnClickStoreLoginBtn();
    ASSERT_TRUE(RunUntil([&] { return cloud->isLogin; }));
    Run(sdk->CreateArchiveAsync("test1", "s", "1.0.0", WriteFile("up.json", "a"), nullptr, nullptr));
    Run(sdk->GetArchiveListAsync(nullptr, nullptr));
    // Copied because the reload makes the scene function assign `account` again, to the object
    // that then removes itself.
    StoreAccountManager* before = account;
    StoreSdkManager* storeBefore = sdk;

    App().RequestSceneReload();
    // The reload is only requested above and takes place while frames run; the checks need the new
    // scene to be built and the duplicate gone.
    App().RunFrames(3);
    // The builder made a second store account object, which removed itself.
    EXPECT_EQ(StoreAccountManager::Instance(), before);
    EXPECT_EQ(App().GetScene().FindObjectsOfType<StoreAccountManager>(true).size(), 1u);
    ASSERT_TRUE(before->currentAccount.has_value());
    EXPECT_EQ(before->currentAccount->unionId, kUnionId);
    EXPECT_EQ(StoreSdkManager::Instance(), storeBefore);
    EXPECT_TRUE(storeBefore->hasCheckedCompliance);
    // The list fetched before the reload is still held, which shows that the manager kept its data
    // and was not merely created anew.
    EXPECT_EQ(storeBefore->archives.size(), 1u);
    // The new scene's game-server client starts logged out; the store login works again through it.
    CloudManager* fresh = CloudManager::Instance();
    ASSERT_NE(fresh, nullptr);
    // The login before the reload had succeeded, so a false here shows that login state belongs to
    // the scene's client, while the account and the passed compliance check stay with the store
    // managers.
    EXPECT_FALSE(fresh->isLogin);
}

}  // namespace
