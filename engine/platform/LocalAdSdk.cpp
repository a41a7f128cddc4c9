// Reports are queued under a lock and replayed on the main thread; the recorded calls sit under the
// same lock so a reporting thread and the game read one consistent state.
#include "engine/platform/LocalAdSdk.h"

#include <algorithm>
#include <utility>

#include "engine/app/Application.h"
#include "engine/core/ExceptionBoundary.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Records what the game asks of the ad SDK and turns reports into events for its listeners. Calls
// update the recorded state under the mutex, release it and then post an event to the queue.
// DeliverEvents, called directly or by the hook that DeliverEachFrame installs, runs the queue,
// and Dispatch passes each event to the subscribers of its format. Readiness therefore changes at
// once, while listeners hear of it later. The subscriber list is not covered by the mutex and
// belongs to the main thread.
int FormatIndex(AdFormat format) {
    return format == AdFormat::RewardedVideo ? 0 : 1;
}

}  // namespace

// The shared cell behind self holds this object's address. Its lifetime tells the frame hook
// whether the object still exists.
LocalAdSdk::LocalAdSdk()
    : queue(std::make_shared<MainThreadQueue>()), self(std::make_shared<LocalAdSdk*>(this)) {}

LocalAdSdk::~LocalAdSdk() {
    // Once the cell is gone the hook can no longer lock it and does nothing, even when there is no
    // current application to remove it from.
    self.reset();
    if (hookId != 0)
        if (Application* app = Application::Current()) app->RemoveHook(hookId);
}

void LocalAdSdk::DeliverEachFrame(Application& application) {
    // A repeated call replaces the earlier hook, so a single one is left to run the queue.
    if (hookId != 0) application.RemoveHook(hookId);
    std::weak_ptr<LocalAdSdk*> weak = self;
    hookId = application.AddHook(FrameHook::AfterPlatformInput, [weak] {
        if (auto sdk = weak.lock()) (*sdk)->DeliverEvents();
    });
}

size_t LocalAdSdk::DeliverEvents() {
    return queue->RunPending();
}

void LocalAdSdk::SetDebugLog(bool isOn) {
    std::lock_guard<std::mutex> lock(mutex);
    isDebugLog = isOn;
}

void LocalAdSdk::Start(const std::string& id, const std::string& key) {
    bool isLogging = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++startCount;
        appId = id;
        appKey = key;
        // The flag is copied so that the log line is written after the lock is released.
        isLogging = isDebugLog;
    }
    if (isLogging) Log::Info("[LocalAdSdk] started for application " + id);
}

void LocalAdSdk::AddAutoLoadPlacements(AdFormat format, const std::vector<std::string>& placementIds) {
    std::vector<std::string> added;
    bool isFilling = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto& list = autoLoad[FormatIndex(format)];
        for (const std::string& id : placementIds) {
            // The list grows inside the loop, so repeats within one call are skipped too: with a
            // already listed, a, b, b adds b once.
            if (std::find(list.begin(), list.end(), id) != list.end()) continue;
            list.push_back(id);
            added.push_back(id);
        }
        isFilling = isFillingBySelf;
    }
    // This must wait until the lock is released: ReportLoaded takes the same mutex, which is not
    // recursive.
    if (isFilling)
        for (const std::string& id : added) ReportLoaded(format, id);
}

void LocalAdSdk::RemoveAutoLoadPlacements(AdFormat format, const std::vector<std::string>& placementIds) {
    std::lock_guard<std::mutex> lock(mutex);
    auto& list = autoLoad[FormatIndex(format)];
    for (const std::string& id : placementIds) {
        std::erase(list, id);
        // Forgetting the readiness makes IsReady answer false until another load is reported.
        readyPlacements.erase(id);
    }
}

bool LocalAdSdk::IsReady(const std::string& placementId) {
    std::lock_guard<std::mutex> lock(mutex);
    ++readyQueryCount;
    // A lookup with find keeps a query for an unknown placement from adding an entry.
    auto it = readyPlacements.find(placementId);
    return it != readyPlacements.end() && it->second;
}

void LocalAdSdk::Show(AdFormat format, const std::string& placementId,
                      const std::map<std::string, std::string>& extras) {
    bool wasReady = false;
    bool isFilling = false;
    bool isAutoLoaded = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        shows.push_back({format, placementId, extras});
        auto it = readyPlacements.find(placementId);
        wasReady = it != readyPlacements.end() && it->second;
        // Showing uses up the ad, so a second show fails unless a new load is reported in between.
        readyPlacements[placementId] = false;
        isFilling = isFillingBySelf;
        const auto& list = autoLoad[FormatIndex(format)];
        isAutoLoaded = std::find(list.begin(), list.end(), placementId) != list.end();
    }
    nlohmann::json info = {{"placementId", placementId}};
    // Extras are written last, so one with the key placementId replaces the value set above.
    for (const auto& [key, value] : extras) info[key] = value;
    auto post = [&](AdEventKind kind) {
        AdEvent event;
        event.format = format;
        event.kind = kind;
        event.placementId = placementId;
        event.callbackInfo = info;
        Post(std::move(event));
    };
    // A show with nothing loaded is still recorded and answered with one failure event, whether or
    // not the SDK fills by itself. The kind depends on the format.
    if (!wasReady) {
        AdEvent failed;
        failed.format = format;
        failed.kind =
            format == AdFormat::RewardedVideo ? AdEventKind::VideoPlayFailed : AdEventKind::ShowFailed;
        failed.placementId = placementId;
        failed.errorCode = 1;
        failed.errorMessage = "no ad is loaded";
        failed.callbackInfo = info;
        Post(std::move(failed));
        return;
    }
    // When the SDK does not fill by itself, a successful show posts nothing here, and its events
    // have to come through the Report methods.
    if (!isFilling) return;
    // A local show plays through at once.
    if (format == AdFormat::RewardedVideo) {
        post(AdEventKind::VideoStarted);
        post(AdEventKind::VideoEnded);
        // The reward is posted before the close, so a listener that settles up on VideoClosed can
        // already have it.
        post(AdEventKind::Reward);
        post(AdEventKind::VideoClosed);
    } else {
        post(AdEventKind::Shown);
        post(AdEventKind::VideoStarted);
        post(AdEventKind::VideoEnded);
        post(AdEventKind::Closed);
    }
    // Readiness returns right here, before the queued show events are delivered. A listener
    // handling the close may already find the placement ready.
    if (isAutoLoaded) ReportLoaded(format, placementId);
}

