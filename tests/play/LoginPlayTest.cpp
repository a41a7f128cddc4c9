// The login screen in the game against the loopback game server: while a store login waits for the
// server's answer both buttons wait and a press of the local one starts no second login; the answer
// takes a returning player to the main menu.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "Online/CloudManager.h"
#include "Raid/GameManager.h"
#include "engine/app/Driver.h"
#include "engine/io/Settings.h"
#include "server/TestGameServer.h"
#include "support/GameHarness.h"

namespace {

// Ends with a slash so that a button's name can be appended directly.
constexpr const char* kBox = "MainCanvas/LoginPanel/Box/";

class LoginPlayTest : public testing::Test {
  protected:
    void SetUp() override {
        harness.OpenDataFolder("login-play");
        GameHarness::MarkReturningPlayer();
        ASSERT_GT(server.Start(), 0);
        engine::Settings::Reset();
        // Set after the server has started, because the address has to be that of the running
        // server, and before the test starts the game.
        engine::Settings::SetString(ServerSettings::kTargetHostKey, server.BaseUrl());
    }
    // The game closes before the server it talks to; the reset keeps this host out of later tests
    // in the process.
    void TearDown() override {
        harness.Close();
        server.Stop();
        engine::Settings::Reset();
    }

    // The error text is dropped since one caller expects a refusal and needs only the result.
    bool Run(const std::string& line) {
        std::string error;
        return harness.Drive().RunLine(line, error);
    }
    bool RunUntil(const std::function<bool()>& condition, double seconds = 5.0) {
        return harness.RunUntil(condition, seconds);
    }

    TestGameServer server{ServerSettings::kDefaultSalt};
    GameHarness harness;
};

}  // namespace

TEST_F(LoginPlayTest, LoginButtonsWaitWhileALoginIsPending) {
    // Set before the game starts, so the first store login already meets the half-second delay.
    // RunUntil's default of 5 seconds leaves ample room for it.
    server.SetFailure("tapLogin", TestGameServer::Failure::delay, 0.5);
    GameHarnessOptions options;
    options.seed = 5;
    harness.Start(options);
    GameManager* game = GameManager::Instance();
    ASSERT_TRUE(game && game->IsStartupFinished());
    ASSERT_EQ(game->gameState(), GameState::login);
    ASSERT_TRUE(Run(std::string("expect ") + kBox + "LocalLoginBtn interactable true"));

    ASSERT_TRUE(Run(std::string("click ") + kBox + "StoreLoginBtn"));
    // Once the request has arrived, the answer is still being held back, and the checks below have
    // to fit into that delay.
    ASSERT_TRUE(RunUntil([&] { return !server.RequestsTo("tapLogin").empty(); }));
    EXPECT_TRUE(CloudManager::Instance()->IsStoreLoginInFlight());
    for (const char* button : {"LocalLoginBtn", "StoreLoginBtn"})
        EXPECT_TRUE(Run(std::string("expect ") + kBox + button + " interactable false")) << button;
    // The click itself must be refused, as the button isn't interactable.
    EXPECT_FALSE(Run(std::string("click ") + kBox + "LocalLoginBtn"));
    // Two frames give a press that got through time to show as a state change.
    harness.Drive().Frames(2);
    EXPECT_EQ(game->gameState(), GameState::login) << "a second press starts no second login";

    ASSERT_TRUE(RunUntil([&] { return game->gameState() == GameState::mainMenu; }));
    // Counted after the login is complete, so a repeated store request at any point would make it
    // 2.
    EXPECT_EQ(server.RequestsTo("tapLogin").size(), 1u);
    EXPECT_TRUE(CloudManager::Instance()->isLogin);
    harness.Drive().Frames(2);
    EXPECT_TRUE(Run("expect MainCanvas/MainMenuPanel active true"));
    EXPECT_TRUE(Run("expect MainCanvas/LoginPanel active false"));
}
