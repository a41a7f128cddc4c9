// Archives are kept in the data folder: an index of their descriptions and one file of bytes each,
// every write atomic. The account, the login's outcome and the compliance code come from settings.
#include "engine/store/LocalStoreSdk.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/DataFolder.h"
#include "engine/io/JsonText.h"
#include "engine/io/Settings.h"

namespace engine {

namespace {

// Wall-clock milliseconds since the Unix epoch. Store uses them for the archive times and for
// building fileId, so a change of the system clock shows up in both.
int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

nlohmann::json ToJson(const StoreArchive& a) {
    // A braced list whose elements are all pairs starting with a string becomes a JSON object, not
    // an array. The keys must stay the same as those FromJson reads.
    return {{"archiveId", a.archiveId},      {"fileId", a.fileId},       {"name", a.name},
            {"summary", a.summary},          {"extra", a.extra},         {"playTime", a.playTime},
            {"fileSize", a.fileSize},        {"coverSize", a.coverSize}, {"createdTime", a.createdTime},
            {"modifiedTime", a.modifiedTime}};
}

// A missing key takes the default given here, so an index lacking some fields still loads. A key
// holding the wrong type makes value() throw, and j must be an object, which ReadIndex checks
// first.
StoreArchive FromJson(const nlohmann::json& j) {
    StoreArchive a;
    a.archiveId = j.value("archiveId", "");
    a.fileId = j.value("fileId", "");
    a.name = j.value("name", "");
    a.summary = j.value("summary", "");
    a.extra = j.value("extra", "");
    a.playTime = j.value("playTime", int64_t{0});
    a.fileSize = j.value("fileSize", int64_t{0});
    a.coverSize = j.value("coverSize", int64_t{0});
    a.createdTime = j.value("createdTime", int64_t{0});
    a.modifiedTime = j.value("modifiedTime", int64_t{0});
    return a;
}

}  // namespace

// Settings are read once, here; a setting changed later has no effect on this object. The openId
// is derived from the unionId: "u1" gives "open-u1".
LocalStoreSdk::LocalStoreSdk() {
    account.unionId = Settings::GetString(kAccountUnionIdKey, kDefaultUnionId);
    account.openId = "open-" + account.unionId;
    account.name = Settings::GetString(kAccountNameKey, kDefaultAccountName);
    isRemembered = Settings::GetInt(kAccountRememberedKey, 0) != 0;
    loginResult = Settings::GetString(kLoginResultKey, "account");
    complianceCode = Settings::GetInt(kComplianceCodeKey, 500);
    archiveFailure = Settings::GetString(kArchiveFailureKey, "");
}

LocalStoreSdk::~LocalStoreSdk() = default;

void LocalStoreSdk::AttachTo(Application& application) {
    // The hook may outlive this object (an application's hooks can be gone before its scene's services
    // end), so it holds only a weak handle and does nothing once the store is gone.
    life = std::make_shared<LocalStoreSdk*>(this);
    // The shared pointer wraps the address of this store and does not own the store. Attaching
    // again replaces life, so the earlier hook's handle expires and answers are not delivered
    // twice a frame.
    std::weak_ptr<LocalStoreSdk*> weak = life;
    application.AddHook(FrameHook::AfterPlatformInput, [weak] {
        if (auto store = weak.lock()) (*store)->DeliverAnswers();
    });
}

// Splits the queue into answers that are due and those that are not, keeping the order of asking
// in both. An answer asked for in frame 10 has readyFrame 11 and runs at the first call where the
// frame count is 11 or more.
void LocalStoreSdk::DeliverAnswers() {
    // Answers queued while these run wait for a later frame.
    std::vector<Pending> due;
    std::vector<Pending> later;
    for (Pending& p : pending) (p.readyFrame <= Time::frameCount() ? due : later).push_back(std::move(p));
    // Must come before the answers run: they may call the store again and push to pending. The
    // loop below walks the local list, so such a push cannot invalidate it.
    pending = std::move(later);
    for (Pending& p : due) p.run();
}

void LocalStoreSdk::Record(const char* operation) {
    calls.emplace_back(operation);
    if (options.isDebugLog) Log::Info(std::string("[LocalStoreSdk] ") + operation);
}

// Common path of the calls that return a future. The call is recorded at once, but make runs from
// DeliverAnswers in a later frame, so it sees the store's state at that time, and whatever it
// throws reaches the caller through the future.
template <class T, class Make>
Future<T> LocalStoreSdk::Answer(const char* operation, Make make) {
    Record(operation);
    Promise<T> promise;
    // The closure holds a copy of the promise, which has to share its state with the local one
    // that hands out the future. It is mutable because setting the result changes that captured
    // copy.
    pending.push_back({Time::frameCount() + 1, [promise, make = std::move(make)]() mutable {
                           try {
                               promise.SetValue(make());
                           } catch (...) {
                               promise.SetException(std::current_exception());
                           }
                       }});
    return promise.GetFuture();
}

void LocalStoreSdk::Initialize(Options initOptions, ComplianceHandler handler) {
    options = std::move(initOptions);
    complianceHandler = std::move(handler);
    isInitialized = true;
    Record("Initialize");
}

Future<std::optional<StoreAccount>> LocalStoreSdk::GetCurrentAccount() {
    return Answer<std::optional<StoreAccount>>("GetCurrentAccount", [this]() -> std::optional<StoreAccount> {
        // Checked on delivery, not when asked: a Logout between the two makes the answer empty.
        if (!isRemembered) return std::nullopt;
        return account;
    });
}

Future<StoreAccount> LocalStoreSdk::Login(std::vector<std::string> scopes) {
    return Answer<StoreAccount>("Login", [this, scopes = std::move(scopes)]() -> StoreAccount {
        // "cancel" has an exception type of its own, so callers can tell a cancelled login from a
        // refused one. Any other value but "account" counts as refused, and isRemembered changes
        // only on success.
        if (loginResult == "cancel") throw StoreLoginCancelled();
        if (loginResult != "account") throw StoreError(kLoginFailedCode, "login refused");
        isRemembered = true;
        return account;
    });
}

void LocalStoreSdk::Logout() {
    Record("Logout");
    // Takes effect immediately, without waiting for a frame as the queued calls do.
    isRemembered = false;
}

void LocalStoreSdk::StartCompliance(std::string userId) {
    Record("StartCompliance");
    (void)userId;
    // Queued directly, as there is no future to fill. The handler is looked up on delivery, so one
    // set by Initialize in the meantime is used, and with none set the code is dropped.
    pending.push_back({Time::frameCount() + 1, [this] {
                           if (complianceHandler) complianceHandler(complianceCode, "");
                       }});
}

// Runs first in every archive operation, before files are touched. The setting reads
// "code:message": "404:gone" throws code 404 with message "gone", while "404" alone gives an empty
// message.
void LocalStoreSdk::ThrowScriptedFailure() const {
    if (archiveFailure.empty()) return;
    size_t colon = archiveFailure.find(':');
    int code = 0;
    try {
        // Without a colon, find returns npos and substr takes the whole text. Text that does not
        // start with a number, such as "busy", or a number too big for int, falls back to 500.
        code = std::stoi(archiveFailure.substr(0, colon));
    } catch (const std::exception&) {
        code = 500;
    }
    throw StoreError(code, colon == std::string::npos ? std::string() : archiveFailure.substr(colon + 1));
}

std::vector<StoreArchive> LocalStoreSdk::ReadIndex() const {
    std::vector<StoreArchive> archives;
    auto text = DataFolder::ReadText(kIndexFile);
    // No index yet means no archives, not an error.
    if (!text) return archives;
    auto json = JsonText::Parse(*text);
    // Throwing, rather than returning an empty list, keeps Store and DeleteArchive from writing a
    // new index over one that could not be parsed.
    if (!json || !json->is_array()) throw StoreError(500, "the archive index cannot be read");
    for (const auto& entry : *json)
        if (entry.is_object()) archives.push_back(FromJson(entry));
    return archives;
}

// Replaces the whole index, so callers pass the full list from ReadIndex with their change made.
// Entries ReadIndex skipped because they are not objects are lost at this point.
void LocalStoreSdk::WriteIndex(const std::vector<StoreArchive>& archives) const {
    nlohmann::json json = nlohmann::json::array();
    for (const StoreArchive& a : archives) json.push_back(ToJson(a));
    // dump throws on text that is not valid UTF-8, and it does so before WriteText is called, so
    // the old index stays.
    if (!DataFolder::WriteText(kIndexFile, json.dump(2)))
        throw StoreError(500, "the archive index cannot be written");
}

std::string LocalStoreSdk::DataFileOf(const std::string& archiveId) {
    return "storeArchive-" + archiveId + ".bin";
}

// Creates an archive when archiveId is empty, otherwise overwrites the one with that id. Source
// file, size and id are all checked before the first write, so a refused call leaves the data
// folder as it was.
StoreArchive LocalStoreSdk::Store(std::optional<std::string> archiveId, const StoreArchiveMetadata& metadata,
                                  const std::string& filePath) {
    ThrowScriptedFailure();
    std::ifstream in(filePath, std::ios::binary);
    if (!in) throw StoreError(kFileUnreadableCode, "the archive file cannot be read");
    std::string bytes;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file of exactly kMaxArchiveBytes is still accepted.
    if (bytes.size() > kMaxArchiveBytes)
        throw StoreError(kFileUnreadableCode, "the archive file is too large");
    std::vector<StoreArchive> archives = ReadIndex();
    StoreArchive* target = nullptr;
    if (archiveId) {
        for (StoreArchive& a : archives)
            if (a.archiveId == *archiveId) target = &a;
        if (!target) throw StoreError(kArchiveMissingCode, "no such archive");
    } else {
        int next = 1;
        for (const StoreArchive& a : archives) {
            try {
                // One above the highest number in use: "archive-1" and "archive-3" give 4, so gaps
                // are not filled. An id without a dash is parsed from its start, since npos + 1
                // wraps to 0; ids with no number are skipped.
                next = std::max(next, std::stoi(a.archiveId.substr(a.archiveId.find('-') + 1)) + 1);
            } catch (const std::exception&) {
            }
        }
        StoreArchive created;
        created.archiveId = "archive-" + std::to_string(next);
        created.createdTime = NowMs();
        archives.push_back(created);
        // Taken after push_back, which may move the elements. It points into the vector, so the
        // fields set below also reach WriteIndex.
        target = &archives.back();
    }
    int64_t now = NowMs();
    // Each store gives a new fileId from the clock, while archiveId and createdTime stay as they
    // were on an update. ArchiveData and ArchiveCover compare both ids, so a fileId from before an
    // update no longer matches.
    target->fileId = "file-" + std::to_string(now);
    target->name = metadata.name;
    target->summary = metadata.summary;
    target->extra = metadata.extra;
    target->playTime = metadata.playTime;
    target->fileSize = static_cast<int64_t>(bytes.size());
    target->modifiedTime = now;
    StoreArchive result = *target;
    // Bytes go before the index: if this write fails, a new archive is never listed without its
    // data.
    if (!DataFolder::WriteBytes(DataFileOf(result.archiveId), bytes.data(), bytes.size()))
        throw StoreError(500, "the archive cannot be written");
    WriteIndex(archives);
    return result;
}

Future<StoreArchive> LocalStoreSdk::CreateArchive(StoreArchiveMetadata metadata, std::string filePath,
                                                  std::string coverPath) {
    (void)coverPath;
    return Answer<StoreArchive>("CreateArchive",
                                [this, metadata = std::move(metadata), filePath = std::move(filePath)] {
                                    return Store(std::nullopt, metadata, filePath);
                                });
}

Future<StoreArchive> LocalStoreSdk::UpdateArchive(std::string archiveId, StoreArchiveMetadata metadata,
                                                  std::string filePath, std::string coverPath) {
    (void)coverPath;
    return Answer<StoreArchive>(
        "UpdateArchive", [this, archiveId = std::move(archiveId), metadata = std::move(metadata),
                          filePath = std::move(filePath)] { return Store(archiveId, metadata, filePath); });
}

Future<std::vector<StoreArchive>> LocalStoreSdk::ListArchives() {
    return Answer<std::vector<StoreArchive>>("ListArchives", [this] {
        ThrowScriptedFailure();
        return ReadIndex();
    });
}

Future<std::string> LocalStoreSdk::ArchiveData(std::string archiveId, std::string fileId) {
    return Answer<std::string>("ArchiveData",
                               [this, archiveId = std::move(archiveId), fileId = std::move(fileId)] {
                                   ThrowScriptedFailure();
                                   bool isKnown = false;
                                   // Both ids must match the same entry; the right archiveId with
                                   // an outdated fileId counts as unknown.
                                   for (const StoreArchive& a : ReadIndex())
                                       isKnown |= a.archiveId == archiveId && a.fileId == fileId;
                                   if (!isKnown) throw StoreError(kArchiveMissingCode, "no such archive");
                                   auto bytes = DataFolder::ReadText(DataFileOf(archiveId));
                                   if (!bytes)
                                       throw StoreError(kArchiveMissingCode, "the archive's file is gone");
                                   return *bytes;
                               });
}

Future<bool> LocalStoreSdk::DeleteArchive(std::string archiveId) {
    return Answer<bool>("DeleteArchive", [this, archiveId = std::move(archiveId)] {
        ThrowScriptedFailure();
        std::vector<StoreArchive> archives = ReadIndex();
        auto gone = std::erase_if(archives, [&](const StoreArchive& a) { return a.archiveId == archiveId; });
        // Leaves before anything is written when the id is unknown.
        if (gone == 0) throw StoreError(kArchiveMissingCode, "no such archive");
        // The index goes first: if it cannot be written, the exception leaves the bytes in place
        // for the entry still listed. Should only the delete fail, the leftover file is no longer
        // reachable through ArchiveData.
        WriteIndex(archives);
        DataFolder::Delete(DataFileOf(archiveId));
        return true;
    });
}

// No cover is kept, so a known pair of ids answers with an empty string, and an unknown pair fails
// just as in ArchiveData.
Future<std::string> LocalStoreSdk::ArchiveCover(std::string archiveId, std::string fileId) {
    return Answer<std::string>("ArchiveCover",
                               [this, archiveId = std::move(archiveId), fileId = std::move(fileId)] {
                                   ThrowScriptedFailure();
                                   for (const StoreArchive& a : ReadIndex())
                                       if (a.archiveId == archiveId && a.fileId == fileId)
                                           return std::string();
                                   throw StoreError(kArchiveMissingCode, "no such archive");
                               });
}

}  // namespace engine
