// The inventory test screen run as the program: log in, the main menu with the warehouse, a drag in
// flight, a raid search; screenshots at both screen shapes and the screen's texts read back.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A file that can't be opened reads as an empty string, so callers notice it through their own
// size or parse checks.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Reads four bytes, highest first: 00 00 05 00 gives 0x500 = 1280. The cast stops bytes above 127
// from being sign-extended over the rest. The caller must make sure at + 4 is within the string.
uint32_t Be32(const std::string& png, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(png[at + i]);
    return v;
}

// Finds the first node with that name anywhere below j.
const nlohmann::json* FindNode(const nlohmann::json& j, const std::string& name) {
    // A node is tested before its children, so the outermost match on a branch wins. The pointer
    // points into j and lives only as long as it does.
    if (j.is_object() && j.contains("name") && j["name"] == name) return &j;
    // An array is searched as a list of nodes, which lets the same function take the dump's root
    // and a single node.
    const nlohmann::json* children = j.is_array() ? &j : nullptr;
    if (j.is_object() && j.contains("children")) children = &j["children"];
    if (!children) return nullptr;
    for (const auto& c : *children)
        if (const nlohmann::json* found = FindNode(c, name)) return found;
    return nullptr;
}

}  // namespace

TEST(InventoryScreensPlayTest, MenuDragAndSearchScreensAtBothScreenShapes) {
    // tile and over are "x y" positions pasted into the pointer lines. They belong to their window
    // size and have to be updated if the layout moves.
    struct Shape {
        int width, height;
        const char* tile;
        const char* over;
    };
    for (const Shape& s :
         {Shape{1280, 640, "299 242", "1061 400"}, Shape{2400, 1080, "505 408", "2029 675"}}) {
        std::string size = std::to_string(s.width) + "x" + std::to_string(s.height);
        // Process id and window size keep parallel runs and the two shapes out of each other's
        // folders.
        fs::path dir =
            fs::temp_directory_path() / ("raid-inv-play-" + std::to_string(::getpid()) + "-" + size);
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The temporary stream closes at the end of this statement, so the script is fully written
        // before the program starts.
        std::ofstream(dir / "script.txt")
            << "frames 5\nclick MainCanvas/LoginPanel/Box/LocalLoginBtn\nframes 30\n"
            << "expect MainCanvas/MainMenuPanel/LeftPart/LeftPartTitleText text 仓库\n"
            << "screenshot " << (dir / "menu.png").string() << "\n"
            << "pointer down " << s.tile << "\nframes 1\npointer move " << s.over << "\nframes 3\n"
            << "expect MainCanvas/MainMenuPanel/LeftPart/ItemInteractorView active true\n"
            << "screenshot " << (dir / "drag.png").string() << "\n"
            << "pointer up " << s.over << "\nframes 3\n"
            << "inventory-view search\nframes 75\n"
            << "expect MainCanvas/SearchPanel/Header/SearchingText active true\n"
            << "dump-ui " << (dir / "ui.json").string() << "\n"
            << "screenshot " << (dir / "search.png").string() << "\n";
        // SDL's dummy drivers let the run do without a display or sound device. Standard error
        // goes to a file that becomes the failure message.
        std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + std::string(RAID_EXE) +
                          "' --headless --scene inventory-sample --window " + size + " --data-dir '" +
                          (dir / "data").string() + "' --script '" + (dir / "script.txt").string() +
                          "' 2> '" + (dir / "err.txt").string() + "'";
        int status = std::system(cmd.c_str());
        // system() returns a wait status, not the exit code, hence the macros. A failed assertion
        // returns before remove_all, so the folder stays for inspection.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Read(dir / "err.txt");
        for (const char* shot : {"menu.png", "drag.png", "search.png"}) {
            std::string png = Read(dir / shot);
            // A PNG has an 8-byte signature, then a 4-byte length and the "IHDR" tag, which puts
            // the width at 16 and the height at 20. Reading both needs 24 bytes.
            ASSERT_GT(png.size(), 24u) << shot;
            EXPECT_EQ(Be32(png, 16), static_cast<uint32_t>(s.width)) << shot;
            EXPECT_EQ(Be32(png, 20), static_cast<uint32_t>(s.height)) << shot;
        }
        auto ui = nlohmann::json::parse(Read(dir / "ui.json"));
        const nlohmann::json* cover = FindNode(ui, "Shelter");
        ASSERT_NE(cover, nullptr);
        EXPECT_EQ((*cover)["activeInHierarchy"], true) << "a search is in progress";
        fs::remove_all(dir);
    }
}
