// The phone side's way into the game: (object name, operation, text) sent from any thread reaches the
// handler that a component of that scene object registered for the operation, on the main thread,
// once a frame, in sending order. A message nobody receives is dropped with a warning. There is no
// live channel in this build: tests and the driver's `platform-send` command send.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MainThreadQueue.h"

namespace engine {

class Application;
class Component;
struct ObjectLife;

class PlatformBridge {
  public:
    using Handler = std::function<void(const std::string& text)>;

    // The longest message text taken; a longer one is dropped when sent.
    static constexpr size_t kMaxTextBytes = 64 * 1024;
    static constexpr const char* kSendCommand = "platform-send";

    PlatformBridge();
    ~PlatformBridge();
    PlatformBridge(const PlatformBridge&) = delete;
    PlatformBridge& operator=(const PlatformBridge&) = delete;

    // Messages reach their handlers in the application's input stage.
    void DeliverEachFrame(Application& application);
    // Main thread: hands every waiting message to its receiver now. Returns how many were handled.
    size_t DeliverMessages();

    // Main thread. The handler answers for `owner`'s object, under the object's name at delivery, as
    // long as `owner` lives. Returns an id for Unregister.
    int Register(const Component& owner, const std::string& operation, Handler handler);
    void Unregister(int id);

    // Any thread.
    void Send(const std::string& objectName, const std::string& operation, const std::string& text);
    size_t PendingCount() const { return queue->PendingCount(); }

    // `platform-send OBJECT OPERATION TEXT...` (the rest of the line is the text), delivered to the
    // bridge given here; removed again by the bridge's destructor.
    void RegisterDriverCommand();

  private:
    struct Receiver {
        int id = 0;
        const Component* owner = nullptr;
        std::shared_ptr<ObjectLife> life;
        std::string operation;
        Handler handler;
    };

    void Deliver(const std::string& objectName, const std::string& operation, const std::string& text);

    std::shared_ptr<MainThreadQueue> queue;
    std::vector<Receiver> receivers;  // main thread
    int nextId = 1;
    int hookId = 0;
    bool hasDriverCommand = false;
    std::shared_ptr<PlatformBridge*> self;
};

}  // namespace engine
