// The settings dialog's objects: the two volume sliders, the last cloud save, the upload and download
// buttons with their confirmation boxes, and the close button; hidden until a settings button opens it.
// Also the store account's object, which lives for the run.
#pragma once

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

class SettingDialog;

class SettingDialogBuilder {
  public:
    static SettingDialog* Build(engine::RectTransform& parent);
    static void BuildStoreAccount(engine::Scene& scene);
};
