// Records a run as numbered screenshots for the tutorial clips, with the keys and pointers held and a
// caption beside each picture (frames.jsonl), so the clip tool can show what the player pressed.
// Script commands: record start DIR [EVERY] | record caption [TEXT...] | record pause | record resume |
// record stop (a pause is a cut in the clip: the frames run meanwhile are not pictured)
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

class Application;

class FrameRecorder {
  public:
    // Picture every third frame by default: 20 a second at 60 frames a second.
    static constexpr int kDefaultEvery = 3;
    // The keys a lesson teaches, looked at for every picture.
    static const std::vector<std::string>& WatchedKeys();

    explicit FrameRecorder(Application& application);
    ~FrameRecorder();
    FrameRecorder(const FrameRecorder&) = delete;
    FrameRecorder& operator=(const FrameRecorder&) = delete;

    bool Start(const std::string& folder, int every, std::string& error);
    void SetCaption(std::string text) { caption = std::move(text); }
    void Stop();
    void SetPaused(bool paused);
    bool IsRecording() const { return isRecording; }
    int PictureCount() const { return pictures; }

  private:
    void AtEndOfFrame();
    bool RunCommand(const std::vector<std::string>& args, std::string& error);

    Application& app;
    int hookId = 0;
    bool isRecording = false;
    bool isPaused = false;
    std::string folder;
    int every = kDefaultEvery;
    long framesSeen = 0;
    int pictures = 0;
    std::string caption;
    std::vector<std::string> keysSeen;
    std::vector<PointerEvent> pressesSeen;
    std::ofstream sidecar;
};

}  // namespace engine
