// The rank dialog played through the interface against the loopback test server: the login tip and
// the list of a local player, a store login with its buttons held, three tabs with medals and the own
// row, the rank rename, and the server timing out, sending garbage and failing with 500, each met by
// its tip with the old list kept. Screenshots at 2:1, 16:9 and 20:9 go to the build folder.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "Online/CloudManager.h"
#include "Raid/GameManager.h"
#include "Save/LocalStorage.h"
#include "Save/RankedTierData.h"
#include "UI/MainCanvas/UIManager.h"
#include "engine/app/Driver.h"
#include "engine/io/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UiSystem.h"
#include "server/TestGameServer.h"
#include "support/GameHarness.h"
#include "support/ScreenCheck.h"

namespace fs = std::filesystem;
using F = TestGameServer::Failure;

namespace {

constexpr const char* kDialog = "MainCanvas/RankDialog";
constexpr const char* kBox = "MainCanvas/RankDialog/Dialog";
constexpr const char* kContent = "MainCanvas/RankDialog/Dialog/ScrollView/Content";
constexpr const char* kOwn = "MainCanvas/RankDialog/Dialog/OwnRankItemUI";
constexpr const char* kRankBtn = "MainCanvas/MainMenuPanel/TopBar/RankBtn";
constexpr const char* kLocalLogin = "MainCanvas/LoginPanel/Box/LocalLoginBtn";

class RankDialogPlayTest : public testing::Test {
  protected:
    void SetUp() override {
        harness.OpenDataFolder("rank-play");
        GameHarness::MarkReturningPlayer();
        shots = fs::path(RAID_BINARY_DIR) / "screenshots" / "rank";
        fs::create_directories(shots);
        ASSERT_TRUE(
            server.LoadRankFixture(std::string(RAID_SOURCE_DIR) + "/tests/server/fixtures/rankFull.json"));
        ASSERT_GT(server.Start(), 0);
        engine::Settings::Reset();
        engine::Settings::SetString(ServerSettings::kTargetHostKey, server.BaseUrl());
    }
    void TearDown() override {
        harness.Close();
        server.Stop();
        engine::Settings::Reset();
    }

