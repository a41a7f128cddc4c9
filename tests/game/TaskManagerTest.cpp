// Raid-side tasks: which tasks a raid lists, counting kills, bring-outs and searches, facility tasks
// and the task texts.
#include <gtest/gtest.h>

#include "GridTestFixture.h"
#include "Raid/TaskManager.h"
#include "Save/LocalStorage.h"
#include "engine/core/Log.h"

namespace {

// Feeds raid events to a TaskManager and reads the outcome from the saved records and the
// manager's own lists. Each test first writes task rows into config and, where needed, records
// into local. OrganizeExecutableTasks then picks the tasks of the raid, so rows and records must
// be in place before it runs. Kill, bring-out and search calls advance the listed tasks, and their
// progress is stored in local, which is where Progress and Status look. Facility checks and the
// text functions work without a raid list.
class TaskManagerTest : public GridTestFixture {
  protected:
    std::unique_ptr<LocalStorage> local = std::make_unique<LocalStorage>();
    std::unique_ptr<TaskManager> tasks = std::make_unique<TaskManager>();

    void SetUp() override {
        GridTestFixture::SetUp();
        // Put leaves both pointers usable: the tests go on dereferencing local and tasks after
        // this.
        services.Put(local);
        services.Put(tasks);
    }

    // The returned reference points into config->taskConfigs. Use it before the next AddTask,
    // because another push_back may move the rows.
    TaskConfig& AddTask(int taskId, int taskType, int targetType, int needCount = 3,
                        WarType warType = WarType::none, bool isSingleGame = false) {
        TaskConfig task;
        task.taskId = taskId;
        task.taskName = "任务" + std::to_string(taskId);
        task.taskType = taskType;
        task.targetType = targetType;
        task.needCount = needCount;
        task.warType = warType;
        task.isSingleGame = isSingleGame;
        config->taskConfigs.push_back(task);
        return config->taskConfigs.back();
    }

    // Keeps the manager's order, so a comparison with Listed pins the order of the tasks as well
    // as their ids.
    std::vector<int> Listed() const {
        std::vector<int> ids;
        for (auto& task : tasks->inExecutionTaskList) ids.push_back(task.taskId);
        return ids;
    }
    int Progress(int taskId) const { return local->taskDataList.GetTaskProgress(taskId); }
    TaskStatuType Status(int taskId) const { return local->taskDataList.GetTaskStatuType(taskId); }
};

TEST_F(TaskManagerTest, RaidListsTasksByStatusAndDifficulty) {
    AddTask(1, TaskConfig::defeatPlayerTask, 0, 5, WarType::none);
    AddTask(2, TaskConfig::defeatPlayerTask, 0, 5, WarType::topSecret);
    AddTask(3, TaskConfig::defeatPlayerTask, 0, 5, WarType::secret);
    AddTask(4, TaskConfig::defeatPlayerTask, 0, 5).predecessorTaskId = 1;  // locked behind 1
    AddTask(5, TaskConfig::defeatPlayerTask, 0, 5);
    AddTask(6, TaskConfig::defeatPlayerTask, 0, 5);
    // Task 5 is already rewardable and drops out, while task 6 is in progress and stays. Tasks 1
    // to 3 have no record and no predecessor, so only their difficulty decides.
    local->taskDataList.taskDataList = {{5, TaskStatuType::rewardable, 5}, {6, TaskStatuType::inProgress, 1}};

    // Secret lets in task 3 but not the top-secret task 2, topSecret lets in both, and normal lets
    // in neither. Each call builds the list anew: tasks 1 and 6 qualify three times in a row and
    // still appear once.
    tasks->OrganizeExecutableTasks(true, true, WarType::secret);
    EXPECT_EQ(Listed(), (std::vector<int>{1, 3, 6}));
    tasks->OrganizeExecutableTasks(true, true, WarType::topSecret);
    EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 3, 6}));
    tasks->OrganizeExecutableTasks(true, true, WarType::normal);
    EXPECT_EQ(Listed(), (std::vector<int>{1, 6}));

    // The training room lists nothing.
    tasks->RemoveAllExecutablingTask();
    EXPECT_TRUE(tasks->inExecutionTaskList.empty());
}

