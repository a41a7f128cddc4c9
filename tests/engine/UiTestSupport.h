// Shared pieces of the UI tests: an application on the null backend with two canvases, pointer helpers
// and a component that records the pointer events it gets.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/io/DataFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

using Journal = std::vector<std::string>;

// Records every pointer event as "name.Kind" (end-drags that were canceled as "name.CancelDrag").
class Recorder : public engine::ComponentOf<Recorder, engine::UiBehaviour> {
  public:
    // Without a journal nothing is written, but Note still keeps the last pointer id.
    Recorder() = default;
    // The kinds are handed back unchanged by HandledEvents. The journal is only borrowed and must
    // outlive the recorder.
    Recorder(Journal* j, int kinds) : journal(j), handled(kinds) {}
    int HandledEvents() const override { return handled; }
    void OnPointerDown(engine::PointerEventData& d) override { Note("Down", d); }
    void OnPointerUp(engine::PointerEventData& d) override { Note("Up", d); }
    void OnPointerClick(engine::PointerEventData& d) override { Note("Click", d); }
    void OnBeginDrag(engine::PointerEventData& d) override { Note("BeginDrag", d); }
    void OnDrag(engine::PointerEventData& d) override { Note("Drag", d); }
    void OnEndDrag(engine::PointerEventData& d) override { Note(d.isCanceled ? "CancelDrag" : "EndDrag", d); }

    // An object named "A" that gets a press adds "A.Down", so objects sharing a journal need
    // different names to be told apart.
    void Note(const std::string& what, const engine::PointerEventData& d) {
        if (journal) journal->push_back(gameObject()->name + "." + what);
        lastPointer = d.pointerId;
    }

    // Several recorders may point to the same journal, which then shows the order of events across
    // objects.
    Journal* journal = nullptr;
    int handled = 0;
    int lastPointer = 0;
};

// Only whole entries count: "A.Down" does not match "BA.Down".
inline int CountOf(const Journal& j, const std::string& text) {
    int n = 0;
    for (auto& e : j)
        if (e == text) ++n;
    return n;
}

// Base for tests that need a running application. Pointer helpers only queue input and Frame runs
// the application so that it is taken up; a test therefore alternates the two. A derived fixture
// that overrides SetUp calls this one first, since Root and Box need the canvas made here.
class UiTest : public testing::Test {
  protected:
    // 1440 x 720 is half the reference: one canvas unit is half a screen pixel.
    void SetUp() override {
        char pattern[] = "/tmp/ui_test_XXXXXX";
        root = mkdtemp(pattern);
        engine::DataFolder::SetRoot(root.string());
        // Input and TextInput are reached through static calls and so are shared by all tests in
        // the process; resetting them keeps keys, pointers or text of an earlier test out of this
        // one.
        engine::Input::Reset();
        engine::TextInput::Reset();
        engine::ApplicationConfig config;
        config.width = 1440;
        config.height = 720;
        app = std::make_unique<engine::Application>(config);
        // The canvas pointers are filled in by this callback, so Root() cannot be used before the
        // scene is built.
        app->LoadScene([this](engine::Scene& scene) {
            engine::GameObject* o = scene.CreateObject("MainCanvas");
            canvas = o->AddComponent<engine::Canvas>();
            engine::GameObject* o2 = scene.CreateObject("TipCanvas");
            topCanvas = o2->AddComponent<engine::Canvas>();
            topCanvas->sortingOrder = 10;
        });
        app->RunFrame();
    }
    void TearDown() override {
        // The application goes while its data folder still exists. Both canvas pointers refer to
        // its objects and are not to be used after this.
        app.reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    engine::RectTransform& Root() { return canvas->Root(); }
    engine::Scene& GetScene() { return app->GetScene(); }
    engine::UiSystem& Ui() { return *engine::UiSystem::Current(); }

    // An object placed by its centre in screen pixels (canvas units are twice as many).
    engine::RectTransform* Box(engine::RectTransform& parent, const std::string& name, float cx, float cy,
                               float w, float h, bool isTarget = true) {
        engine::RectTransform* n = parent.CreateChild(name);
        // Only the size is doubled, as it is in canvas units: a box 300 pixels wide gets 600. The
        // position below stays in screen pixels.
        n->SetSize({w * 2.0f, h * 2.0f});
        n->SetPosition({cx, cy});
        n->gameObject()->AddComponent<engine::Image>()->raycastTarget = isTarget;
        return n;
    }

    // Down, Move and Up share the default id, so a plain sequence of them is one pointer's
    // gesture. Pass another id to all three for a second pointer.
    void Down(float x, float y, int id = -1) {
        engine::Input::QueuePointer(id, engine::PointerKind::Down, {x, y});
    }
    void Move(float x, float y, int id = -1) {
        engine::Input::QueuePointer(id, engine::PointerKind::Move, {x, y});
    }
    void Up(float x, float y, int id = -1) {
        engine::Input::QueuePointer(id, engine::PointerKind::Up, {x, y});
    }
    // Runs n frames in a row; input queued beforehand is not spread over them by this helper.
    void Frame(int n = 1) { app->RunFrames(n); }

    std::filesystem::path root;
    std::unique_ptr<engine::Application> app;
    engine::Canvas* canvas = nullptr;
    engine::Canvas* topCanvas = nullptr;
};

}  // namespace uitest
