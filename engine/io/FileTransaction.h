// Several files of the data folder replaced as one: after a crash at any point the next start sees
// every file as before or every file as after.
//
// Commit: each new file is written as name.tmp, and beside them the journal (names, sizes and checksums
// of those temp files) as saveJournal.json.tmp; all are fsync'd, then the journal is renamed into
// place and the folder fsync'd: that rename is the commit. Only then are the temp files renamed over the old
// ones (each old copy kept as .bak). Recover, at start-up, finishes the renames of a committed journal and
// deletes temp files no journal vouches for. The journal stays until the next commit replaces it; the next
// commit's folder fsync also makes this one's renames durable.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileTransaction {
  public:
    static constexpr const char* journalFileName = "saveJournal.json";

    // The buffer to fill with the new bytes of `name`: empty, but keeping its capacity from earlier
    // commits, so a transaction kept from save to save allocates nothing for the same files.
    std::string& Add(std::string_view name);
    void Add(std::string_view name, std::string bytes);
    bool IsEmpty() const { return count == 0; }
    size_t Size() const { return count; }
    // False when nothing was committed (every file is as before) or, after the commit, when a rename
    // failed (the next start finishes it). Empties the transaction either way; the buffers stay.
    bool Commit();
    void Clear() { count = 0; }

    // Run once at start-up, before any file of the folder is read.
    static void Recover();
    static uint64_t Checksum(std::string_view bytes);

  private:
    struct File {
        std::string name;
        std::string bytes;
    };
    // The first `count` are this transaction's; the rest are buffers kept for the next.
    std::vector<File> files;
    size_t count = 0;
    std::vector<int> fds;

    bool CommitFiles();
};

}  // namespace engine
