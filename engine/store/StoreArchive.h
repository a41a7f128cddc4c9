// One cloud-save archive of the store: what the game describes it by, and what the store adds.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

struct StoreArchiveMetadata {
    std::string name;
    std::string summary;
    std::string extra;
    int64_t playTime = 0;
};

struct StoreArchive {
    std::string archiveId;
    std::string fileId;
    std::string name;
    std::string summary;
    std::string extra;
    int64_t playTime = 0;
    int64_t fileSize = 0;
    int64_t coverSize = 0;
    int64_t createdTime = 0;   // ms since the epoch
    int64_t modifiedTime = 0;  // ms since the epoch
};

}  // namespace engine
