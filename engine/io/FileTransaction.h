// Several files of the data folder replaced as one: after a crash at any point the next start sees
// every file as before or every file as after.
//
// Commit: each new file is written and fsync'd as name.tmp; then the journal (names, sizes and
// checksums of those temp files) is written, fsync'd and renamed into place, and the folder fsync'd:
// that rename is the commit. Only then are the temp files renamed over the old ones (each old copy
// kept as .bak). Recover, at start-up, finishes the renames of a committed journal and deletes temp
// files no journal vouches for. The journal stays until the next commit replaces it; the next
// commit's folder fsync also makes this one's renames durable.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class FileTransaction {
  public:
    static constexpr const char* journalFileName = "saveJournal.json";

    void Add(std::string_view name, std::string bytes);
    bool IsEmpty() const { return files.empty(); }
    size_t Size() const { return files.size(); }
    // False when nothing was committed (every file is as before) or, after the commit, when a rename
    // failed (the next start finishes it).
    bool Commit();

    // Run once at start-up, before any file of the folder is read.
    static void Recover();
    static uint64_t Checksum(std::string_view bytes);

  private:
    std::vector<std::pair<std::string, std::string>> files;
};

}  // namespace engine
