// The settings dialog and the store account played through the interface, with the local store and the
// loopback game server: a remembered account logs in without a tap while both login buttons wait, and
// the rank dialog then uploads; the volume sliders act at once and outlive a restart; a first upload
// creates the cloud archive, a second updates it, a download brings an older save back and a damaged
// one changes nothing. Screenshots at 2:1, 16:9 and 20:9 go to the build folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "Online/CloudManager.h"
#include "Online/StoreSdkManager.h"
#include "Raid/GameManager.h"
#include "Save/LocalStorage.h"
#include "Services/AudioManager.h"
#include "UI/MainCanvas/UIManager.h"
#include "UI/NoticeDialog/NoticeDialog.h"
#include "UI/SettingDialog/SettingDialog.h"
#include "engine/app/Driver.h"
#include "engine/core/Time.h"
#include "engine/io/Prefs.h"
#include "engine/io/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "server/TestGameServer.h"
#include "support/GameHarness.h"
#include "support/ScreenCheck.h"

namespace fs = std::filesystem;
using engine::LocalStoreSdk;

namespace {

// Full scene paths, resolved from MainCanvas by Node and by the driver's click command. The upload
// and download boxes hang under SettingDialog beside its Dialog box, not inside it, so their
// children are reached through kUploadBox and kDownloadBox and not through kBox.
constexpr const char* kDialog = "MainCanvas/SettingDialog";
constexpr const char* kBox = "MainCanvas/SettingDialog/Dialog";
constexpr const char* kCloud = "MainCanvas/SettingDialog/Dialog/CloudArchive";
constexpr const char* kUploadBox = "MainCanvas/SettingDialog/UploadDialog";
constexpr const char* kDownloadBox = "MainCanvas/SettingDialog/DownloadDialog";
constexpr const char* kMenuSettingBtn = "MainCanvas/MainMenuPanel/TopBar/SettingBtn";
constexpr const char* kLoginBox = "MainCanvas/LoginPanel/Box";

// SetUp prepares the folder, the server and the settings but does not launch the game. Each test
// calls Start itself, so it can first plant a setting or a server failure that must be there when
// the login panel appears.
class SettingDialogPlayTest : public testing::Test {
  protected:
    // The order matters: the port is known only once the server runs, so BaseUrl is read after
    // Start, and the host key is set after Reset, which would otherwise wipe it.
    void SetUp() override {
        harness.OpenDataFolder("settings-play");
        GameHarness::MarkReturningPlayer();
        ASSERT_TRUE(
            server.LoadRankFixture(std::string(RAID_SOURCE_DIR) + "/tests/server/fixtures/rankFull.json"));
        ASSERT_GT(server.Start(), 0);
        engine::Settings::Reset();
        engine::Settings::SetString(ServerSettings::kTargetHostKey, server.BaseUrl());
        shots = fs::path(RAID_BINARY_DIR) / "screenshots" / "settings";
        fs::create_directories(shots);
    }
    // The game closes before its server stops, so it never runs against a stopped one. The
    // settings are static and shared by the tests of one process; the last Reset keeps a
    // remembered account or a planted store failure from reaching the next test.
    void TearDown() override {
        harness.Close();
        server.Stop();
        engine::Settings::Reset();
    }
    // The size is kept because Shot puts it into the file name. May be called again after
    // harness.Stop() to play a restart on the same data folder.
    void Start(int width = 1280, int height = 640) {
        w = width;
        h = height;
        GameHarnessOptions options = GameHarnessOptions::Offscreen(width, height);
        harness.Start(options);
    }
    // A failed ASSERT here leaves only this helper, not the test that called it; the test runs on
    // and may report follow-up failures. The same holds for the other helpers that use ASSERT.
    void EnterMainMenu() {
        harness.LogIn();
        ASSERT_TRUE(RunUntil([&] { return harness.Game()->gameState() == GameState::mainMenu; }));
        // A tip still sliding over the top bar would take the tap, as it would a player's.
        ASSERT_TRUE(RunUntil([&] { return UIManager::Instance()->TipsOnScreen().empty(); }, 10.0));
    }
    bool RunUntil(const std::function<bool()>& condition, double seconds = 5.0) {
        return harness.RunUntil(condition, seconds);
    }
    // A click that fails is recorded but does not end the test. The two extra frames let the tap
    // land and its effect show before the caller checks anything.
    void Click(const std::string& path) {
        std::string error;
        EXPECT_TRUE(harness.Drive().RunLine("click " + path, error)) << path << ": " << error;
        harness.Drive().Frames(2);
    }
    engine::RectTransform* Node(const std::string& path) {
        return engine::UiSystem::Current()->FindRect(path);
    }
    // A path that finds no node counts as hidden, so an expected false does not show that the path
    // is spelled right.
    bool IsShown(const std::string& path) {
        engine::RectTransform* n = Node(path);
        return n && n->gameObject()->activeInHierarchy();
    }
    std::string TextAt(const std::string& path) {
        engine::RectTransform* n = Node(path);
        auto* t = n ? n->gameObject()->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // The path must name a node that carries a Button; only the node itself may be missing, and
    // that reads as false.
    bool Interactable(const std::string& path) {
        engine::RectTransform* n = Node(path);
        return n && n->gameObject()->GetComponent<engine::Button>()->interactable;
    }
    bool TipShown(const std::string& text) {
        for (const auto& tip : UIManager::Instance()->TipsOnScreen())
            if (tip.content == text) return true;
        return false;
    }
    bool WaitTip(const std::string& text) {
        return RunUntil([&] { return TipShown(text); });
    }
    // The notice dialog in front, or nullptr.
    NoticeDialog* Notice() {
        // A dialog that exists but is inactive is treated like none, so waiting for a non-null
        // result waits for it to be on screen.
        NoticeDialog* notice = harness.Find<NoticeDialog>();
        return notice && notice->gameObject()->activeInHierarchy() ? notice : nullptr;
    }
    // The fraction runs from the left edge, at mid height: on a slider that starts at x = 100 and
    // is 300 wide, 0.2 taps x = 160.
    void TapAlong(const std::string& slider, float fraction) {
        engine::RectTransform* n = Node(slider);
        ASSERT_NE(n, nullptr) << slider;
        auto rect = n->ScreenRect();
        harness.Drive().Tap(rect.x + rect.width * fraction, rect.Center().y);
        harness.Drive().Frames(2);
    }
    // Gives names such as settings_1280x640.png; the size in the name keeps the shots of different
    // screens apart. Each shot also runs the screen check, so a picture can fail the test.
    void Shot(const std::string& name) {
        fs::path file = shots / (name + "_" + std::to_string(w) + "x" + std::to_string(h) + ".png");
        std::string error;
        EXPECT_TRUE(harness.Drive().Screenshot(file.string(), error)) << error;
        ScreenCheck::Expect(harness.App(), "screenshot " + name);
    }
    // Needs the main menu, since it taps the top bar. Tests that want the dialog elsewhere, or
    // without a frame passing, call ShowSettingDialog directly.
    void OpenSettings() {
        Click(kMenuSettingBtn);
        ASSERT_TRUE(IsShown(kDialog));
    }
    const std::vector<std::string>& Calls() { return StoreSdkManager::Instance()->Sdk().Calls(); }
    // Matches the whole logged string and counts over the entire log, so the expected numbers are
    // running totals, not calls since the last step.
    int Count(const std::string& call) {
        return static_cast<int>(std::count(Calls().begin(), Calls().end(), call));
    }
    // A reference into the live record: assigning changes memory only, and the file follows once
    // SaveBasicInformation is called.
    int64_t& Coins() { return LocalStorage::Instance()->basicInformation.silverCoin; }
    SettingDialog* Dialog() { return harness.Find<SettingDialog>(); }
    // An upload from the open dialog, its confirm pressed twice in one frame as an impatient player would.
    void Upload() {
        // An earlier upload's success tip must be gone first, or the wait for "上传成功" below would
        // be met by the old tip.
        ASSERT_TRUE(RunUntil([&] { return UIManager::Instance()->TipsOnScreen().empty(); }, 10.0));
        Click(std::string(kCloud) + "/UploadBtn");
        ASSERT_TRUE(IsShown(kUploadBox));
        // rfind with position 0 can match only at the start, so this is a "begins with" test;
        // whatever follows the warning is left open.
        EXPECT_EQ(TextAt(std::string(kUploadBox) + "/Box/DescriptionText")
                      .rfind("上传云存档会覆盖当前的云存档内容。", 0),
                  0u);
        // The handler is called directly because Click runs two frames after each tap, which would
        // put the presses in different frames.
        Dialog()->OnClickConfirmUploadBtn();
        Dialog()->OnClickConfirmUploadBtn();
        ASSERT_TRUE(WaitTip("上传成功"));
        EXPECT_FALSE(IsShown(kUploadBox));
        // Returns only once the dialog shows a last save, so a following Upload starts from a
        // dialog that already knows of an archive. On that later call the old text may match at
        // once.
        ASSERT_TRUE(RunUntil([&] {
            return TextAt(std::string(kCloud) + "/CloudArchiveTipText").rfind("上次保存\n", 0) == 0;
        }));
    }
    // Returns without waiting for a result, because the callers expect different ones: a success
    // tip for a good archive, a notice for a damaged one.
    void Download() {
        Click(std::string(kCloud) + "/DownloadBtn");
        ASSERT_TRUE(IsShown(kDownloadBox));
        Dialog()->OnClickConfirmDownloadBtn();
        Dialog()->OnClickConfirmDownloadBtn();
    }

    GameHarness harness;
    TestGameServer server{ServerSettings::kDefaultSalt};
    fs::path shots;
    int w = 0;
    int h = 0;
};

TEST_F(SettingDialogPlayTest, ARememberedAccountLogsInWithoutATapAndTheRankDialogUploads) {
    engine::Settings::SetInt(LocalStoreSdk::kAccountRememberedKey, 1);
    // The delayed answer keeps the login pending while the buttons are read; a quick answer could
    // finish it before the checks.
    server.SetFailure("tapLogin", TestGameServer::Failure::delay, 0.3);
    Start();
    // Showing the login panel started the store login: both buttons wait for it.
    EXPECT_EQ(harness.Game()->gameState(), GameState::login);
    EXPECT_FALSE(Interactable(std::string(kLoginBox) + "/LocalLoginBtn"));
    EXPECT_FALSE(Interactable(std::string(kLoginBox) + "/StoreLoginBtn"));
    ASSERT_TRUE(RunUntil([&] { return harness.Game()->gameState() == GameState::mainMenu; }));
    EXPECT_TRUE(CloudManager::Instance()->isLogin);
    EXPECT_TRUE(WaitTip("登录成功！"));
    server.ClearFailures();
    ASSERT_TRUE(RunUntil([&] { return UIManager::Instance()->TipsOnScreen().empty(); }, 10.0));
    Click("MainCanvas/MainMenuPanel/TopBar/RankBtn");
    // The wait also guarantees that the element [0] read next exists.
    ASSERT_TRUE(RunUntil([&] { return !server.RequestsTo("upLoadRankData").empty(); }));
    EXPECT_EQ(server.RequestsTo("upLoadRankData")[0].params.at("rankType"), "level");
}

TEST_F(SettingDialogPlayTest, TheStoreButtonLogsInThroughTheStore) {
    Start();
    // SetUp's Reset left no remembered account, so no login is under way and the button is free at
    // once.
    EXPECT_TRUE(Interactable(std::string(kLoginBox) + "/StoreLoginBtn"));
    Click(std::string(kLoginBox) + "/StoreLoginBtn");
    ASSERT_TRUE(RunUntil([&] { return harness.Game()->gameState() == GameState::mainMenu; }));
    EXPECT_TRUE(CloudManager::Instance()->isLogin);
    EXPECT_EQ(server.RequestsTo("tapLogin").size(), 1u);
}

TEST_F(SettingDialogPlayTest, TheVolumesChangeAtOnceAndOutliveARestart) {
    Start();
    EnterMainMenu();
    OpenSettings();
    TapAlong(std::string(kBox) + "/MusicSoundSlider", 0.2f);
    TapAlong(std::string(kBox) + "/EffectSoundSlider", 0.8f);
    EXPECT_NEAR(AudioManager::Instance()->settingMusicVolume, 0.2f, 0.03f);
    EXPECT_NEAR(AudioManager::Instance()->settingEffectVolume, 0.8f, 0.03f);
    // Read before the dialog is closed, so storing cannot depend on the exit button. The fallback
    // 0.5 lies 0.3 from both targets, far beyond the 0.03 tolerance, so a missing key fails.
    EXPECT_NEAR(engine::Prefs::GetFloat("musicVolume", 0.5f), 0.2f, 0.03f);
    EXPECT_NEAR(engine::Prefs::GetFloat("effectVolume", 0.5f), 0.8f, 0.03f);
    Click(std::string(kBox) + "/ExitBtn");
    EXPECT_FALSE(IsShown(kDialog));

    harness.Stop();
    // Drops the values held in memory, so the second start depends on what was really stored.
    engine::Prefs::Reload();
    Start();
    // Checked before login and before the dialog opens: the stored volume must apply from startup,
    // not when the sliders are first shown.
    EXPECT_NEAR(AudioManager::Instance()->settingMusicVolume, 0.2f, 0.03f);
    EnterMainMenu();
    OpenSettings();
    auto* music = Node(std::string(kBox) + "/MusicSoundSlider")->gameObject()->GetComponent<engine::Slider>();
    auto* effect =
        Node(std::string(kBox) + "/EffectSoundSlider")->gameObject()->GetComponent<engine::Slider>();
    EXPECT_NEAR(music->value(), 0.2f, 0.03f);
    EXPECT_NEAR(effect->value(), 0.8f, 0.03f);
}

TEST_F(SettingDialogPlayTest, UploadsCreateThenUpdateAndADownloadBringsTheOlderSaveBack) {
    Start();
    EnterMainMenu();
    Coins() = 1000;
    // No archive yet: the list is fetched, then found empty.
    UIManager::Instance()->ShowSettingDialog();
    // No frame has run since the dialog opened. Opening it through Click would run some, and the
    // list could arrive before this text is read.
    EXPECT_EQ(TextAt(std::string(kCloud) + "/CloudArchiveTipText"), "等待读取云存档列表...");
    ASSERT_TRUE(
        RunUntil([&] { return TextAt(std::string(kCloud) + "/CloudArchiveTipText") == "无云存档数据"; }));
    Upload();
    EXPECT_EQ(Count("CreateArchive"), 1);
    EXPECT_EQ(Count("UpdateArchive"), 0);
    Coins() = 2000;
    Upload();
    // The second one updated the archive the list gave; the second press of each confirm was ignored.
    EXPECT_EQ(Count("CreateArchive"), 1);
    EXPECT_EQ(Count("UpdateArchive"), 1);
    ASSERT_EQ(StoreSdkManager::Instance()->archives.size(), 1u);
    // The summary must carry the second amount, 2000 and not 1000, which shows that the update
    // replaced the content as well as being called.
    EXPECT_NE(StoreSdkManager::Instance()->archives[0].summary.find("剩余砂砂币2000。"), std::string::npos);
    Shot("settings");

    // Memory and file both move to 9999, so the 2000 expected below can come only from the
    // archive.
    Coins() = 9999;
    LocalStorage::Instance()->SaveBasicInformation();
    Download();
    ASSERT_TRUE(WaitTip("读取成功"));
    EXPECT_EQ(Count("ArchiveData"), 1);
    EXPECT_EQ(Coins(), 2000);
    EXPECT_FALSE(IsShown(kDownloadBox));
    EXPECT_EQ(harness.Game()->gameState(), GameState::mainMenu);
}

TEST_F(SettingDialogPlayTest, ADamagedArchiveChangesNothing) {
    Start();
    EnterMainMenu();
    OpenSettings();
    ASSERT_TRUE(
        RunUntil([&] { return TextAt(std::string(kCloud) + "/CloudArchiveTipText") == "无云存档数据"; }));
    Upload();
    ASSERT_TRUE(RunUntil([&] { return !StoreSdkManager::Instance()->archives.empty(); }));
    // The store's copy is damaged after the upload.
    std::string id = StoreSdkManager::Instance()->archives[0].archiveId;
    // The temporary stream closes at the end of this statement, so the damaged file is complete
    // before the download. Its JSON breaks off before the closing brace and cannot be parsed.
    std::ofstream(harness.Folder() / ("storeArchive-" + id + ".bin"), std::ios::binary)
        << "{\"basicInformation\": 5";
    Coins() = 4321;
    LocalStorage::Instance()->SaveBasicInformation();
    std::ifstream before(harness.Folder() / "basicInformation.json");
    // The extra parentheses around the first iterator are needed; without them the line would
    // declare a function.
    std::string saved((std::istreambuf_iterator<char>(before)), std::istreambuf_iterator<char>());

    Download();
    ASSERT_TRUE(RunUntil([&] { return Notice() != nullptr; }));
    EXPECT_EQ(Notice()->titleText->text, "读取失败");
    EXPECT_FALSE(TipShown("读取成功"));
    EXPECT_EQ(Coins(), 4321);
    // Memory was checked above; comparing the file's whole content also catches a failed download
    // that writes to the save.
    std::ifstream after(harness.Folder() / "basicInformation.json");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()), saved);
    EXPECT_EQ(harness.Game()->gameState(), GameState::mainMenu);
}

