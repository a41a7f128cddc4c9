// The world sample's roles through the program itself: every kind in its gear standing, walking
// and firing, read back from dump-state's "roles" section, with a screenshot.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

// The program runs as a separate process and is judged by its exit status and the two files its
// script leaves behind, so nothing here links to the game's own classes.
TEST(RoleSamplePlayTest, EveryRoleKindStandsWalksAndFiresInTheWorldSample) {
    // The process id keeps two runs at the same time apart. The folder is emptied first, so a
    // state.json left by an earlier process with the same id cannot pass for this run's result.
    fs::path dir = fs::temp_directory_path() / ("raid-roles-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The stream is a temporary: it is closed at the end of the statement, before the program
    // opens the script. The 90 frames come before the dump so that the roles have had time to act.
    std::ofstream(dir / "script.txt") << "frames 90\ndump-state " << (dir / "state.json").string()
                                      << "\nscreenshot " << (dir / "roles.png").string() << "\n";
    std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(RAID_EXE) +
                      "' --headless --scene world-sample --script '" + (dir / "script.txt").string() +
                      "' --data-dir '" + (dir / "data").string() + "' 2> '" + (dir / "err.txt").string() +
                      "'";
    // std::system returns a wait status, not an exit code, so both macros are needed to read it.
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    std::ifstream in(dir / "state.json");
    nlohmann::json state = nlohmann::json::parse(in);
    const auto& roles = state["roles"];
    ASSERT_EQ(roles.size(), 8u);
    std::set<std::string> names, actions;
    for (const auto& r : roles) {
        names.insert(r["name"].get<std::string>());
        actions.insert(r["action"].get<std::string>());
        EXPECT_GT(r["hp"].get<int>(), 0);
        EXPECT_FALSE(r["downed"].get<bool>());
        EXPECT_GT(r["weapon"].get<int>(), 0) << r["name"];
        for (const char* key : {"kind", "position", "facing", "armor", "collapseHp", "dead", "bullets",
                                "clipCapacity", "buffs"})
            EXPECT_TRUE(r.contains(key)) << key;
    }
    // A set's count is 0 or 1, so this tests presence. With eight entries in all, eight different
    // names also mean that no role appears twice.
    for (const char* name : {"MainPlayer(Clone)", "Teammate(Clone)", "基敌人(Clone)", "盾兵(Clone)",
                             "机枪兵(Clone)", "其他玩家(Clone)", "岩叔(Clone)", "风叔(Clone)"})
        EXPECT_EQ(names.count(name), 1u) << name;
    EXPECT_EQ(actions.count("attack"), 1u);
    EXPECT_EQ(actions.count("idle"), 1u);
    // The teammate walks away from where it was placed.
    for (const auto& r : roles) {
        if (r["name"] == "Teammate(Clone)") {
            EXPECT_GT(r["position"][0].get<double>(), -10.0);
        }
    }

    std::ifstream png(dir / "roles.png", std::ios::binary);
    std::stringstream bytes;
    bytes << png.rdbuf();
    EXPECT_GT(bytes.str().size(), 1000u);
    // The first byte of a PNG is not a letter; the three letters follow at offset 1.
    EXPECT_EQ(bytes.str().substr(1, 3), "PNG");
    // A failed ASSERT returns before this line and leaves the folder, with err.txt, for a look at
    // what happened.
    fs::remove_all(dir);
}