TEST_F(TaskManagerTest, SingleRaidProgressStartsAgainEachRaid) {
    AddTask(1, TaskConfig::defeatPlayerTask, 0, 5, WarType::none, true);
    AddTask(2, TaskConfig::defeatPlayerTask, 0, 5, WarType::none, false);
    local->taskDataList.taskDataList = {{1, TaskStatuType::inProgress, 3}, {2, TaskStatuType::inProgress, 3}};
    // Task 1 has to be done within a single raid, so building the list sets its saved 3 back to 0.
    // Task 2 carries its 3 over.
    tasks->OrganizeExecutableTasks(true, true, WarType::normal);
    EXPECT_EQ(Progress(1), 0);
    EXPECT_EQ(Progress(2), 3);
}

TEST_F(TaskManagerTest, KillsCountByTaskKind) {
    AddProp(71, PropType::投掷物, 0, AmmunitionType::grenade);
    // A goal of 9 is more than any task reaches in four kills, so none finishes and leaves the
    // list halfway through.
    AddTask(1, TaskConfig::defeatEnemyTypeTask, static_cast<int>(EnemyType::盾兵), 9);
    // Despite its target of 0 this kind does not count every kill: only the one made in an
    // encounter adds to it.
    AddTask(2, TaskConfig::defeatPlayerTask, 0, 9);
    AddTask(3, TaskConfig::defeatWithWeaponTask, 500, 9);
    // Target 0 stands for any weapon, so the kills with weapon 500 and weapon 7 both count, as
    // long as their ammunition type is none.
    AddTask(4, TaskConfig::defeatWithWeaponTask, 0, 9);
    AddTask(5, TaskConfig::defeatWearingArmorTask, 31, 9);
    // A kill carries no prop id, only an ammunition type. The task gets its type from the record
    // of prop 71, so the grenade kill counts and the bangSnap kill does not.
    AddTask(6, TaskConfig::defeatWithPropTask, 71, 9);
    AddTask(7, TaskConfig::defeatWithPropTask, 404, 9);  // no prop record: never counts
    AddTask(8, 42, 0, 9);                                // no such kind
    tasks->OrganizeExecutableTasks(true, true, WarType::normal);

    struct Kill {
        int weaponId;
        std::vector<int> armorIds;
        EnemyType enemyType;
        bool isInEncounter;
        AmmunitionType ammunitionType;
        std::vector<int> counted;  // task ids that gain 1
    };
    const Kill kills[] = {
        // A grenade kill does not count for the weapon held, but for the grenade task.
        {500, {}, EnemyType::普通, false, AmmunitionType::grenade, {6}},
        // Fire and bullets arrive as `none` and count as weapon kills.
        {500, {}, EnemyType::普通, false, AmmunitionType::none, {3, 4}},
        {7, {}, EnemyType::盾兵, true, AmmunitionType::none, {1, 2, 4}},
        // Two worn pieces both equal to the target count once.
        {7, {31, 31}, EnemyType::普通, false, AmmunitionType::bangSnap, {5}},
    };
    // A missing id reads as 0 through operator[], so after every kill the inner loop also proves
    // that the tasks not named in counted stood still.
    std::map<int, int> expected;
    for (const auto& kill : kills) {
        tasks->OnKillEnemy(kill.weaponId, kill.armorIds, kill.enemyType, kill.isInEncounter,
                           kill.ammunitionType);
        for (int id : kill.counted) ++expected[id];
        for (int id = 1; id <= 8; ++id) EXPECT_EQ(Progress(id), expected[id]) << "task " << id;
    }
    // A task without a record that advanced now has an in-progress record.
    EXPECT_EQ(Status(6), TaskStatuType::inProgress);
}

