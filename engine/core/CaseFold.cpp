// The C.UTF-8 tables are built into the C library; they are read through a locale object of our own
// so the process locale stays as it is.
#include "engine/core/CaseFold.h"

#include <locale.h>
#include <wctype.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

locale_t Utf8Locale() {
    static const locale_t locale = [] {
        locale_t made = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        if (!made) Log::Warning("C.UTF-8 is missing: only A-Z are matched regardless of case");
        return made;
    }();
    return locale;
}

bool IsBmp(char32_t c) {
    return c < 0x10000;
}

}  // namespace

char32_t CaseFold::Lower(char32_t codePoint) {
    if (codePoint < 0x80) return codePoint >= 'A' && codePoint <= 'Z' ? codePoint + 32 : codePoint;
    locale_t locale = Utf8Locale();
    if (!locale || codePoint > 0x10FFFF) return codePoint;
    char32_t lower = static_cast<char32_t>(towlower_l(static_cast<wint_t>(codePoint), locale));
    bool isSurrogate = lower >= 0xD800 && lower < 0xE000;
    if (isSurrogate || IsBmp(lower) != IsBmp(codePoint)) return codePoint;
    return lower;
}

}  // namespace engine
