// Rich-text parsing, measuring and wrapping, UTF-8 helpers, and input-field limits with CJK text.
#include "UiTestSupport.h"
#include "engine/render/Font.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

using namespace engine;
using uitest::UiTest;

namespace {

// The base colour given to Parse, expected on text outside any colour tag.
const Color kWhite = Color::White();

}  // namespace

TEST(UiRichText, ParsesNestedTagsAndLeavesBrokenOnesAsTyped) {
    auto red = *Color::FromHex("#FF0000");
    auto blue = *Color::FromHex("#0000FF");
    auto spans =
        RichText::Parse("a<color=#FF0000>b<size=50>c<color=#0000FF>d</color>e</size>f</color>g", kWhite, 30);
    // Each closer brings back what was in force before its opener: after "d" the colour returns to
    // red, not white, and after "e" the size returns from 50 to 30 while red stays. The -1 marks a
    // span that is no sprite.
    std::vector<RichText::Span> expected = {
        {"a", kWhite, 30, -1}, {"b", red, 30, -1}, {"c", red, 50, -1},    {"d", blue, 50, -1},
        {"e", red, 50, -1},    {"f", red, 30, -1}, {"g", kWhite, 30, -1},
    };
    EXPECT_EQ(spans, expected);

    auto withSprite = RichText::Parse("金币<sprite=3>x", kWhite, 30);
    // The sprite tag is a span of its own and splits the text around it, giving text, sprite,
    // text.
    ASSERT_EQ(withSprite.size(), 3u);
    EXPECT_EQ(withSprite[1].sprite, 3);
    EXPECT_EQ(withSprite[2].text, "x");

    struct Case {
        const char* text;
        const char* shown;
    };
    const Case literal[] = {
        {"<color=red>x</color>", "<color=red>x</color>"},  // only #RRGGBB colours are tags
        {"a</color>b", "a</color>b"},                      // a closer with nothing open
        {"<size=abc>x", "<size=abc>x"},
        {"<size=20>x</color>", "x</color>"},  // a closer of the wrong kind shows
        {"x < y > z", "x < y > z"},
        {"<sprite=>", "<sprite=>"},
        {"<", "<"},
    };
    // A broken tag has to survive in full, while a good one disappears even if it is never closed,
    // as <size=20> does in the fourth case.
    for (const Case& c : literal) EXPECT_EQ(RichText::StripTags(c.text), c.shown) << c.text;

    auto plain = RichText::Parse("<color=#FF0000>名字</color>", kWhite, 30, false);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].text, "<color=#FF0000>名字</color>") << "rich text off shows tags as typed";
}

TEST(UiRichText, MeasuresWidestLineAndWrapsCjkAnywhereWordsAtSpaces) {
    // Widths below are built from measured text and not from fixed numbers, so the expectations
    // follow whatever font is loaded.
    float han = Font::Measure("汉", 40).x;
    ASSERT_GT(han, 10.0f) << "the font measures text also without a display";
    auto spans = RichText::Parse("汉汉汉汉\n汉", kWhite, 40);
    // With wrapping off the width of 0 sets no limit, and only the line feed starts a new line.
    auto unwrapped = RichText::Build(spans, 0.0f, false);
    ASSERT_EQ(unwrapped.lines.size(), 2u);
    EXPECT_NEAR(unwrapped.width, Font::Measure("汉汉汉汉", 40).x, 4.0f);

    // Room for two and a half characters: CJK breaks between any two of them.
    auto wrapped = RichText::Build(spans, han * 2.5f, true);
    // Two characters fit in 2.5 widths, so the first four make two lines, and the one after the
    // line feed makes the third.
    ASSERT_EQ(wrapped.lines.size(), 3u);
    EXPECT_EQ(wrapped.lines[0].runs[0].text, "汉汉");
    EXPECT_EQ(wrapped.lines[1].runs[0].text, "汉汉");
    EXPECT_NEAR(wrapped.height, 3.0f * Font::LineHeight(40), 0.01f);

    float word = Font::Measure("alpha", 40).x;
    // The line holds "alpha" and 5 units more, too little for "beta". The space at the break shows
    // up in neither line.
    auto words = RichText::Build(RichText::Parse("alpha beta", kWhite, 40), word + 5.0f, true);
    ASSERT_EQ(words.lines.size(), 2u);
    EXPECT_EQ(words.lines[0].runs[0].text, "alpha");
    EXPECT_EQ(words.lines[1].runs[0].text, "beta");

    // A word longer than a line is cut between characters, never mid-character.
    auto cut =
        RichText::Build(RichText::Parse("abcdefghij", kWhite, 40), Font::Measure("abcd", 40).x + 1.0f, true);
    // Letters differ in width, so the exact number of lines is left open. Joining them shows that
    // no character was lost, doubled or replaced by a hyphen.
    EXPECT_GE(cut.lines.size(), 3u);
    std::string joined;
    for (auto& l : cut.lines) joined += l.runs[0].text;
    EXPECT_EQ(joined, "abcdefghij");

    // A bigger size makes its line taller; the sprite takes a square of the font size.
    auto mixed = RichText::Build(RichText::Parse("a<size=80>B</size>\nc<sprite=1>", kWhite, 40), 0.0f, false);
    // The tallest piece sets the height of its own line only: 80 for the first line, while the
    // second is back at 40.
    EXPECT_NEAR(mixed.lines[0].height, Font::LineHeight(80), 0.01f);
    EXPECT_NEAR(mixed.lines[1].height, Font::LineHeight(40), 0.01f);
    EXPECT_NEAR(mixed.lines[1].width, Font::Measure("c", 40).x + 40.0f, 0.5f);
}