TEST_F(TaskManagerTest, FinishedTaskIsListedOnceAndLeavesTheRaid) {
    AddItem(300, 1, 1);
    AddTask(1, TaskConfig::bringOutItemTask, 0, 3);
    AddTask(2, TaskConfig::bringOutItemTask, 300, 10);
    tasks->OrganizeExecutableTasks(true, true, WarType::normal);
    // Five calls against a goal of 3: the third finishes task 1 and takes it off the list, so the
    // last two reach only task 2, which ends at 5 of 10.
    for (int i = 0; i < 5; ++i) tasks->OnBringOutItem(300);
    tasks->OnBringOutItem(999);  // no item record: ignored
    ASSERT_EQ(tasks->completedTaskList.size(), 1u);
    EXPECT_EQ(tasks->completedTaskList[0].taskId, 1);
    EXPECT_EQ(Progress(1), 3);
    EXPECT_EQ(Status(1), TaskStatuType::rewardable);
    EXPECT_EQ(Progress(2), 5);
    EXPECT_EQ(Listed(), (std::vector<int>{2}));
    // No removal may stay pending once the calls are over.
    EXPECT_TRUE(tasks->needRemoveTaskList.empty());

    // The next raid start forgets the last raid's finished list.
    tasks->OrganizeExecutableTasks(true, true, WarType::normal);
    EXPECT_TRUE(tasks->completedTaskList.empty());
}

// Target 0 is a wildcard for bring-out and weapon tasks but not for searches, so task 2 stays at
// 0. Container 5 matches neither task.
TEST_F(TaskManagerTest, SearchCountsOnlyTheTargetKind) {
    AddTask(1, TaskConfig::searchContainerTask, 4, 2);
    AddTask(2, TaskConfig::searchContainerTask, 0, 2);  // 0 matches no container
    tasks->OrganizeExecutableTasks(true, true, WarType::normal);
    tasks->SearchContainer(4);
    tasks->SearchContainer(5);
    EXPECT_EQ(Progress(1), 1);
    EXPECT_EQ(Progress(2), 0);
}

TEST_F(TaskManagerTest, FacilityTaskCatchesUpWhenShown) {
    AddTask(1, TaskConfig::upgradeFacilityTask, static_cast<int>(FacilityType::server), 3);
    AddTask(2, TaskConfig::upgradeFacilityTask, static_cast<int>(FacilityType::medical), 4);
    AddTask(3, TaskConfig::upgradeFacilityTask, static_cast<int>(FacilityType::workbench), 4);
    local->facilityData.serverLevel = 3;
    local->facilityData.medicalLevel = 2;
    local->facilityData.workbenchLevel = 6;
    local->taskDataList.taskDataList = {{1, TaskStatuType::inProgress, 0}, {2, TaskStatuType::inProgress, 0}};
    // No raid list exists here: the saved facility levels are compared directly with the goals of
    // accepted tasks. Server level 3 meets the goal of 3, while medical level 2 of 4 is only
    // copied into the progress.
    tasks->CheckTaskProgress();
    EXPECT_EQ(Status(1), TaskStatuType::rewardable);
    EXPECT_EQ(Progress(1), 3);
    EXPECT_EQ(Status(2), TaskStatuType::inProgress);
    EXPECT_EQ(Progress(2), 2);
    EXPECT_EQ(Status(3), TaskStatuType::acceptable);  // not accepted: untouched
    // The 6 comes from workbenchLevel, since task 3 has no record to read, and it is not cut down
    // to the goal of 4.
    EXPECT_EQ(tasks->GetTaskProgressDescription(config->taskConfigs[2]), "6/4");
}