TEST_F(SettingDialogPlayTest, AStoreFailureShowsItsCodeAndMessage) {
    // Set before the start, in the form code:message; the notice must show it unchanged. Opening
    // the dialog is enough to trigger it, since that already reads the archive list.
    engine::Settings::SetString(LocalStoreSdk::kArchiveFailureKey, "1003:store is down");
    Start();
    EnterMainMenu();
    OpenSettings();
    ASSERT_TRUE(RunUntil([&] { return Notice() != nullptr; }));
    EXPECT_EQ(Notice()->titleText->text, "读取云数据失败");
    EXPECT_EQ(Notice()->descriptionText->text, "1003:store is down");
}

TEST_F(SettingDialogPlayTest, TheCloudButtonsWorkOnlyInTheMainMenu) {
    Start();
    // Opened before logging in: the login screen is not the main menu.
    UIManager::Instance()->ShowSettingDialog();
    harness.Drive().Frames(2);
    // The open dialog pauses the game, so the tip awaited below has to appear while the time scale
    // is 0.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Click(std::string(kCloud) + "/UploadBtn");
    EXPECT_TRUE(WaitTip("请前往主菜单使用此功能"));
    EXPECT_FALSE(IsShown(kUploadBox));
    Click(std::string(kCloud) + "/DownloadBtn");
    EXPECT_FALSE(IsShown(kDownloadBox));
    Click(std::string(kBox) + "/ExitBtn");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

class SettingDialogScreenTest : public SettingDialogPlayTest,
                                public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(SettingDialogScreenTest, TheDialogAndItsConfirmationsFitTheScreen) {
    Start(GetParam().first, GetParam().second);
    EnterMainMenu();
    OpenSettings();
    ASSERT_TRUE(
        RunUntil([&] { return TextAt(std::string(kCloud) + "/CloudArchiveTipText") == "无云存档数据"; }));
    Shot("settings");
    Click(std::string(kCloud) + "/UploadBtn");
    Shot("settings-upload");
    // Closed without confirming, so no upload starts.
    Click(std::string(kUploadBox) + "/Box/CloseBtn");
    EXPECT_FALSE(IsShown(kUploadBox));
}

// 1280x640 is 2:1, 1920x1080 is 16:9 and 2400x1080 is 20:9. With no name generator given, the runs
// are told apart by index, /0 to /2.
INSTANTIATE_TEST_SUITE_P(Screens, SettingDialogScreenTest,
                         testing::Values(std::make_pair(1280, 640), std::make_pair(1920, 1080),
                                         std::make_pair(2400, 1080)));

}  // namespace
