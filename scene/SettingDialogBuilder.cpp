// Laid out for the 2880 x 1440 reference canvas; the box is centred, so wider or taller screens only
// get more margin around it. The confirmation boxes cover the dialog while they are open.
#include "scene/SettingDialogBuilder.h"

#include "Online/StoreAccountManager.h"
#include "UI/MainCanvas/UISound.h"
#include "UI/SettingDialog/SettingDialog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/BackKeyTarget.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scene/UiBuild.h"
#include "scene/UiPalette.h"

using namespace engine;

namespace {

const Color kTrack = Color::FromBytes(20, 22, 28);
const Color kMuted = Color::FromBytes(170, 176, 188);

// On the reference canvas this leaves (2880 - 1600) / 2 = 640 units at each side and (1440 - 1040)
// / 2 = 200 above and below.
constexpr float kBoxWidth = 1600.0f;
constexpr float kBoxHeight = 1040.0f;

// A labelled track from 0 to 1 with its fill and handle.
Slider* VolumeRow(RectTransform& box, const std::string& name, const std::string& caption, float y,
                  std::function<void(float)> onChange) {
    UiBuild::LabelAt(box, name + "Label", caption, 50, 100.0f, y, 260.0f, 100.0f);
    // The 40-high track starts 30 below the top of the 100-high label, so both are centred on y +
    // 50.
    RectTransform* track = UiBuild::TopLeft(box, name, 380.0f, y + 30.0f, 1060.0f, 40.0f);
    // The track takes the pointer hits for the whole slider; the fill and the handle are painted
    // as non-targets so they do not get in its way.
    UiBuild::Paint(*track, kTrack, true);
    RectTransform* fill = UiBuild::Fill(*track, "Fill");
    UiBuild::Paint(*fill, UiPalette::Blue(), false);
    RectTransform* handle = UiBuild::Centered(*track, "Handle", 0.0f, 0.0f, 48.0f, 96.0f);
    UiBuild::Paint(*handle, UiPalette::Title(), false);
    auto* slider = track->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->onValueChanged.AddListener(std::move(onChange));
    // Places the handle in the middle without calling the listener added just above, so building
    // the row changes no volume.
    slider->SetValueWithoutNotify(0.5f);
    return slider;
}

// A box over the dialog asking to confirm: its description, the confirm and the close button.
Text* ConfirmBox(RectTransform& dim, const std::string& name, Ref<GameObject>& slot,
                 std::function<void()> onConfirm) {
    RectTransform* cover = UiBuild::Fill(dim, name);
    // A hit target over the whole dialog, so the buttons beneath cannot be pressed while the box
    // is open.
    UiBuild::Paint(*cover, UiPalette::Shade(), true);
    RectTransform* box = UiBuild::Centered(*cover, "Box", 0.0f, 0.0f, 1300.0f, 640.0f);
    UiBuild::Paint(*box, UiPalette::Panel(), true);
    RectTransform* description = UiBuild::TopLeft(*box, "DescriptionText", 80.0f, 60.0f, 1140.0f, 340.0f);
    Text* text = UiBuild::TextIn(*description, "", 46, TextAlign::UpperLeft, UiPalette::Body(), true);
    // This button just runs onConfirm. Unlike the close button it does not hide the box, so that
    // is up to the handler.
    UiBuild::ButtonAt(*box, "ConfirmBtn", "确定", 170.0f, 460.0f, 420.0f, 120.0f, UiPalette::Yellow(),
                      std::move(onConfirm));
    // The close button's callback holds a Ref and tests it on each click, so it does nothing once
    // Get() gives null.
    Ref<GameObject> self(cover->gameObject());
    Button* close = UiBuild::ButtonAt(
        *box, "CloseBtn", "取消", 710.0f, 460.0f, 420.0f, 120.0f, UiPalette::Blue(),
        [self] {
            if (GameObject* o = self.Get()) o->SetActive(false);
        },
        UISoundType::Close);
    // The box registers its own cancel button for the back key, apart from the exit button that
    // the dialog registers on its own node.
    cover->gameObject()->AddComponent<BackKeyTarget>()->closeButtons.emplace_back(close);
    cover->gameObject()->SetActive(false);
    // The slot receives the cover, not the inner box, so activating it brings back the shade and
    // the box together.
    slot = Ref<GameObject>(cover->gameObject());
    return text;
}

}  // namespace

