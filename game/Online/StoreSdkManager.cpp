// Failure texts are the store's code and message; an error of another kind reaches the failure action
// as its own text instead of ending the caller's routine. The client id and token never reach the log.
#include "Online/StoreSdkManager.h"

#include <exception>
#include <optional>

#include "Online/StoreAccountManager.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/WhenReady.h"
#include "engine/io/DataFolder.h"

using engine::Log;

namespace {

// The values fill the struct by position, so their order must stay that of its fields.
engine::StoreArchiveMetadata Metadata(std::string name, std::string summary, std::string extra) {
    return {std::move(name), std::move(summary), std::move(extra), 0};
}

}  // namespace

StoreSdkManager* StoreSdkManager::Instance() {
    // Kept by the application, so a scene reload keeps the store's set-up, check and archive list.
    engine::Application* app = engine::Application::Current();
    if (!app) return nullptr;
    engine::ServiceTable& table = app->Services();
    if (auto* manager = table.Find<StoreSdkManager>()) return manager;
    // The table owns the manager and callers only borrow the pointer. Later calls find this one
    // above, so the SDK is attached to the application just once.
    auto* manager = table.Own(std::make_unique<StoreSdkManager>());
    manager->Sdk().AttachTo(*app);
    return manager;
}

StoreSdkManager::StoreSdkManager() {
    // The settings are read once, when the manager is made.
    StoreSettings settings = StoreSettings::Load();
    clientId = settings.clientId;
    clientToken = settings.clientToken;
    isSdkDebugLog = settings.isSdkDebugLog;
    ComplianceCallback = [this](int code, std::string message) { OnComplianceResult(code, message); };
}

// Login routines call this before they use the SDK, so it must be harmless to repeat: hasInit lets
// only the first call through.
void StoreSdkManager::InitSDK() {
    if (hasInit) return;
    engine::LocalStoreSdk::Options options;
    options.clientId = clientId;
    options.clientToken = clientToken;
    options.isDebugLog = isSdkDebugLog;
    // The field is looked up when a result arrives, not now, so an action assigned after the
    // set-up is the one that runs, and an empty one is skipped.
    sdk.Initialize(std::move(options), [this](int code, std::string message) {
        if (ComplianceCallback) ComplianceCallback(code, std::move(message));
    });
    hasInit = true;
}

void StoreSdkManager::StartCheckCompliance(std::string userId) {
    // Cleared before the check starts, so a result other than 500 leaves it false and the next
    // login asks again.
    hasCheckedCompliance = false;
    sdk.StartCompliance(std::move(userId));
}

void StoreSdkManager::Logout() {
    sdk.Logout();
}

// Maps a result code to its action, then reports to the account manager whatever the code was.
// Only 500 marks the check as passed and goes on to the game server.
void StoreSdkManager::OnComplianceResult(int code, const std::string& message) {
    (void)message;
    switch (code) {
        case 500:
            // Set before the game-server login is asked for, so code reached from that call
            // already sees the check as passed.
            hasCheckedCompliance = true;
            if (StoreAccountManager* account = StoreAccountManager::Instance()) account->LoginToGameServer();
            break;
        case 1000:  // the player left the check
        case 1001:  // the player chose to switch account
        case 9002:  // real-name verification stopped
            Logout();
            break;
        // These two end the login attempt without logging the store account out.
        case 1100:  // age limit
        case 1200:  // invalid client or network error
            break;
        default:
            Log::Info("其他可选回调");
            break;
    }
    // Reached for every code, the unlisted ones too. Without it the account manager's flag would
    // stay up and block both ways to log in.
    if (StoreAccountManager* account = StoreAccountManager::Instance()) account->OnComplianceAnswered();
}

// The action may be empty: the delete and cover calls pass none, and their failures then go to the
// log alone.
void StoreSdkManager::Fail(const FailureAction& fail, const std::string& text) {
    Log::Error(text);
    if (fail) fail(text);
}

