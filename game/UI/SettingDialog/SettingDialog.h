// The settings dialog: the music and effect volumes, the time of the last cloud save, and the upload
// and download of the player's save through the store's cloud save (main menu only). A confirm pressed
// again while its store call runs is ignored.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBehaviour.h"

class SettingDialog : public engine::ComponentOf<SettingDialog, engine::UiBehaviour> {
  public:
    static constexpr const char* kArchiveName = "test1";
    static constexpr float kNoticeWidth = 918.0f;

    engine::Ref<engine::Slider> musicSoundSlider;
    engine::Ref<engine::Slider> effectSoundSlider;
    engine::Ref<engine::Text> cloudArchiveTipText;
    engine::Ref<engine::GameObject> uploadDialog;
    engine::Ref<engine::GameObject> downloadDialog;
    engine::Ref<engine::Text> uploadDialogDescriptionText;
    engine::Ref<engine::Text> downloadDialogDescriptionText;
    // The dialog's own box, out of sight while a confirmation box stands in for it.
    engine::Ref<engine::GameObject> dialogBox;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    void ChangeMusicVolume(float volume);
    void ChangeEffectVolume(float volume);
    void RenderSettingDialog();
    void OnClickUploadBtn();
    void OnClickConfirmUploadBtn();
    void OnClickDownloadBtn();
    void OnClickConfirmDownloadBtn();
    void OnClickExitBtn();
    void OnClickGiveUpGameBtn();

    bool IsUploading() const { return isUploading; }
    bool IsDownloading() const { return isDownloading; }

  private:
    void UploadToListedArchive();
    void OnUploaded();
    void OnUploadFailed(const std::string& failure);
    void OnDownloaded();
    void ShowTipText(const std::string& text) const;
    void ShowFailure(const std::string& title, const std::string& text) const;
    bool IsInMainMenu() const;
    void ShowLastSave();

    bool isUploading = false;
    bool isDownloading = false;
    bool isFetchingList = false;
};
