// Buff rules: stacking, refresh and keep, level-up, expiry, stable order, queued removal, and the
// exact undo of property changes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Role/Buff/AddPropertyValue.h"
#include "Role/Buff/BuffConfigLoader.h"
#include "Role/Buff/BuffEvents.h"
#include "Role/Buff/GetDamageApply.h"
#include "Role/Buff/SubPropertyValue.h"
#include "RoleTestFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

// The tests fill configs through the helpers, drive the role's buffs with AddBuff, RemoveBuff and
// Tick, then read the buff list, the effect counters and the role's property sums. A config has to
// be complete before its buff is given. Expected times rest on the fixture's duration of 10 s
// unless a test sets its own.
class BuffMoudleTest : public RoleFixture {
  protected:
    // One pair of counters serves all configs made by Counted, so in a test with two buffs the
    // counts are the sum over both.
    std::shared_ptr<CountingEffect> onCreate = std::make_shared<CountingEffect>();
    std::shared_ptr<CountingEffect> onRemove = std::make_shared<CountingEffect>();
    std::shared_ptr<BuffBase> add = std::make_shared<AddPropertyValue>();
    std::shared_ptr<BuffBase> sub = std::make_shared<SubPropertyValue>();

    // Returns the stored config itself, so a test can still change fields such as duration or
    // OnHit before it gives the buff.
    BuffConfig& Counted(int32_t id, int32_t maxStack, BuffUpdateAddType addType,
                        BuffUpdateRemoveType removeType) {
        BuffConfig& config = AddConfig(id);
        // 0 means no cap on stacks.
        config.maxStack = maxStack;
        config.buffUpdateAddType = addType;
        config.buffUpdateRemoveType = removeType;
        config.OnCreate = onCreate;
        config.OnRemove = onRemove;
        return config;
    }
    // Builds a buff whose creation effect changes property sums and whose removal effect takes the
    // change back. params holds one string per level, the first for level 1.
    BuffConfig& Property(int32_t id, std::vector<std::string> params, int32_t maxStack = 0,
                         BuffUpdateRemoveType removeType = BuffUpdateRemoveType::Remove) {
        BuffConfig& config = AddConfig(id);
        config.maxStack = maxStack;
        config.buffParams = std::move(params);
        config.buffUpdateRemoveType = removeType;
        config.OnCreate = add;
        config.OnRemove = sub;
        std::string error;
        // AddPropertyValue works from pairs read at load time, so the loader's step is run here by
        // hand; without it the buff would change nothing and log an error. EXPECT rather than
        // ASSERT, because ASSERT returns without a value and this function must return a
        // reference.
        EXPECT_TRUE(BuffConfigLoader::ReadProperties(config, error)) << error;
        return config;
    }
    // Ids in list order, so a comparison checks the order as well as the content.
    std::vector<int32_t> Ids() const {
        std::vector<int32_t> ids;
        for (const auto& b : buffs->buffList) ids.push_back(b.BuffId());
        return ids;
    }
};

TEST_F(BuffMoudleTest, StacksToTheCapAndAddsDuration) {
    Counted(7, 3, BuffUpdateAddType::Add, BuffUpdateRemoveType::Remove);
    buffs->AddBuff(7);
    buffs->Tick(0.5f);
    buffs->AddBuff(7);
    BuffInfo* buff = buffs->FindBuff(7);
    ASSERT_NE(buff, nullptr);
    EXPECT_EQ(buff->curStack, 2);
    EXPECT_EQ(onCreate->count, 2);
    // 10 - 0.5 = 9.5 s were left, and the second give adds a full 10.
    EXPECT_FLOAT_EQ(buff->curDuration, 19.5f);

    buffs->AddBuff(7);
    buffs->AddBuff(7);  // at the cap: no stack, no creation effect, the time still grows
    EXPECT_EQ(buff->curStack, 3);
    EXPECT_EQ(onCreate->count, 3);
    // Two more gives add 20 s to 19.5, though just the first of them found room for a stack.
    EXPECT_FLOAT_EQ(buff->curDuration, 39.5f);
}

