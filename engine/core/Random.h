// The one random source of the game: seedable, replaceable by a scripted source in tests.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

namespace engine {

class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // A float in [0, 1], both ends included.
    virtual float NextUnit() = 0;
    // An integer in [min, max); max <= min gives min.
    virtual int NextInt(int min, int max) = 0;
};

class Random {
  public:
    static void Seed(uint64_t seed);
    // Float range, both ends included.
    static float Range(float min, float max);
    // Integer range, upper end excluded.
    static int Range(int min, int max);
    // A float in [0, 1].
    static float Value();

    // Replaces the source (tests); nullptr restores the seeded generator.
    static void SetSource(std::shared_ptr<RandomSource> source);
    static RandomSource& Source();
};

// A source that hands out queued values in order, then falls back to the low end of each range.
class ScriptedRandom : public RandomSource {
  public:
    void PushUnit(float v) { units.push_back(v); }
    void PushInt(int v) { ints.push_back(v); }
    float NextUnit() override;
    int NextInt(int min, int max) override;

  private:
    std::deque<float> units;
    std::deque<int> ints;
};

// Installs a scripted source for one scope.
class ScopedRandom {
  public:
    ScopedRandom() : source(std::make_shared<ScriptedRandom>()) { Random::SetSource(source); }
    ~ScopedRandom() { Random::SetSource(nullptr); }
    ScriptedRandom& operator*() { return *source; }
    ScriptedRandom* operator->() { return source.get(); }

  private:
    std::shared_ptr<ScriptedRandom> source;
};

}  // namespace engine
