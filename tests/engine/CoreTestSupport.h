// Shared pieces of the core tests: an application on the null backend in a fresh data folder, and a
// component that records every lifecycle call into a shared journal.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Prefs.h"

namespace coretest {

using Journal = std::vector<std::string>;

class Recorder : public engine::ComponentOf<Recorder> {
  public:
    Recorder() = default;
    Recorder(Journal* j, std::string label) : journal(j), name(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Note(const std::string& what) {
        if (journal) journal->push_back(name + "." + what);
    }

    Journal* journal = nullptr;
    std::string name;
};

// Position of the first entry equal to text, or -1.
inline int IndexOf(const Journal& j, const std::string& text) {
    for (size_t i = 0; i < j.size(); ++i)
        if (j[i] == text) return static_cast<int>(i);
    return -1;
}

inline int CountOf(const Journal& j, const std::string& text) {
    int n = 0;
    for (auto& e : j)
        if (e == text) ++n;
    return n;
}

class CoreTest : public testing::Test {
  protected:
    void SetUp() override {
        // A parameterised test's name holds a slash, which would leave its parent folder behind.
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        root =
            std::filesystem::temp_directory_path() / ("raid-core-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(root);
        engine::DataFolder::SetRoot(root.string());
        engine::Prefs::Reload();
        app = std::make_unique<engine::Application>(engine::ApplicationConfig{});
    }
    void TearDown() override {
        app.reset();
        engine::Prefs::Reload();
        std::filesystem::remove_all(root);
    }

    engine::Scene& scene() { return app->GetScene(); }

    std::filesystem::path root;
    Journal journal;  // outlives the application, whose teardown still records
    std::unique_ptr<engine::Application> app;
};

}  // namespace coretest
