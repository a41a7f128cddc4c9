// Track playback and queued entries.
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace engine {

float TrackEntry::AnimationTime() const {
    if (duration <= 0.0f) return 0.0f;
    if (isLoop) return std::fmod(std::max(0.0f, trackTime), duration);
    return std::clamp(trackTime, 0.0f, duration);
}

AnimationState::AnimationState(std::shared_ptr<SkeletonData> skeletonData) : data(std::move(skeletonData)) {}

const SkeletonAnimationData& AnimationState::Find(std::string_view name) const {
    const SkeletonAnimationData* a = data ? data->FindAnimation(name) : nullptr;
    if (!a) throw SkeletonError("Animation not found: " + std::string(name));
    return *a;
}

AnimationState::Track& AnimationState::TrackAt(int track) {
    if (track < 0) throw SkeletonError("Negative track index");
    if (track >= int(tracks.size())) tracks.resize(track + 1);
    return tracks[track];
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    // Find comes first because it throws on an unknown name, which leaves the track and its queue
    // as they were.
    const SkeletonAnimationData& a = Find(name);
    Track& t = TrackAt(track);
    t.queue.clear();
    t.current = std::make_unique<TrackEntry>();
    t.current->animationName = a.name;
    t.current->isLoop = loop;
    t.current->duration = a.duration;
    t.current->trackIndex = track;
    return t.current.get();
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    const SkeletonAnimationData& a = Find(name);
    Track& t = TrackAt(track);
    auto entry = std::make_unique<TrackEntry>();
    entry->animationName = a.name;
    entry->isLoop = loop;
    entry->duration = a.duration;
    entry->trackIndex = track;
    const TrackEntry* before = !t.queue.empty() ? t.queue.back().get() : t.current.get();
    // The wait is measured on the predecessor's trackTime. After a 2 second animation a delay of
    // -0.5 becomes 1.5, and -3 is held at 0.
    entry->delay = delay > 0.0f ? delay : (before ? std::max(0.0f, before->duration + delay) : 0.0f);
    TrackEntry* raw = entry.get();
    if (!t.current) {
        t.current = std::move(entry);
        // Nothing was playing: the wait counts down on the entry itself.
        t.current->trackTime = -t.current->delay;
    } else {
        t.queue.push_back(std::move(entry));
    }
    return raw;
}

TrackEntry* AnimationState::GetCurrent(int track) {
    if (track < 0 || track >= int(tracks.size())) return nullptr;
    return tracks[track].current.get();
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= int(tracks.size())) return;
    tracks[track].current.reset();
    tracks[track].queue.clear();
}

void AnimationState::ClearTracks() {
    tracks.clear();
}

void AnimationState::Update(float deltaTime) {
    for (Track& t : tracks) {
        if (!t.current) continue;
        t.current->trackTime += deltaTime * timeScale * t.current->timeScale;
        // The next entry takes over once the current one has played for the next one's delay.
        while (!t.queue.empty() && t.current->trackTime >= t.queue.front()->delay) {
            // The overshoot carries into the next entry: at 2.1 with a delay of 2, it begins at
            // 0.1 times its own timeScale. One long step can pass several entries.
            float over = t.current->trackTime - t.queue.front()->delay;
            t.current = std::move(t.queue.front());
            t.queue.pop_front();
            t.current->trackTime = over * t.current->timeScale;
        }
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    skeleton.ClearBoneTurns();
    for (const Track& t : tracks) {
        if (!t.current || t.current->trackTime < 0.0f) continue;
        const SkeletonAnimationData* a = data ? data->FindAnimation(t.current->animationName) : nullptr;
        if (!a) continue;
        // Fraction of the animation played: at 0.25, a turn from 10 to 50 degrees gives 20. A zero
        // duration holds fromDegrees.
        float f = a->duration > 0.0f ? t.current->AnimationTime() / a->duration : 0.0f;
        for (const SkeletonBoneTurn& turn : a->turns) {
            skeleton.SetBoneTurn(turn.bone, turn.fromDegrees + (turn.toDegrees - turn.fromDegrees) * f);
        }
    }
}

}  // namespace engine