SettingDialog* SettingDialogBuilder::Build(RectTransform& parent) {
    RectTransform* dim = UiBuild::Fill(parent, "SettingDialog");
    UiBuild::Paint(*dim, UiPalette::Shade(), true);
    // Added before the controls, because their callbacks capture self and its fields are filled as
    // the parts are made.
    auto* dialog = dim->gameObject()->AddComponent<SettingDialog>();
    Ref<SettingDialog> self(dialog);
    RectTransform* box = UiBuild::Centered(*dim, "Dialog", 0.0f, 0.0f, kBoxWidth, kBoxHeight);
    UiBuild::Paint(*box, UiPalette::Panel(), true);
    dialog->dialogBox = Ref<GameObject>(box->gameObject());
    UiBuild::LabelAt(*box, "TitleText", "设置", 64, 0.0f, 20.0f, kBoxWidth, 110.0f, TextAlign::MiddleCenter,
                     UiPalette::Title());
    // The button ends 40 units inside the box: 1600 - 210 + 170 = 1560.
    Button* exit = UiBuild::ButtonAt(
        *box, "ExitBtn", "关闭", kBoxWidth - 210.0f, 30.0f, 170.0f, 90.0f, UiPalette::Red(),
        [self] {
            if (SettingDialog* d = self.Get()) d->OnClickExitBtn();
        },
        UISoundType::Close);
    dim->gameObject()->AddComponent<BackKeyTarget>()->closeButtons.emplace_back(exit);

    dialog->musicSoundSlider = VolumeRow(*box, "MusicSoundSlider", "音乐", 190.0f, [self](float v) {
        if (SettingDialog* d = self.Get()) d->ChangeMusicVolume(v);
    });
    dialog->effectSoundSlider = VolumeRow(*box, "EffectSoundSlider", "音效", 340.0f, [self](float v) {
        if (SettingDialog* d = self.Get()) d->ChangeEffectVolume(v);
    });

    // Spans 100 to 1500 across the box and 520 to 940 down it, which leaves 100 units at both
    // sides and below.
    RectTransform* cloud = UiBuild::TopLeft(*box, "CloudArchive", 100.0f, 520.0f, kBoxWidth - 200.0f, 420.0f);
    UiBuild::Paint(*cloud, Color::FromBytes(0, 0, 0, 50), false);
    UiBuild::LabelAt(*cloud, "Title", "云存档", 50, 40.0f, 20.0f, 400.0f, 90.0f, TextAlign::MiddleLeft,
                     kMuted);
    RectTransform* tip = UiBuild::TopLeft(*cloud, "CloudArchiveTipText", 40.0f, 130.0f, 700.0f, 200.0f);
    dialog->cloudArchiveTipText =
        UiBuild::TextIn(*tip, "", 46, TextAlign::UpperLeft, UiPalette::Body(), true);
    UiBuild::ButtonAt(*cloud, "UploadBtn", "上传云存档", 800.0f, 60.0f, 520.0f, 120.0f, UiPalette::Yellow(),
                      [self] {
                          if (SettingDialog* d = self.Get()) d->OnClickUploadBtn();
                      });
    UiBuild::ButtonAt(*cloud, "DownloadBtn", "读取云存档", 800.0f, 230.0f, 520.0f, 120.0f, UiPalette::Blue(),
                      [self] {
                          if (SettingDialog* d = self.Get()) d->OnClickDownloadBtn();
                      });

    // Both boxes are children of the dimmed root, made after the dialog box, so they lie over it
    // and are hidden along with it.
    dialog->uploadDialogDescriptionText = ConfirmBox(*dim, "UploadDialog", dialog->uploadDialog, [self] {
        if (SettingDialog* d = self.Get()) d->OnClickConfirmUploadBtn();
    });
    dialog->downloadDialogDescriptionText =
        ConfirmBox(*dim, "DownloadDialog", dialog->downloadDialog, [self] {
            if (SettingDialog* d = self.Get()) d->OnClickConfirmDownloadBtn();
        });
    // Hidden at the root once every field is set. The confirmation boxes are switched off
    // separately, so opening the dialog does not show them.
    dim->gameObject()->SetActive(false);
    return dialog;
}

void SettingDialogBuilder::BuildStoreAccount(Scene& scene) {
    // The manager gets an object of its own in the scene, so hiding the dialog does not deactivate
    // it.
    scene.CreateObject("StoreAccountManager")->AddComponent<StoreAccountManager>();
}
