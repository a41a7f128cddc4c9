// The ad-mediation SDK of this build: no network, a local stand-in with the same calls. It records
// what the game asks (start, placements for automatic loading, ready queries, shows) and reports
// loads, failures, rewards and closes as events. Reports may come from any thread; subscribers hear
// them only on the main thread, once a frame (DeliverEachFrame), in the order reported.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/platform/AdEvent.h"

namespace engine {

class Application;

class LocalAdSdk {
  public:
    using Listener = std::function<void(const AdEvent&)>;

    struct ShowCall {
        AdFormat format = AdFormat::RewardedVideo;
        std::string placementId;
        std::map<std::string, std::string> extras;
    };

    LocalAdSdk();
    ~LocalAdSdk();
    LocalAdSdk(const LocalAdSdk&) = delete;
    LocalAdSdk& operator=(const LocalAdSdk&) = delete;

    // Events reach subscribers in the application's input stage; until then they wait.
    void DeliverEachFrame(Application& application);
    // Main thread: hands every waiting event to its subscribers now.
    size_t DeliverEvents();

    // The calls the game makes (main thread).
    void SetDebugLog(bool isOn);
    // The key is kept for the network and never written anywhere.
    void Start(const std::string& appId, const std::string& appKey);
    void AddAutoLoadPlacements(AdFormat format, const std::vector<std::string>& placementIds);
    void RemoveAutoLoadPlacements(AdFormat format, const std::vector<std::string>& placementIds);
    bool IsReady(const std::string& placementId);
    void Show(AdFormat format, const std::string& placementId,
              const std::map<std::string, std::string>& extras);
    // Returns an id for Unsubscribe.
    int Subscribe(AdFormat format, Listener listener);
    void Unsubscribe(int id);

    // What the network would do, from any thread. A loaded placement is ready until it is shown.
    void ReportLoaded(AdFormat format, const std::string& placementId);
    void ReportLoadFailed(AdFormat format, const std::string& placementId, int code,
                          const std::string& message);
    void ReportReward(const std::string& placementId);
    void ReportVideoClosed(const std::string& placementId);
    void Report(AdEvent event);
    // On (the default): a placement registered for automatic loading loads by itself, again after
    // each show, and a show of a ready rewarded video plays it through to its reward.
    void SetFillsBySelf(bool isOn);

    // What was asked, for tests and the state dump.
    int StartCount() const;
    std::string AppId() const;
    bool HasAppKey() const;
    bool IsDebugLog() const;
    std::vector<std::string> AutoLoadPlacements(AdFormat format) const;
    int ReadyQueryCount() const;
    std::vector<ShowCall> Shows() const;
    size_t SubscriberCount() const;

  private:
    struct Subscriber {
        int id = 0;
        AdFormat format = AdFormat::RewardedVideo;
        Listener listener;
    };

    void Post(AdEvent event);
    void Dispatch(const AdEvent& event);

    mutable std::mutex mutex;
    std::shared_ptr<MainThreadQueue> queue;
    int hookId = 0;
    // The frame hook reaches this object only while it lives.
    std::shared_ptr<LocalAdSdk*> self;
    std::vector<Subscriber> subscribers;  // main thread
    int nextSubscriberId = 1;
    // Guarded by mutex.
    int startCount = 0;
    std::string appId;
    std::string appKey;
    bool isDebugLog = false;
    bool isFillingBySelf = true;
    std::vector<std::string> autoLoad[2];
    std::map<std::string, bool> readyPlacements;
    int readyQueryCount = 0;
    std::vector<ShowCall> shows;
};

}  // namespace engine
