// Layout works on atoms (a word, a run of spaces, one wide character, a sprite, a line break) that
// are measured one by one; runs of one style on a line are merged for drawing.
#include "engine/ui/RichText.h"

#include <algorithm>
#include <charconv>

#include "engine/render/Font.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

// Turns tagged text into styled spans and breaks those spans into measured lines. Parse scans for
// '<', keeps a stack of open colour and size tags, and emits a span at each accepted tag, with
// sprites as spans of their own. Build takes spans from Parse or elsewhere, cuts them into atoms,
// places the atoms left to right and then settles line heights, trailing spaces and totals. An
// atom or run takes its style from its span, so Build never looks at tags. No state outlives a
// call.
enum class TagKind { None, Color, Size, Sprite, CloseColor, CloseSize };

// number holds the size or the sprite index, depending on kind. length counts both angle brackets
// and is filled in once a '>' is found, even when kind stays None, so kind must be checked before
// skipping ahead.
struct Tag {
    TagKind kind = TagKind::None;
    Color color;
    int number = 0;
    size_t length = 0;
};

// The limit of six characters keeps the value well inside int. The end pointer must reach the end
// of the string, so "12px" fails although from_chars reads 12 from it; out may then have changed,
// and callers must go by the result.
bool ParseInt(std::string_view s, int& out) {
    if (s.empty() || s.size() > 6) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Expects text[at] to be '<'. For "<size=20>" at 0 the '>' is at 8, the body is "size=20" and
// length is 9. An unknown name or a bad value leaves kind None, which makes Parse keep the
// characters as text.
Tag ReadTag(std::string_view text, size_t at) {
    Tag tag;
    size_t end = text.find('>', at);
    if (end == std::string_view::npos) return tag;
    std::string_view body = text.substr(at + 1, end - at - 1);
    tag.length = end - at + 1;
    if (body == "/color") {
        tag.kind = TagKind::CloseColor;
    } else if (body == "/size") {
        tag.kind = TagKind::CloseSize;
    } else if (body.starts_with("color=")) {
        std::string_view v = body.substr(6);
        // Quotes are dropped only as a pair; the size test keeps a single quote mark from counting
        // as both ends.
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        // The '#' is required separately, whatever else FromHex may accept.
        if (auto c = Color::FromHex(v); c && !v.empty() && v[0] == '#') {
            tag.kind = TagKind::Color;
            tag.color = *c;
        }
    } else if (body.starts_with("size=")) {
        if (ParseInt(body.substr(5), tag.number) && tag.number > 0) tag.kind = TagKind::Size;
    } else if (body.starts_with("sprite=")) {
        // Index 0 is valid here, unlike size 0; negatives are refused because a sprite below 0
        // marks a span as text.
        if (ParseInt(body.substr(7), tag.number) && tag.number >= 0) tag.kind = TagKind::Sprite;
    }
    return tag;
}

// Joins the piece to the previous span when the style is equal, so a tag that changes nothing does
// not split a word into two atoms. A sprite span is never extended, and empty pieces leave no span
// behind.
void Push(std::vector<RichText::Span>& spans, std::string_view piece, const Color& color, int size) {
    if (piece.empty()) return;
    if (!spans.empty() && spans.back().sprite < 0 && spans.back().color == color &&
        spans.back().size == size) {
        spans.back().text += piece;
        return;
    }
    spans.push_back({std::string(piece), color, size, -1});
}

// span is an index into the spans given to Build and supplies colour, size and sprite. An atom
// stays within one span, so one font size is enough to measure it.
struct Atom {
    enum class Kind { Word, Space, Wide, Sprite, Break } kind = Kind::Word;
    std::string text;
    size_t span = 0;
    float width = 0.0f;
};

// A sprite is as wide as the text size in effect where it stands: at size 24 it takes 24 units.
float SpriteWidth(int size) {
    return static_cast<float>(size);
}

}  // namespace

