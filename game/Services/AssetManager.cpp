// Shared visual assets of roles, items and maps.
#include "Services/AssetManager.h"

#include "Tools/Util/StringSetting.h"
#include "engine/core/Log.h"

// Gives out role animation clips by name and rig, and puts onto them the callback events that tell
// when an action is done. On waking, the scene's seven clip lists are turned into one name lookup
// per rig, then events are added to the clips by name. GetRoleAnimationClip answers from those
// lookups, so it needs Awake to have run. The colour and path helpers are static and depend on
// neither.
std::array<const AssetManager::ClipList*, 7> AssetManager::Lists() const {
    // The position in this array is the rig number and must follow the values of
    // RoleAnimationType, since the caches are filled by position and read by enum value. A new rig
    // also needs a larger array size here and in caches.
    return {&role0AnimationClips,   &role1AnimationClips, &role2AnimationClips, &ostaVinAnimationClips,
            &paladinAnimationClips, &boss0AnimationClips, &boss1AnimationClips};
}

// The caches share their clip objects with the lists, so events added after the caches are built
// also reach the clips handed out later.
void AssetManager::Awake() {
    InitializeAnimationClipCache();
    for (const ClipList* list : Lists()) SetupAnimationEvents(*list);
}

void AssetManager::InitializeAnimationClipCache() {
    auto lists = Lists();
    for (size_t rig = 0; rig < lists.size(); ++rig) {
        ClipCache cache;
        for (auto& clip : *lists[rig])
            if (clip) cache.emplace(clip->name, clip);  // the first clip of a name wins
        // Even an empty list leaves a present but empty cache, which is how a rig without clips
        // differs from one that was never set up.
        caches[rig] = std::move(cache);
    }
}

void AssetManager::SetupAnimationEvents(const ClipList& roleAnimationClips) {
    // The events go onto every listed clip, including those the cache passed over. A clip listed
    // twice or shared by two rigs still gets each event once.
    for (auto& clip : roleAnimationClips) {
        if (!clip) continue;
        const std::string& name = clip->name;
        if (name == "attack_0" || name == "attack_1" || name == "attack_2" || name == "attack_3")
            AddAnimationEvent(clip.get(), "OneShotComplete", 0.95f);
        else if (name == "die_0")
            AddAnimationEvent(clip.get(), "CompleteDieAnimation", 0.95f);
        else if (name == "healing")
            AddAnimationEvent(clip.get(), "OnCompleteRecover", 0.95f);
        else if (name == "repair")
            AddAnimationEvent(clip.get(), "OnCompleteRepair", 0.95f);
        else if (name == "rescue")
            AddAnimationEvent(clip.get(), "OnCompleteRescue", 0.95f);
        else if (name == "throw_0")
            AddAnimationEvent(clip.get(), "OnCompletePrepareThrow", 0.95f);
        else if (name == "throw_1") {
            // A throw has two moments: on a clip of 2 seconds the release comes at 0.6 and the end
            // at 1.9.
            AddAnimationEvent(clip.get(), "OnThrowOut", 0.3f);
            AddAnimationEvent(clip.get(), "OnCompleteThrow", 0.95f);
        }
    }
}

void AssetManager::AddAnimationEvent(engine::AnimationClip* clip, const std::string& functionName,
                                     float normalizedTime) {
    if (!clip) return;
    // Events are stored in the clip's own time unit, so the fraction is scaled by the length: 0.95
    // of a length of 2 is 1.9.
    clip->AddEvent(functionName, clip->length * normalizedTime);
}

std::shared_ptr<engine::AnimationClip> AssetManager::GetRoleAnimationClip(
    std::string_view animationName, RoleAnimationType roleAnimationType) const {
    int rig = static_cast<int>(roleAnimationType);
    // An enum value cast from a bad number would index past the array, so it is turned away first.
    if (rig < 0 || rig >= static_cast<int>(caches.size())) return nullptr;
    const auto& cache = caches[static_cast<size_t>(rig)];
    if (!cache) {
        engine::Log::Error("动画片段缓存未初始化！");
        return nullptr;
    }
    auto found = cache->find(animationName);
    return found == cache->end() ? nullptr : found->second;
}

// Quality 1 and numbers outside 2 to 6 share the grey.
engine::Color AssetManager::GetQualityColor(int quality) {
    switch (quality) {
        case 2:
            return engine::Color::FromBytes(118, 188, 83, 255);
        case 3:
            return engine::Color::FromBytes(36, 148, 191, 255);
        case 4:
            return engine::Color::FromBytes(136, 96, 219, 255);
        case 5:
            return engine::Color::FromBytes(219, 136, 96, 255);
        case 6:
            return engine::Color::FromBytes(218, 69, 78, 255);
        default:
            return engine::Color::FromBytes(175, 175, 175, 255);
    }
}

// Only builds the path; whether such an image exists is not checked here.
std::string AssetManager::GetMapSprite(std::string_view name) {
    return "Map/" + std::string(name);
}

std::string AssetManager::GetItemBackgroundSprite(int quality) {
    return "Images/ItemBackground/" + StringSetting::GetQualityColorName(quality) + "色背景";
}

std::string AssetManager::GetAmmunitionSkeletonAssetName(AmmunitionType ammunitionType) {
    switch (ammunitionType) {
        case AmmunitionType::molotovCocktail:
            return "role/grenade_5";
        case AmmunitionType::flashBomb:
            return "role/grenade_2";
        case AmmunitionType::grenade:
            return "role/grenade_0";
        case AmmunitionType::bangSnap:
            return "role/grenade_4";
        case AmmunitionType::highExplosiveShell:
            return "role/grenade_1";
        default:
            return "";
    }
}