TEST_F(BuffMoudleTest, RefreshAndKeepRules) {
    Counted(1, 0, BuffUpdateAddType::Reflash, BuffUpdateRemoveType::Remove);
    Counted(2, 0, BuffUpdateAddType::keep, BuffUpdateRemoveType::Remove);
    buffs->AddBuff(1);
    buffs->AddBuff(2);
    buffs->Tick(4.0f);
    buffs->AddBuff(1);
    buffs->AddBuff(2);
    // Reflash sets the time back to the full 10 s, while keep leaves the 10 - 4 = 6 s that remain.
    // Neither rule stops the stack from growing.
    EXPECT_FLOAT_EQ(buffs->FindBuff(1)->curDuration, 10.0f);
    EXPECT_FLOAT_EQ(buffs->FindBuff(2)->curDuration, 6.0f);
    EXPECT_EQ(buffs->FindBuff(1)->curStack, 2);  // no cap
    EXPECT_EQ(buffs->FindBuff(2)->curStack, 2);
}

// A higher level replaces the level in place: the creation effect runs again, but the stack count
// does not grow.
TEST_F(BuffMoudleTest, LevelUpKeepsStacksAndTime) {
    Counted(4, 3, BuffUpdateAddType::Add, BuffUpdateRemoveType::Remove);
    buffs->AddBuff(4, 1);
    buffs->Tick(1.0f);
    buffs->AddBuff(4, 2);
    BuffInfo* buff = buffs->FindBuff(4);
    EXPECT_EQ(buff->buffLevel, 2);
    EXPECT_EQ(buff->curStack, 1);
    // Even under the Add rule a level-up brings no time: 10 - 1 = 9.
    EXPECT_FLOAT_EQ(buff->curDuration, 9.0f);
    EXPECT_EQ(onCreate->count, 2);

    buffs->AddBuff(4, 1);  // a lower level adds a stack
    EXPECT_EQ(buff->buffLevel, 2);
    EXPECT_EQ(buff->curStack, 2);
    EXPECT_EQ(onCreate->count, 3);
}

TEST_F(BuffMoudleTest, OneShotBuffNeverEntersTheList) {
    BuffConfig& config = Counted(9, 0, BuffUpdateAddType::Add, BuffUpdateRemoveType::Remove);
    // The creation effect uses up the sole stack at once, so nothing is left to store.
    config.isReduceStackOnCreate = true;
    buffs->AddBuff(9);
    EXPECT_EQ(onCreate->count, 1);
    EXPECT_TRUE(buffs->buffList.empty());
    // The removal effect does not run for such a buff, so what its creation effect did is not
    // taken back.
    EXPECT_EQ(onRemove->count, 0);
}

TEST_F(BuffMoudleTest, UnknownIdGivesNothing) {
    buffs->AddBuff(42);
    EXPECT_TRUE(buffs->buffList.empty());
    buffs->RemoveBuff(42);  // nothing to remove is fine
}

TEST_F(BuffMoudleTest, StableOrderByPriority) {
    AddConfig(1, 5);
    AddConfig(2, 1);
    AddConfig(3, 5);
    AddConfig(4, 3);
    AddConfig(5, 1);
    for (int32_t id : {1, 2, 3, 4, 5}) buffs->AddBuff(id);
    // Lower numbers come first, and equals keep the order of arrival: 2 and 5 with priority 1,
    // then 4 with 3, then 1 and 3 with 5.
    EXPECT_EQ(Ids(), (std::vector<int32_t>{2, 5, 4, 1, 3}));
    buffs->AddBuff(1);  // giving again does not move it behind its equal
    EXPECT_EQ(Ids(), (std::vector<int32_t>{2, 5, 4, 1, 3}));
    buffs->RemoveBuff(2);
    buffs->AddBuff(2);  // a new arrival goes behind the ones of its priority
    EXPECT_EQ(Ids(), (std::vector<int32_t>{5, 2, 4, 1, 3}));
}

