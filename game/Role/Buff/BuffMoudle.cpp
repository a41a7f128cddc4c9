// Buff bookkeeping of one role; effects run through the definitions' hooks.
#include "Role/Buff/BuffMoudle.h"

#include <iterator>
#include <string>

#include "Role/Buff/BuffBase.h"
#include "Role/Buff/BuffEvents.h"
#include "Role/RoleProperty.h"
#include "Services/DataConfigManager.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

void BuffMoudle::Awake() {
    carrier = gameObject();
}

void BuffMoudle::Update() {
    Tick(engine::Time::deltaTime());
}

void BuffMoudle::OnDisable() {
    RemoveAllBuff();
}

void BuffMoudle::RemapReferences(const engine::CloneMap& map) {
    carrier = map.Map(carrier);
    for (auto& buffInfo : buffList) {
        buffInfo.carrier = map.Map(buffInfo.carrier);
        buffInfo.giver = map.Map(buffInfo.giver);
    }
}

// Fills the carrier on first use when it is still empty, so a buff added before Awake has run
// still gets its role.
engine::GameObject* BuffMoudle::Carrier() {
    if (!carrier && gameObject()) carrier = gameObject();
    return carrier.Get();
}

void BuffMoudle::AddBuff(int32_t buffId, int32_t buffLevel, int32_t stack, engine::GameObject* giver) {
    auto it = FindIterator(buffId);
    if (it == buffList.end()) {
        const DataConfigManager* configs = DataConfigManager::Instance();
        const BuffConfig* buffConfig = configs ? configs->GetBuffConfig(buffId) : nullptr;
        if (!buffConfig) {
            engine::Log::Warning("没有找到Buff配置，无法添加Buff " + std::to_string(buffId));
            Publish();
            return;
        }
        BuffInfo buffInfo;
        buffInfo.buffConfig = buffConfig;
        buffInfo.buffLevel = buffLevel;
        buffInfo.curStack = stack;
        buffInfo.carrier = Carrier();
        buffInfo.giver = giver;
        buffInfo.curTickTime = 0.0f;
        buffInfo.curDuration = buffConfig->duration;
        // OnCreate runs on the local record before it joins the list, so FindBuff does not find
        // the new buff during the effect. Whatever the effect writes into the record, such as the
        // property ledger, moves into the list with it. With isReduceStackOnCreate the effect runs
        // but the record is dropped.
        ApplyEffect(buffConfig->OnCreate, buffInfo, nullptr);
        if (!buffConfig->isReduceStackOnCreate) buffList.push_back(std::move(buffInfo));
    } else {
        BuffInfo& buffInfo = *it;
        const BuffConfig& buffConfig = *buffInfo.buffConfig;
        // A higher level only swaps the level and runs OnCreate again, now with that level's
        // parameters; stacks and remaining time stay as they were. An equal or lower level counts
        // as stacking.
        if (buffInfo.buffLevel < buffLevel) {
            buffInfo.buffLevel = buffLevel;
            ApplyEffect(buffConfig.OnCreate, buffInfo, nullptr);
        } else {
            if (buffConfig.maxStack > 0) {
                if (buffInfo.curStack < buffConfig.maxStack) {
                    // The sum is cut at the limit: 3 stacks plus 4 with a maxStack of 5 gives 5.
                    // OnCreate runs once per call, whatever the number of stacks added, and not at
                    // all when the buff is already full. A maxStack of 0 or less means no limit.
                    buffInfo.curStack = std::min(buffInfo.curStack + stack, buffConfig.maxStack);
                    ApplyEffect(buffConfig.OnCreate, buffInfo, nullptr);
                }
            } else {
                buffInfo.curStack += stack;
                ApplyEffect(buffConfig.OnCreate, buffInfo, nullptr);
            }
            // Reached at the stack limit too, so adding a full buff again can still renew its
            // time. With 2 seconds left and a duration of 10, Reflash gives 10, Add gives 12 and
            // keep leaves 2.
            switch (buffConfig.buffUpdateAddType) {
                case BuffUpdateAddType::Reflash:
                    buffInfo.curDuration = buffConfig.duration;
                    break;
                case BuffUpdateAddType::Add:
                    buffInfo.curDuration += buffConfig.duration;
                    break;
                case BuffUpdateAddType::keep:
                    break;
            }
        }
    }
    InsertionSortLinkedList(buffList);
    Publish();
}

void BuffMoudle::RemoveBuff(int32_t buffId) {
    auto it = FindIterator(buffId);
    if (it != buffList.end()) RemoveOnce(it);
    Publish();
}