    void Start(int width, int height) {
        w = width;
        h = height;
        GameHarnessOptions options = GameHarnessOptions::Offscreen(width, height);
        harness.Start(options);
        driver = &harness.Drive();
        cloud = CloudManager::Instance();
        ASSERT_NE(cloud, nullptr);
        cloud->settings.timeoutSeconds = 0.8;
    }
    void Run(const std::string& line) {
        std::string error;
        EXPECT_TRUE(driver->RunLine(line, error)) << line << ": " << error;
    }
    // Frames run (the server answers in real time) until the condition holds.
    bool RunUntil(const std::function<bool()>& condition, double seconds = 5.0) {
        return harness.RunUntil(condition, seconds);
    }
    engine::RectTransform* Node(const std::string& path) {
        return engine::UiSystem::Current()->FindRect(path);
    }
    bool IsShown(const std::string& path) {
        engine::RectTransform* n = Node(path);
        return n && n->gameObject()->activeInHierarchy();
    }
    std::string TextOf(engine::RectTransform* row, const char* child) {
        engine::RectTransform* n = row ? row->Find(child) : nullptr;
        auto* t = n ? n->gameObject()->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    bool ChildShown(engine::RectTransform* row, const char* child) {
        engine::RectTransform* n = row ? row->Find(child) : nullptr;
        return n && n->gameObject()->activeInHierarchy();
    }
    std::vector<engine::RectTransform*> Rows() {
        std::vector<engine::RectTransform*> rows;
        engine::RectTransform* content = Node(kContent);
        for (int i = 0; content && i < content->childCount(); ++i)
            if (content->GetChild(i)->gameObject()->activeInHierarchy()) rows.push_back(content->GetChild(i));
        return rows;
    }
    void TapNode(engine::RectTransform* node) {
        ASSERT_NE(node, nullptr);
        engine::Vector2 at = node->ScreenRect().Center();
        driver->Tap(at.x, at.y);
        driver->Frames(2);
    }
    // The tab whose label is that text.
    void Tab(const std::string& label) {
        engine::RectTransform* tabs = Node(std::string(kBox) + "/RankTypeSelectionContent");
        ASSERT_NE(tabs, nullptr);
        for (int i = 0; i < tabs->childCount(); ++i) {
            engine::RectTransform* tab = tabs->GetChild(i);
            if (tab->gameObject()->activeInHierarchy() && TextOf(tab, "Text") == label) return TapNode(tab);
        }
        FAIL() << "no tab " << label;
    }
    bool TipShown(const std::string& text) {
        for (const auto& tip : UIManager::Instance()->TipsOnScreen())
            if (tip.content == text) return true;
        return false;
    }
    // Waits for the tip; it stays 1.5 s and more of real time, which headless frames run through fast.
    bool WaitTip(const std::string& text) {
        return RunUntil([&] { return TipShown(text); }, 5.0);
    }
    void Shot(const std::string& name) {
        fs::path file = shots / (name + "_" + std::to_string(w) + "x" + std::to_string(h) + ".png");
        std::string error;
        EXPECT_TRUE(driver->Screenshot(file.string(), error)) << error;
        ScreenCheck::Expect(harness.App(), "screenshot " + name);
    }
    void OpenDialog() {
        // A tip still sliding over the top bar would take the tap, as it would a player's.
        ASSERT_TRUE(RunUntil([&] { return UIManager::Instance()->TipsOnScreen().empty(); }, 10.0));
        Run(std::string("click ") + kRankBtn);
        ASSERT_TRUE(IsShown(kDialog));
    }
    void CloseDialog() {
        Run(std::string("click ") + kBox + "/ExitBtn");
        EXPECT_FALSE(IsShown(kDialog));
    }
    // A store login as the store account will make it, answered by the server.
    void StoreLogIn() {
        server.SetFailure("tapLogin", F::delay, 0.3);
        cloud->StoreLogin("player-union");
        driver->Frames(2);
        // Both login buttons wait while the server has not answered.
        for (const char* button : {"LocalLoginBtn", "StoreLoginBtn"}) {
            engine::RectTransform* n = Node(std::string("MainCanvas/LoginPanel/Box/") + button);
            ASSERT_NE(n, nullptr) << button;
            EXPECT_FALSE(n->gameObject()->GetComponent<engine::Button>()->interactable) << button;
        }
        ASSERT_TRUE(RunUntil(
            [&] { return cloud->isLogin && GameManager::Instance()->gameState() == GameState::mainMenu; }));
        server.ClearFailures();
        EXPECT_TRUE(WaitTip("登录成功！"));
        driver->Seconds(0.5);
    }

    TestGameServer server{ServerSettings::kDefaultSalt};
    GameHarness harness;
    fs::path shots;
    int w = 0;
    int h = 0;
    engine::Driver* driver = nullptr;
    CloudManager* cloud = nullptr;
};

TEST_F(RankDialogPlayTest, ALocalPlayerSeesTheLoginTipTheListAndTheirOwnRowOutsideIt) {
    // Beside the fixture: a row with no user id (which must not pass for the player, who has none
    // either), a name written as markup, and a tier score far past any real one.
    nlohmann::json rows = server.RankRows();
    rows.push_back(
        {{"rankType", "level"}, {"uuId", ""}, {"rankValue", 3}, {"nickName", "无名"}, {"recordTime", 1}});
    rows.push_back({{"rankType", "level"},
                    {"uuId", "m1"},
                    {"rankValue", 200},
                    {"nickName", "<b>红</b>"},
                    {"recordTime", 5}});
    rows.push_back(
        {{"rankType", "tier"}, {"uuId", "h1"}, {"rankValue", 9000000000000000000LL}, {"nickName", "巨"}});
    server.SetRankRows(rows);
    Start(1920, 1080);
    Run(std::string("click ") + kLocalLogin);
    driver->Seconds(1.0);
    ASSERT_EQ(GameManager::Instance()->gameState(), GameState::mainMenu);
    OpenDialog();
    EXPECT_TRUE(WaitTip("登录后参与排行"));
    ASSERT_TRUE(RunUntil([&] { return Rows().size() == 99; }));
    EXPECT_TRUE(server.RequestsTo("upLoadRankData").empty()) << "not logged in: no upload";
    // Places 1 to 3 carry medals, place 4 its number; values fall down the list.
    auto shown = Rows();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(ChildShown(shown[i], "RankIndexIcon")) << i;
        EXPECT_FALSE(ChildShown(shown[i], "RankIndex")) << i;
    }
    EXPECT_EQ(TextOf(shown[3], "RankIndex"), "4");
    EXPECT_EQ(TextOf(shown[0], "RankValue"), "200");
    EXPECT_EQ(TextOf(shown[98], "RankIndex"), "99");
    // A listed name shows as it was typed, tags and all.
    EXPECT_EQ(TextOf(shown[0], "UserName"), "<b>红</b>");
    EXPECT_FALSE(shown[0]->Find("UserName")->gameObject()->GetComponent<engine::Text>()->supportRichText);
    // The fixture's first two level rows tie at 90: the earlier record ranks first.
    EXPECT_EQ(TextOf(shown[1], "UserName"), "Player000");
    EXPECT_EQ(TextOf(shown[2], "RankValue"), "90");
    // Not in the list (and no user id): the local name and value at "99+".
    engine::RectTransform* own = Node(kOwn);
    EXPECT_EQ(TextOf(own, "RankIndex"), "99+");
    EXPECT_EQ(TextOf(own, "UserName"), LocalStorage::Instance()->basicInformation.nickName);
    EXPECT_EQ(TextOf(own, "RankValue"),
              std::to_string(LocalStorage::Instance()->basicInformation.playerLevel));
    EXPECT_EQ(TextOf(Node(std::string(kBox) + "/Heading"), "RankUnitText"), "级");

