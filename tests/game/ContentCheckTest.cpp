// The content check: the shipped tables and the word list meet every rule the game relies on.
// Each test gathers all violations of one rule and names them, so a bad edit shows what broke.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "Grid/ItemEntityData.h"
#include "Grid/ItemGridEntity.h"
#include "Save/FacilityData.h"
#include "Services/DataConfigManager.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "support/ServiceFixture.h"

namespace {

// Loads the shipped tables once for the whole suite, and each test then walks them read-only
// through C(). A broken rule does not stop a test: Check and Fail add a line to the violations
// list, and TearDown turns that list into one failed expectation. Because a test runs on after a
// failed Check, pointers from lookups are tested again before later use. Rows are followed in both
// directions, from an item to its own table through correlationId and back from a table row to its
// item through ItemOfKind.
class ContentCheck : public testing::Test {
  protected:
    // Static, so all tests share one load. It must stay set until TearDownTestSuite, because C()
    // dereferences it without a test.
    static inline std::unique_ptr<DataConfigManager> config;
    // Filled before the first test object exists, so load errors cannot go straight into
    // violations. TablesLoadWithoutErrors copies them over and reports them.
    static inline std::vector<std::string> loadErrors;
    // Googletest builds a new fixture object for each test, so this list starts empty every time
    // and needs no clearing.
    std::vector<std::string> violations;

    static void SetUpTestSuite() {
        config = std::make_unique<DataConfigManager>();
        // The capture has to exist before the load starts, since it is read afterwards for errors
        // that were logged without making the load return false.
        engine::LogCapture log;
        if (!config->LoadAllDataConfig()) loadErrors.push_back(config->GetLoadError());
        for (const auto& line : log.Lines())
            if (line.level == engine::LogLevel::Error) loadErrors.push_back(line.text);
    }
    static void TearDownTestSuite() { config.reset(); }

    const DataConfigManager& C() const { return *config; }

    void Fail(const std::string& what) { violations.push_back(what); }
    // The caller builds the text even when ok is true, so the message expression must be valid for
    // good rows too. A false ok does not leave the test, so a pointer tested here still needs its
    // own guard further down.
    void Check(bool ok, const std::string& what) {
        if (!ok) Fail(what);
    }
    // Runs after the test body, also when an ASSERT has ended that body early, so violations
    // gathered up to then are still listed.
    void TearDown() override {
        std::ostringstream all;
        for (const auto& v : violations) all << "\n  - " << v;
        EXPECT_TRUE(violations.empty()) << violations.size() << " violation(s):" << all.str();
    }

