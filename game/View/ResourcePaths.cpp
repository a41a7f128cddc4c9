// Resource paths named by code.
#include "View/ResourcePaths.h"

#include <algorithm>

// The list is built on the first call and then shared by reference. Its order matters:
// ContainerSprite takes quality minus one as the index, so moving a word gives containers another
// quality's picture.
const std::vector<std::string>& ResourcePaths::QualityColorNames() {
    static const std::vector<std::string> names{"灰", "绿", "蓝", "紫", "橙", "红"};
    return names;
}

const std::vector<std::string>& ResourcePaths::BarrierNames() {
    // CodeSprites turns each name into two paths, intact and damaged, so a new name here needs
    // both pictures.
    static const std::vector<std::string> names{"金属矮柜子", "金属垃圾桶", "轮胎",   "木箱子",
                                                "木制矮柜子", "沙袋堆",     "小冰箱", "桌子"};
    return names;
}

// The name is used unchecked, and damage only adds a suffix: a damaged "沙袋堆" gives
// "Sprites/障碍物/沙袋堆_损坏".
std::string ResourcePaths::BarrierSprite(std::string_view barrierName, bool isDamaged) {
    return "Sprites/障碍物/" + std::string(barrierName) + (isDamaged ? "_损坏" : "");
}

std::string ResourcePaths::ContainerSprite(std::string_view templateName, int quality) {
    // Clamping comes before the subtraction, so the index stays within the six names: quality 0
    // gives index 0 and quality 9 gives index 5.
    int index = std::clamp(quality, 1, 6) - 1;
    return "Sprites/容器/" + std::string(templateName) + "/" +
           QualityColorNames()[static_cast<size_t>(index)];
}

// These strings go into the file names exactly as written, so their spelling and case must match
// the pictures.
const std::vector<std::string>& ResourcePaths::FacilityNames() {
    static const std::vector<std::string> names{"server",
                                                "recruitmentOffice",
                                                "security",
                                                "bulletCarrier",
                                                "medical",
                                                "fitnessArea",
                                                "workbench",
                                                "oceanHeartExhibition",
                                                "secretHardDiskExhibition"};
    return names;
}

// A level outside 1..6 takes the nearest picture: "medical" at level 0 gives
// "Images/Facility/medical_1", at level 9 "Images/Facility/medical_6".
std::string ResourcePaths::FacilitySprite(std::string_view facilityName, int level) {
    return "Images/Facility/" + std::string(facilityName) + "_" + std::to_string(std::clamp(level, 1, 6));
}

std::string ResourcePaths::CollectionBackgroundSprite(int level) {
    return "Images/CollectionBackground/" + std::to_string(std::clamp(level, 1, 6));
}

// Bullet levels run to 7, one more than qualities and facility levels.
std::string ResourcePaths::BulletLevelBackgroundSprite(int level) {
    return "Images/UI/子弹等级背景" + std::to_string(std::clamp(level, 1, 7));
}

std::string ResourcePaths::BulletSelectionBackgroundSprite(int level) {
    return "Images/UI/子弹选择背景" + std::to_string(std::clamp(level, 1, 7));
}

std::string ResourcePaths::AmmunitionIconSprite(int ammunitionType) {
    // The position is the ammunition type, so the order must follow those values; out-of-range
    // types take the first or last name.
    static const char* const names[6] = {"无", "燃烧瓶", "闪光弹", "手雷", "摔炮", "高爆弹"};
    return std::string("Images/UI/投掷物_") + names[std::clamp(ammunitionType, 0, 5)];
}

// Gives 113 fixed paths plus six for each container template; an empty template list just leaves
// the containers out. Repeated template names give repeated paths.
std::vector<std::string> ResourcePaths::CodeSprites(const std::vector<std::string>& containerTemplateNames) {
    std::vector<std::string> all{HubMapSprite(),          TrainingRoomMapSprite(),     EmptyCellSprite(),
                                 UnavailableCellSprite(), ThrowableBackgroundSprite(), HandGuideSprite(),
                                 HandGuideRingSprite()};
    // Both states of a barrier are added together, giving 16 paths for the eight names.
    for (const auto& name : BarrierNames())
        for (bool isDamaged : {false, true}) all.push_back(BarrierSprite(name, isDamaged));
    for (const auto& name : containerTemplateNames)
        for (int quality = 1; quality <= 6; ++quality) all.push_back(ContainerSprite(name, quality));
    for (const auto& name : FacilityNames())
        for (int level = 1; level <= 6; ++level) all.push_back(FacilitySprite(name, level));
    for (int level = 1; level <= 6; ++level) all.push_back(CollectionBackgroundSprite(level));
    // The loop bounds here and in the other level loops equal the clamps of the path functions.
    // Raising one without the other would repeat the last path or leave a picture unlisted.
    for (int level = 1; level <= 7; ++level) {
        all.push_back(BulletLevelBackgroundSprite(level));
        all.push_back(BulletSelectionBackgroundSprite(level));
    }
    for (int type = 0; type <= 5; ++type) all.push_back(AmmunitionIconSprite(type));
    for (const char* color : {"绿", "黄", "红", "蓝"}) all.push_back(ButtonSprite(color));
    for (int place = 1; place <= 3; ++place) all.push_back(RankMedalSprite(place));
    for (const char* effect : {"人物受击", "障碍物受击", "刀光"}) all.push_back(EffectSprite(effect));
    return all;
}

std::vector<std::string> ResourcePaths::CodeSounds() {
    std::vector<std::string> all;
    // A sound played through InterfaceSound under a new name has to be added here too, or the list
    // will lack it.
    for (const char* name : {"click", "close", "change", "buy", "sell", "getReward"})
        all.push_back(InterfaceSound(name));
    return all;
}
