// Task progress: status derived from predecessors, accepting, progress, completion and totals.
#include <gtest/gtest.h>

#include "GridTestFixture.h"
#include "Save/TaskDataList.h"
#include "engine/core/Log.h"

namespace {

// Checks TaskDataList by itself against a small table of task rows. A task with a record takes its
// status from that record, and one without gets it from its predecessor, so finishing one task
// changes the answer for the next without any write to it. Each test makes its own TaskDataList,
// and SetUp adds the same four rows before every test.
class TaskTest : public GridTestFixture {
  protected:
    void AddTask(int taskId, std::optional<int> predecessor, int needCount = 3) {
        TaskConfig task;
        task.taskId = taskId;
        task.predecessorTaskId = predecessor;
        task.needCount = needCount;
        config->taskConfigs.push_back(task);
    }

    void SetUp() override {
        GridTestFixture::SetUp();
        // Task 1 opens 2 and 4, and 2 opens 3. Task 4 has a goal of 1, so a single step finishes
        // it.
        AddTask(1, std::nullopt);
        AddTask(2, 1);
        AddTask(3, 2);
        AddTask(4, 1, 1);
    }
};

TEST_F(TaskTest, StatusFollowsThePredecessorChain) {
    TaskDataList tasks;
    EXPECT_EQ(tasks.GetTaskStatuType(1), TaskStatuType::acceptable);
    EXPECT_EQ(tasks.GetTaskStatuType(2), TaskStatuType::unlock);
    tasks.AcceptTask(2);  // locked: nothing happens
    EXPECT_TRUE(tasks.taskDataList.empty());

    tasks.AcceptTask(1);
    EXPECT_EQ(tasks.GetTaskStatuType(1), TaskStatuType::inProgress);
    EXPECT_EQ(tasks.GetTaskStatuType(2), TaskStatuType::unlock);
    // The result is true only for the call that reaches the goal, here 3 of 3 in one step.
    EXPECT_TRUE(tasks.AddTaskProgress(1, 3));
    EXPECT_EQ(tasks.GetTaskStatuType(2), TaskStatuType::acceptable);  // a rewardable predecessor opens it
    // Task 2 is merely acceptable now, which is not enough to open task 3.
    EXPECT_EQ(tasks.GetTaskStatuType(3), TaskStatuType::unlock);
    tasks.CompleteTask(1);
    EXPECT_EQ(tasks.GetTaskStatuType(1), TaskStatuType::completed);
    EXPECT_EQ(tasks.GetTaskStatuType(2), TaskStatuType::acceptable);
}

TEST_F(TaskTest, BrokenChainsAreLockedAndLoggedOnce) {
    AddTask(10, 11);
    AddTask(11, 10);   // a loop
    AddTask(12, 404);  // a predecessor without a row
    TaskDataList tasks;
    engine::LogCapture capture;
    EXPECT_EQ(tasks.GetTaskStatuType(10), TaskStatuType::unlock);
    EXPECT_EQ(tasks.GetTaskStatuType(11), TaskStatuType::unlock);
    EXPECT_EQ(tasks.GetTaskStatuType(12), TaskStatuType::unlock);
    // At least two lines are expected, for the loop and for the missing row. Asking about 12 again
    // must add none.
    size_t lines = capture.Lines().size();
    EXPECT_GE(lines, 2u);
    EXPECT_EQ(tasks.GetTaskStatuType(12), TaskStatuType::unlock);
    EXPECT_EQ(capture.Lines().size(), lines);
    tasks.AcceptTask(10);
    EXPECT_TRUE(tasks.taskDataList.empty());
}

TEST_F(TaskTest, ProgressRules) {
    TaskDataList tasks;
    // Progress on a task never accepted starts a record; reaching the goal at once is rewardable.
    EXPECT_TRUE(tasks.AddTaskProgress(4, 1));
    EXPECT_EQ(tasks.GetTaskStatuType(4), TaskStatuType::rewardable);
    // A rewardable task takes no more progress: the extra 5 is dropped and the count stays at 1.
    EXPECT_FALSE(tasks.AddTaskProgress(4, 5));
    EXPECT_EQ(tasks.GetTaskProgress(4), 1);

    // Task 2 is still locked behind task 1, yet progress starts a record for it, as the
    // predecessor is not checked here. Then 2 + 1 reaches the goal of 3.
    EXPECT_FALSE(tasks.AddTaskProgress(2, 2));
    EXPECT_EQ(tasks.GetTaskStatuType(2), TaskStatuType::inProgress);
    EXPECT_TRUE(tasks.AddTaskProgress(2, 1));
    EXPECT_FALSE(tasks.AddTaskProgress(2, 1));
    EXPECT_EQ(tasks.GetTaskProgress(2), 3);

    // An id without a row keeps its record but never becomes rewardable.
    EXPECT_FALSE(tasks.AddTaskProgress(77, 100));
    EXPECT_EQ(tasks.GetTaskStatuType(77), TaskStatuType::inProgress);
    // Reading a task that has neither row nor record gives 0.
    EXPECT_EQ(tasks.GetTaskProgress(78), 0);
}

TEST_F(TaskTest, CompletingAndTotals) {
    TaskDataList tasks;
    tasks.CompleteTask(3);  // no record: completed with no progress
    ASSERT_NE(tasks.GetTaskData(3), nullptr);
    EXPECT_EQ(tasks.GetTaskData(3)->taskStatuType, TaskStatuType::completed);
    EXPECT_EQ(tasks.GetTaskData(3)->progress, 0);
    tasks.AcceptTask(1);
    tasks.CompleteTask(1);  // in progress: left alone
    EXPECT_EQ(tasks.GetTaskStatuType(1), TaskStatuType::inProgress);
    EXPECT_TRUE(tasks.AddTaskProgress(4, 1));
    // The completed task 3 and the rewardable task 4 count, task 1 in progress does not: 2 of 4
    // rows.
    EXPECT_FLOAT_EQ(tasks.GetTotalTaskProgress(), 2.0f / 4.0f);
    config->taskConfigs.clear();
    // An empty table gives 0 instead of dividing by zero.
    EXPECT_FLOAT_EQ(tasks.GetTotalTaskProgress(), 0.0f);
}

}  // namespace
