// The shipped buff definitions: ids 1-5 present, every level's parameters readable by its
// effects, and the debuffs behave as the fight expects.
#include <gtest/gtest.h>

#include <set>

#include "Role/Buff/AddPropertyValue.h"
#include "Role/Buff/BuffConfigLoader.h"
#include "Role/Buff/GetDamageApply.h"
#include "Role/Buff/SubPropertyValue.h"
#include "RoleTestFixture.h"

namespace {

// True for the two effects whose parameters are key and value pairs. A null effect gives false,
// since casting a null pointer yields null.
bool IsPropertyEffect(const std::shared_ptr<BuffBase>& effect) {
    return dynamic_cast<AddPropertyValue*>(effect.get()) || dynamic_cast<SubPropertyValue*>(effect.get());
}

// Runs the role fixture with the shipped definitions loaded, so the tests check the real data as
// well as the code that reads it.
class BuffAssetsTest : public RoleFixture {
  protected:
    void SetUp() override {
        RoleFixture::SetUp();
        // A fatal failure in SetUp makes the framework skip the test body, so no test goes on with
        // definitions that failed to load.
        ASSERT_TRUE(BuffConfigLoader::LoadInto(configs));
    }
};

TEST_F(BuffAssetsTest, DefinesTheFiveDebuffs) {
    const std::map<int32_t, std::string> names = {
        {1, "流血"}, {2, "燃烧"}, {3, "肢体损伤"}, {4, "腿部骨折"}, {5, "眩晕"}};
    for (const auto& [id, name] : names) {
        const BuffConfig* config = configs.GetBuffConfig(id);
        // Asserted, not just expected, because the next lines go through the pointer.
        ASSERT_NE(config, nullptr) << id;
        EXPECT_EQ(config->buffName, name);
        EXPECT_FALSE(config->buffParams.empty());
        EXPECT_FALSE(config->buffIcon.empty());
        // A buff that is not permanent needs a positive duration, or it would have no time to act.
        EXPECT_TRUE(config->isForever || config->duration > 0.0f) << name;
    }
}

TEST_F(BuffAssetsTest, EveryLevelParsesForItsEffects) {
    for (const BuffConfig& config : configs.buffConfigs) {
        SCOPED_TRACE(config.buffName);
        // An empty slot is valid and means the definition does nothing at that moment; the loop
        // below skips it.
        const std::shared_ptr<BuffBase> hooks[] = {config.OnCreate, config.OnRemove, config.OnTick};
        for (size_t level = 0; level < config.buffParams.size(); ++level) {
            const std::string& params = config.buffParams[level];
            SCOPED_TRACE(params);
            for (const auto& hook : hooks) {
                if (!hook) continue;
                // The two kinds of effect get their parameters differently. Property effects use
                // the pairs already read into buffProperties, while damage effects parse the
                // level's text, so each is checked by its own route.
                if (IsPropertyEffect(hook)) {
                    // Read at load, one list of pairs per level.
                    ASSERT_EQ(config.buffProperties.size(), config.buffParams.size());
                    EXPECT_FALSE(config.buffProperties[level].empty());
                } else {
                    // An effect that is neither a property nor a damage effect fails here. Anyone
                    // who adds a new kind to the shipped definitions must also add a check for its
                    // parameters.
                    ASSERT_NE(dynamic_cast<GetDamageApply*>(hook.get()), nullptr);
                    std::string error;
                    auto damage = GetDamageApply::ParseParams(params, error);
                    ASSERT_TRUE(damage.has_value()) << error;
                    EXPECT_GT(damage->amount, 0);
                }
            }
        }
        // What a definition adds on creation it takes back on removal.
        EXPECT_EQ(config.OnCreate != nullptr, config.OnRemove != nullptr);
    }
}

TEST_F(BuffAssetsTest, DebuffsChangeTheRoleAndCureCleanly) {
    // All three are active together, so the fields below hold their combined changes.
    for (int32_t id : {3, 4, 5}) buffs->AddBuff(id);
    EXPECT_GT(property->buffScatteringAngle, 0.0f);
    EXPECT_LT(property->buffBasicMoveSpeed, 0.0f);
    EXPECT_TRUE(property->isBanRoll);
    EXPECT_TRUE(property->isBanAim);
    // The surgery kit removes them by id.
    for (int32_t id : {1, 5, 4, 3}) buffs->RemoveBuff(id);
    EXPECT_TRUE(buffs->buffList.empty());
    // Compared exactly with zero, with no tolerance: each removal must subtract the very amount
    // that was added. A remainder would stay on the role after each cure.
    EXPECT_EQ(property->buffScatteringAngle, 0.0f);
    EXPECT_EQ(property->buffRuningShotDelay, 0.0f);
    EXPECT_EQ(property->buffLoadBulletSpeed, 0.0f);
    EXPECT_EQ(property->buffBasicMoveSpeed, 0.0f);
    EXPECT_FALSE(property->isBanRoll || property->isBanAim);
}

TEST_F(BuffAssetsTest, BurningFadesAndBleedingStays) {
    buffs->AddBuff(1);
    buffs->AddBuff(2);
    for (int i = 0; i < 600; ++i) buffs->Tick(1.0f / 60.0f);  // 10 s
    // Ten seconds outlast the burning, which must be gone, while the bleeding has to be removed by
    // something else.
    EXPECT_EQ(buffs->FindBuff(2), nullptr);
    EXPECT_NE(buffs->FindBuff(1), nullptr);
    EXPECT_LT(property->currentHp, 100);
    // Both debuffs have cost health by now, but together they must leave the role at least 1 hp.
    EXPECT_GE(property->currentHp, 1);
}

TEST(BuffConfigLoaderTest, RefusesBrokenDefinitions) {
    // In order: not an array, a repeated id, an unknown effect name, an unknown enum name, an enum
    // number out of range, and text that breaks off.
    const std::vector<std::string> broken = {
        "{}",
        "[{\"buffId\":1},{\"buffId\":1}]",
        "[{\"buffId\":1,\"OnTick\":\"Poison\"}]",
        "[{\"buffId\":1,\"buffUpdateAddType\":\"Sometimes\"}]",
        "[{\"buffId\":1,\"buffUpdateRemoveType\":7}]",
        "[{\"buffId\":1,",
    };
    for (const auto& text : broken) {
        // Declared inside the loop, so a message left from an earlier row cannot satisfy the check
        // below.
        std::string error;
        EXPECT_FALSE(BuffConfigLoader::Parse(text, error).has_value()) << text;
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    // Shows what is accepted: an enum given as a number or by name, null for no effect, and a
    // field the loader does not know, which is skipped.
    auto parsed = BuffConfigLoader::Parse(
        "[{\"buffId\":7,\"buffUpdateAddType\":1,\"buffUpdateRemoveType\":\"subStack\",\"OnCreate\":"
        "\"AddPropertyValue\","
        "\"OnRemove\":null,\"unknownField\":3}]",
        error);
    ASSERT_TRUE(parsed.has_value()) << error;
    EXPECT_EQ(parsed->front().buffUpdateAddType, BuffUpdateAddType::Reflash);
    EXPECT_EQ(parsed->front().buffUpdateRemoveType, BuffUpdateRemoveType::subStack);
    EXPECT_NE(parsed->front().OnCreate, nullptr);
    EXPECT_EQ(parsed->front().OnRemove, nullptr);
}

// A cell its column cannot hold stops the load, named by table, row and cell, as in the tables.
TEST(BuffConfigLoaderTest, RefusesCellsOutsideTheirColumnNamingRowAndCell) {
    // cells is raw JSON spliced into the second row, and cell is the column name that the error
    // must mention.
    struct Case {
        std::string cells;
        std::string cell;
    };
    // 1e300, 3000000000 and -1e20 do not fit a 32-bit integer, and 2.5 is not whole. The rest have
    // the wrong type or an unknown value; even 1 is refused for a true or false column. The buffId
    // row repeats a key already present, and the later value is the one that must be reported.
    const std::vector<Case> cases = {
        {"\"maxStack\":1e300", "maxStack"},
        {"\"priority\":3000000000", "priority"},
        {"\"maxStack\":2.5", "maxStack"},
        {"\"buffId\":-1e20", "buffId"},
        {"\"isForever\":1", "isForever"},
        {"\"duration\":\"long\"", "duration"},
        {"\"buffParams\":\"bleed,2\"", "buffParams"},
        {"\"buffUpdateRemoveType\":7", "buffUpdateRemoveType"},
        {"\"OnTick\":\"Poison\"", "OnTick"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cells);
        std::string error;
        EXPECT_FALSE(
            BuffConfigLoader::Parse("[{\"buffId\":1},{\"buffId\":2," + c.cells + "}]", error).has_value());
        // The faulty row is the second, and the message must call it row 2, so rows are counted
        // from one.
        for (const std::string& fragment :
             {std::string("buffConfig_list"), std::string("第2行"), c.cell + " 列"})
            EXPECT_NE(error.find(fragment), std::string::npos) << error;
    }
    std::string error;
    // The accepted edge: 2147483647 is the largest 32-bit value, and -3.0 is written with a
    // decimal point but is whole, so it reads as -3.
    auto parsed =
        BuffConfigLoader::Parse("[{\"buffId\":1,\"maxStack\":2147483647,\"priority\":-3.0}]", error);
    ASSERT_TRUE(parsed.has_value()) << error;
    EXPECT_EQ(parsed->front().maxStack, 2147483647);
    EXPECT_EQ(parsed->front().priority, -3);
}

TEST(BuffConfigLoaderTest, PropertyKeysAreReadAtLoad) {
    std::string error;
    // The first level has two pairs in plain brackets; the second uses full-width brackets and a
    // space after the comma, and must read just as well. The other buff has damage parameters
    // only.
    auto parsed = BuffConfigLoader::Parse(
        "[{\"buffId\":7,\"buffName\":\"麻痹\",\"buffParams\":[\"(散射角,0.5)(瞄准,-1)\",\"（基础移速, "
        "-0.25）\"],"
        "\"OnCreate\":\"AddPropertyValue\",\"OnRemove\":\"SubPropertyValue\"},"
        "{\"buffId\":8,\"buffParams\":[\"fire,5\"],\"OnTick\":\"GetDamageApply\"}]",
        error);
    ASSERT_TRUE(parsed.has_value()) << error;
    const auto& levels = parsed->front().buffProperties;
    // The sizes are asserted first, since the checks that follow index into both levels.
    ASSERT_EQ(levels.size(), 2u);
    ASSERT_EQ(levels[0].size(), 2u);
    EXPECT_EQ(levels[0][0].key, BuffPropertyKey::scatteringAngle);
    EXPECT_FLOAT_EQ(levels[0][0].value, 0.5f);
    EXPECT_EQ(levels[0][1].key, BuffPropertyKey::banAim);
    ASSERT_EQ(levels[1].size(), 1u);
    EXPECT_EQ(levels[1][0].key, BuffPropertyKey::basicMoveSpeed);
    EXPECT_FLOAT_EQ(levels[1][0].value, -0.25f);
    // Damage parameters are not pairs.
    EXPECT_TRUE(parsed->back().buffProperties.empty());
}

TEST(BuffConfigLoaderTest, RefusesUnknownPropertyKeysNamingThemAndTheBuff) {
    struct Case {
        std::string params;
        std::vector<std::string> named;
    };
    // In the first row the fault is in the second pair of the second level, so the valid text
    // before it must not hide it, and the message must give that level. The third row has a known
    // key with a value that is not a number; there only the buff and level are required in the
    // message.
    const std::vector<Case> cases = {
        {"\"(散射角,1)\",\"(散射角,1)(移速,2)\"", {"麻痹", "2级", "\"移速\""}},
        {"\"(Scattering,1)\"", {"麻痹", "1级", "\"Scattering\""}},
        {"\"(散射角,很多)\"", {"麻痹", "1级"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params);
        std::string error;
        // Only OnRemove is set, so a property effect in that slot alone must be enough to have the
        // pairs read and checked at load.
        EXPECT_FALSE(BuffConfigLoader::Parse("[{\"buffId\":7,\"buffName\":\"麻痹\",\"buffParams\":[" +
                                                 c.params + "],\"OnRemove\":\"SubPropertyValue\"}]",
                                             error)
                         .has_value());
        for (const auto& text : c.named) EXPECT_NE(error.find(text), std::string::npos) << error;
    }
}

}  // namespace
