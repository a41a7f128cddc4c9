// Uploads list the store's archives first and update the first of the fresh list, so a second device's
// archive is never duplicated; a download replaces the records only through the archive's own checks.
// Each store call is a routine of this dialog of its own, its answer handled in its actions, so hiding
// the dialog ends the call and nothing else.
#include "UI/SettingDialog/SettingDialog.h"

#include "Online/CloudManager.h"
#include "Online/StoreSdkManager.h"
#include "Raid/GameManager.h"
#include "Save/LocalStorage.h"
#include "Services/AudioManager.h"
#include "UI/MainCanvas/UIManager.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Prefs.h"

using engine::Log;

namespace {

// Takes the part of a summary before its first comma, so "12:30,Lv5" gives "12:30". With no comma,
// find returns npos and substr then keeps the whole text; an empty summary gives an empty string.
std::string SaveTimeOf(const std::string& summary) {
    return summary.substr(0, summary.find(','));
}

// Falls back to the default version when there is no CloudManager, so an upload has a version to
// send either way.
std::string AppVersion() {
    CloudManager* cloud = CloudManager::Instance();
    return cloud ? cloud->settings.appVersion : ServerSettings::kDefaultAppVersion;
}

}  // namespace

// Puts the stored volumes on the sliders, 0.5 where none was saved yet. They are set without
// notifying, so filling in a stored value is not treated as a change made by the player.
void SettingDialog::Start() {
    if (engine::Slider* s = musicSoundSlider.Get())
        s->SetValueWithoutNotify(engine::Prefs::GetFloat(AudioManager::MusicVolumeKey, 0.5f));
    if (engine::Slider* s = effectSoundSlider.Get())
        s->SetValueWithoutNotify(engine::Prefs::GetFloat(AudioManager::EffectVolumeKey, 0.5f));
}

void SettingDialog::Update() {
    // Checked on each update, so code that opens or closes a confirmation box only has to switch
    // that box; the main box follows by itself.
    bool isConfirming =
        (uploadDialog && uploadDialog->activeSelf()) || (downloadDialog && downloadDialog->activeSelf());
    // Equal flags mean the main box is in the wrong state: with a confirmation open (true) and the
    // box still active (true) it gets hidden. When they differ nothing is called, which avoids a
    // needless SetActive on every update.
    if (engine::GameObject* box = dialogBox.Get(); box && box->activeSelf() == isConfirming)
        box->SetActive(!isConfirming);
}

// The value is stored even when no AudioManager exists, under the same key that Start reads, so
// the choice is still there the next time the sliders are filled.
void SettingDialog::ChangeMusicVolume(float volume) {
    if (AudioManager* audio = AudioManager::Instance()) audio->ChangeMusicVolume(volume);
    engine::Prefs::SetFloat(AudioManager::MusicVolumeKey, volume);
}

void SettingDialog::ChangeEffectVolume(float volume) {
    if (AudioManager* audio = AudioManager::Instance()) audio->ChangeEffectVolume(volume);
    engine::Prefs::SetFloat(AudioManager::EffectVolumeKey, volume);
}

// ---- the last cloud save ----

void SettingDialog::ShowLastSave() {
    StoreSdkManager* sdk = StoreSdkManager::Instance();
    engine::Text* text = cloudArchiveTipText.Get();
    if (!text) return;
    // The first archive of the list stands for the cloud save, as it does in the upload and the
    // download. RenderSettingDialog comes here with a filled list or after a fetch has succeeded,
    // so an empty list at this point means the store returned no archive.
    if (sdk && !sdk->archives.empty())
        text->SetText("上次保存\n" + SaveTimeOf(sdk->archives.front().summary));
    else
        text->SetText("无云存档数据");
}

