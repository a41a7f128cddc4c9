// The one list of picture and sound paths that code and scene name themselves (the tables name
// the rest). Pictures are PNG and sounds WAV under assets/ at these paths; the content check and
// the art generator in tools/ both follow this list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class ResourcePaths {
  public:
    // Quality 1..6 as the colour words of the sprite folders ("灰" .. "红"); 7 reads as 6.
    static const std::vector<std::string>& QualityColorNames();

    static std::string HubMapSprite() { return "Map/据点"; }
    static std::string TrainingRoomMapSprite() { return "Map/训练室"; }
    // The eight barrier kinds, in the level builder's order.
    static const std::vector<std::string>& BarrierNames();
    static std::string BarrierSprite(std::string_view barrierName, bool isDamaged);
    static std::string ContainerSprite(std::string_view templateName, int quality);
    // Facility by its member name ("server" ..), level 1..6.
    static const std::vector<std::string>& FacilityNames();
    static std::string FacilitySprite(std::string_view facilityName, int level);
    static std::string CollectionBackgroundSprite(int level);
    static std::string SkeletonAttachmentSprite(std::string_view attachmentName) {
        return "Skeleton/" + std::string(attachmentName);
    }
    static std::string EffectSprite(std::string_view effectName) {
        return "Sprites/特效/" + std::string(effectName);
    }

    // Interface pieces.
    static std::string ButtonSprite(std::string_view colorName) {
        return "Images/UI/按钮_" + std::string(colorName);
    }
    static std::string EmptyCellSprite() { return "Images/UI/空格子"; }
    static std::string UnavailableCellSprite() { return "Images/UI/不可用格子"; }
    static std::string BulletLevelBackgroundSprite(int level);
    static std::string BulletSelectionBackgroundSprite(int level);
    // By AmmunitionType value 0..5 (0: nothing carried).
    static std::string AmmunitionIconSprite(int ammunitionType);
    static std::string ThrowableBackgroundSprite() { return "Images/UI/投掷物背景"; }
    static std::string HandGuideSprite() { return "Images/UI/引导手指"; }
    static std::string HandGuideRingSprite() { return "Images/UI/引导圆环"; }
    static std::string RankMedalSprite(int place) { return "Images/UI/奖牌" + std::to_string(place); }

    // Interface sounds by name ("click", "close", "change", "buy", "sell", "getReward").
    static std::string InterfaceSound(std::string_view name) { return "Audios/UI/" + std::string(name); }

    // Every path above, expanded over its kinds and levels.
    static std::vector<std::string> CodeSprites(const std::vector<std::string>& containerTemplateNames);
    static std::vector<std::string> CodeSounds();
};