std::vector<RichText::Span> RichText::Parse(std::string_view text, const Color& baseColor, int baseSize,
                                            bool isRich) {
    std::vector<Span> spans;
    if (!isRich) {
        Push(spans, text, baseColor, baseSize);
        return spans;
    }
    // Each open tag remembers where it began so a tag that is never closed can show as typed.
    struct Open {
        TagKind kind;
        Color color;
        int size;
    };
    std::vector<Open> stack;
    // Recomputes the style from the base, outermost tag first, so the innermost of each kind wins.
    // Colour and size are independent: a colour tag inside <size=20> leaves the size at 20.
    auto current = [&](Color& c, int& s) {
        c = baseColor;
        s = baseSize;
        for (auto& o : stack) {
            if (o.kind == TagKind::Color) c = o.color;
            if (o.kind == TagKind::Size) s = o.size;
        }
    };
    size_t i = 0;
    size_t plainStart = 0;
    Color color = baseColor;
    int size = baseSize;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        Tag tag = ReadTag(text, i);
        bool isUsed = false;
        switch (tag.kind) {
            case TagKind::Color:
            case TagKind::Size:
                isUsed = true;
                break;
            case TagKind::Sprite:
                isUsed = true;
                break;
            case TagKind::CloseColor:
            case TagKind::CloseSize: {
                TagKind opener = tag.kind == TagKind::CloseColor ? TagKind::Color : TagKind::Size;
                // A closing tag counts only when it matches the innermost open tag. In
                // "<color=#FF0000><size=20>x</color>" the top of the stack is the size, so
                // "</color>" stays in the text.
                isUsed = !stack.empty() && stack.back().kind == opener;
                break;
            }
            case TagKind::None:
                break;
        }
        // Steps past the '<' alone, leaving plainStart where it was. In "a < b <size=20>" the
        // first '<' reads up to the far '>' and is refused, yet the real tag is still found at the
        // second.
        if (!isUsed) {
            ++i;
            continue;
        }
        // The text before the tag must go out before the stack changes, as it belongs to the old
        // style. With "ab<size=20>cd", "ab" is pushed at the base size, then i and plainStart both
        // move to 11.
        Push(spans, text.substr(plainStart, i - plainStart), color, size);
        if (tag.kind == TagKind::Color || tag.kind == TagKind::Size) {
            stack.push_back({tag.kind, tag.color, tag.number});
        } else if (tag.kind == TagKind::Sprite) {
            spans.push_back({"", color, size, tag.number});
        } else {
            stack.pop_back();
        }
        current(color, size);
        i += tag.length;
        plainStart = i;
    }
    Push(spans, text.substr(plainStart), color, size);
    return spans;
}

// Going through Parse removes just the tags that display would consume, and refused ones remain.
// Colour and size are placeholders here; sprites add nothing because their text is empty.
std::string RichText::StripTags(std::string_view text) {
    std::string out;
    for (auto& s : Parse(text, Color::White(), 1, true)) out += s.text;
    return out;
}

