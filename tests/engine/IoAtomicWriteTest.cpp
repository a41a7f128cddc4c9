// Safe writes under a crash: a writer killed after writing the temporary file but before the rename
// leaves the previous file readable. rename() is wrapped here so the child can die exactly there.
#include <dlfcn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "CoreTestSupport.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {
bool isKillBeforeRename = false;
}  // namespace

// Every rename in this test program passes through here; only a child that asks for it dies.
extern "C" int rename(const char* from, const char* to) {
    using RenameFn = int (*)(const char*, const char*);
    static RenameFn real = reinterpret_cast<RenameFn>(dlsym(RTLD_NEXT, "rename"));
    if (isKillBeforeRename) ::raise(SIGKILL);
    return real(from, to);
}

using AtomicWriteTest = coretest::CoreTest;

TEST_F(AtomicWriteTest, WriterKilledBeforeTheRenameLeavesTheOldFileReadable) {
    ASSERT_TRUE(DataFolder::WriteText("/basicInformation.json", "old record"));
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        isKillBeforeRename = true;
        DataFolder::WriteText("/basicInformation.json", "new record that never lands");
        ::_exit(3);  // only reached when the write failed before the rename
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child should have died at the rename";
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    EXPECT_EQ(DataFolder::ReadText("/basicInformation.json").value_or(""), "old record");
    // The next write goes through and keeps the previous copy as the backup.
    ASSERT_TRUE(DataFolder::WriteText("/basicInformation.json", "newer record"));
    EXPECT_EQ(DataFolder::ReadText("/basicInformation.json").value_or(""), "newer record");
    EXPECT_EQ(DataFolder::ReadBackup("/basicInformation.json").value_or(""), "old record");
}

TEST_F(AtomicWriteTest, MoveAsideKeepsACorruptFileAndNeverOverwritesAnEarlierOne) {
    ASSERT_TRUE(DataFolder::WriteText("save.json", "{broken"));
    std::string first = DataFolder::MoveAside("save.json");
    ASSERT_FALSE(first.empty());
    EXPECT_FALSE(DataFolder::Exists("save.json"));
    ASSERT_TRUE(DataFolder::WriteText("save.json", "{also broken"));
    std::string second = DataFolder::MoveAside("save.json");
    ASSERT_FALSE(second.empty());
    EXPECT_NE(first, second);
    std::FILE* f = std::fopen(first.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char buffer[16] = {};
    size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
    std::fclose(f);
    EXPECT_EQ(std::string(buffer, n), "{broken");
}
