// Shared animation assets by path: clip sets ("role0" -> assets/Animation/Clips/role0.json,
// one clip "role0/healing") and controllers (assets/Animation/Controllers/<name>.json), loaded once.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

namespace engine {

class AnimationLibrary {
  public:
    // The clips of a set in file order; empty (with an error log) when the set is missing.
    static const std::vector<std::shared_ptr<AnimationClip>>& GetClipSet(std::string_view setName);
    // "set/clip"; nullptr when either is missing.
    static std::shared_ptr<AnimationClip> GetClip(std::string_view path);
    static std::shared_ptr<AnimatorController> GetController(std::string_view name);

    // Parses a clip set from JSON text and registers it under a name (tests, generated content).
    static bool AddClipSet(std::string_view setName, std::string_view json);
    static void AddController(std::string_view name, std::shared_ptr<AnimatorController> controller);
    // Forgets every loaded asset, so events added by one test do not reach the next.
    static void Clear();
};

}  // namespace engine