int LocalAdSdk::Subscribe(AdFormat format, Listener listener) {
    int id = nextSubscriberId++;
    subscribers.push_back({id, format, std::move(listener)});
    return id;
}

void LocalAdSdk::Unsubscribe(int id) {
    // An unknown or already removed id changes nothing.
    std::erase_if(subscribers, [id](const Subscriber& s) { return s.id == id; });
}

void LocalAdSdk::ReportLoaded(AdFormat format, const std::string& placementId) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The flag is set before the event is posted, so the placement is ready by the time a
        // listener hears Loaded, unless it was used or withdrawn meanwhile.
        readyPlacements[placementId] = true;
    }
    AdEvent event;
    event.format = format;
    event.kind = AdEventKind::Loaded;
    event.placementId = placementId;
    Post(std::move(event));
}

void LocalAdSdk::ReportLoadFailed(AdFormat format, const std::string& placementId, int code,
                                  const std::string& message) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        readyPlacements[placementId] = false;
    }
    AdEvent event;
    event.format = format;
    event.kind = AdEventKind::LoadFailed;
    event.placementId = placementId;
    event.errorCode = code;
    event.errorMessage = message;
    Post(std::move(event));
}

void LocalAdSdk::ReportReward(const std::string& placementId) {
    AdEvent event;
    // The format keeps its default, RewardedVideo, so interstitial subscribers do not get this
    // event.
    event.kind = AdEventKind::Reward;
    event.placementId = placementId;
    event.callbackInfo = {{"placementId", placementId}};
    Post(std::move(event));
}

void LocalAdSdk::ReportVideoClosed(const std::string& placementId) {
    AdEvent event;
    event.kind = AdEventKind::VideoClosed;
    event.placementId = placementId;
    event.callbackInfo = {{"placementId", placementId}};
    Post(std::move(event));
}

void LocalAdSdk::Report(AdEvent event) {
    // The event goes out as given and leaves readiness alone: a Loaded event sent this way does
    // not make IsReady true.
    Post(std::move(event));
}

void LocalAdSdk::SetFillsBySelf(bool isOn) {
    std::lock_guard<std::mutex> lock(mutex);
    isFillingBySelf = isOn;
}

void LocalAdSdk::Post(AdEvent event) {
    // The event is moved into the task, which runs after the caller's own copy is gone.
    queue->Post([this, event = std::move(event)] { Dispatch(event); });
}

void LocalAdSdk::Dispatch(const AdEvent& event) {
    // A snapshot, so a listener may unsubscribe itself.
    std::vector<Subscriber> snapshot = subscribers;
    // Changes made by a listener count from the next event: one unsubscribed during this loop is
    // still called, and a new one is not yet.
    for (const Subscriber& s : snapshot) {
        if (s.format != event.format) continue;
        Guarded("ad SDK event", std::string_view(AdEventKindName(event.kind)), [&] { s.listener(event); });
    }
}

int LocalAdSdk::StartCount() const {
    std::lock_guard<std::mutex> lock(mutex);
    return startCount;
}

std::string LocalAdSdk::AppId() const {
    std::lock_guard<std::mutex> lock(mutex);
    return appId;
}

bool LocalAdSdk::HasAppKey() const {
    std::lock_guard<std::mutex> lock(mutex);
    // Tells whether the last Start gave a non-empty key, without handing out the key itself.
    return !appKey.empty();
}

bool LocalAdSdk::IsDebugLog() const {
    std::lock_guard<std::mutex> lock(mutex);
    return isDebugLog;
}

std::vector<std::string> LocalAdSdk::AutoLoadPlacements(AdFormat format) const {
    std::lock_guard<std::mutex> lock(mutex);
    return autoLoad[FormatIndex(format)];
}

int LocalAdSdk::ReadyQueryCount() const {
    std::lock_guard<std::mutex> lock(mutex);
    return readyQueryCount;
}

std::vector<LocalAdSdk::ShowCall> LocalAdSdk::Shows() const {
    std::lock_guard<std::mutex> lock(mutex);
    // The copy is made under the lock, so the caller can walk it while further shows are recorded.
    return shows;
}

size_t LocalAdSdk::SubscriberCount() const {
    return subscribers.size();
}

}  // namespace engine
