// Tests of the online services against the loopback game server: a fresh data folder, the server's
// address in the settings, every log line kept, and a scene with the save records and the server
// client (plus what a test adds), run frame by frame until a request has its answer.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Inventory/GameDataStorage.h"
#include "Online/CloudManager.h"
#include "Save/LocalStorage.h"
#include "Tools/Frame/AddService.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Settings.h"
#include "server/TestGameServer.h"
#include "support/GameHarness.h"
#include "support/RecordingCloudHost.h"

class OnlineServerFixture : public testing::Test {
  protected:
    void SetUp() override {
        harness.OpenDataFolder("online");
        ASSERT_GT(server.Start(), 0);
        engine::Settings::Reset();
        engine::Settings::SetString(ServerSettings::kTargetHostKey, server.BaseUrl());
        sink = engine::Log::AddSink(
            [this](engine::LogLevel, std::string_view line) { logs.emplace_back(line); });
    }
    void TearDown() override {
        harness.Close();
        server.Stop();
        engine::Log::RemoveSink(sink);
        engine::Settings::Reset();
        engine::DataFolder::SetFaults(nullptr);
    }

    // A new application (the old one ends first) whose scene holds the records and the client, and
    // what `addToScene` puts in; its first frame has run.
    void StartScene(const std::function<void(engine::Scene&)>& addToScene = {}) {
        GameHarnessOptions options;
        options.build = [this, addToScene](engine::Scene& scene) {
            engine::GameObject* services = scene.CreateObject("Services");
            AddService<GameDataStorage, SavedInventory>(*services);
            local = AddService<LocalStorage>(*services);
            cloud = AddService<CloudManager>(*services);
            cloud->host = host;
            if (addToScene) addToScene(scene);
        };
        options.startFrames = 1;
        harness.Start(options);
    }
    // Frames run (the answers arrive between them) until the condition holds; false after `seconds`.
    bool RunUntil(const std::function<bool()>& condition, double seconds = 5.0) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            harness.App().RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Runs a routine of the client to its end.
    void Run(engine::Routine routine, double seconds = 5.0) {
        engine::RoutineHandle h = cloud->StartRoutine(std::move(routine));
        EXPECT_TRUE(RunUntil([&] { return !h.IsRunning(); }, seconds)) << "the routine did not end";
    }
    bool Logged(const std::string& text) const {
        return std::any_of(logs.begin(), logs.end(), [&](const std::string& l) { return l == text; });
    }

    engine::Application& App() { return harness.App(); }
    const std::filesystem::path& Folder() const { return harness.Folder(); }
    // The application ends (the scene torn down, the prefs saved), the data folder stays.
    void EndApp() { harness.Stop(); }

    GameHarness harness;
    TestGameServer server{ServerSettings::kDefaultSalt};
    std::shared_ptr<RecordingCloudHost> host = std::make_shared<RecordingCloudHost>();
    LocalStorage* local = nullptr;
    CloudManager* cloud = nullptr;
    std::vector<std::string> logs;
    int sink = 0;
};
