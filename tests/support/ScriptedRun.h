// A headless run of the real program over a script, in a folder of its own under the temp directory:
// its data folder is <folder>/data and what it writes to stderr is <folder>/err.txt.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

// A fresh, empty folder for the run, named after it and this process.
inline std::filesystem::path OpenRunFolder(const std::string& name) {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    return dir;
}

// Plays the script from inside the folder (paths in it are relative to it); the exit code, or -1 when
// the program did not exit by itself.
inline int PlayScriptIn(const std::filesystem::path& dir, const std::string& exe,
                        const std::filesystem::path& script, uint64_t seed) {
    std::string cmd = "cd '" + dir.string() + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + exe +
                      "' --headless --seed " + std::to_string(seed) + " --data-dir '" +
                      (dir / "data").string() + "' --script '" + script.string() + "' 2> err.txt";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
