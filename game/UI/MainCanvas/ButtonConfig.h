// The look of one dialog button: background, watch-ad icon (the dialog stays open after a press) and
// lock icon (a locked confirm button ignores presses).
#pragma once

#include "UI/MainCanvas/ButtonColorType.h"

struct ButtonConfig {
    ButtonColorType buttonColorType = ButtonColorType::normalGreen;
    bool isShowWatchAdIcon = false;
    bool isShowLockIcon = false;
};