TEST(UiRichText, NoLineStartsWithClosingPunctuation) {
    // Each text fills the first line to exactly the width given; the character after that is closing
    // punctuation, so the character before it goes down with it.
    struct Case {
        const char* text;
        const char* fits;  // what the width is measured on
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"汉汉，汉", "汉汉", {"汉", "汉，", "汉"}},
        {"汉汉、汉", "汉汉", {"汉", "汉、", "汉"}},
        {"汉汉。」汉", "汉汉。", {"汉", "汉。」", "汉"}},  // a run of closers stays with the character
        {"汉汉？！", "汉汉？", {"汉", "汉？！"}},
        {"汉汉）", "汉汉", {"汉", "汉）"}},
        {"汉汉,汉", "汉汉", {"汉", "汉,", "汉"}},
        {"汉汉汉汉", "汉汉", {"汉汉", "汉汉"}},  // no punctuation: the plain break
    };
    for (const Case& c : cases) {
        // The extra unit keeps rounding from pushing out the last character that should fit, yet
        // is too little for another one. With "汉汉，汉" two characters fit and the comma would be
        // third, so the second 汉 moves down with it; "汉，" then fills its line and the last 汉 gets
        // a third.
        float width = Font::Measure(c.fits, 40).x + 1.0f;
        auto layout = RichText::Build(RichText::Parse(c.text, kWhite, 40), width, true);
        std::vector<std::string> lines;
        for (auto& line : layout.lines) {
            std::string joined;
            // A line may consist of several runs, so they are joined before comparing.
            for (auto& run : line.runs) joined += run.text;
            lines.push_back(joined);
        }
        EXPECT_EQ(lines, c.lines) << c.text;
    }

    // A real tip at a narrow width: no line of it starts with a closer.
    const std::string tip =
        "已选择机密战局，至少带入200K装备，大师及以上无排位分，每五关出现一次撤离点，上限20关。";
    // The steps of 7 give 112 widths, which moves the breaks through many places in the text.
    for (float width = 120.0f; width < 900.0f; width += 7.0f) {
        auto layout = RichText::Build(RichText::Parse(tip, kWhite, 40), width, true);
        // The first line is left out because its start is the start of the text and not a chosen
        // break.
        for (size_t i = 1; i < layout.lines.size(); ++i) {
            const std::string& first = layout.lines[i].runs.front().text;
            // Set to 0 anew for each line, so that Next reads the line's first character.
            size_t at = 0;
            EXPECT_FALSE(Utf8::IsClosingPunctuation(Utf8::Next(first, at)))
                << "line " << i << " at width " << width << " starts with " << first;
        }
    }
}

TEST_F(UiTest, TextPreferredSizeFollowsWidthAndLayoutIsCached) {
    RectTransform* n = Root().CreateChild("Body");
    auto* text = n->gameObject()->AddComponent<Text>("战斗开始前请检查装备和弹药，确认无误后出发。", 40);
    float oneLine = text->preferredWidth();
    // Ten units to spare keep the text on one line; the width set next is just over half and makes
    // it two.
    n->sizeDelta = {oneLine + 10.0f, 100.0f};
    EXPECT_NEAR(text->preferredHeight(), Font::LineHeight(40), 0.01f);
    n->sizeDelta = {oneLine / 2.0f + 1.0f, 100.0f};
    EXPECT_NEAR(text->preferredHeight(), 2.0f * Font::LineHeight(40), 0.01f);
    EXPECT_FLOAT_EQ(text->preferredWidth(), oneLine) << "the preferred width ignores wrapping";

    // Taken after the queries above have laid the text out for the current width, so any later
    // rise comes from the frames or from the query that follows them.
    int builds = text->LayoutBuildCount();
    Frame(3);
    text->preferredHeight();
    EXPECT_EQ(text->LayoutBuildCount(), builds) << "an unchanged text is not laid out again";
    text->text = "新文本";
    Frame();
    text->preferredHeight();
    // Exactly one more: the frame and the query after the change have to share a single new
    // layout.
    EXPECT_EQ(text->LayoutBuildCount(), builds + 1);
}

