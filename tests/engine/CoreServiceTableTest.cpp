// The table of services found by type: one entry a type whatever its const, a service that is an
// object handed out only while it lives, and a removal that leaves a later replacement in place.
#include <gtest/gtest.h>

#include <typeindex>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/ServiceTable.h"

using namespace engine;

namespace {

struct Ledger {};

class Keeper : public ComponentOf<Keeper> {};

}  // namespace

TEST(ServiceTableTest, AServicePutAsConstIsTheSameEntryAsThePlainType) {
    ServiceTable table;
    Ledger ledger;
    const Ledger& readOnly = ledger;
    table.Put<const Ledger>(&readOnly);
    EXPECT_EQ(table.Find<Ledger>(), &ledger);
    EXPECT_EQ(table.Find<const Ledger>(), &ledger);

    // A later plain Put replaces it rather than standing beside it, and a const Remove takes it out.
    Ledger other;
    table.Put<Ledger>(&other);
    EXPECT_EQ(table.Find<const Ledger>(), &other);
    table.Remove<const Ledger>(&other);
    EXPECT_EQ(table.Find<Ledger>(), nullptr);
    EXPECT_EQ(table.PutOrder(), (std::vector<std::type_index>{typeid(Ledger), typeid(Ledger)}));
}

using ServiceTableSceneTest = coretest::CoreTest;

TEST_F(ServiceTableSceneTest, AnObjectServiceIsHandedOutOnlyWhileItLivesAndARemovalKeepsItsReplacement) {
    ServiceTable table;
    auto* first = scene().CreateObject("First")->AddComponent<Keeper>();
    auto* second = scene().CreateObject("Second")->AddComponent<Keeper>();
    table.Put<Keeper>(first);
    table.Put<Keeper>(second);
    table.Remove<Keeper>(first);
    EXPECT_EQ(table.Find<Keeper>(), second) << "the removal of a replaced one leaves the new one";
    GameObject::Destroy(second->gameObject());
    app->RunFrame();
    EXPECT_EQ(table.Find<const Keeper>(), nullptr);
}
