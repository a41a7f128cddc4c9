// The buffs of one role: adding with level-up and stacking, priority order, per-frame ticks and
// expiry, removal by stack or whole, the queued removal, and the change event.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "Role/AttackInfo.h"
#include "Role/Buff/BuffInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BuffBase;

class BuffMoudle : public engine::ComponentOf<BuffMoudle> {
  public:
    std::list<BuffInfo> buffList;             // ascending priority, ties in order of arrival
    std::vector<int32_t> buffIdToRemoveList;  // removed at the start of the next frame
    engine::Ref<engine::GameObject> carrier;  // its own role object

    void Awake() override;
    void Update() override;
    // A hidden or pooled role keeps nothing: its next life starts without buffs or buff sums.
    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& map) override;

    void AddBuff(int32_t buffId, int32_t buffLevel = 1, int32_t stack = 1,
                 engine::GameObject* giver = nullptr);
    // One removal: a stack or the whole buff, by its definition.
    void RemoveBuff(int32_t buffId);
    // Every buff goes whole, each stack undone, and nothing stays queued to strike a later buff.
    void RemoveAllBuff();
    BuffInfo* FindBuff(int32_t buffId);
    void AddRemoveBuff(int32_t buffId);
    // Removes every queued id once and empties the queue.
    void RemoveBuffFromRemoveList();
    // One frame of game time: queued removals, ticks, expiry.
    void Tick(float deltaTime);

    void OnHitBuff(const AttackInfo& attackInfo);
    void OnBehurtBuff(const AttackInfo& attackInfo);
    void OnHarmedBuff(const AttackInfo& attackInfo);
    void OnRecoverBuff();
    void OnKillBuff();
    void OnKillEliteOrBossBuff();
    void OnBekillBuff();
    void OnRelifeBuff();

    // Stable insertion sort by ascending priority.
    static void InsertionSortLinkedList(std::list<BuffInfo>& list);

  private:
    engine::GameObject* Carrier();
    std::list<BuffInfo>::iterator FindIterator(int32_t buffId);
    // One removal without the event; true when the buff left the list.
    bool RemoveOnce(std::list<BuffInfo>::iterator it);
    // Takes back whatever the property effects of a departing buff still hold on the carrier.
    void UndoProperties(BuffInfo& buffInfo);
    void ApplyEffect(const std::shared_ptr<BuffBase>& effect, BuffInfo& buffInfo,
                     const AttackInfo* attackInfo);
    std::vector<int32_t> BuffIds() const;
    // Applies one hook's effect on every buff and queues those the hook reduces.
    template <class EffectOf, class ReduceOf>
    void RaiseHook(EffectOf effectOf, ReduceOf reduceOf, const AttackInfo* attackInfo);
    void Publish();
};
