// Messages wait in a locked queue and are matched to receivers only on the main thread, so a receiver
// list is never touched by a sending thread.
#include "engine/platform/PlatformBridge.h"

#include <utility>

#include "engine/app/Application.h"
#include "engine/app/Driver.h"
#include "engine/core/Component.h"
#include "engine/core/ExceptionBoundary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// Carries text from Send to component handlers. Send posts a closure to the queue, DeliverMessages
// runs the queue, and each closure calls Deliver, which looks up receivers by object name and
// operation at that moment. The closures, the frame hook and the driver command hold a weak
// pointer to `self`, a shared cell with this object's address, so one that outlives the bridge
// fails to lock it instead of following a dangling pointer.
PlatformBridge::PlatformBridge()
    : queue(std::make_shared<MainThreadQueue>()), self(std::make_shared<PlatformBridge*>(this)) {}

PlatformBridge::~PlatformBridge() {
    self.reset();
    if (hasDriverCommand) Driver::UnregisterCommand(kSendCommand);
    if (hookId != 0)
        if (Application* app = Application::Current()) app->RemoveHook(hookId);
}

void PlatformBridge::DeliverEachFrame(Application& application) {
    // A repeated call replaces the earlier hook, so the destructor has a single id to remove.
    if (hookId != 0) application.RemoveHook(hookId);
    std::weak_ptr<PlatformBridge*> weak = self;
    hookId = application.AddHook(FrameHook::AfterPlatformInput, [weak] {
        if (auto bridge = weak.lock()) (*bridge)->DeliverMessages();
    });
}

size_t PlatformBridge::DeliverMessages() {
    return queue->RunPending();
}

int PlatformBridge::Register(const Component& owner, const std::string& operation, Handler handler) {
    int id = nextId++;
    // The shared life record stays readable after the component is gone; the raw owner pointer may
    // be followed only while that record says alive.
    receivers.push_back({id, &owner, owner.Life(), operation, std::move(handler)});
    return id;
}

void PlatformBridge::Unregister(int id) {
    std::erase_if(receivers, [id](const Receiver& r) { return r.id == id; });
}

void PlatformBridge::Send(const std::string& objectName, const std::string& operation,
                          const std::string& text) {
    if (text.size() > kMaxTextBytes) {
        Log::Warning("[PlatformBridge] a message longer than " + std::to_string(kMaxTextBytes) +
                     " bytes is dropped");
        return;
    }
    std::weak_ptr<PlatformBridge*> weak = self;
    queue->Post([weak, objectName, operation, text] {
        if (auto bridge = weak.lock()) (*bridge)->Deliver(objectName, operation, text);
    });
}

void PlatformBridge::Deliver(const std::string& objectName, const std::string& operation,
                             const std::string& text) {
    // Dead owners go first, because the match below dereferences each owner.
    std::erase_if(receivers, [](const Receiver& r) { return !r.life->isAlive; });
    // Matches are copied because a handler may call Register or Unregister and so change the list
    // during the calls. A receiver unregistered by an earlier handler still gets this message.
    std::vector<Receiver> matches;
    for (const Receiver& r : receivers)
        if (r.operation == operation && r.owner->gameObject() && r.owner->gameObject()->name == objectName)
            matches.push_back(r);
    if (matches.empty()) {
        Log::Warning("[PlatformBridge] no receiver for " + objectName + "." + operation +
                     "; the message is dropped");
        return;
    }
    for (const Receiver& r : matches) {
        // An earlier handler of the same message may have ended this owner's life.
        if (!r.life->isAlive) continue;
        Guarded("platform message", r.owner, [&] { r.handler(text); });
    }
}

void PlatformBridge::RegisterDriverCommand() {
    std::weak_ptr<PlatformBridge*> weak = self;
    Driver::RegisterCommand(kSendCommand, [weak](const std::vector<std::string>& args, std::string& error) {
        auto bridge = weak.lock();
        if (!bridge) {
            error = "no platform bridge";
            return false;
        }
        // The first argument is the command's own name, so four is the least that leaves one word
        // of text.
        if (args.size() < 4) {
            error = "usage: platform-send OBJECT OPERATION TEXT";
            return false;
        }
        // The line's words joined again: a JSON text without runs of spaces passes whole.
        std::string text = args[3];
        for (size_t i = 4; i < args.size(); ++i) text += " " + args[i];
        (*bridge)->Send(args[1], args[2], text);
        // True means the message was handed to Send; a missing receiver shows only later, as a
        // warning at delivery.
        return true;
    });
    hasDriverCommand = true;
}

}  // namespace engine
