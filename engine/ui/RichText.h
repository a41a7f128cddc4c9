// Rich-text parsing (<color=#RRGGBB>, <size=N>, <sprite=N>, nested) and line layout with measuring
// through the font. A tag that is malformed or not closed in order shows as typed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

class RichText {
  public:
    struct Span {
        std::string text;
        Color color;
        int size = 0;
        int sprite = -1;  // >= 0: an inline sprite instead of text
        bool operator==(const Span&) const = default;
    };
    struct Run {
        std::string text;
        Color color;
        int size = 0;
        int sprite = -1;
        float x = 0.0f;
        float width = 0.0f;
    };
    struct Line {
        std::vector<Run> runs;
        float width = 0.0f;
        float height = 0.0f;
    };
    struct Layout {
        std::vector<Line> lines;
        float width = 0.0f;   // widest line
        float height = 0.0f;  // all lines
    };

    // isRich false: the whole text is one span, tags included.
    static std::vector<Span> Parse(std::string_view text, const Color& baseColor, int baseSize,
                                   bool isRich = true);
    // maxWidth <= 0 or isWrap false: lines break only at '\n'. Wide (CJK) characters may break
    // anywhere, other text at spaces; a word wider than the line is cut between characters.
    static Layout Build(const std::vector<Span>& spans, float maxWidth, bool isWrap,
                        float lineSpacing = 1.0f);
    // The text without its tags.
    static std::string StripTags(std::string_view text);
};

}  // namespace engine
