// Cost of one physics step: 300 moving trigger colliders among 400 static ones on a 40 x 24 unit map.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

void BM_PhysicsStep(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::None);
    // The fixed seed repeats the same layout and velocities on every run. Adding or reordering
    // Random calls below changes the scene and makes timings incomparable with earlier ones.
    Random::Seed(42);
    Scene scene;
    Physics2D* physics = &scene.Service<Physics2D>();
    auto place = [](GameObject* o) {
        o->transform()->SetPosition({Random::Range(-20.0f, 20.0f), Random::Range(-12.0f, 12.0f), 0.0f});
    };
    for (int i = 0; i < 400; ++i) {
        GameObject* o = scene.CreateObject("static");
        place(o);
        // Gives 100 boxes, 50 of them with the last argument true (i % 8 == 0), and 300 circles.
        if (i % 4 == 0) {
            Collider2D::AddBox(*o, {Random::Range(0.5f, 2.0f), Random::Range(0.5f, 1.5f)}, i % 8 == 0);
        } else {
            Collider2D::AddCircle(*o, Random::Range(0.2f, 0.8f), true);
        }
    }
    std::vector<Rigidbody2D*> movers;
    for (int i = 0; i < 300; ++i) {
        GameObject* o = scene.CreateObject("moving");
        place(o);
        // Gives 100 capsules of one size and 200 small circles.
        if (i % 3 == 0) {
            Collider2D::AddCapsule(*o, {1.0f, 2.2f}, true);
        } else {
            Collider2D::AddCircle(*o, 0.15f, true);
        }
        auto* body = o->AddComponent<Rigidbody2D>();
        body->velocity = {Random::Range(-8.0f, 8.0f), Random::Range(-8.0f, 8.0f)};
        movers.push_back(body);
    }
    // One step outside the timing, so work done only on the first step is not measured.
    physics->Step(0.02f);
    for (auto _ : state) {
        physics->Step(0.02f);
        // Keep the movers on the map so the load stays the same (the game's own code does as much).
        for (Rigidbody2D* b : movers) {
            Vector3 p = b->transform()->position();
            // Velocity flips only while it points outward. At x = 20.1 with velocity 8 it becomes
            // -8, and one step of 0.02 covers 0.16 back inside. A mover still outside after a step
            // keeps its inward velocity; without the sign test it would flip every step and stay
            // stuck at the edge.
            if ((p.x < -20.0f && b->velocity.x < 0.0f) || (p.x > 20.0f && b->velocity.x > 0.0f))
                b->velocity.x = -b->velocity.x;
            if ((p.y < -12.0f && b->velocity.y < 0.0f) || (p.y > 12.0f && b->velocity.y > 0.0f))
                b->velocity.y = -b->velocity.y;
        }
    }
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
