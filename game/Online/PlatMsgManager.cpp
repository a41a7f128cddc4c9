/*
 * Keeps one registered instance in the application's service table and answers the platform
 * queries with fixed zeros or empty text. Awake puts the first instance into the table, where
 * instance() finds it; a later one destroys its own game object. The memory figures bypass the
 * instance and are parsed from Linux /proc files by ProcField.
 */
#include "Online/PlatMsgManager.h"

#include <fstream>
#include <sstream>

#include "Online/LongLivedServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

// A "Name:   123 kB" line of a /proc file, in bytes; 0 when absent.
int64_t ProcField(const char* path, const std::string& name) {
    // A file that cannot be opened makes the first getline fail, so the result is the final 0.
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        // The colon is part of the prefix compared, so a longer field name that merely begins with
        // this one does not match.
        if (line.rfind(name + ":", 0) != 0) continue;
        // Extraction skips the padding and stops before the unit: "MemTotal:   2048 kB" reads 2048
        // and returns 2097152.
        std::istringstream in(line.substr(name.size() + 1));
        int64_t kb = 0;
        if (in >> kb) return kb * 1024;
        return 0;
    }
    return 0;
}

}  // namespace

PlatMsgManager* PlatMsgManager::instance() {
    engine::ServiceTable* table = LongLivedServices();
    return table ? table->Find<PlatMsgManager>() : nullptr;
}

void PlatMsgManager::Awake() {
    // The comparison with this keeps the registered instance from destroying itself if Awake runs
    // again. Without an application the lookup gives null, and the object lives on unregistered.
    if (PlatMsgManager* first = instance(); first && first != this) {
        engine::GameObject::Destroy(gameObject());
        // Returning here leaves the table entry pointing at the first instance.
        return;
    }
    if (engine::ServiceTable* table = LongLivedServices()) table->Put<PlatMsgManager>(this);
}

void PlatMsgManager::Start() {
    // No phone-side class exists here: the handle stays closed.
    hasClassHandle = false;
    engine::Log::Info(std::string("PlatMsg Init ") + kHelperClass);
}

int PlatMsgManager::GetIntFromPlatform(int type) {
    (void)type;
    return 0;
}

int64_t PlatMsgManager::GetLongFromPlatform(int type) {
    (void)type;
    return 0;
}

int64_t PlatMsgManager::GetLongFromPlatform2(int type, int, int, int, int, const std::string&,
                                             const std::string&, const std::string&, const std::string&,
                                             const std::string&, const std::string&) {
    (void)type;
    return 0;
}

std::string PlatMsgManager::GetStringFromPlatform(int type) {
    (void)type;
    return {};
}

int64_t PlatMsgManager::GetWinAvailMemory() {
    return ProcField("/proc/meminfo", "MemAvailable");
}

int64_t PlatMsgManager::GetWinTotalMemory() {
    return ProcField("/proc/meminfo", "MemTotal");
}

int64_t PlatMsgManager::GetWinUsedMemory() {
    return ProcField("/proc/self/status", "VmRSS");
}
