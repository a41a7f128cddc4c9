/*
 * Records tips and notices in two growing lists and logs them, so a caller can check afterwards
 * what was shown; dialogs open nothing here.
 */
#include "scene/SampleUiHost.h"

#include <algorithm>

#include "engine/core/Log.h"

void SampleUiHost::ShowUpTip(const std::string& text, float seconds) {
    (void)seconds;
    tips.push_back(text);
    engine::Log::Info("[UIManager] " + text);
}

void SampleUiHost::ShowNotice(const std::string& title, const std::string& text) {
    // The list keeps the text alone; the title goes no further than the log.
    notices.push_back(text);
    engine::Log::Warning(title + "：" + text);
}

bool SampleUiHost::HasTip(const std::string& text) const {
    // Compares whole texts exactly, and a notice is not found here.
    return std::find(tips.begin(), tips.end(), text) != tips.end();
}

void SampleUiHost::ShowNoticeDialog(const std::string& title, const std::string& text,
                                    const std::string& buttonText, float contentWidth,
                                    std::function<void()> onButton) {
    (void)buttonText;
    (void)contentWidth;
    (void)onButton;
    ShowNotice(title, text);
}

void SampleUiHost::ShowConfirmDialog(ConfirmRequest request) {
    engine::Log::Info("[UIManager] " + request.title + "：" + request.content);
}