RichText::Layout RichText::Build(const std::vector<Span>& spans, float maxWidth, bool isWrap,
                                 float lineSpacing) {
    // Atoms.
    std::vector<Atom> atoms;
    for (size_t si = 0; si < spans.size(); ++si) {
        const Span& s = spans[si];
        if (s.sprite >= 0) {
            atoms.push_back({Atom::Kind::Sprite, "", si, SpriteWidth(s.size)});
            continue;
        }
        std::string_view t = s.text;
        size_t i = 0;
        while (i < t.size()) {
            size_t start = i;
            char32_t cp = Utf8::Next(t, i);
            if (cp == '\n') {
                atoms.push_back({Atom::Kind::Break, "", si, 0.0f});
            } else if (cp == ' ' || cp == '\t') {
                while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
                atoms.push_back({Atom::Kind::Space, std::string(t.substr(start, i - start)), si, 0.0f});
            } else if (Utf8::IsWideBreakable(cp)) {
                atoms.push_back({Atom::Kind::Wide, std::string(t.substr(start, i - start)), si, 0.0f});
            } else {
                while (i < t.size()) {
                    // Looks ahead with a copy of the position, so the character that ends the word
                    // is left for the next atom.
                    size_t j = i;
                    char32_t next = Utf8::Next(t, j);
                    if (next == '\n' || next == ' ' || next == '\t' || Utf8::IsWideBreakable(next)) break;
                    i = j;
                }
                atoms.push_back({Atom::Kind::Word, std::string(t.substr(start, i - start)), si, 0.0f});
            }
        }
    }
    for (Atom& a : atoms)
        if (a.kind != Atom::Kind::Sprite && a.kind != Atom::Kind::Break)
            a.width = Font::Measure(a.text, spans[a.span].size).x;

    bool isWrapping = isWrap && maxWidth > 0.0f;
    Layout layout;
    layout.lines.emplace_back();
    // Appends to the last line, fetched anew on each call because adding lines can move them in
    // memory. Text and width are passed apart from the atom so that pieces of a cut word can use
    // it too. A new run starts at the line's width so far; height is left to grow.
    auto place = [&](const Atom& a, const std::string& text, float width) {
        Line& line = layout.lines.back();
        const Span& s = spans[a.span];
        if (!line.runs.empty() && a.kind != Atom::Kind::Sprite && line.runs.back().sprite < 0 &&
            line.runs.back().color == s.color && line.runs.back().size == s.size) {
            line.runs.back().text += text;
            line.runs.back().width += width;
        } else {
            line.runs.push_back(
                {text, s.color, s.size, a.kind == Atom::Kind::Sprite ? s.sprite : -1, line.width, width});
        }
        line.width += width;
    };
    auto heightOf = [&](size_t span) { return Font::LineHeight(spans[span].size) * lineSpacing; };
    auto newLine = [&] { layout.lines.emplace_back(); };
    // Track each line's tallest span.
    std::vector<float> heights(1, 0.0f);
    auto grow = [&](size_t span) { heights.back() = std::max(heights.back(), heightOf(span)); };
    // Closing punctuation sticks to the atom before it, so a line never starts with it: the break
    // falls before that atom instead and the atom goes down with its punctuation.
    auto isClosing = [&](size_t i) {
        const Atom& a = atoms[i];
        if (a.kind != Atom::Kind::Word && a.kind != Atom::Kind::Wide) return false;
        size_t at = 0;
        return Utf8::IsClosingPunctuation(Utf8::Next(a.text, at));
    };
    auto isGlued = [&](size_t i) {
        if (i == 0 || !isClosing(i)) return false;
        Atom::Kind before = atoms[i - 1].kind;
        return before == Atom::Kind::Word || before == Atom::Kind::Wide || before == Atom::Kind::Sprite;
    };
    // Width of an atom plus the closing punctuation glued after it, summed from the right. Atoms
    // of 20, 8 and 8 give 36 for the first, so on a line of 100 already filled to 70 it wraps,
    // though 20 alone would fit.
    std::vector<float> keptWidth(atoms.size(), 0.0f);
    for (size_t i = atoms.size(); i-- > 0;)
        keptWidth[i] = atoms[i].width + (i + 1 < atoms.size() && isGlued(i + 1) ? keptWidth[i + 1] : 0.0f);
    for (size_t ai = 0; ai < atoms.size(); ++ai) {
        const Atom& a = atoms[ai];
        if (a.kind == Atom::Kind::Break) {
            // Grows before the new line is opened, so the break's own span gives an empty line its
            // height, as for the middle line of "a\n\nb".
            grow(a.span);
            newLine();
            heights.push_back(0.0f);
            continue;
        }
        Line* line = &layout.lines.back();
        // The 0.01 absorbs rounding in summed widths. Requiring some width on the line keeps an
        // atom too wide for any line from leaving an empty line above it.
        if (isWrapping && !isGlued(ai) && line->width + keptWidth[ai] > maxWidth + 0.01f &&
            line->width > 0.0f) {
            if (a.kind == Atom::Kind::Space) continue;  // a wrap swallows the spaces at the break
            newLine();
            heights.push_back(0.0f);
            line = &layout.lines.back();
        }
        if (isWrapping && a.kind == Atom::Kind::Word && a.width > maxWidth) {
            // Too long for any line: cut between characters.
            std::string_view t = a.text;
            size_t i = 0;
            std::string piece;
            float pieceWidth = 0.0f;
            while (i < t.size()) {
                size_t start = i;
                Utf8::Next(t, i);
                std::string ch(t.substr(start, i - start));
                // Measures the whole piece with the new character instead of adding single widths.
                // If widths simply add up, five characters of 20 on a line of 50 are cut as 2, 2
                // and 1.
                float w = Font::Measure(piece + ch, spans[a.span].size).x;
                // The second condition lets one character wider than the line stand on an empty
                // line, so the cut still moves forward.
                if (layout.lines.back().width + w > maxWidth + 0.01f &&
                    (!piece.empty() || layout.lines.back().width > 0.0f)) {
                    if (!piece.empty()) {
                        grow(a.span);
                        place(a, piece, pieceWidth);
                    }
                    newLine();
                    heights.push_back(0.0f);
                    piece = ch;
                    pieceWidth = Font::Measure(ch, spans[a.span].size).x;
                } else {
                    piece += ch;
                    pieceWidth = w;
                }
            }
            if (!piece.empty()) {
                grow(a.span);
                place(a, piece, pieceWidth);
            }
            continue;
        }
        grow(a.span);
        place(a, a.text, a.width);
    }
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        Line& line = layout.lines[i];
        // A line that received no atom, such as the one after a final '\n', takes the height of
        // the first span.
        line.height = heights[i] > 0.0f ? heights[i] : (spans.empty() ? 0.0f : heightOf(0));
        // Spaces left at the end of a wrapped line do not count towards its width.
        if (!line.runs.empty() && line.runs.back().sprite < 0) {
            Run& last = line.runs.back();
            size_t keep = last.text.find_last_not_of(" \t");
            // The last line keeps its trailing spaces, and a run of nothing but spaces is left
            // whole. The shortened run is measured again and the line loses the difference: a run
            // going from 50 to 42 takes a line from 90 to 82.
            if (keep != std::string::npos && keep + 1 < last.text.size() && i + 1 < layout.lines.size()) {
                last.text.erase(keep + 1);
                float w = Font::Measure(last.text, last.size).x;
                line.width -= last.width - w;
                last.width = w;
            }
        }
        // Taken after the trimming, so dropped spaces cannot widen the layout.
        layout.width = std::max(layout.width, line.width);
        layout.height += line.height;
    }
    if (spans.empty()) layout.height = 0.0f;
    return layout;
}

}  // namespace engine
