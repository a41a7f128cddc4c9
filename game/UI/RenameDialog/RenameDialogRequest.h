// What the rename dialog is asked for: texts, the character limit and the confirm action.
#pragma once

#include <functional>
#include <string>

struct RenameDialogRequest {
    std::string title;
    int characterLimit = 0;
    std::string tip;
    std::string conformText;
    std::function<void(const std::string&)> onConfirm;
    std::string cancelText;
    std::function<void()> onCancel;
    bool isAutoExit = false;
};
