// Lower-case mapping of single code points, for matching text regardless of case.
#pragma once

namespace engine {

class CaseFold {
  public:
    // The simple one-to-one lower case of the C.UTF-8 tables. A code point keeps its UTF-16 length
    // (a mapping that would change it is not applied), so a match in folded text is as long as in
    // the original. Without those tables only A-Z fold.
    static char32_t Lower(char32_t codePoint);
};

}  // namespace engine