bool BuffMoudle::RemoveOnce(std::list<BuffInfo>::iterator it) {
    const BuffConfig& buffConfig = *it->buffConfig;
    // A subStack buff with 3 stacks drops to 2 and stays; with 1 left it leaves the list. The
    // Remove type leaves at once, whatever its count.
    const bool isLeaving =
        buffConfig.buffUpdateRemoveType == BuffUpdateRemoveType::Remove || it->curStack <= 1;
    if (!isLeaving) {
        --it->curStack;
        ApplyEffect(buffConfig.OnRemove, *it, nullptr);
        return false;
    }
    // Keep the node alive outside the list while its removal effect runs.
    std::list<BuffInfo> leaving;
    leaving.splice(leaving.end(), buffList, it);
    BuffInfo& buffInfo = leaving.front();
    // Set before OnRemove, so the effect of the last stack sees a count of 0, just as earlier
    // removals see the count already lowered. The Remove type keeps its count for the effect.
    if (buffConfig.buffUpdateRemoveType == BuffUpdateRemoveType::subStack) buffInfo.curStack = 0;
    ApplyEffect(buffConfig.OnRemove, buffInfo, nullptr);
    // Must follow OnRemove, since that effect may take back part of the ledger itself. A ledger
    // left at +5 is answered with -5, and a balanced 0 is skipped.
    UndoProperties(buffInfo);
    return true;
}

void BuffMoudle::UndoProperties(BuffInfo& buffInfo) {
    engine::GameObject* role = buffInfo.carrier.Get();
    RoleProperty* roleProperty = role ? role->GetComponent<RoleProperty>() : nullptr;
    if (roleProperty) {
        for (const auto& applied : buffInfo.appliedProperties) {
            // A lift without a ban to lift changed nothing, so it has nothing to undo.
            if (RoleProperty::IsBanKey(applied.key) && applied.amount < 0) continue;
            if (applied.amount != 0) roleProperty->AddPropertyAmount(applied.key, -applied.amount);
        }
    }
    // Emptied even when the carrier or its RoleProperty is gone, so the same amounts cannot be
    // undone twice.
    buffInfo.appliedProperties.clear();
}

void BuffMoudle::RemoveAllBuff() {
    buffIdToRemoveList.clear();
    if (buffList.empty()) return;
    // Walks a copy of the ids because removal effects may change buffList. The inner loop looks
    // the buff up again after each removal until RemoveOnce reports that it left, so a subStack
    // buff with 3 stacks runs OnRemove three times.
    for (int32_t buffId : BuffIds()) {
        for (auto it = FindIterator(buffId); it != buffList.end(); it = FindIterator(buffId))
            if (RemoveOnce(it)) break;
    }
    // Cleared a second time to drop ids that removal effects queued during the loop.
    buffIdToRemoveList.clear();
    Publish();
}

BuffInfo* BuffMoudle::FindBuff(int32_t buffId) {
    auto it = FindIterator(buffId);
    return it == buffList.end() ? nullptr : &*it;
}

std::list<BuffInfo>::iterator BuffMoudle::FindIterator(int32_t buffId) {
    for (auto it = buffList.begin(); it != buffList.end(); ++it)
        if (it->BuffId() == buffId) return it;
    return buffList.end();
}

// Takes the id without checking for duplicates: an id queued twice gets two RemoveBuff calls,
// which costs a subStack buff two stacks.
void BuffMoudle::AddRemoveBuff(int32_t buffId) {
    buffIdToRemoveList.push_back(buffId);
}

void BuffMoudle::RemoveBuffFromRemoveList() {
    // Taken out first: an id queued by an effect during the pass waits for the next one.
    std::vector<int32_t> queued;
    queued.swap(buffIdToRemoveList);
    for (int32_t buffId : queued) RemoveBuff(buffId);
}

void BuffMoudle::Tick(float deltaTime) {
    RemoveBuffFromRemoveList();

    std::vector<int32_t> expired;
    for (int32_t buffId : BuffIds()) {
        auto it = FindIterator(buffId);
        if (it == buffList.end()) continue;  // an effect earlier in the walk removed it
        // Refers to the shared definition and not to the list node, so it can still be read after
        // an effect has removed the buff.
        const BuffConfig& buffConfig = *it->buffConfig;
        if (buffConfig.tickTime != 0.0f) {
            // The frame that fires does not count time down. With a tickTime of 1 and frames of
            // 0.25, frame 1 fires, frames 2 to 5 bring the timer to 0, and frame 6 fires again. A
            // tickTime of 0 turns ticking off.
            if (it->curTickTime <= 0.0f) {
                it->curTickTime = buffConfig.tickTime;
                ApplyEffect(buffConfig.OnTick, *it, nullptr);
                // The tick effect may have removed this buff, which would leave the old iterator
                // dangling, so it is looked up again before the duration is touched.
                it = FindIterator(buffId);
                if (it == buffList.end()) continue;
            } else {
                it->curTickTime -= deltaTime;
            }
        }
        if (!buffConfig.isForever) {
            // Tested before subtracting: 0.5 seconds with frames of 0.25 reach 0 in the second
            // frame and expire in the third. Removal waits until the walk is over, so every buff
            // still present gets its tick first.
            if (it->curDuration <= 0.0f)
                expired.push_back(buffId);
            else
                it->curDuration -= deltaTime;
        }
    }
    // An expired stacked buff keeps its spent time, so it loses one stack per frame.
    for (int32_t buffId : expired) RemoveBuff(buffId);
}