    static std::string Id(const char* table, int id) { return std::string(table) + " " + std::to_string(id); }
    // Tries both orientations against an empty grid. An item 1 wide and 3 high fits 5 x 1 because
    // it can be turned to 3 x 1; a 2 x 2 item does not fit, as both sides exceed the height of 1.
    static bool FitsGrid(int w, int h, int gridW, int gridH) {
        return (w <= gridW && h <= gridH) || (h <= gridW && w <= gridH);
    }
    // Looks up the item that stands for a row of another table. The type is part of the match
    // because each table numbers its own rows, so a weapon and an armor may share an id. Gives the
    // first match or null; the pointer goes into itemConfigs and is good only while config lives.
    const ItemConfig* ItemOfKind(ItemType type, int correlationId) const {
        for (const auto& item : C().itemConfigs)
            if (item.itemType == type && item.correlationId == correlationId) return &item;
        return nullptr;
    }
    // Works by exclusion: a kind added to ItemType later counts as ordinary and so falls under the
    // cabinet sprite rule, unless it is listed here.
    static bool IsOrdinary(ItemType type) {
        switch (type) {
            case ItemType::钥匙:
            case ItemType::武器:
            case ItemType::配件:
            case ItemType::护甲:
            case ItemType::道具:
            case ItemType::背包:
            case ItemType::特殊物品:
                return false;
            default:
                return true;
        }
    }
};

TEST_F(ContentCheck, TablesLoadWithoutErrors) {
    for (const auto& e : loadErrors) Fail(e);
    // An empty table would let the loops over items pass without checking a single row.
    Check(!C().itemConfigs.empty(), "item table empty");
}

TEST_F(ContentCheck, KeysAreUnique) {
    // A set insert reports false in its second part when the key is already there. Each repeat is
    // reported, so an id used three times gives two violations.
    auto unique = [&](const char* table, const std::vector<int>& keys) {
        std::set<int> seen;
        for (int key : keys) Check(seen.insert(key).second, Id(table, key) + " appears twice");
    };
    std::vector<int> keys;
    for (auto& r : C().itemConfigs) keys.push_back(r.itemId);
    // The comma operator runs the check first and then empties the shared list. Without the clear,
    // weapon ids would be compared with item ids and reported as repeats.
    unique("item", keys), keys.clear();
    for (auto& r : C().weaponConfigs) keys.push_back(r.weaponId);
    unique("weapon", keys), keys.clear();
    for (auto& r : C().accessoryConfigs) keys.push_back(r.accessoryId);
    unique("accessory", keys), keys.clear();
    for (auto& r : C().armorConfigs) keys.push_back(r.armorId);
    unique("armor", keys), keys.clear();
    for (auto& r : C().propConfigs) keys.push_back(r.propId);
    unique("prop", keys), keys.clear();
    for (auto& r : C().backpackConfigs) keys.push_back(r.backpackId);
    unique("backpack", keys), keys.clear();
    for (auto& r : C().containerConfigs) keys.push_back(r.containerId);
    unique("container", keys), keys.clear();
    for (auto& r : C().mapConfigs) keys.push_back(r.mapId);
    unique("map", keys), keys.clear();
    for (auto& r : C().enemyConfigs) keys.push_back(r.enemyId);
    unique("enemy", keys), keys.clear();
    for (auto& r : C().taskConfigs) keys.push_back(r.taskId);
    unique("task", keys), keys.clear();
    // A facility step is identified by type and target level together. Two facilities may both
    // have a level 3 step, but one facility may not have two.
    std::set<std::pair<int, int>> steps;
    for (auto& r : C().facilityConfigs)
        Check(steps.insert({static_cast<int>(r.facilityType), r.targetLevel}).second,
              "facility step " + EnumExtensions::GetName(r.facilityType) + " " +
                  std::to_string(r.targetLevel) + " appears twice");
}

TEST_F(ContentCheck, FixedIdsHaveTheirMeaning) {
    Check(C().GetWeaponConfig(1) != nullptr, "weapon 1 (the dummies' gun) missing");
    // A missing row and a row of the wrong type give the same message, since the type is read only
    // when the pointer is set.
    auto armor = [&](int id, ArmorType type) {
        const ArmorConfig* a = C().GetArmorConfig(id);
        Check(a && a->armorType == type, Id("armor", id) + " must be " + EnumExtensions::GetName(type));
    };
    for (int id : {2, 3, 4}) armor(id, ArmorType::防弹衣);
    for (int id : {14, 15, 16}) armor(id, ArmorType::头盔);
    for (int id : {20, 21, 22}) armor(id, ArmorType::腿甲);
    int bosses = 0;
    // The comparison adds 1 for a boss row and 0 for any other.
    for (auto& e : C().enemyConfigs) bosses += e.enemyType == EnemyType::boss;
    Check(bosses >= 2, "fewer than two bosses");
    for (int id : {49, 50}) {
        const EnemyConfig* e = C().GetEnemyConfig(id);
        Check(e && e->enemyType == EnemyType::boss && !e->enemyName.empty(),
              Id("enemy", id) + " must be a named boss");
    }
    for (int id : {361, 362})
        Check(C().GetItemConfig(id) != nullptr, Id("item", id) + " (boss collectible) missing");
    for (int id : {1, 5}) Check(C().GetMapConfig(id) != nullptr, Id("map", id) + " missing");
    for (int id = 1; id <= 19; ++id)
        Check(C().GetContainerConfig(id) != nullptr, Id("container", id) + " missing");
    // Looked up again with a null guard, because the loop above only records a missing container
    // and goes on.
    for (int id : {18, 19}) {
        const ContainerConfig* c = C().GetContainerConfig(id);
        Check(c && c->templateName == "死亡箱子",
              Id("container", id) + " must use the loot-box template 死亡箱子");
    }
    // Only kinds 1 to 16 need a place on some map; 17 to 19 must exist as rows but are not asked
    // for here.
    for (int kind = 1; kind <= 16; ++kind) {
        bool isPlaced = false;
        // Looks for the kind as a key of the map's weights, and one map that has it is enough.
        for (auto& m : C().mapConfigs) isPlaced = isPlaced || m.containerAppearWeightDict.count(kind);
        Check(isPlaced, Id("container", kind) + " has no map weight");
    }
}

TEST_F(ContentCheck, StartingKitFitsItsPlaces) {
    // Returns null for a missing item as well as for one of the wrong type. Callers then skip
    // their follow-up checks, so one bad id gives one message and its correlationId is not looked
    // up in the wrong table.
    auto kind = [&](int itemId, ItemType type) -> const ItemConfig* {
        const ItemConfig* item = C().GetItemConfig(itemId);
        Check(item && item->itemType == type,
              Id("item", itemId) + " must be " + EnumExtensions::GetName(type));
        return item && item->itemType == type ? item : nullptr;
    };
    // Takes two steps: the item must be armor, and the armor row it points to must be for the
    // right body part.
    auto armorOf = [&](int itemId, ArmorType type) {
        if (const ItemConfig* item = kind(itemId, ItemType::护甲)) {
            const ArmorConfig* a = C().GetArmorConfig(item->correlationId);
            Check(a && a->armorType == type,
                  Id("item", itemId) + " must be worn as " + EnumExtensions::GetName(type));
        }
    };
    armorOf(221, ArmorType::防弹衣);
    armorOf(233, ArmorType::头盔);
    armorOf(239, ArmorType::腿甲);
    if (const ItemConfig* bag = kind(353, ItemType::背包)) {
        const BackpackConfig* b = C().GetBackpackConfig(bag->correlationId);
        Check(b && b->itemCapacityWidth > 0 && b->itemCapacityHeight > 0,
              "item 353 must be a backpack with a grid");
    }
    kind(250, ItemType::武器);
    const ItemConfig* a297 = kind(297, ItemType::配件);
    const ItemConfig* a303 = kind(303, ItemType::配件);
    // The two kinds can be compared only when both items passed; otherwise the violation is
    // already recorded.
    if (a297 && a303) {
        const AccessoryConfig* x = C().GetAccessoryConfig(a297->correlationId);
        const AccessoryConfig* y = C().GetAccessoryConfig(a303->correlationId);
        Check(x && y && x->accessoryType != y->accessoryType && x->accessoryType != AccessoryType::none,
              "items 297 and 303 must be accessories of two different kinds");
    }
    // The weapon grid of a new player is 5 x 2 (workbench level 1); the bullet carrier 5 x 1. The grid
    // reads the shipped tables through a scene's table.
    ServiceFixture services;
    // Makes the tables reachable for the grid code below. The loop over props and later tests
    // still read config through C(), so it must remain set after this call.
    services.Put(config);
    // One grid takes all three items in turn, so this checks that they fit together and not just
    // singly. If the weapon covers 4 x 2, a strip of 1 x 2 is left for both accessories. The order
    // matters, as each item has only the room the earlier ones left.
    ItemGridEntity weaponGrid(5, 2);
    for (int id : {250, 297, 303})
        Check(weaponGrid.TryAddItem(id, ItemEntityData::GetItemOriginalEntityData(id)),
              Id("item", id) + " does not fit the new player's 5 x 2 weapon grid");
    // Unlike the weapon kit, each of these is measured alone against an empty 5 x 1 grid.
    for (int id : {337, 341, 330, 359, 329, 347}) {
        if (const ItemConfig* prop = kind(id, ItemType::道具))
            Check(FitsGrid(prop->width, prop->height, 5, 1),
                  Id("item", id) + " does not fit the bullet carrier");
    }
}

TEST_F(ContentCheck, LevelTablesCoverEveryLevel) {
    // Goes by the level numbers 1 to count and not by the rows, so a gap is found. Rows numbered
    // above count are not looked at: a longer table needs a higher count in the calls below.
    auto table = [&](const char* name, const std::vector<LevelConfig>& rows, int count) {
        for (int index = 1; index <= count; ++index) {
            const LevelConfig* row = nullptr;
            for (auto& r : rows)
                if (r.levelIndex == index && !row) row = &r;
            // Without this early exit the checks below would read through a null row.
            if (!row) {
                Fail(std::string(name) + " level " + std::to_string(index) + " missing");
                continue;
            }
            std::string at = std::string(name) + " level " + std::to_string(index);
            Check(!row->containerLevelList.empty() && !row->enemyLevelList.empty(),
                  at + " has an empty list");
            // A safe box level of 0 or less means no safe box, and then a short list passes. Level
            // 4 with two containers is reported; with three it passes.
            Check(row->safeBoxLevel <= 0 || row->containerLevelList.size() >= 3,
                  at + " has a safe box but fewer than 3 containers");
            Check(row->safeBoxLevel <= 6, at + " safe box quality above 6");
            for (int q : row->containerLevelList)
                Check(q >= 1 && q <= 7, at + " container quality " + std::to_string(q));
            // The set drops repeats, so an enemy list of 4, 4, 5 checks levels 4 and 5 once each
            // and reports a gap once per row.
            for (int l : std::set<int>(row->enemyLevelList.begin(), row->enemyLevelList.end())) {
                auto has = [&](EnemyType type) {
                    for (auto& e : C().enemyConfigs)
                        if (e.enemyType == type && e.level == l) return true;
                    return false;
                };
                Check(has(EnemyType::普通), at + " enemy level " + std::to_string(l) + " has no 普通 row");
                // From level 4 on, a level needs three kinds of enemy. An entry of 3 asks only for
                // 普通, an entry of 4 also for 盾兵 and 机枪兵.
                if (l >= 4) {
                    Check(has(EnemyType::盾兵),
                          at + " enemy level " + std::to_string(l) + " has no 盾兵 row");
                    Check(has(EnemyType::机枪兵),
                          at + " enemy level " + std::to_string(l) + " has no 机枪兵 row");
                }
            }
        }
    };
    table("normal", C().normalLevelConfigs, 12);
    table("secret", C().secretLevelConfigs, 20);
    table("topSecret", C().topSecretLevelConfigs, 16);
    // Asked for all six levels whether or not a level table names them, since the draws mentioned
    // in the message do not go through those tables.
    for (int level = 1; level <= 6; ++level) {
        bool has = false;
        for (auto& e : C().enemyConfigs) has = has || (e.enemyType == EnemyType::普通 && e.level == level);
        Check(has,
              "no 普通 enemy of level " + std::to_string(level) + " (teammates and encounters draw them)");
    }
    for (int level = 4; level <= 6; ++level)
        for (EnemyType type : {EnemyType::盾兵, EnemyType::机枪兵}) {
            bool has = false;
            for (auto& e : C().enemyConfigs) has = has || (e.enemyType == type && e.level == level);
            Check(has, "no " + EnumExtensions::GetName(type) + " of level " + std::to_string(level));
        }
}

TEST_F(ContentCheck, ContainersYieldKindsThatExistAtEveryLootLevel) {
    // Holds each pair of kind and level that some item has, so the nested loops below need only a
    // set lookup.
    std::set<std::pair<ItemType, int>> present;
    for (auto& item : C().itemConfigs) present.insert({item.itemType, item.level});
    for (auto& container : C().containerConfigs) {
        std::string at = Id("container", container.containerId);
        Check(!container.outputItemTypeDict.Empty(), at + " yields nothing");
        Check(!container.templateName.empty(), at + " has no template name");
        for (auto& [type, weight] : container.outputItemTypeDict) {
            Check(weight > 0.0f, at + " has a kind of weight <= 0");
            // Keys get their own rule because ItemsAreWellFormed allows them at level 6 only; the
            // general loop would report levels 2 to 5 as missing.
            if (type == ItemType::钥匙) {
                Check(present.count({type, 6}), at + " yields keys but no key of level 6 exists");
                continue;
            }
            // Starts at 2, so a kind without level 1 items passes. A kind with items at 2, 3, 4
            // and 6 is reported once, for level 5.
            for (int level = 2; level <= 6; ++level)
                Check(present.count({type, level}), at + " yields " + EnumExtensions::GetName(type) +
                                                        " but none of level " + std::to_string(level));
        }
    }
}

TEST_F(ContentCheck, ItemsAreWellFormed) {
    for (auto& item : C().itemConfigs) {
        std::string at = Id("item", item.itemId) + " " + item.itemName;
        Check(!item.itemName.empty() && !item.description.empty() && !item.imgSrc.empty(),
              at + " lacks name, text or sprite");
        Check(item.level >= 1 && item.level <= 6, at + " level outside 1..6");
        // Reads as "if it is a key, it must be level 6"; other kinds pass on the first half.
        Check(item.itemType != ItemType::钥匙 || item.level == 6, at + " is a key below level 6");
        Check(item.width >= 1 && item.height >= 1, at + " has an empty footprint");
        Check(FitsGrid(item.width, item.height, 4, 8), at + " does not fit a 4 x 8 container");
        Check(FitsGrid(item.width, item.height, 5, 18), at + " does not fit the warehouse");
        // A full warehouse of 1000 cells of the densest item stays far below 2^31.
        Check(item.price >= 0 &&
                  static_cast<int64_t>(item.price) * 1000 / (item.width * item.height) < (1LL << 29),
              at + " price per cell too high");
        Check(item.weight >= 0.0f, at + " negative weight");
        // Both conditions must hold before a cabinet sprite is required, so a level 6 weapon or a
        // level 5 ordinary item may go without one.
        if (item.level == 6 && IsOrdinary(item.itemType))
            Check(!item.showImgSrc.empty(), at + " is in the collection cabinet but has no cabinet sprite");
        // Stays true for kinds that the switch sends to default, such as keys, because they have
        // no table of their own to point into.
        bool isLinked = true;
        switch (item.itemType) {
            case ItemType::武器: {
                isLinked = C().GetWeaponConfig(item.correlationId) != nullptr;
                Check(FitsGrid(item.width, item.height, 5, 2), at + " does not fit a 5 x 2 weapon grid");
                break;
            }
            case ItemType::配件:
                isLinked = C().GetAccessoryConfig(item.correlationId) != nullptr;
                Check(FitsGrid(item.width, item.height, 5, 2), at + " does not fit a 5 x 2 weapon grid");
                break;
            case ItemType::护甲:
                isLinked = C().GetArmorConfig(item.correlationId) != nullptr;
                break;
            case ItemType::背包:
                isLinked = C().GetBackpackConfig(item.correlationId) != nullptr;
                break;
            case ItemType::道具:
                // The correlationId is read as a prop id only because the case has fixed the kind;
                // the same number in another case belongs to another table.
                isLinked = C().GetPropConfig(item.correlationId) != nullptr;
                Check(FitsGrid(item.width, item.height, 5, 1), at + " does not fit the bullet carrier");
                break;
            default:
                break;
        }
        Check(isLinked, at + " names no row of its own table (correlationId " +
                            std::to_string(item.correlationId) + ")");
    }
    for (auto& prop : C().propConfigs) {
        // For these four kinds the value must be a whole number of at least 1: 3 passes, while 2.5
        // and 0 are reported. Other kinds may hold fractions.
        bool isConsumable = prop.propType == PropType::治疗 || prop.propType == PropType::护甲维修 ||
                            prop.propType == PropType::止痛药 || prop.propType == PropType::手术包;
        std::string at = Id("prop", prop.propId) + " " + prop.propName;
        if (isConsumable)
            Check(prop.value >= 1.0f && prop.value == std::floor(prop.value), at + " value not a whole >= 1");
        // Applies to throwables only: they must name an ammunition type, while other props may
        // leave it at none.
        Check(prop.propType != PropType::投掷物 || prop.ammunitionType != AmmunitionType::none,
              at + " throws nothing");
        Check(prop.propType != PropType::none, at + " has no kind");
    }
    // The switch above proves that items point to real rows. These loops prove the other
    // direction, so a row that no item represents is found as well.
    for (auto& w : C().weaponConfigs)
        Check(ItemOfKind(ItemType::武器, w.weaponId), Id("weapon", w.weaponId) + " has no item");
    for (auto& a : C().armorConfigs)
        Check(ItemOfKind(ItemType::护甲, a.armorId), Id("armor", a.armorId) + " has no item");
    for (auto& a : C().accessoryConfigs)
        Check(ItemOfKind(ItemType::配件, a.accessoryId), Id("accessory", a.accessoryId) + " has no item");
    for (auto& b : C().backpackConfigs)
        Check(ItemOfKind(ItemType::背包, b.backpackId), Id("backpack", b.backpackId) + " has no item");
    for (auto& p : C().propConfigs)
        Check(ItemOfKind(ItemType::道具, p.propId), Id("prop", p.propId) + " has no item");
    Check(!C().GetNormalCollectionItemConfigs().empty(), "the collection cabinet is empty");
}

TEST_F(ContentCheck, WeaponsFireAndBulletPricesRespectTheCoinFloor) {
    for (auto& w : C().weaponConfigs) {
        std::string at = Id("weapon", w.weaponId) + " " + w.weaponName;
        Check(w.weaponType != WeaponType::军刀, at + " is a sabre (the sabre is built in)");
        Check(w.attackRate > 0.0f && w.attackRange > 0.0f && w.clipCapacity > 0 &&
                  w.basicLoadBulletTime > 0.0f && w.loadBulletSpeed > 0.0f,
              at + " cannot fire or reload");
        Check(w.bodyAttack > 0 && w.armorAttack >= 0, at + " deals no damage");
        Check(
            !w.skeletonAssetName.empty() && !w.attackAnimationName.empty() && !w.walkArmAnimationName.empty(),
            at + " lacks look or clips");
        // Starting at 0 forces the level 2 price above zero. After that each price must be
        // strictly higher: 10, 20, 20 is reported at level 4.
        int last = 0;
        for (int level = 2; level <= 6; ++level) {
            Check(w.GetBulletPrice(level) > last,
                  at + " bullet price of level " + std::to_string(level) + " not rising");
            // Updated even after a violation, so each level is compared with its direct neighbour
            // and one bad price does not spoil the rest.
            last = w.GetBulletPrice(level);
        }
        // One clip at the best level must not jump over the 10K fall-back or the 15K switch floor.
        Check(static_cast<int64_t>(w.clipCapacity) * w.GetBulletPrice(6) < 10000,
              at + " one clip of level 6 costs 10K or more");
        // Sprites are needed for 1 to 7, a wider range than the prices, which matches the bullet
        // levels that EnemiesWearRealGear accepts.
        for (int level = 1; level <= 7; ++level)
            Check(!w.GetBulletImageSrc(level).empty(),
                  at + " no bullet sprite for level " + std::to_string(level));
    }
}

TEST_F(ContentCheck, EnemiesWearRealGear) {
    for (auto& e : C().enemyConfigs) {
        std::string at = Id("enemy", e.enemyId) + " " + e.enemyName;
        Check(!e.enemyName.empty(), at + " has no name");
        Check(e.level >= 1 && e.level <= 6, at + " level outside 1..6");
        Check(e.hp > 0 && e.armor >= 0 && e.basicMoveSpeed > 0.0f, at + " numbers out of range");
        Check(e.bulletLevel >= 1 && e.bulletLevel <= 7, at + " bullet level outside 1..7");
        // The weapon must exist as a row and also as an item.
        Check(C().GetWeaponConfig(e.weaponId) && ItemOfKind(ItemType::武器, e.weaponId),
              at + " weapon missing");
        // An id of 0 means no backpack and passes without a lookup.
        Check(e.backpackId == 0 || ItemOfKind(ItemType::背包, e.backpackId), at + " backpack missing");
        // An id of 0 leaves the slot empty. Any other id must be a row of the right armor type
        // with an item of its own, so a helmet id in the body armor slot is reported.
        auto entry = [&](int id, ArmorType type) {
            if (id == 0) return;
            const ArmorConfig* a = C().GetArmorConfig(id);
            Check(a && a->armorType == type && ItemOfKind(ItemType::护甲, id),
                  at + " wears a wrong or missing entry " + std::to_string(id));
        };
        entry(e.helmetId, ArmorType::头盔);
        entry(e.armorId, ArmorType::防弹衣);
        entry(e.cuishId, ArmorType::腿甲);
        // Counts the parts of a raw cell by its separators: "12|7|30" has two bars and so three
        // parts, and an empty cell has none. If the parsed id list has a different length, some
        // part was not read as one id.
        auto entries = [](const std::string& cell) -> size_t {
            return cell.empty() ? 0 : static_cast<size_t>(std::count(cell.begin(), cell.end(), '|')) + 1;
        };
        Check(e.accessoryIdList.size() == entries(e.accessoryEquipmentString),
              at + " accessory list does not parse");
        Check(e.propIdList.size() == entries(e.propString), at + " prop list does not parse");
        // Created anew for each enemy, so two enemies may use the same kind of accessory but one
        // enemy may not carry it twice.
        std::set<AccessoryType> kinds;
        for (int id : e.accessoryIdList) {
            const AccessoryConfig* a = C().GetAccessoryConfig(id);
            Check(a && ItemOfKind(ItemType::配件, id), at + " accessory " + std::to_string(id) + " missing");
            // The guard is needed because the check above records a missing accessory and carries
            // on.
            if (a) Check(kinds.insert(a->accessoryType).second, at + " carries two accessories of one kind");
        }
        for (int id : e.propIdList)
            Check(C().GetPropConfig(id) && ItemOfKind(ItemType::道具, id),
                  at + " prop " + std::to_string(id) + " missing");
    }
}

TEST_F(ContentCheck, MapsLeadSomewhereAndPlaceContainers) {
    for (auto& m : C().mapConfigs) {
        std::string at = Id("map", m.mapId) + " " + m.mapName;
        Check(!m.mapAssetName.empty() && !m.outerWallAssetName.empty(), at + " lacks its sprites");
        Check(!m.containerAppearWeightDict.empty(), at + " places no containers");
        for (int exit : {1, 2}) {
            EntranceType type = m.GetExitEntranceType(exit);
            bool leads = false;
            // An exit names an entrance type and not a map id, so it leads somewhere when at least
            // one map has that type. The map itself is among those searched.
            for (auto& other : C().mapConfigs) leads = leads || other.entranceType == type;
            // Excluding none matters: otherwise an unset exit would count as leading to any map
            // whose own entrance type is none.
            Check(type != EntranceType::none && leads,
                  at + " exit " + std::to_string(exit) + " leads to no map");
        }
    }
}

TEST_F(ContentCheck, FacilityStepsUseRealMaterials) {
    // Gives the highest level of each facility. One left out of this map gets no check of its
    // steps, so a new facility needs an entry here.
    const std::map<FacilityType, int> limits = {{FacilityType::server, 6},
                                                {FacilityType::recruitmentOffice, 6},
                                                {FacilityType::security, 6},
                                                {FacilityType::bulletCarrier, 6},
                                                {FacilityType::medical, 6},
                                                {FacilityType::fitnessArea, 20},
                                                {FacilityType::workbench, 6},
                                                {FacilityType::oceanHeartExhibition, 6},
                                                {FacilityType::secretHardDiskExhibition, 6}};
    for (auto [type, limit] : limits)
        for (int target = 2; target <= limit; ++target) {
            const FacilityConfig* step = C().GetFacilityConfig(type, target);
            std::string at = "facility " + EnumExtensions::GetName(type) + " level " + std::to_string(target);
            if (!step) {
                Fail(at + " missing");
                continue;
            }
            Check(!step->materialsDict.Empty(), at + " needs no materials");
            Check(step->silverCoin >= 0 && step->unlockPlayerLevel >= 1, at + " cost out of range");
            for (auto [itemId, count] : step->materialsDict)
                Check(C().GetItemConfig(itemId) && count >= 1,
                      at + " material " + std::to_string(itemId) + " not real");
        }
    // The loop above finds rows by facility type, so it never reaches one with type none. This
    // pass over the raw table does.
    for (auto& step : C().facilityConfigs)
        Check(step.facilityType != FacilityType::none,
              "facility row " + std::to_string(step.index) + " names no facility");
}

TEST_F(ContentCheck, TasksHaveValidTargetsAndAcyclicChains) {
    for (auto& t : C().taskConfigs) {
        std::string at = Id("task", t.taskId) + " " + t.taskName;
        Check(t.needCount >= 1, at + " needs nothing");
        // The task type decides what targetType means: an item id, an enemy kind, a weapon id and
        // so on. A new task type needs a case here, or default reports it.
        switch (t.taskType) {
            case 1:
                // A target of 0 passes without a lookup, here and for weapons and armor below.
                // Throwable, facility and container tasks have no such exception.
                Check(t.targetType == 0 || C().GetItemConfig(t.targetType), at + " item target missing");
                break;
            case 2:
                Check(EnumExtensions::IsDefined(static_cast<EnemyType>(t.targetType)),
                      at + " enemy kind invalid");
                break;
            // Nothing about the target is checked for this type; only the count rule above
            // applies.
            case 3:
                break;
            case 4:
                Check(t.targetType == 0 || C().GetWeaponConfig(t.targetType), at + " weapon target missing");
                break;
            case 5:
                Check(t.targetType == 0 || C().GetArmorConfig(t.targetType), at + " armour target missing");
                break;
            case 6: {
                const PropConfig* p = C().GetPropConfig(t.targetType);
                Check(p && p->propType == PropType::投掷物, at + " prop target is not a throwable");
                break;
            }
            case 7: {
                auto type = static_cast<FacilityType>(t.targetType);
                // For this type needCount is a facility level and not an amount. It must be at
                // least 2 and no higher than the facility's limit.
                Check(type != FacilityType::none && EnumExtensions::IsDefined(type) && t.needCount >= 2 &&
                          t.needCount <= FacilityData::GetFacilityLevelLimit(type),
                      at + " facility target or level invalid");
                // The base has no level-up panel for the server: such a task could never be finished.
                Check(type != FacilityType::server, at + " names a facility the base does not open");
                break;
            }
            case 8:
                // Matches the kinds that FixedIdsHaveTheirMeaning requires on some map. Containers
                // 17 to 19 are rejected as targets although their rows exist.
                Check(t.targetType >= 1 && t.targetType <= 16 && C().GetContainerConfig(t.targetType),
                      at + " container kind invalid");
                break;
            default:
                Fail(at + " unknown task type " + std::to_string(t.taskType));
        }
        // Holding the task's own id from the start catches a task that names itself as predecessor
        // on the first step.
        std::set<int> seen{t.taskId};
        // Follows predecessors until a task has none. The walk must end, because a repeated id
        // stops it.
        for (auto pred = t.predecessorTaskId; pred;) {
            const TaskConfig* p = C().GetTaskConfig(*pred);
            if (!p) {
                Fail(at + " predecessor " + std::to_string(*pred) + " missing");
                break;
            }
            // Also catches a loop that the starting task is not part of: with 3 after 7, 7 after 8
            // and 8 after 7, the walk from 3 meets 7 a second time. Each task that leads into the
            // loop reports it.
            if (!seen.insert(p->taskId).second) {
                Fail(at + " predecessor chain loops");
                break;
            }
            pred = p->predecessorTaskId;
        }
    }
}

TEST_F(ContentCheck, SensitiveWordListIsClean) {
    auto path = engine::Resources::Find("DataSecurity/sensitiveWords", {".txt"});
    // Ends the test here, since without a file the checks below would only add a misleading
    // message about having no words.
    ASSERT_FALSE(path.empty()) << "the sensitive-word list is missing";
    // Binary mode keeps carriage returns on every platform, so the check for Windows line ends
    // below can see them.
    std::ifstream file(path, std::ios::binary);
    // The extra parentheses around the first argument keep the compiler from reading this line as
    // a function declaration.
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Searching backwards from position 0 can match only at the very start. A mark there would
    // become part of the first word.
    Check(text.rfind("\xEF\xBB\xBF", 0) != 0, "word list starts with a byte-order mark");
    std::istringstream lines(text);
    std::string line;
    int number = 0, words = 0;
    // A newline at the very end of the file does not produce an extra empty line, so it is not
    // reported as blank.
    while (std::getline(lines, line)) {
        ++number;
        bool isBlank = line.find_first_not_of(" \t\r") == std::string::npos;
        Check(!isBlank, "word list line " + std::to_string(number) + " is blank");
        // The blank test comes first because front and back must not be called on an empty string.
        // A blank line therefore gives one violation and not two.
        Check(isBlank ||
                  (line.front() != ' ' && line.back() != ' ' && line.back() != '\r' && line.back() != '\t'),
              "word list line " + std::to_string(number) + " has surrounding white space");
        words += !isBlank;
    }
    Check(words > 0, "word list has no words");
}

}  // namespace
