// The game store on this machine: the account, the login, the age-compliance check and the cloud-save
// archives, set in settings.json instead of a store's own screens. Every answer comes on a later frame,
// on the main thread, whatever the time scale; failures are StoreErrors with a code and a message.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Future.h"
#include "engine/store/StoreAccount.h"
#include "engine/store/StoreArchive.h"
#include "engine/store/StoreError.h"

namespace engine {

class Application;

class LocalStoreSdk {
  public:
    // settings.json keys of the local store, read when it is made.
    static constexpr const char* kAccountUnionIdKey = "storeAccountUnionId";
    static constexpr const char* kAccountNameKey = "storeAccountName";
    static constexpr const char* kAccountRememberedKey = "storeAccountRemembered";  // 1: logged in before
    static constexpr const char* kLoginResultKey = "storeLoginResult";  // "account", "cancel" or "error"
    static constexpr const char* kComplianceCodeKey = "storeComplianceCode";
    static constexpr const char* kArchiveFailureKey = "storeArchiveFailure";  // "code:message": calls fail
    static constexpr const char* kDefaultUnionId = "local-union-id";
    static constexpr const char* kDefaultAccountName = "本地玩家";
    static constexpr int kLoginFailedCode = 1200;
    static constexpr int kArchiveMissingCode = 404;
    static constexpr int kFileUnreadableCode = 400;
    // No save of this game comes near it; a larger file is refused.
    static constexpr size_t kMaxArchiveBytes = 8u << 20;
    static constexpr const char* kIndexFile = "storeArchives.json";

    struct Options {
        std::string clientId;
        std::string clientToken;
        bool isDebugLog = false;
    };
    using ComplianceHandler = std::function<void(int code, std::string message)>;

    LocalStoreSdk();
    ~LocalStoreSdk();
    LocalStoreSdk(const LocalStoreSdk&) = delete;
    LocalStoreSdk& operator=(const LocalStoreSdk&) = delete;

    // Answers are delivered at the start of every frame of this application (attach once).
    void AttachTo(Application& app);
    // Main thread: runs the answers of earlier frames. The attached frame calls it; tests may too.
    void DeliverAnswers();
    size_t PendingCount() const { return pending.size(); }

    void Initialize(Options options, ComplianceHandler handler);
    bool IsInitialized() const { return isInitialized; }

    // The account the store remembers from an earlier login, or none.
    Future<std::optional<StoreAccount>> GetCurrentAccount();
    // Throws (through the future) StoreLoginCancelled, or StoreError for any other failure.
    Future<StoreAccount> Login(std::vector<std::string> scopes);
    void Logout();
    // The result code comes to the compliance handler on a later frame.
    void StartCompliance(std::string userId);

    Future<StoreArchive> CreateArchive(StoreArchiveMetadata metadata, std::string filePath,
                                       std::string coverPath);
    Future<StoreArchive> UpdateArchive(std::string archiveId, StoreArchiveMetadata metadata,
                                       std::string filePath, std::string coverPath);
    Future<std::vector<StoreArchive>> ListArchives();
    Future<std::string> ArchiveData(std::string archiveId, std::string fileId);
    Future<bool> DeleteArchive(std::string archiveId);
    Future<std::string> ArchiveCover(std::string archiveId, std::string fileId);

    // What the store has done, for the log's debug lines (operation names only, never account data).
    const std::vector<std::string>& Calls() const { return calls; }

  private:
    template <class T, class Make>
    Future<T> Answer(const char* operation, Make make);
    void Record(const char* operation);
    std::vector<StoreArchive> ReadIndex() const;
    void WriteIndex(const std::vector<StoreArchive>& archives) const;
    static std::string DataFileOf(const std::string& archiveId);
    StoreArchive Store(std::optional<std::string> archiveId, const StoreArchiveMetadata& metadata,
                       const std::string& filePath);
    void ThrowScriptedFailure() const;

    struct Pending {
        int64_t readyFrame = 0;
        std::function<void()> run;
    };
    std::vector<Pending> pending;
    std::shared_ptr<LocalStoreSdk*> life;
    bool isInitialized = false;
    Options options;
    ComplianceHandler complianceHandler;
    StoreAccount account;
    bool isRemembered = false;
    std::string loginResult;
    int complianceCode = 500;
    std::string archiveFailure;
    std::vector<std::string> calls;
};

}  // namespace engine
