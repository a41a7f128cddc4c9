// Shared visual assets: the role rigs' animation clips with their callback events, quality colours,
// map and item-background sprite paths, and the hand-held throwable attachments.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DataConfig/PropConfig.h"
#include "Tools/Frame/SceneSingleton.h"
#include "Tools/Util/EnumExtensions.h"
#include "engine/anim/AnimationClip.h"
#include "engine/render/Color.h"

enum class RoleAnimationType : int32_t {
    role0 = 0,
    role1 = 1,
    role2 = 2,
    ostaVin = 3,
    paladin = 4,
    boss0 = 5,
    boss1 = 6,
};

RAID_ENUM_TABLE(RoleAnimationType, {RoleAnimationType::role0, "role0", nullptr},
                {RoleAnimationType::role1, "role1", nullptr}, {RoleAnimationType::role2, "role2", nullptr},
                {RoleAnimationType::ostaVin, "ostaVin", nullptr},
                {RoleAnimationType::paladin, "paladin", nullptr},
                {RoleAnimationType::boss0, "boss0", nullptr}, {RoleAnimationType::boss1, "boss1", nullptr});

class AssetManager : public engine::ComponentOf<AssetManager, SceneSingleton<AssetManager>> {
  public:
    using ClipList = std::vector<std::shared_ptr<engine::AnimationClip>>;
    using ClipCache = std::map<std::string, std::shared_ptr<engine::AnimationClip>, std::less<>>;

    // Set on the scene; entries may be empty.
    ClipList role0AnimationClips;
    ClipList role1AnimationClips;
    ClipList role2AnimationClips;
    ClipList ostaVinAnimationClips;
    ClipList paladinAnimationClips;
    ClipList boss0AnimationClips;
    ClipList boss1AnimationClips;

    // The clip cache is built on waking: the services wake first, so roles placed in the scene find it
    // in their own Awake.
    void Awake() override;

    // nullptr for a name or rig without a cached clip; an error log before start-up has run.
    std::shared_ptr<engine::AnimationClip> GetRoleAnimationClip(std::string_view animationName,
                                                                RoleAnimationType roleAnimationType) const;
    static engine::Color GetQualityColor(int quality);
    // Sprites are referenced by resource path; an image missing under assets/ draws as a placeholder.
    static std::string GetMapSprite(std::string_view name);
    static std::string GetItemBackgroundSprite(int quality);
    static std::string GetAmmunitionSkeletonAssetName(AmmunitionType ammunitionType);

    void InitializeAnimationClipCache();
    static void SetupAnimationEvents(const ClipList& roleAnimationClips);
    static void AddAnimationEvent(engine::AnimationClip* clip, const std::string& functionName,
                                  float normalizedTime);

    bool IsCacheReady() const { return caches[0].has_value(); }

  private:
    std::array<const ClipList*, 7> Lists() const;

    // role0AnimationClipCache ... boss1AnimationClipCache, in rig order; absent until start-up.
    std::array<std::optional<ClipCache>, 7> caches;
};