// A list already held is shown at once with no store call. Otherwise a waiting text is set and the
// list is fetched, and the answer replaces that text through ShowLastSave or is reported by
// ShowFailure. An empty answer is not remembered, so the next render asks the store again.
void SettingDialog::RenderSettingDialog() {
    StoreSdkManager* sdk = StoreSdkManager::Instance();
    if (sdk && !sdk->archives.empty()) {
        ShowLastSave();
        return;
    }
    if (engine::Text* text = cloudArchiveTipText.Get()) text->SetText("等待读取云存档列表...");
    // Rendering again during a fetch must not start a second one. Both answers and OnDisable lower
    // the flag; if it stayed up, the list would not be fetched again.
    if (!sdk || isFetchingList) return;
    isFetchingList = true;
    // The callbacks hold a Ref instead of this, so an answer arriving after the dialog is
    // destroyed finds null and does nothing.
    engine::Ref<SettingDialog> self(this);
    StartRoutine(sdk->GetArchiveListAsync(
        [self] {
            if (SettingDialog* d = self.Get()) {
                d->isFetchingList = false;
                d->ShowLastSave();
            }
        },
        [self](const std::string& failure) {
            if (SettingDialog* d = self.Get()) {
                d->isFetchingList = false;
                d->ShowFailure("读取云数据失败", failure);
            }
        }));
}

// ---- upload ----

void SettingDialog::OnClickUploadBtn() {
    if (!IsInMainMenu()) {
        ShowTipText("请前往主菜单使用此功能");
        return;
    }
    CloudManager* cloud = CloudManager::Instance();
    std::string summary = cloud ? cloud->GetCurrentSaveSummary() : std::string();
    if (engine::Text* text = uploadDialogDescriptionText.Get())
        text->SetText("上传云存档会覆盖当前的云存档内容。当前云存档保存时间：" + summary + "是否确定上传");
    if (engine::GameObject* box = uploadDialog.Get()) box->SetActive(true);
}

void SettingDialog::OnClickConfirmUploadBtn() {
    // The main menu is checked again, since the game state may have changed between opening the
    // confirmation box and pressing its button.
    if (isUploading || !IsInMainMenu()) return;
    Log::Info("开始上传云存档");
    StoreSdkManager* sdk = StoreSdkManager::Instance();
    LocalStorage* local = LocalStorage::Instance();
    if (!sdk || !local) return;
    // Nothing reaches the store unless the archive file was written whole.
    if (!local->PackCloudArchiveData()) {
        ShowFailure("上传失败", "云存档文件写入失败");
        return;
    }
    // Raised only after the checks and the packing have passed, so the early returns above leave
    // the dialog ready for another try.
    isUploading = true;
    engine::Ref<SettingDialog> self(this);
    StartRoutine(sdk->GetArchiveListAsync(
        [self] {
            if (SettingDialog* d = self.Get()) d->UploadToListedArchive();
        },
        [self](const std::string& failure) {
            if (SettingDialog* d = self.Get()) d->OnUploadFailed(failure);
        }));
}

// Second step of an upload, run once the fresh list has arrived. The first listed archive is
// overwritten by its id; with an empty list a new archive is created. Both paths send the same
// name, summary, version and packed file, and share the two answer handlers below.
void SettingDialog::UploadToListedArchive() {
    StoreSdkManager* sdk = StoreSdkManager::Instance();
    if (!sdk) return;
    CloudManager* cloud = CloudManager::Instance();
    std::string summary = cloud ? cloud->GetCurrentSaveSummary() : std::string();
    std::string path = engine::DataFolder::PathOf(LocalStorage::cloudArchiveDataFileName);
    engine::Ref<SettingDialog> self(this);
    auto ok = [self] {
        if (SettingDialog* d = self.Get()) d->OnUploaded();
    };
    auto fail = [self](const std::string& failure) {
        if (SettingDialog* d = self.Get()) d->OnUploadFailed(failure);
    };
    if (!sdk->archives.empty())
        StartRoutine(sdk->UpdateArchiveAsync(sdk->archives.front().archiveId, kArchiveName, summary,
                                             AppVersion(), path, ok, fail));
    else
        StartRoutine(sdk->CreateArchiveAsync(kArchiveName, summary, AppVersion(), path, ok, fail));
}

void SettingDialog::OnUploaded() {
    isUploading = false;
    ShowTipText("上传成功");
    if (engine::GameObject* box = uploadDialog.Get()) box->SetActive(false);
    // The held list still describes the save from before the upload. Emptying it makes
    // RenderSettingDialog fetch a new one; without this step, or with the two calls swapped, the
    // old save time would stay on screen.
    if (StoreSdkManager* sdk = StoreSdkManager::Instance()) sdk->archives.clear();
    RenderSettingDialog();
}