    // The tier tab names tiers; switching to the open tab again changes nothing.
    Tab("段位");
    EXPECT_EQ(TextOf(Node(std::string(kBox) + "/Heading"), "RankUnitText"), "段位");
    shown = Rows();
    ASSERT_EQ(shown.size(), 99u);
    // A score past 32 bits counts as the largest one; its tier name is the one a record of it has.
    RankedTierData standing;
    standing.AddScore(INT32_MAX);
    EXPECT_EQ(TextOf(shown[0], "RankValue"), RankedTierData::GetTierName(standing.tier, standing.level));
    EXPECT_EQ(TextOf(shown[1], "RankValue"), "大师III");
    EXPECT_EQ(TextOf(own, "RankValue"), "青铜III");
    Tab("段位");
    EXPECT_EQ(Rows().size(), 99u);
    Tab("收藏");
    EXPECT_EQ(TextOf(Node(std::string(kBox) + "/Heading"), "RankUnitText"), "级");
    EXPECT_EQ(TextOf(Rows()[0], "RankValue"), "300");
    CloseDialog();
    // The tab stays where the player left it.
    OpenDialog();
    EXPECT_EQ(TextOf(Node(std::string(kBox) + "/Heading"), "RankUnitText"), "级");
    EXPECT_EQ(TextOf(Rows()[0], "RankValue"), "300");
}

TEST_F(RankDialogPlayTest, ALoggedInPlayerUploadsSeesTheirPlaceAndTheOldListOutlivesServerFailures) {
    Start(1920, 1080);
    StoreLogIn();
    LocalStorage* local = LocalStorage::Instance();
    local->basicInformation.playerLevel = 95;
    OpenDialog();
    // The level beats the accepted record: uploaded, then the list reloaded with the player first.
    ASSERT_TRUE(RunUntil([&] { return !Rows().empty() && TextOf(Rows()[0], "RankValue") == "95"; }));
    auto uploads = server.RequestsTo("upLoadRankData");
    ASSERT_FALSE(uploads.empty());
    EXPECT_TRUE(uploads[0].isSignatureValid);
    EXPECT_EQ(TextOf(Rows()[0], "UserName"), local->basicInformation.nickName);
    engine::RectTransform* own = Node(kOwn);
    EXPECT_TRUE(ChildShown(own, "RankIndexIcon")) << "first place: the medal in the own row too";
    EXPECT_FALSE(ChildShown(own, "RankIndex"));
    EXPECT_EQ(TextOf(own, "RankValue"), "95");
    Shot("rank-level");
    Tab("段位");
    Shot("rank-tier");
    Tab("等级");

    // Each failure of the list request: its tip, and the list as it was.
    struct Case {
        F failure;
        int level;
    } cases[] = {{F::delay, 96}, {F::garbage, 97}, {F::status500, 98}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.failure));
        CloseDialog();
        server.SetFailure("getRankData", c.failure, 3.0);
        local->basicInformation.playerLevel = c.level;
        size_t before = server.RequestsTo("getRankData").size();
        OpenDialog();
        ASSERT_TRUE(RunUntil([&] { return server.RequestsTo("getRankData").size() > before; }));
        EXPECT_TRUE(WaitTip("网络错误"));
        ASSERT_EQ(Rows().size(), 99u);
        EXPECT_EQ(TextOf(Rows()[0], "RankValue"), "95") << "the old list stays";
    }
    server.ClearFailures();

    // Closed while its request is out: the reply lands with no one left to render it.
    CloseDialog();
    server.SetFailure("getRankData", F::delay, 0.4);
    local->basicInformation.playerLevel = 99;
    size_t sent = server.RequestsTo("getRankData").size();
    OpenDialog();
    ASSERT_TRUE(RunUntil([&] { return server.RequestsTo("getRankData").size() > sent; }));
    CloseDialog();
    driver->Seconds(1.0);
    EXPECT_FALSE(IsShown(kDialog));
    server.ClearFailures();

    // A refusal's message is the server's own text: shown as it stands, tags and all.
    server.SetRefusal("getRankData", 3, "<b>维护中</b>");
    local->basicInformation.playerLevel = 100;
    OpenDialog();
    ASSERT_TRUE(WaitTip("<b>维护中</b>"));
    bool isPlain = false;
    for (const auto& ref : UIManager::Instance()->upTipPool)
        if (engine::GameObject* tip = ref.Get(); tip && tip->activeInHierarchy())
            for (auto* text : tip->GetComponentsInChildren<engine::Text>())
                if (text->text == "<b>维护中</b>") isPlain = !text->supportRichText;
    EXPECT_TRUE(isPlain);
}

