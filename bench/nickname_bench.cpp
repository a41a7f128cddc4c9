// The nickname filter with a list of 10,000 words: one typed name masked (the rename dialog does it on
// every keystroke), and the list read and built (once, as the scene starts).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Online/DataSecurityManager.h"
#include "engine/core/Random.h"
#include "engine/io/Resources.h"

namespace fs = std::filesystem;

namespace {

// The shipped list, then generated words of two to six characters, ASCII or CJK, to 10,000 lines.
std::string WordList() {
    std::string text = engine::Resources::LoadText("DataSecurity/sensitiveWords").value_or("");
    int lines = 0;
    for (char c : text) lines += c == '\n';
    engine::Random::Seed(10000);
    for (; lines < 10000; ++lines) {
        int length = engine::Random::Range(2, 7);
        bool isCjk = engine::Random::Range(0, 3) != 0;
        for (int i = 0; i < length; ++i) {
            if (isCjk) {
                char32_t c = static_cast<char32_t>(engine::Random::Range(0x4E00, 0x4E00 + 3000));
                text += static_cast<char>(0xE0 | (c >> 12));
                text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                text += static_cast<char>(0x80 | (c & 0x3F));
            } else {
                text += static_cast<char>('a' + engine::Random::Range(0, 26));
            }
        }
        text += '\n';
    }
    return text;
}

// An assets folder of its own holding the list, for the time of the benchmark.
class ListFolder {
  public:
    ListFolder() : oldRoot(engine::Resources::Root()) {
        root = fs::temp_directory_path() / ("raid-nickname-bench-" + std::to_string(::getpid()));
        fs::create_directories(root / "DataSecurity");
        std::string text = WordList();
        std::ofstream(root / "DataSecurity" / "sensitiveWords.txt", std::ios::binary) << text;
        engine::Resources::SetRoot(root.string());
    }
    ~ListFolder() {
        engine::Resources::SetRoot(oldRoot);
        fs::remove_all(root);
    }

  private:
    std::string oldRoot;
    fs::path root;
};

void BM_FilterNickname(benchmark::State& state) {
    ListFolder folder;
    DataSecurityManager manager;
    manager.sensitiveWordsFile = "DataSecurity/sensitiveWords";
    manager.InitializeNameFilter();
    // A name as typed into the rename dialog, a listed word in it.
    const std::string name = "枪神admin";
    std::string masked;
    for (auto _ : state) {
        masked = manager.FilterNickname(name);
        benchmark::DoNotOptimize(masked);
    }
    if (masked != "枪神*****") state.SkipWithError("the listed word was not masked");
}
BENCHMARK(BM_FilterNickname);

void BM_InitializeNameFilter(benchmark::State& state) {
    ListFolder folder;
    for (auto _ : state) {
        DataSecurityManager manager;
        manager.sensitiveWordsFile = "DataSecurity/sensitiveWords";
        manager.InitializeNameFilter();
        benchmark::DoNotOptimize(manager.HasNameFilter());
    }
}
BENCHMARK(BM_InitializeNameFilter)->Unit(benchmark::kMillisecond);

}  // namespace
