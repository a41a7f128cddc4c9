// The word list is read once, when the manager first runs; the rename dialog asks it on every edit.
#include "Online/DataSecurityManager.h"

#include "Tools/Util/StringSetting.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/ui/Utf8.h"

void DataSecurityManager::Start() {
    InitializeNameFilter();
}

void DataSecurityManager::InitializeNameFilter() {
    if (isNameFilterInitialized) return;
    isNameFilterInitialized = true;
    std::optional<std::string> text;
    if (!sensitiveWordsFile.empty()) text = engine::Resources::LoadText(sensitiveWordsFile);
    if (!text) {
        engine::Log::Warning(sensitiveWordsFile.empty()
                                 ? std::string("未指定敏感词文件")
                                 : "未指定敏感词文件: " + sensitiveWordsFile + " 不存在");
        return;
    }
    if (nameFilter.Build(*text) == 0) engine::Log::Warning("敏感词列表为空");
}

std::string DataSecurityManager::FilterNickname(std::string_view text) const {
    return nameFilter.Mask(text);
}

bool DataSecurityManager::CheckNickName(std::string_view nickName) {
    // Every allowed character is one UTF-16 unit, so after the character check code points count.
    return StringSetting::CheckNickName(nickName) && engine::Utf8::CodePointCount(nickName) <= 8;
}