TEST(UiUtf8, CountsAndCutsWholeCodePoints) {
    std::string mixed = "a汉😀b";  // 1 + 3 + 4 + 1 bytes
    EXPECT_EQ(Utf8::CodePointCount(mixed), 4u);
    // The limit counts code points, not bytes: 2 keeps 1 + 3 = 4 bytes, and 3 keeps 8.
    EXPECT_EQ(Utf8::Truncate(mixed, 2), "a汉");
    EXPECT_EQ(Utf8::Truncate(mixed, 3), "a汉😀");
    std::string s = mixed;
    // The first call takes "b", one byte, and the second the emoji, all four bytes.
    Utf8::PopBack(s);
    Utf8::PopBack(s);
    EXPECT_EQ(s, "a汉");
    // In order: a three-byte character lacking its last byte, a slash written in two bytes, the
    // surrogate U+D800, a byte that never occurs in UTF-8, and U+110000, one past the last code
    // point.
    const char* invalid[] = {"\xE6\xB1", "\xC0\xAF", "\xED\xA0\x80", "\xFF", "\xF4\x90\x80\x80"};
    for (const char* bad : invalid) {
        EXPECT_FALSE(Utf8::IsValid(bad)) << "overlong, surrogate, truncated or out of range";
        EXPECT_TRUE(Utf8::IsValid(Utf8::Sanitize(bad)));
    }
    // These bytes are U+FFFD, the replacement character. It is a proper code point, so text
    // containing it must not be taken for broken.
    EXPECT_TRUE(Utf8::IsValid("\xEF\xBF\xBD"));
}

class UiInputFieldTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        RectTransform* n = Box(Root(), "NameInput", 700.0f, 300.0f, 300.0f, 40.0f);
        RectTransform* label = n->CreateChild("Text");
        // Anchors on opposite corners with a zero sizeDelta stretch the label over the whole
        // field.
        label->anchorMin = {0.0f, 0.0f};
        label->anchorMax = {1.0f, 1.0f};
        label->sizeDelta = {};
        label->gameObject()->AddComponent<Text>();
        RectTransform* hint = n->CreateChild("Placeholder");
        hint->gameObject()->AddComponent<Text>("输入昵称");
        field = n->gameObject()->AddComponent<InputField>();
        field->textComponent = label;
        field->placeholder = hint;
        field->characterLimit = 6;
        // The list belongs to the fixture, which outlives the field: TearDown destroys the
        // application before the fixture's members go.
        field->onValueChanged.AddListener([this](const std::string& v) { edits.push_back(v); });
    }
    InputField* field = nullptr;
    std::vector<std::string> edits;
};

TEST_F(UiInputFieldTest, LimitCountsCharactersAndEveryEditNotifies) {
    // Focus by a click, then typing through the platform text queue.
    Down(700.0f, 300.0f);
    Frame();
    Up(700.0f, 300.0f);
    Frame();
    ASSERT_TRUE(field->isFocused());
    TextInput::Queue("一二三四五六七八");
    Frame();
    // Eight characters are queued and six fit. The last two are dropped and, as the count below
    // shows, send no notice.
    EXPECT_EQ(field->text(), "一二三四五六");
    EXPECT_EQ(edits.size(), 6u) << "one notice per typed character";
    // The first notice carries one character only, so the text grows step by step even when all of
    // it arrives in one frame.
    EXPECT_EQ(edits.front(), "一");

    Input::QueueKey("Backspace", true);
    Input::QueueKey("Backspace", false, 1);
    Frame(2);
    EXPECT_EQ(field->text(), "一二三四五") << "backspace removes the whole character";

    // Mixed widths: the limit is six characters, not bytes.
    field->SetText("ab😀cd汉ef");
    // Six code points in 11 bytes, 1 + 1 + 4 + 1 + 1 + 3; "ef" is cut off.
    EXPECT_EQ(field->text(), "ab😀cd汉");
    // A truncated sequence from outside never reaches the text.
    field->SetText("名\xE5\xAD");
    EXPECT_TRUE(Utf8::IsValid(field->text()));
    // 名 is one, and the two stray bytes after it end up as a single code point.
    EXPECT_EQ(Utf8::CodePointCount(field->text()), 2u);

    // Tags are shown as typed.
    field->characterLimit = 0;
    field->SetText("<b>x</b>");
    Text* shown = field->textComponent->GetComponent<Text>();
    EXPECT_FALSE(shown->supportRichText);
    EXPECT_EQ(shown->text, "<b>x</b>");
}

TEST_F(UiInputFieldTest, CompositionShowsWithoutCountingAndPlaceholderHides) {
    field->ActivateInputField();
    // Composition is text the input method is still working on. The label shows it, but text()
    // stays empty until the finished character arrives through the queue.
    TextInput::SetComposition("zhong");
    Frame();
    Text* shown = field->textComponent->GetComponent<Text>();
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(shown->text, "zhong");
    EXPECT_FALSE(field->placeholder->gameObject()->activeSelf());
    TextInput::Queue("中");
    Frame();
    EXPECT_EQ(field->text(), "中");
    // The test does not clear the composition itself, yet the label must show the finished
    // character alone, without "zhong" beside it.
    EXPECT_EQ(shown->text, "中");
    // A press elsewhere ends the edit.
    std::string ended;
    field->onEndEdit.AddListener([&](const std::string& v) { ended = v; });
    // The field covers x 550 to 850 and y 280 to 320, so this point is well outside. No release
    // follows: the press alone has to end the edit and report the final text.
    Down(100.0f, 600.0f);
    Frame();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, "中");
}