TEST_F(BuffMoudleTest, ExpiredStackedBuffLosesOneStackPerFrame) {
    BuffConfig& config = Counted(3, 0, BuffUpdateAddType::keep, BuffUpdateRemoveType::subStack);
    // Shorter than one tick of 0.1 s, so the first tick already uses up the time.
    config.duration = 0.05f;
    for (int i = 0; i < 3; ++i) buffs->AddBuff(3);
    // The tick in which the time runs out takes no stack; the loss shows from the following tick
    // on. Three stacks therefore need four ticks to vanish.
    buffs->Tick(0.1f);  // time runs out
    EXPECT_EQ(buffs->FindBuff(3)->curStack, 3);
    buffs->Tick(0.1f);
    EXPECT_EQ(buffs->FindBuff(3)->curStack, 2);
    buffs->Tick(0.1f);
    EXPECT_EQ(buffs->FindBuff(3)->curStack, 1);
    buffs->Tick(0.1f);
    EXPECT_EQ(buffs->FindBuff(3), nullptr);
    EXPECT_EQ(onRemove->count, 3);
}

TEST_F(BuffMoudleTest, ForeverBuffDoesNotExpireAndTicksFromTheFirstFrame) {
    auto onTick = std::make_shared<CountingEffect>();
    BuffConfig& config = AddConfig(6);
    config.isForever = true;
    // Zero time left must not count as expired while isForever is set.
    config.duration = 0.0f;
    config.tickTime = 1.0f;
    config.OnTick = onTick;
    buffs->AddBuff(6);
    buffs->Tick(0.25f);
    EXPECT_EQ(onTick->count, 1);
    // A periodic tick has no attack behind it, unlike the hit hook.
    EXPECT_FALSE(onTick->hadAttack);
    // Four frames of 0.25 s bring the wait from 1 to exactly 0, and the effect fires in the frame
    // after that. At this frame length it thus runs every fifth frame, not every fourth.
    for (int i = 0; i < 4; ++i) buffs->Tick(0.25f);  // the wait runs down to 0
    EXPECT_EQ(onTick->count, 1);
    buffs->Tick(0.25f);
    EXPECT_EQ(onTick->count, 2);
    for (int i = 0; i < 400; ++i) buffs->Tick(0.25f);
    EXPECT_NE(buffs->FindBuff(6), nullptr);
}

TEST_F(BuffMoudleTest, RemovalByStackOrWhole) {
    Counted(1, 0, BuffUpdateAddType::keep, BuffUpdateRemoveType::subStack);
    Counted(2, 0, BuffUpdateAddType::keep, BuffUpdateRemoveType::Remove);
    buffs->AddBuff(1);
    buffs->AddBuff(1);
    buffs->AddBuff(2);
    buffs->AddBuff(2);
    buffs->RemoveBuff(1);
    EXPECT_EQ(buffs->FindBuff(1)->curStack, 1);
    buffs->RemoveBuff(2);
    EXPECT_EQ(buffs->FindBuff(2), nullptr);
    // One run for the stack taken from buff 1 and one for buff 2, although buff 2 held two stacks:
    // a whole removal runs the effect once, so that effect has to undo all the stacks itself.
    EXPECT_EQ(onRemove->count, 2);
}

