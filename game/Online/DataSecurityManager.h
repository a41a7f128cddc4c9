// The nickname rules: masks listed words while a name is typed, and checks a name for the rank lists.
#pragma once

#include <string>
#include <string_view>

#include "Online/SensitiveWordFilter.h"
#include "Tools/Frame/SceneSingleton.h"

class DataSecurityManager
    : public engine::ComponentOf<DataSecurityManager, SceneSingleton<DataSecurityManager>> {
  public:
    // Resource path of the word list (one word a line), set by the scene.
    std::string sensitiveWordsFile;

    void Start() override;
    // Builds the filter once; a missing or empty list leaves names unmasked, with a warning.
    void InitializeNameFilter();
    bool HasNameFilter() const { return !nameFilter.IsEmpty(); }
    // Every listed word masked with one "*" per UTF-16 unit; unchanged without a filter.
    std::string FilterNickname(std::string_view text) const;
    // 1 to 8 ASCII letters, digits or CJK U+4E00..U+9FA5, the whole text (a trailing line feed
    // fails too); the word list plays no part.
    static bool CheckNickName(std::string_view nickName);

  private:
    SensitiveWordFilter nameFilter;
    bool isNameFilterInitialized = false;
};
