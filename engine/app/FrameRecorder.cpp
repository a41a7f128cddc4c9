// The recorder takes its pictures after the frame's end-of-frame routines, when the frame is final.
#include "engine/app/FrameRecorder.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

// On each unpaused frame the end-of-frame hook gathers watched keys and pointer presses, and at
// the chosen interval it saves a screenshot and writes one JSON line about it. Script commands
// arrive in RunCommand and only change flags, counters and the caption, which the hook reads at
// the next end of frame. The gathered input is shared state: a written picture, a new start and a
// pause or resume empty it. Hook and command both hold this object's address, so they are
// registered for exactly its lifetime.
constexpr const char* kCommand = "record";
// Fingers looked at besides the mouse.
constexpr int kWatchedFingers = 4;

}  // namespace

// AtEndOfFrame walks this list when it writes, so its order is also the order of "keys" in each
// line, whichever key went down first.
const std::vector<std::string>& FrameRecorder::WatchedKeys() {
    static const std::vector<std::string> keys = {"W", "A", "S", "D", "J", "K", "R", "Space", "L", "1", "2"};
    return keys;
}

FrameRecorder::FrameRecorder(Application& application) : app(application) {
    hookId = app.AddHook(FrameHook::EndOfFrame, [this] { AtEndOfFrame(); });
    Driver::RegisterCommand(kCommand, [this](const std::vector<std::string>& args, std::string& error) {
        return RunCommand(args, error);
    });
}

FrameRecorder::~FrameRecorder() {
    // Closes the sidecar and logs the count before the two callbacks are withdrawn.
    Stop();
    Driver::UnregisterCommand(kCommand);
    app.RemoveHook(hookId);
}

// A running recording ends first, even if the new arguments are then refused. isRecording turns
// true only once the folder and sidecar are open, so a failed start leaves nothing recording. The
// caption is kept, so one set beforehand appears on the first picture.
bool FrameRecorder::Start(const std::string& into, int pictureEvery, std::string& error) {
    Stop();
    // The comma fills error, then yields false. The lower bound also keeps the modulo in
    // AtEndOfFrame from dividing by zero.
    if (pictureEvery < 1 || pictureEvery > 600) return error = "record: EVERY must be 1 to 600 frames", false;
    std::error_code ec;
    std::filesystem::create_directories(into, ec);
    if (ec) return error = "record: cannot make " + into + ": " + ec.message(), false;
    // Truncated because picture numbers begin again at 0, so old lines would describe overwritten
    // files.
    sidecar.open(std::filesystem::path(into) / "frames.jsonl", std::ios::binary | std::ios::trunc);
    if (!sidecar) return error = "record: cannot write in " + into, false;
    folder = into;
    every = pictureEvery;
    framesSeen = 0;
    pictures = 0;
    keysSeen.clear();
    pressesSeen.clear();
    isRecording = true;
    isPaused = false;
    return true;
}

void FrameRecorder::Stop() {
    if (!isRecording) return;
    isRecording = false;
    sidecar.close();
    Log::Info("Recorded " + std::to_string(pictures) + " pictures in " + folder);
}

void FrameRecorder::SetPaused(bool paused) {
    // Without this, a repeated resume would restart the picture interval and drop input already
    // gathered.
    if (paused == isPaused) return;
    isPaused = paused;
    // The first frame after the cut is pictured, so the clip goes on at once; what was pressed during
    // the cut is not shown.
    framesSeen = 0;
    keysSeen.clear();
    pressesSeen.clear();
}

void FrameRecorder::AtEndOfFrame() {
    if (!isRecording || isPaused) return;
    // A press lasts one frame, so what went down between two pictures is kept for the next one.
    for (const std::string& key : WatchedKeys())
        if (Input::GetKey(std::string_view(key)) || Input::GetKeyDown(std::string_view(key)))
            if (std::find(keysSeen.begin(), keysSeen.end(), key) == keysSeen.end()) keysSeen.push_back(key);
    // Unlike keys, presses are not merged: two taps by one finger between pictures give two
    // entries, each with its own position.
    for (const PointerEvent& e : Input::PointerEvents())
        if (e.kind == PointerKind::Down) pressesSeen.push_back(e);
    // The count is tested before it grows: with every = 3, counts 0, 3 and 6 are pictured, and
    // input from counts 1 to 3 goes with the second picture.
    if (framesSeen++ % every != 0) return;
    char name[32];
    std::snprintf(name, sizeof(name), "frame-%05d.png", pictures);
    std::string error;
    if (!app.SaveScreenshot((std::filesystem::path(folder) / name).string(), error)) {
        Log::Error("Recording stopped: " + error);
        Stop();
        return;
    }
    // Counted only after a successful save, so numbers have no gaps and a failed picture gets no
    // line.
    ++pictures;
    nlohmann::json line;
    line["file"] = name;
    line["keys"] = nlohmann::json::array();
    for (const std::string& key : WatchedKeys())
        if (std::find(keysSeen.begin(), keysSeen.end(), key) != keysSeen.end()) line["keys"].push_back(key);
    line["pointers"] = nlohmann::json::array();
    // Id -1 is the mouse, 0 to 3 are fingers. These are sampled at the picture itself, not
    // gathered since the last one.
    for (int id = -1; id < kWatchedFingers; ++id) {
        if (!Input::IsPointerHeld(id)) continue;
        Vector2 p = Input::PointerPosition(id);
        line["pointers"].push_back({{"id", id}, {"x", p.x}, {"y", p.y}});
    }
    line["presses"] = nlohmann::json::array();
    for (const PointerEvent& e : pressesSeen)
        line["presses"].push_back({{"id", e.id}, {"x", e.position.x}, {"y", e.position.y}});
    line["caption"] = caption;
    sidecar << line.dump() << "\n";
    keysSeen.clear();
    pressesSeen.clear();
}

// args[1] picks the action and its operands follow. A wrong operand count matches no branch and
// ends at the usage error; caption takes any number.
bool FrameRecorder::RunCommand(const std::vector<std::string>& args, std::string& error) {
    std::string what = args.size() > 1 ? args[1] : "";
    if (what == "start" && (args.size() == 3 || args.size() == 4)) {
        int n = kDefaultEvery;
        if (args.size() == 4) {
            const std::string& text = args[3];
            auto r = std::from_chars(text.data(), text.data() + text.size(), n);
            // The end check refuses text such as "3x", where parsing stops at the x.
            if (r.ec != std::errc() || r.ptr != text.data() + text.size())
                return error = "record start: EVERY must be a whole number", false;
        }
        return Start(args[2], n, error);
    }
    if (what == "caption") {
        std::string text;
        // Words are joined by single spaces: "record caption Jump now" gives "Jump now". With no
        // words the text is empty, which clears the caption.
        for (size_t i = 2; i < args.size(); ++i) text += (i > 2 ? " " : "") + args[i];
        SetCaption(std::move(text));
        return true;
    }
    if ((what == "pause" || what == "resume") && args.size() == 2) {
        if (!isRecording) return error = "record " + what + ": nothing is being recorded", false;
        SetPaused(what == "pause");
        return true;
    }
    if (what == "stop" && args.size() == 2) {
        Stop();
        return true;
    }
    return error = "record needs start DIR [EVERY] | caption [TEXT...] | pause | resume | stop", false;
}

}  // namespace engine