TEST_F(BuffMoudleTest, RemoveAllLeavesNoStaleRemoval) {
    Counted(1, 0, BuffUpdateAddType::keep, BuffUpdateRemoveType::subStack);
    Counted(2, 0, BuffUpdateAddType::keep, BuffUpdateRemoveType::Remove);
    for (int i = 0; i < 3; ++i) buffs->AddBuff(1);
    buffs->AddBuff(2);
    // Leaves a removal waiting in the queue. RemoveAllBuff must drop it, or the next Tick would
    // take away the buff 2 given afterwards.
    buffs->AddRemoveBuff(2);
    buffs->RemoveAllBuff();
    EXPECT_TRUE(buffs->buffList.empty());  // the stacked one goes whole
    // Three runs for the stacks of buff 1 plus one for buff 2.
    EXPECT_EQ(onRemove->count, 4);         // each stack undone
    EXPECT_TRUE(buffs->buffIdToRemoveList.empty());

    buffs->AddBuff(1);
    buffs->AddBuff(2);
    buffs->Tick(0.02f);
    EXPECT_EQ(Ids(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(buffs->FindBuff(1)->curStack, 1);
}

TEST_F(BuffMoudleTest, QueuedRemovalHappensOnceAtTheNextFrame) {
    Counted(1, 0, BuffUpdateAddType::keep, BuffUpdateRemoveType::subStack);
    for (int i = 0; i < 3; ++i) buffs->AddBuff(1);
    // Queues the id without touching the buff; the next Tick carries the removal out under the
    // buff's own remove rule, here one stack.
    buffs->AddRemoveBuff(1);
    EXPECT_EQ(buffs->FindBuff(1)->curStack, 3);
    buffs->Tick(0.02f);
    EXPECT_EQ(buffs->FindBuff(1)->curStack, 2);
    // A second frame shows that the queue entry was used up: the count stays at 2.
    buffs->Tick(0.02f);
    EXPECT_EQ(buffs->FindBuff(1)->curStack, 2);
}

TEST_F(BuffMoudleTest, HookReducesOnceAndPassesTheAttack) {
    auto onHit = std::make_shared<CountingEffect>();
    BuffConfig& config = Counted(1, 0, BuffUpdateAddType::keep, BuffUpdateRemoveType::subStack);
    config.OnHit = onHit;
    config.isReduceStackOnHit = true;
    for (int i = 0; i < 3; ++i) buffs->AddBuff(1);
    // The effect runs once for the buff, not once per stack, and the reduction is visible as soon
    // as the call returns.
    buffs->OnHitBuff(AttackInfo{});
    EXPECT_EQ(onHit->count, 1);
    EXPECT_TRUE(onHit->hadAttack);
    EXPECT_EQ(buffs->FindBuff(1)->curStack, 2);
    // The stack was already taken in the hook, so the next frame must not take another.
    buffs->Tick(0.02f);
    EXPECT_EQ(buffs->FindBuff(1)->curStack, 2);
}

// A sequence of gives and removals; afterwards every sum is back at its base value.
struct UndoCase {
    std::string name;
    std::vector<std::string> params;
    int32_t maxStack;
    BuffUpdateRemoveType removeType;
    // The number matters for 'a' alone; the other steps ignore it.
    std::vector<std::pair<char, int32_t>> steps;  // 'a' give at level, 'r' remove, 'A' remove all, 't' expire
};

// In "levels up and down" the stacks run 1, 1, 2, 2, 1, 2, 1, 0: the gives at level 2 and 3 raise
// the level, the later gives at level 1 add a stack. Level 3 has no 翻滚 pair, so the ban from the
// lower levels has to go on the way up.
TEST_F(BuffMoudleTest, PropertyChangesAreUndoneExactly) {
    const std::vector<UndoCase> cases = {
        {"one stack", {"(散射角,0.1)(基础移速,-0.3)"}, 0, BuffUpdateRemoveType::Remove, {{'a', 1}, {'r', 0}}},
        {"three stacks removed whole",
         {"(散射角,0.1)(跑射延迟,0.7)"},
         0,
         BuffUpdateRemoveType::Remove,
         {{'a', 1}, {'a', 1}, {'a', 1}, {'r', 0}}},
        {"three stacks removed one by one",
         {"(换弹速度,0.3)"},
         0,
         BuffUpdateRemoveType::subStack,
         {{'a', 1}, {'a', 1}, {'a', 1}, {'r', 0}, {'r', 0}, {'r', 0}}},
        {"levels up and down",
         {"(散射角,0.1)(翻滚,-1)", "(散射角,0.35)(翻滚,-1)", "(散射角,0.77)"},
         3,
         BuffUpdateRemoveType::subStack,
         {{'a', 1}, {'a', 2}, {'a', 1}, {'a', 3}, {'r', 0}, {'a', 1}, {'r', 0}, {'r', 0}}},
        {"remove all",
         {"(瞄准,-1)(散射角,0.2)"},
         0,
         BuffUpdateRemoveType::subStack,
         {{'a', 1}, {'a', 1}, {'A', 0}}},
        {"expiry",
         {"(基础移速,-0.15)"},
         2,
         BuffUpdateRemoveType::subStack,
         {{'a', 1}, {'a', 1}, {'a', 1}, {'t', 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Ids 8 and 9 are used again in each case. The previous case ended with RemoveAllBuff, so
        // no live buff still depends on the configs cleared here.
        configs.buffConfigs.clear();
        BuffConfig& config = Property(8, c.params, c.maxStack, c.removeType);
        config.duration = 0.1f;
        // Another buff holding other numbers must keep them.
        Property(9, {"(散射角,0.25)(翻滚,-1)"});
        buffs->AddBuff(9);
        for (auto [step, level] : c.steps) {
            if (step == 'a') buffs->AddBuff(8, level);
            if (step == 'r') buffs->RemoveBuff(8);
            if (step == 'A') buffs->RemoveAllBuff();
            // Ten ticks leave room for the time to run out and then for the stacks to go one per
            // tick.
            if (step == 't')
                for (int i = 0; i < 10; ++i) buffs->Tick(0.1f);
        }
        EXPECT_EQ(buffs->FindBuff(8), nullptr);
        // Takes away buff 9, which outlives the steps except after 'A'. The sums reach zero only
        // if undoing buff 8 left the share of buff 9 intact.
        buffs->RemoveAllBuff();
        // Compared for exactly 0: adding and subtracting floats such as 0.1 and 0.35 can leave a
        // small remainder, which would pile up over many buffs.
        EXPECT_EQ(property->buffScatteringAngle, 0.0f);
        EXPECT_EQ(property->buffRuningShotDelay, 0.0f);
        EXPECT_EQ(property->buffLoadBulletSpeed, 0.0f);
        EXPECT_EQ(property->buffBasicMoveSpeed, 0.0f);
        EXPECT_FALSE(property->isBanRoll);
        EXPECT_FALSE(property->isBanAim);
    }
}

TEST_F(BuffMoudleTest, PairsNeverReadAreAnErrorNotSilence) {
    BuffConfig& config = AddConfig(1);
    // Set directly, without ReadProperties, so the text is there but the parsed pairs are not.
    config.buffParams = {"(散射角,0.5)"};
    config.OnCreate = add;
    // Has to exist before AddBuff, since the error is logged during that call.
    engine::LogCapture log;
    buffs->AddBuff(1);
    EXPECT_EQ(property->buffScatteringAngle, 0.0f);
    EXPECT_TRUE(log.Contains("buff1的1级的AddPropertyValue 参数未在加载时读取", engine::LogLevel::Error));
}

TEST_F(BuffMoudleTest, BanHeldByTwoBuffsLiftsWhenBothAreGone) {
    Property(1, {"(翻滚,-1)"});
    Property(2, {"(翻滚,-1)(瞄准,-1)"});
    buffs->AddBuff(1);
    buffs->AddBuff(2);
    EXPECT_TRUE(property->isBanRoll);
    buffs->RemoveBuff(1);
    // Buff 2 still holds the roll ban, so a removal must take back its own share and not simply
    // clear the flag.
    EXPECT_TRUE(property->isBanRoll);
    EXPECT_TRUE(property->isBanAim);
    buffs->RemoveBuff(2);
    EXPECT_FALSE(property->isBanRoll);
    EXPECT_FALSE(property->isBanAim);
}

TEST_F(BuffMoudleTest, HiddenRoleLosesItsBuffs) {
    Property(1, {"(基础移速,-0.3)"});
    buffs->AddBuff(1);
    EXPECT_FLOAT_EQ(property->buffBasicMoveSpeed, -0.3f);
    // Deactivating the role also runs the removal effects: the speed returns to 0, which emptying
    // the list alone would not do.
    role->SetActive(false);
    EXPECT_TRUE(buffs->buffList.empty());
    EXPECT_EQ(property->buffBasicMoveSpeed, 0.0f);
}

TEST_F(BuffMoudleTest, BleedingTicksThroughTheDamageRules) {
    BuffConfig& config = AddConfig(1);
    config.isForever = true;
    config.tickTime = 1.0f;
    config.buffParams = {"bleed,5"};
    config.OnTick = std::make_shared<GetDamageApply>();
    // Chosen so that two full ticks of 2 x 5 fit, 22 to 12 to 2, and the third would go below
    // zero.
    property->currentHp = 22;
    buffs->AddBuff(1);
    buffs->AddBuff(1);
    buffs->Tick(0.5f);  // first frame ticks: two stacks deal 10
    EXPECT_EQ(property->currentHp, 12);
    // These two frames run the 1 s wait down to 0; the fourth frame deals the next 10.
    buffs->Tick(0.5f);
    buffs->Tick(0.5f);
    EXPECT_EQ(property->currentHp, 12);
    buffs->Tick(0.5f);
    EXPECT_EQ(property->currentHp, 2);
    // Eight frames hold two more ticks, so the HP is shown both to stop at 1 and to stay there.
    for (int i = 0; i < 8; ++i) buffs->Tick(0.5f);
    EXPECT_EQ(property->currentHp, 1);  // bleeding never takes the last point
    EXPECT_FALSE(property->IsDead());
    // Damage is not recorded as a property change, so removing the buff has nothing to give back.
    EXPECT_TRUE(buffs->buffList.front().appliedProperties.empty());
}

TEST_F(BuffMoudleTest, DamageParametersThatDoNotParse) {
    // Among them a missing comma, an unknown type, a word for the amount and no amount.
    const std::vector<std::string> broken = {"bleed 5", "poison,5", "fire,five", "fire,", ""};
    for (const auto& params : broken) {
        SCOPED_TRACE(params);
        configs.buffConfigs.clear();
        BuffConfig& config = AddConfig(1);
        // The name appears in the expected error text, which tells a designer which config is
        // wrong.
        config.buffName = "流血";
        config.tickTime = 1.0f;
        config.buffParams = {params};
        config.OnTick = std::make_shared<GetDamageApply>();
        // A fresh capture per pass, so an error from an earlier string cannot satisfy the check.
        engine::LogCapture log;
        buffs->AddBuff(1);
        buffs->Tick(0.1f);
        EXPECT_EQ(property->currentHp, 100);
        EXPECT_TRUE(log.Contains("流血的1级的GetDamageApply 参数配置错误", engine::LogLevel::Error));
        buffs->RemoveAllBuff();
    }
    std::string error;
    // Blanks around the type and the amount are accepted.
    auto parsed = GetDamageApply::ParseParams(" fire , 8 ", error);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->attackEntityType, AttackEntityType::fire);
    EXPECT_EQ(parsed->amount, 8);
}

TEST_F(BuffMoudleTest, DamageIsCreditedToTheGiver) {
    engine::GameObject* giver = scene.CreateObject("giver");
    BuffConfig& config = AddConfig(2);
    config.tickTime = 1.0f;
    config.buffParams = {"fire,5"};
    config.OnTick = std::make_shared<GetDamageApply>();
    buffs->AddBuff(2, 1, 1, giver);
    // The buff entry keeps the giver, so it is still known when a later tick deals the damage.
    EXPECT_EQ(buffs->FindBuff(2)->giver.Get(), giver);
    buffs->Tick(0.1f);
    EXPECT_EQ(property->currentHp, 95);
}

// Records every publication of the buff list.
class BuffListRecorder {
  public:
    BuffListRecorder() {
        // The lambda holds this, so the recorder must stay at its address while subscribed.
        BuffEvents::OnBuffListChanged.Add(this, "Record",
                                          [this](engine::GameObject* owner, const std::list<BuffInfo>& list) {
                                              owners.push_back(owner);
                                              std::vector<int32_t> ids;
                                              for (const auto& b : list) ids.push_back(b.BuffId());
                                              // Stores copied ids, because the published list goes
                                              // on changing after the call.
                                              lists.push_back(ids);
                                          });
    }
    // The event outlives the recorder; left subscribed, the next publication would call into a
    // destroyed object. Owner and name must match those given to Add.
    ~BuffListRecorder() { BuffEvents::OnBuffListChanged.Remove(this, "Record"); }
    std::vector<engine::GameObject*> owners;
    std::vector<std::vector<int32_t>> lists;
};

TEST_F(BuffMoudleTest, EveryChangeIsPublished) {
    Counted(1, 0, BuffUpdateAddType::keep, BuffUpdateRemoveType::subStack);
    AddConfig(2, 5);
    BuffListRecorder recorder;
    buffs->AddBuff(2);
    buffs->AddBuff(1);
    buffs->AddBuff(1);
    buffs->RemoveBuff(1);
    buffs->RemoveBuff(3);  // nothing to remove still tells the bars
    buffs->RemoveAllBuff();
    // One list per call, in order: a stack gained or lost publishes even though the ids stay the
    // same, and RemoveAllBuff publishes the empty list once, not once per buff.
    const std::vector<std::vector<int32_t>> expected = {{2}, {1, 2}, {1, 2}, {1, 2}, {1, 2}, {}};
    EXPECT_EQ(recorder.lists, expected);
    for (auto* owner : recorder.owners) EXPECT_EQ(owner, role);
}

}  // namespace