std::vector<int32_t> BuffMoudle::BuffIds() const {
    std::vector<int32_t> ids;
    ids.reserve(buffList.size());
    for (const auto& buffInfo : buffList) ids.push_back(buffInfo.BuffId());
    return ids;
}

// Shared body of the battle hooks: effectOf picks the effect from a definition and reduceOf the
// flag that costs a stack. Removals are queued and carried out after the walk, so one buff's loss
// does not stop the effects of those behind it. The final pass also removes ids queued before the
// hook was raised.
template <class EffectOf, class ReduceOf>
void BuffMoudle::RaiseHook(EffectOf effectOf, ReduceOf reduceOf, const AttackInfo* attackInfo) {
    for (int32_t buffId : BuffIds()) {
        auto it = FindIterator(buffId);
        if (it == buffList.end()) continue;
        const BuffConfig& buffConfig = *it->buffConfig;
        ApplyEffect(effectOf(buffConfig), *it, attackInfo);
        if (reduceOf(buffConfig)) AddRemoveBuff(buffId);
    }
    RemoveBuffFromRemoveList();
}

void BuffMoudle::OnHitBuff(const AttackInfo& attackInfo) {
    RaiseHook([](const BuffConfig& c) { return c.OnHit; },
              [](const BuffConfig& c) { return c.isReduceStackOnHit; }, &attackInfo);
}

void BuffMoudle::OnBehurtBuff(const AttackInfo& attackInfo) {
    RaiseHook([](const BuffConfig& c) { return c.OnBehurt; },
              [](const BuffConfig& c) { return c.isReduceStackOnBehurt; }, &attackInfo);
}

void BuffMoudle::OnHarmedBuff(const AttackInfo& attackInfo) {
    RaiseHook([](const BuffConfig& c) { return c.OnHarmed; },
              [](const BuffConfig& c) { return c.isReduceStackOnHarmed; }, &attackInfo);
}

void BuffMoudle::OnRecoverBuff() {
    RaiseHook([](const BuffConfig& c) { return c.OnRecover; },
              [](const BuffConfig& c) { return c.isReduceStackOnRecover; }, nullptr);
}

void BuffMoudle::OnKillBuff() {
    RaiseHook([](const BuffConfig& c) { return c.OnKill; },
              [](const BuffConfig& c) { return c.isReduceStackOnKill; }, nullptr);
}

void BuffMoudle::OnKillEliteOrBossBuff() {
    RaiseHook([](const BuffConfig& c) { return c.OnKillEliteOrBoss; },
              [](const BuffConfig& c) { return c.isReduceStackOnKillEliteOrBoss; }, nullptr);
}

void BuffMoudle::OnBekillBuff() {
    RaiseHook([](const BuffConfig& c) { return c.OnBekill; },
              [](const BuffConfig& c) { return c.isReduceStackOnBekill; }, nullptr);
}

// Does the same work as RaiseHook, written out so that it can log the ids and each effect that
// ran.
void BuffMoudle::OnRelifeBuff() {
    std::string ids;
    for (int32_t buffId : BuffIds()) ids += std::to_string(buffId) + ",";
    engine::Log::Info(ids);
    for (int32_t buffId : BuffIds()) {
        auto it = FindIterator(buffId);
        if (it == buffList.end()) continue;
        const BuffConfig& buffConfig = *it->buffConfig;
        if (buffConfig.OnRelife) {
            ApplyEffect(buffConfig.OnRelife, *it, nullptr);
            engine::Log::Info("OnRelifeBuff" + std::to_string(buffId));
        }
        if (buffConfig.isReduceStackOnRelife) AddRemoveBuff(buffId);
    }
    RemoveBuffFromRemoveList();
}

void BuffMoudle::ApplyEffect(const std::shared_ptr<BuffBase>& effect, BuffInfo& buffInfo,
                             const AttackInfo* attackInfo) {
    if (effect) effect->Apply(buffInfo, attackInfo);
}

void BuffMoudle::InsertionSortLinkedList(std::list<BuffInfo>& list) {
    if (list.size() < 2) return;
    auto priorityOf = [](const BuffInfo& b) { return b.buffConfig ? b.buffConfig->priority : 0; };
    for (auto it = std::next(list.begin()); it != list.end();) {
        // Taken before the splice, because afterwards the node after it is no longer the next one
        // to sort.
        auto next = std::next(it);
        const int32_t priority = priorityOf(*it);
        auto place = it;
        while (place != list.begin() && priorityOf(*std::prev(place)) > priority) --place;
        // Splicing relinks the node without copying it, so iterators and BuffInfo references stay
        // valid. Priorities 1, 3, 2 become 1, 2, 3: the 2 passes the 3 and stops behind the 1.
        // Equal priorities do not pass each other.
        if (place != it) list.splice(place, list, it);
        it = next;
    }
}

// Also raised when nothing changed, for instance when RemoveBuff finds no such id, so handlers
// must cope with an unchanged list.
void BuffMoudle::Publish() {
    BuffEvents::TriggerBuffListChanged(Carrier(), buffList);
}