// Takes failures of both the listing and the sending. The confirmation box is left open, so the
// player can press confirm again without going back.
void SettingDialog::OnUploadFailed(const std::string& failure) {
    isUploading = false;
    ShowFailure("上传失败", failure);
}

// ---- download ----

void SettingDialog::OnClickDownloadBtn() {
    if (!IsInMainMenu()) {
        ShowTipText("请前往主菜单使用此功能");
        return;
    }
    StoreSdkManager* sdk = StoreSdkManager::Instance();
    if (!sdk || sdk->archives.empty()) {
        ShowTipText("无云存档数据");
        return;
    }
    if (engine::Text* text = downloadDialogDescriptionText.Get())
        text->SetText("读取云存档会用当前云存档覆盖本地存档内容。当前云存档保存时间：" +
                      sdk->archives.front().summary + "是否确定读取?");
    if (engine::GameObject* box = downloadDialog.Get()) box->SetActive(true);
}

void SettingDialog::OnClickConfirmDownloadBtn() {
    if (isDownloading || !IsInMainMenu()) return;
    Log::Info("开始读取云存档");
    StoreSdkManager* sdk = StoreSdkManager::Instance();
    if (!sdk || sdk->archives.empty()) {
        ShowTipText("无云存档数据");
        return;
    }
    // The download is stored under the same file name that PackCloudArchiveData's upload is sent
    // from, so the two directions share one local archive file.
    isDownloading = true;
    engine::StoreArchive archive = sdk->archives.front();
    engine::Ref<SettingDialog> self(this);
    StartRoutine(sdk->DownloadArchiveAsync(
        archive.archiveId, archive.fileId, LocalStorage::cloudArchiveDataFileName,
        [self] {
            if (SettingDialog* d = self.Get()) d->OnDownloaded();
        },
        [self](const std::string& failure) {
            if (SettingDialog* d = self.Get()) {
                d->isDownloading = false;
                d->ShowFailure("读取失败", failure);
            }
        }));
}

// The finished download is only a file so far; unpacking it is what can still fail. The flag and
// the confirmation box are therefore dealt with first, whatever the unpacking returns.
void SettingDialog::OnDownloaded() {
    isDownloading = false;
    if (engine::GameObject* box = downloadDialog.Get()) box->SetActive(false);
    LocalStorage* local = LocalStorage::Instance();
    std::string reason;
    // The reason is filled by the unpacking. It stays empty when there is no LocalStorage, and the
    // generic failure text is shown then.
    if (local && local->UnPackCloudArchiveData(reason)) {
        Log::Info("解包成功");
        ShowTipText("读取成功");
    } else {
        Log::Error("解包失败");
        ShowFailure("读取失败", reason.empty() ? std::string("解包失败") : reason);
    }
    RenderSettingDialog();
    // Requested after success and failure alike, although the confirm was only accepted in the
    // main menu.
    if (GameManager* game = GameManager::Instance()) game->EnterNextGameState(GameState::mainMenu);
}

// A stopped call delivers neither of its answers, so the flags have to be lowered here. Left
// raised, they would make the next showing ignore confirms and skip the list fetch.
void SettingDialog::OnDisable() {
    // Hiding the dialog stops its store calls, so none is under way any more.
    isUploading = false;
    isDownloading = false;
    isFetchingList = false;
}

// ---- the rest ----

void SettingDialog::OnClickExitBtn() {
    if (UIManager* ui = UIManager::Instance()) ui->HideSettingDialog();
}

void SettingDialog::OnClickGiveUpGameBtn() {
    // The dialog has no give-up button; giving up a raid is the HUD's.
}

// Without a GameManager this is false, so uploads and downloads are refused instead of running in
// an unknown state.
bool SettingDialog::IsInMainMenu() const {
    GameManager* game = GameManager::Instance();
    return game && game->gameState() == GameState::mainMenu;
}

void SettingDialog::ShowTipText(const std::string& text) const {
    if (UIManager* ui = UIManager::Instance()) ui->ShowUpTip(text, 1.5f);
}

void SettingDialog::ShowFailure(const std::string& title, const std::string& text) const {
    if (UIManager* ui = UIManager::Instance())
        ui->ShowNoticeDialog(title, text, "确认", nullptr, false, nullptr, kNoticeWidth);
}
