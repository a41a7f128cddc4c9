// The game's side of the store SDK: its set-up, the age-compliance check and what each result code does,
// and the cloud-save archive calls of the settings dialog and the automatic upload. One object for the
// run, made on first use. Every call answers on the main thread; a failure reaches the caller's failure
// action as "code:message" (or an unexpected error's own text) and changes nothing here.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Online/StoreSettings.h"
#include "engine/core/Routine.h"
#include "engine/store/LocalStoreSdk.h"

class StoreSdkManager {
  public:
    using SuccessAction = std::function<void()>;
    using FailureAction = std::function<void(const std::string&)>;
    // Biggest archive file taken from the store; a larger one fails the download.
    static constexpr size_t kMaxArchiveBytes = engine::LocalStoreSdk::kMaxArchiveBytes;

    // The one manager, made on first use in the application's table of what outlives a scene reload;
    // nothing without an application.
    static StoreSdkManager* Instance();

    StoreSdkManager();

    std::string clientId;
    std::string clientToken;
    bool isSdkDebugLog = false;
    bool hasInit = false;
    bool hasCheckedCompliance = false;
    std::function<void(int, std::string)> ComplianceCallback;
    std::vector<engine::StoreArchive> archives;

    void InitSDK();
    void StartCheckCompliance(std::string userId);
    // The store's logout (the compliance results that stop a login use it).
    void Logout();

    engine::Routine CreateArchiveAsync(std::string name, std::string summary, std::string extra,
                                       std::string path, SuccessAction ok, FailureAction fail);
    engine::Routine UpdateArchiveAsync(std::string archiveId, std::string name, std::string summary,
                                       std::string extra, std::string path, SuccessAction ok,
                                       FailureAction fail);
    engine::Routine GetArchiveListAsync(SuccessAction ok, FailureAction fail);
    // Writes the archive's bytes to the data folder's file `localName` in one atomic replace.
    engine::Routine DownloadArchiveAsync(std::string archiveId, std::string fileId, std::string localName,
                                         SuccessAction ok, FailureAction fail);
    engine::Routine DeleteArchiveAsync(std::string archiveId);
    engine::Routine GetArchiveCoverAsync(std::string archiveId, std::string fileId);

    engine::LocalStoreSdk& Sdk() { return sdk; }

  private:
    void OnComplianceResult(int code, const std::string& message);
    static void Fail(const FailureAction& fail, const std::string& text);
    template <class T>
    static std::optional<T> Outcome(const engine::Future<T>& future, const FailureAction& fail);

    engine::LocalStoreSdk sdk;
};
