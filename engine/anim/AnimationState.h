// Animation tracks of a skeleton: each track plays one animation and may queue more; tracks apply
// in index order, so a higher track's bone turns win.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Skeleton.h"

namespace engine {

class TrackEntry {
  public:
    std::string animationName;
    bool isLoop = false;
    float timeScale = 1.0f;
    // Seconds played on this entry (settable: a pose track is held at a time).
    float trackTime = 0.0f;
    // Seconds the entry waits, after being queued, before it plays.
    float delay = 0.0f;
    float duration = 1.0f;
    int trackIndex = 0;

    // Time within the animation: wraps when looping, holds at the end otherwise.
    float AnimationTime() const;
    bool IsComplete() const { return !isLoop && trackTime >= duration; }
};

class AnimationState {
  public:
    explicit AnimationState(std::shared_ptr<SkeletonData> data);

    // Applies to every track.
    float timeScale = 1.0f;

    // Replaces what the track plays and clears its queue. Throws SkeletonError for an unknown name.
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    // Queues after the current entry: it starts once the current entry has played `delay` seconds
    // (delay <= 0: at the end of the current entry's duration, plus delay). Throws for an unknown name.
    TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay);
    TrackEntry* GetCurrent(int track);
    void ClearTrack(int track);
    void ClearTracks();
    int TrackCount() const { return int(tracks.size()); }

    void Update(float deltaTime);
    void Apply(Skeleton& skeleton) const;

  private:
    struct Track {
        std::unique_ptr<TrackEntry> current;
        std::deque<std::unique_ptr<TrackEntry>> queue;
    };
    const SkeletonAnimationData& Find(std::string_view name) const;
    Track& TrackAt(int track);

    std::shared_ptr<SkeletonData> data;
    std::vector<Track> tracks;
};

}  // namespace engine