TEST_F(RankDialogPlayTest, TheRankRenameTakesEightCharactersAndRefusesABadName) {
    Start(1920, 1080);
    Run(std::string("click ") + kLocalLogin);
    driver->Seconds(1.0);
    OpenDialog();
    Run(std::string("click ") + kBox + "/RenameBtn");
    ASSERT_TRUE(IsShown("MainCanvas/RenameDialog"));
    EXPECT_EQ(TextOf(Node("MainCanvas/RenameDialog/Box"), "TipText"), "仅用于排行榜显示");
    TapNode(Node("MainCanvas/RenameDialog/Box/InputField"));
    engine::TextInput::Queue("bad name!");
    driver->Frames(2);
    Run("click MainCanvas/RenameDialog/Box/ConfirmBtn");
    EXPECT_TRUE(WaitTip("只能输入8个字内的汉字、字母、数字"));
    EXPECT_TRUE(IsShown("MainCanvas/RenameDialog")) << "a refused name keeps the dialog open";
    // Cancel, open it again (empty), and type eight allowed characters and a ninth that does not go in.
    Run("click MainCanvas/RenameDialog/Box/CancelBtn");
    EXPECT_FALSE(IsShown("MainCanvas/RenameDialog"));
    Run(std::string("click ") + kBox + "/RenameBtn");
    engine::RectTransform* input = Node("MainCanvas/RenameDialog/Box/InputField");
    EXPECT_EQ(TextOf(input, "Text"), "");
    TapNode(input);
    engine::TextInput::Queue("砂砂Ab12砂砂X");
    driver->Frames(2);
    EXPECT_EQ(TextOf(input, "Text"), "砂砂Ab12砂砂");
    Run("click MainCanvas/RenameDialog/Box/ConfirmBtn");
    EXPECT_FALSE(IsShown("MainCanvas/RenameDialog"));
    EXPECT_EQ(LocalStorage::Instance()->basicInformation.nickName, "砂砂Ab12砂砂");
    EXPECT_EQ(TextOf(Node(kOwn), "UserName"), "砂砂Ab12砂砂");
}

class RankDialogScreensPlayTest : public RankDialogPlayTest,
                                  public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(RankDialogScreensPlayTest, TheDialogFitsEveryScreenShape) {
    Start(GetParam().first, GetParam().second);
    StoreLogIn();
    LocalStorage::Instance()->basicInformation.playerLevel = 60;
    OpenDialog();
    ASSERT_TRUE(RunUntil([&] { return Rows().size() == 99 && !server.RequestsTo("getRankData").empty(); }));
    driver->Seconds(0.3);
    Shot("rank");
    // Every row, tab and button lies inside the screen.
    for (const char* path :
         {"Dialog/ExitBtn", "Dialog/RenameBtn", "Dialog/OwnRankItemUI", "Dialog/ScrollView"}) {
        engine::Rect r = Node(std::string(kDialog) + "/" + path)->ScreenRect();
        EXPECT_GE(r.x, 0.0f) << path;
        EXPECT_GE(r.y, 0.0f) << path;
        EXPECT_LE(r.x + r.width, static_cast<float>(w) + 0.5f) << path;
        EXPECT_LE(r.y + r.height, static_cast<float>(h) + 0.5f) << path;
    }
    CloseDialog();
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, RankDialogScreensPlayTest,
                         testing::Values(std::pair{1280, 640}, std::pair{1920, 1080}, std::pair{2400, 1080}),
                         [](const testing::TestParamInfo<std::pair<int, int>>& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