// The answer's value, or nothing once the failure went to the log and to `fail`.
template <class T>
std::optional<T> StoreSdkManager::Outcome(const engine::Future<T>& future, const FailureAction& fail) {
    // Get gives the value or throws the failure. A StoreError is caught apart so that its text
    // carries the code: code 7 with message "busy" becomes "7:busy". Both handlers go on to the
    // empty result, which tells the calling routine to stop.
    try {
        return future.Get();
    } catch (const engine::StoreError& error) {
        Fail(fail, std::to_string(error.code) + ":" + error.message);
    } catch (const std::exception& error) {
        Fail(fail, error.what());
    }
    return std::nullopt;
}

// The strings and actions are taken by value because the routine goes on after its caller has
// returned; references could dangle once it waits. The other archive routines do the same. Exactly
// one of ok and fail is called, if it is set.
engine::Routine StoreSdkManager::CreateArchiveAsync(std::string name, std::string summary, std::string extra,
                                                    std::string path, SuccessAction ok, FailureAction fail) {
    auto answer = sdk.CreateArchive(Metadata(std::move(name), std::move(summary), std::move(extra)),
                                    std::move(path), "");
    co_await engine::WhenReady(answer);
    if (!Outcome(answer, fail)) co_return;
    if (ok) ok();
}

engine::Routine StoreSdkManager::UpdateArchiveAsync(std::string archiveId, std::string name,
                                                    std::string summary, std::string extra, std::string path,
                                                    SuccessAction ok, FailureAction fail) {
    auto answer = sdk.UpdateArchive(std::move(archiveId),
                                    Metadata(std::move(name), std::move(summary), std::move(extra)),
                                    std::move(path), "");
    co_await engine::WhenReady(answer);
    // Outcome has already logged the failure and told the caller, so nothing more is reported
    // here.
    if (!Outcome(answer, fail)) co_return;
    if (ok) ok();
}

engine::Routine StoreSdkManager::GetArchiveListAsync(SuccessAction ok, FailureAction fail) {
    auto answer = sdk.ListArchives();
    co_await engine::WhenReady(answer);
    auto list = Outcome(answer, fail);
    if (!list) co_return;
    // Replaced only after a good answer, so a failed refresh keeps the previous list.
    archives = std::move(*list);
    std::string ids;
    // Each id brings its own leading space: two archives "a" and "b" are logged as "archives: 2 a
    // b".
    for (const engine::StoreArchive& a : archives) ids += " " + a.archiveId;
    Log::Info("[StoreSdkManager] archives: " + std::to_string(archives.size()) + ids);
    if (ok) ok();
}

engine::Routine StoreSdkManager::DownloadArchiveAsync(std::string archiveId, std::string fileId,
                                                      std::string localName, SuccessAction ok,
                                                      FailureAction fail) {
    auto answer = sdk.ArchiveData(std::move(archiveId), std::move(fileId));
    co_await engine::WhenReady(answer);
    auto bytes = Outcome(answer, fail);
    if (!bytes) co_return;
    // Checked before the write, so an oversized answer leaves the existing local file as it was. A
    // size equal to the limit still passes.
    if (bytes->size() > kMaxArchiveBytes) {
        Fail(fail, "the archive is larger than " + std::to_string(kMaxArchiveBytes) + " bytes");
        co_return;
    }
    // The whole file replaces the old one in one rename, or nothing changes.
    if (!engine::DataFolder::WriteBytes(localName, bytes->data(), bytes->size())) {
        // A failed write ends like a failed download, and ok is not called.
        Fail(fail, "the archive cannot be written to " + localName);
        co_return;
    }
    Log::Info("下载成功");
    if (ok) ok();
}

// Does not touch archives, which still lists the deleted entry until GetArchiveListAsync runs
// again.
engine::Routine StoreSdkManager::DeleteArchiveAsync(std::string archiveId) {
    auto answer = sdk.DeleteArchive(std::move(archiveId));
    co_await engine::WhenReady(answer);
    // Called for its log entry on failure; the value itself is not needed.
    Outcome(answer, nullptr);
}

engine::Routine StoreSdkManager::GetArchiveCoverAsync(std::string archiveId, std::string fileId) {
    auto answer = sdk.ArchiveCover(std::move(archiveId), std::move(fileId));
    co_await engine::WhenReady(answer);
    // As with the delete, a failure is only logged and no caller is told.
    Outcome(answer, nullptr);
}
