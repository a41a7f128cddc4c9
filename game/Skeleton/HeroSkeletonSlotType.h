// The named slots of a role's skeleton; a member's name is the slot's name in the skeleton data.
#pragma once

#include "Tools/Util/EnumExtensions.h"

// The values run from 0 to 24 without gaps because SlotName uses them as positions in the table
// below. A new slot takes the next value, and its table entry goes at the same position.
enum class HeroSkeletonSlotType {
    gun_1_0 = 0,
    sabre = 1,
    effect_0 = 2,
    effect_01 = 3,
    effect_011 = 4,
    helmet_1 = 5,
    clothing_0 = 6,
    bag_1 = 7,
    arm_gun_0 = 8,
    grenade_0 = 9,
    syringe = 10,
    backplate = 11,
    head_0 = 12,
    body_0 = 13,
    leg_0_1 = 14,
    leg_0_0 = 15,
    leg_1_1 = 16,
    leg_1_0 = 17,
    arm_1_1 = 18,
    arm_1_0 = 19,
    arm_0_1 = 20,
    arm_0_0 = 21,
    abdomen_1 = 22,
    shield = 23,
    magazine = 24
};

// The order of the entries must match the enum's values. Two swapped entries would still compile,
// but SlotName would then give each of those slots the other's name.
RAID_ENUM_TABLE(
    HeroSkeletonSlotType, {HeroSkeletonSlotType::gun_1_0, "gun_1_0", nullptr},
    {HeroSkeletonSlotType::sabre, "sabre", nullptr}, {HeroSkeletonSlotType::effect_0, "effect_0", nullptr},
    {HeroSkeletonSlotType::effect_01, "effect_01", nullptr},
    {HeroSkeletonSlotType::effect_011, "effect_011", nullptr},
    {HeroSkeletonSlotType::helmet_1, "helmet_1", nullptr},
    {HeroSkeletonSlotType::clothing_0, "clothing_0", nullptr},
    {HeroSkeletonSlotType::bag_1, "bag_1", nullptr}, {HeroSkeletonSlotType::arm_gun_0, "arm_gun_0", nullptr},
    {HeroSkeletonSlotType::grenade_0, "grenade_0", nullptr},
    {HeroSkeletonSlotType::syringe, "syringe", nullptr},
    {HeroSkeletonSlotType::backplate, "backplate", nullptr},
    {HeroSkeletonSlotType::head_0, "head_0", nullptr}, {HeroSkeletonSlotType::body_0, "body_0", nullptr},
    {HeroSkeletonSlotType::leg_0_1, "leg_0_1", nullptr}, {HeroSkeletonSlotType::leg_0_0, "leg_0_0", nullptr},
    {HeroSkeletonSlotType::leg_1_1, "leg_1_1", nullptr}, {HeroSkeletonSlotType::leg_1_0, "leg_1_0", nullptr},
    {HeroSkeletonSlotType::arm_1_1, "arm_1_1", nullptr}, {HeroSkeletonSlotType::arm_1_0, "arm_1_0", nullptr},
    {HeroSkeletonSlotType::arm_0_1, "arm_0_1", nullptr}, {HeroSkeletonSlotType::arm_0_0, "arm_0_0", nullptr},
    {HeroSkeletonSlotType::abdomen_1, "abdomen_1", nullptr},
    {HeroSkeletonSlotType::shield, "shield", nullptr}, {HeroSkeletonSlotType::magazine, "magazine", nullptr});

// The slot's name in the skeleton data.
inline const char* SlotName(HeroSkeletonSlotType slot) {
    // Reads the name by position, with no search: head_0 has the value 12 and so gets the
    // thirteenth entry, "head_0".
    const auto& entries = EnumTable<HeroSkeletonSlotType>::Entries();
    auto index = static_cast<size_t>(slot);
    // A value cast from outside the enum gives an empty name instead of a read past the table. A
    // negative one is covered too, since it turns into a very large size_t.
    return index < entries.size() ? entries[index].name : "";
}