TEST_F(TaskManagerTest, Texts) {
    AddItem(300, 1, 1);
    // back() is the row that AddItem has just added, so the name must be set before another item
    // is added. The same holds for the weapon, armour and prop below.
    config->itemConfigs.back().itemName = "金条";
    AddWeapon(500, 1, 30);
    config->weaponConfigs.back().weaponName = "步枪A";
    AddArmor(31, ArmorType::防弹衣, 50);
    config->armorConfigs.back().armorName = "护甲B";
    AddProp(71, PropType::投掷物, 0, AmmunitionType::grenade);
    config->propConfigs.back().propName = "手雷";
    ContainerConfig box;
    box.containerId = 4;
    box.containerName = "保险柜";
    config->containerConfigs.push_back(box);

    struct Case {
        int taskType, targetType, needCount;
        WarType warType;
        bool isSingleGame;
        std::string text;
    };
    // The secret and topSecret texts say "and above", the normal text names only its own level.
    // Type 7 mentions neither difficulty nor single raid, although its row sets both, and the
    // unknown type 9 gives an empty text.
    const Case cases[] = {
        {2, 1, 5, WarType::secret, true, "在机密及以上难度单局内击败5个盾兵"},
        {2, 0, 2, WarType::normal, false, "在常规难度击败2个普通守卫"},
        {2, 3, 1, WarType::topSecret, false, "在绝密及以上难度击败1个boss"},
        {3, 0, 4, WarType::none, false, "在任意难度在遭遇战中击败4个玩家"},
        {1, 300, 3, WarType::none, false, "在任意难度带出3个金条"},
        {4, 500, 10, WarType::none, false, "在任意难度使用步枪A击败10个任意敌人"},
        {5, 31, 10, WarType::none, false, "在任意难度装备护甲B击败10个任意敌人"},
        {6, 71, 2, WarType::none, false, "在任意难度使用手雷击败2个任意敌人"},
        {7, 1, 3, WarType::secret, true, "将特勤处的服务器升级至3级"},
        {8, 4, 6, WarType::normal, false, "在常规难度搜索6个保险柜容器"},
        {9, 4, 6, WarType::normal, false, ""},
        // Target 0 counts any item, weapon or armour: the text says so.
        {1, 0, 5, WarType::none, false, "在任意难度带出5个任意物品"},
        {4, 0, 15, WarType::none, false, "在任意难度使用任意武器击败15个任意敌人"},
        {5, 0, 20, WarType::normal, false, "在常规难度装备任意护甲击败20个任意敌人"},
    };
    int id = 1;
    for (const auto& c : cases) {
        TaskConfig& task = AddTask(id++, c.taskType, c.targetType, c.needCount, c.warType, c.isSingleGame);
        // A new capture for each case ties a warning to the row that caused it. Complete rows,
        // wildcards and the unknown type must not log one.
        engine::LogCapture log;
        EXPECT_EQ(tasks->GetTaskDescription(task), c.text);
        EXPECT_FALSE(log.Contains("taskId=", engine::LogLevel::Warning)) << c.text;
    }
    // Task 1 is the first case, with a goal of 5, so a record of 7 reads 7/5. Task 2 has no record
    // and reads as 0.
    local->taskDataList.taskDataList = {{1, TaskStatuType::inProgress, 7}};
    EXPECT_EQ(tasks->GetTaskProgressDescription(config->taskConfigs[0]), "7/5");  // not capped
    EXPECT_EQ(tasks->GetTaskProgressDescription(config->taskConfigs[1]), "0/2");
}

// A task row whose target has no record used to dereference nothing; it now reads with a fallback
// name and logs the broken row once.
TEST_F(TaskManagerTest, MissingTargetRecordGivesFallbackText) {
    // These five kinds take a name from a config record, so each needs a fallback word of its own.
    const std::pair<int, std::string> cases[] = {
        {1, "在任意难度带出2个未知物品"},
        {4, "在任意难度使用未知武器击败2个任意敌人"},
        {5, "在任意难度装备未知护甲击败2个任意敌人"},
        {6, "在任意难度使用未知道具击败2个任意敌人"},
        {8, "在任意难度搜索2个未知容器"},
    };
    int id = 1;
    for (const auto& [taskType, text] : cases) {
        // Id 404 has no row in the item, weapon, armour, prop or container tables. Every pass uses
        // a fresh task id, because the warning comes once for a row.
        TaskConfig& task = AddTask(id++, taskType, 404, 2);
        engine::LogCapture log;
        EXPECT_EQ(tasks->GetTaskDescription(task), text);
        EXPECT_TRUE(log.Contains("taskId=" + std::to_string(task.taskId), engine::LogLevel::Warning));
        // This capture starts after the first description, so it stays empty only if the second
        // call logs nothing.
        engine::LogCapture again;
        tasks->GetTaskDescription(task);
        EXPECT_TRUE(again.Lines().empty());
    }
}

}  // namespace
