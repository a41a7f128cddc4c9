// Seeded generator (64-bit mixer) behind the Random facade.
#include "engine/core/Random.h"

#include <cmath>

namespace engine {
namespace {

// Serves random numbers from one replaceable source, which starts with a fixed seed, so unseeded
// runs repeat the same sequence. Two shared slots hold the source in use and the last seeded
// generator; a test source replaces the first, and null brings back the second, which goes on
// where it stopped. The scripted source gives the low end once its queue is empty.
class SeededRandom : public RandomSource {
  public:
    explicit SeededRandom(uint64_t seed) : state(seed) {}
    float NextUnit() override {
        // 24 random bits mapped onto [0, 1] inclusive of both ends.
        uint32_t bits = static_cast<uint32_t>(Next() >> 40);
        // Dividing by 2^24 - 1 makes all 24 bits set give exactly 1; a float holds integers of
        // this size exactly.
        return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    }
    int NextInt(int min, int max) override {
        if (max <= min) return min;
        // Subtracted in 64 bits because the full int range spans 4294967295, which would overflow
        // an int.
        uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
        return static_cast<int>(min + static_cast<int64_t>(Next() % span));
    }

  private:
    uint64_t Next() {  // splitmix64
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    uint64_t state;
};

std::shared_ptr<RandomSource>& Current() {
    static std::shared_ptr<RandomSource> source = std::make_shared<SeededRandom>(20261226);
    return source;
}
std::shared_ptr<RandomSource>& Seeded() {
    static std::shared_ptr<RandomSource> source = Current();
    return source;
}

}  // namespace

void Random::Seed(uint64_t seed) {
    Seeded() = std::make_shared<SeededRandom>(seed);
    // This also displaces a scripted source that is installed at the time.
    Current() = Seeded();
}

float Random::Range(float min, float max) {
    return min + (max - min) * Current()->NextUnit();
}
int Random::Range(int min, int max) {
    return Current()->NextInt(min, max);
}
float Random::Value() {
    return Current()->NextUnit();
}

void Random::SetSource(std::shared_ptr<RandomSource> source) {
    Seeded();  // make sure the seeded one is remembered before replacing
    Current() = source ? std::move(source) : Seeded();
}

RandomSource& Random::Source() {
    return *Current();
}

float ScriptedRandom::NextUnit() {
    if (units.empty()) return 0.0f;
    float v = units.front();
    units.pop_front();
    return v;
}

int ScriptedRandom::NextInt(int min, int max) {
    if (ints.empty()) return min;
    int v = ints.front();
    ints.pop_front();
    // A queued value outside the range becomes min: 7 asked for in [0, 5) gives 0.
    if (max > min && (v < min || v >= max)) v = min;
    return v;
}

}  // namespace engine
