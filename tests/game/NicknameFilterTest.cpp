// The nickname rules: listed words masked as the reference pattern masks them (ordered alternatives
// of the escaped words, longest first, ignoring case), the list read once with its warnings, and the
// rank lists' name check.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <locale>
#include <regex>
#include <string>
#include <vector>

#include "Online/DataSecurityManager.h"
#include "Online/SensitiveWordFilter.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/Resources.h"
#include "engine/ui/Utf8.h"

namespace fs = std::filesystem;

namespace {

// Checks the word filter against a second implementation built on `std::wregex`, first on
// hand-written cases and then on 300 random lists with 20 names each. The conversions between
// UTF-8 and whole code points serve the reference, which orders words and sizes masks in UTF-16
// units. The manager tests write a word list into a temporary resource root, so the list is loaded
// through the real path. The last test covers the separate rule for valid nicknames and needs no
// list.
std::wstring Wide(std::string_view utf8) {
    std::wstring out;
    for (size_t at = 0; at < utf8.size();) out.push_back(static_cast<wchar_t>(engine::Utf8::Next(utf8, at)));
    return out;
}

std::string Narrow(std::wstring_view wide) {
    std::string out;
    for (wchar_t c : wide) engine::Utf8::Append(out, static_cast<char32_t>(c));
    return out;
}

// Code points from 0x10000 up take a surrogate pair in UTF-16 and count as two, so "x😀" has length
// 3.
size_t Utf16Length(std::wstring_view wide) {
    size_t n = 0;
    for (wchar_t c : wide) n += c >= 0x10000 ? 2 : 1;
    return n;
}

// The list turned into one pattern the way the filter is specified, matched by std::wregex under
// C.UTF-8 (wchar_t holds whole code points here, so lengths are counted in UTF-16 units by hand).
class ReferenceFilter {
  public:
    explicit ReferenceFilter(std::string_view listText) {
        // The resource loader hands the text over without its byte-order mark.
        if (listText.starts_with("\xEF\xBB\xBF")) listText.remove_prefix(3);
        std::wstring text = Wide(listText);
        std::vector<std::wstring> words;
        size_t start = 0;
        // The `<=` lets `start` equal the size once, which gives an empty last word. After that
        // `start` is one past the size and the loop ends.
        while (start <= text.size()) {
            size_t end = text.find_first_of(L"\r\n", start);
            if (end == std::wstring::npos) end = text.size();
            std::wstring word = text.substr(start, end - start);
            // Dropping empty words also deals with CRLF: in "ab\r\ncd" the CR ends "ab", and the
            // LF right after it yields an empty word.
            if (!word.empty() && std::find(words.begin(), words.end(), word) == words.end())
                words.push_back(word);
            start = end + 1;
        }
        // The pattern takes the first alternative that matches, so longer words must come first:
        // "ab|abc" would mask only two characters of "abc". The stable sort keeps words of equal
        // length in list order.
        std::stable_sort(words.begin(), words.end(), [](const std::wstring& a, const std::wstring& b) {
            return Utf16Length(a) > Utf16Length(b);
        });
        // With no words `isBuilt` stays false, and `Mask` returns names unchanged.
        if (words.empty()) return;
        std::wstring pattern;
        for (const std::wstring& word : words) {
            if (!pattern.empty()) pattern += L'|';
            for (wchar_t c : word) {
                // Escaping makes each word literal, so the word "a.b" does not match "axb".
                if (std::wstring_view(L"^$\\.*+?()[]{}|/").find(c) != std::wstring_view::npos)
                    pattern += L'\\';
                pattern += c;
            }
        }
        // The locale has to be set before `assign`, since imbuing a regex discards its pattern. It
        // also decides how letters outside ASCII, such as Ä and ä, are matched without case.
        regex.imbue(std::locale("C.UTF-8"));
        regex.assign(pattern, std::regex::ECMAScript | std::regex::icase);
        isBuilt = true;
    }

    std::string Mask(std::string_view name) const {
        if (!isBuilt) return std::string(name);
        std::wstring text = Wide(name), out;
        size_t copied = 0;
        // Matches come left to right without overlapping, and `copied` marks the end of the last
        // one. For "xabcx" with the word "abc" this writes "x", then "***" with `copied` at 4,
        // then the remaining "x".
        for (auto it = std::wsregex_iterator(text.begin(), text.end(), regex); it != std::wsregex_iterator();
             ++it) {
            out.append(text, copied, static_cast<size_t>(it->position()) - copied);
            // The stars count UTF-16 units, not characters, so a single emoji becomes "**".
            out.append(Utf16Length(it->str()), L'*');
            copied = static_cast<size_t>(it->position() + it->length());
        }
        out.append(text, copied);
        return Narrow(out);
    }

  private:
    std::wregex regex;
    bool isBuilt = false;
};

struct MaskCase {
    const char* what;
    const char* list;
    const char* name;
    const char* masked;
};

// Two rules decide most rows. The leftmost start wins even over a longer word: "ab" and "bcde" on
// "abcde" give "**cde". At one start the longest word wins. Search resumes after a match, so "aa"
// covers "aaaaa" twice and leaves the last letter.
const MaskCase kMaskCases[] = {
    {"the longest word wins", "ab\nabc", "xabcx", "x***x"},
    {"in either list order", "abc\nab", "xabcx", "x***x"},
    {"case is ignored", "abc\nab", "xABx", "x**x"},
    {"pattern characters are plain", "a.b", "a.b axb", "*** axb"},
    {"pattern characters are plain", "(x)|*", "a(x)|*b (x)", "a*****b (x)"},
    {"matches do not overlap", "ab\nbc", "abc", "**c"},
    {"the leftmost match goes first", "ab\nbcde", "abcde", "**cde"},
    {"repeated matches", "aa", "aaaaa", "****a"},
    {"spaces are part of a word", "a b", "xa by ab", "x***y ab"},
    {"CRLF and blank lines", "ab\r\n\r\ncd\r\n", "abcd", "****"},
    {"a lone CR ends a word", "ab\rcd", "cdab", "****"},
    {"the byte-order mark is not a character",
     "\xEF\xBB\xBF"
     "admin\nGM",
     "Admin gm", "***** **"},
    {"CJK", "傻逼\n官方客服", "你是傻逼吗官方客服", "你是**吗****"},
    {"astral words count two units", "😀\n𠀀a", "x😀y𠀀A", "x**y***"},
    {"non-ASCII case", "äbc\nσ", "ÄBC Σ", "*** *"},
    {"astral case", "𐐨", "𐐀𐐨", "****"},
    {"empty name", "ab", "", ""},
    {"an empty list masks nothing", "\r\n\n", "ab", "ab"},
};

TEST(NicknameFilterTest, MasksLikeTheReferencePatternInTheListedCases) {
    for (const MaskCase& c : kMaskCases) {
        // Both filters are held to the hand-written result, so a mistake they share would still
        // show.
        SensitiveWordFilter filter;
        filter.Build(c.list);
        EXPECT_EQ(filter.Mask(c.name), c.masked) << c.what;
        EXPECT_EQ(ReferenceFilter(c.list).Mask(c.name), c.masked) << "reference: " << c.what;
    }
    // Bytes that are not UTF-8 (only outside callers can pass them) come back as they were.
    SensitiveWordFilter filter;
    filter.Build("ab");
    // The last two bytes begin a three-byte character that never ends, and they must come back
    // byte for byte.
    EXPECT_EQ(filter.Mask("a\xE5\xAD"), "a\xE5\xAD");
    // A stray lead byte must not hide the word after it. The literal is split because a hex escape
    // would otherwise read "ab" as further digits.
    EXPECT_EQ(filter.Mask("\xE5"
                          "ab"),
              "\xE5"
              "**");
}

TEST(NicknameFilterTest, ListLineEndsAndRepeatsCountWordsOnce) {
    SensitiveWordFilter lf, crlf;
    // `Build` returns the number of distinct words: the repeated "ab" and the blank lines add
    // nothing.
    EXPECT_EQ(lf.Build("ab\ncd\nab\n\n"), 2u);
    EXPECT_EQ(crlf.Build("\xEF\xBB\xBF"
                         "ab\r\ncd\r\n\r\nab\r\n"),
              2u);
    EXPECT_TRUE(SensitiveWordFilter().IsEmpty());
}

TEST(NicknameFilterTest, RandomListsMaskLikeTheReferencePattern) {
    // Few distinct characters, so words overlap, repeat and nest; astral ones take two units.
    const std::vector<std::string> alphabet = {"a",  "b",  "A", "B", ".",  "*", "(", " ",
                                               "中", "文", "Ä", "ä", "𠀀", "😀", "𐐀", "𐐨"};
    const std::vector<std::string> lineEnds = {"\n", "\r\n", "\r", "\n\n"};
    auto character = [&](bool isAstralAllowed) {
        for (;;) {
            const std::string& c = alphabet[engine::Random::Range(0, static_cast<int>(alphabet.size()))];
            // In this alphabet the four-byte strings are exactly the characters that take two
            // units, so the byte size tells them apart.
            if (isAstralAllowed || c.size() < 4) return c;
        }
    };
    // A text of exactly `units` UTF-16 units.
    auto text = [&](int units) {
        std::string s;
        for (int left = units; left > 0;) {
            // A two-unit character is allowed only while two units are left, so the text never
            // overshoots the requested length.
            std::string c = character(left >= 2);
            left -= c.size() == 4 ? 2 : 1;
            s += c;
        }
        return s;
    };
    // A fixed seed gives the same lists on each run, so the list number in a failure message is
    // enough to find it again.
    engine::Random::Seed(28);
    int masked = 0;
    for (int list = 0; list < 300; ++list) {
        // The upper bound of `Range` is exclusive, so about one list in four starts with a
        // byte-order mark, and the word count below runs from 1 to 50.
        std::string listText = engine::Random::Range(0, 4) == 0 ? "\xEF\xBB\xBF" : "";
        int words = engine::Random::Range(1, 51);
        for (int w = 0; w < words; ++w)
            listText += text(engine::Random::Range(1, 6)) + lineEnds[engine::Random::Range(0, 4)];
        SensitiveWordFilter filter;
        filter.Build(listText);
        ReferenceFilter reference(listText);
        for (int n = 0; n < 20; ++n) {
            // Lengths run from 0 to 12 units, so empty names are tried too.
            std::string name = text(engine::Random::Range(0, 13));
            std::string expected = reference.Mask(name);
            masked += expected != name;
            ASSERT_EQ(filter.Mask(name), expected) << "list #" << list << " name \"" << name << "\"";
        }
    }
    // Guards against an empty success: two filters that mask nothing would agree on all 6000
    // names.
    EXPECT_GT(masked, 1000) << "the lists should mask many names";
}

// Points the resource loader at a temporary folder for one test and restores it afterwards. The
// process id in the folder's name keeps parallel runs apart.
class DataSecurityManagerTest : public testing::Test {
  protected:
    void SetUp() override {
        oldRoot = engine::Resources::Root();
        root = fs::temp_directory_path() / ("raid-name-filter-" + std::to_string(::getpid()));
        fs::create_directories(root / "DataSecurity");
        engine::Resources::SetRoot(root.string());
    }
    void TearDown() override {
        // The root is restored before the folder is deleted, so later tests do not load from a
        // path that is gone.
        engine::Resources::SetRoot(oldRoot);
        fs::remove_all(root);
    }
    void WriteList(const std::string& text) {
        // Binary mode keeps the line ends and the byte-order mark as given. The temporary stream
        // closes at the end of the statement, so the text is in the file before anything reads it.
        std::ofstream(root / "DataSecurity" / "words.txt", std::ios::binary) << text;
    }

    std::string oldRoot;
    fs::path root;
};

TEST_F(DataSecurityManagerTest, BuildsOnceFromTheListAndWarnsWhenThereIsNone) {
    WriteList(
        "\xEF\xBB\xBF"
        "GM\r\n外挂\r\n");
    DataSecurityManager manager;
    // The resource path leaves out the ".txt" extension that `WriteList` gives the file.
    manager.sensitiveWordsFile = "DataSecurity/words";
    EXPECT_EQ(manager.FilterNickname("gm外挂"), "gm外挂") << "nothing is masked before the filter is built";
    manager.InitializeNameFilter();
    // "gm" matches the listed "GM" without regard to case, and 外挂 adds two more stars, while the
    // unlisted "x" stays.
    EXPECT_EQ(manager.FilterNickname("gm外挂x"), "****x");
    // Built once: a changed list is not read again.
    WriteList("x\n");
    // If the new list were read, the final "x" would be masked and the two words would show again.
    manager.InitializeNameFilter();
    EXPECT_EQ(manager.FilterNickname("gm外挂x"), "****x");

    struct Case {
        const char* file;
        const char* list;
        const char* warning;
    };
    // An empty path and a path without a file give the same warning, although words.txt exists
    // with a usable word. A file of line ends alone is found but holds no words, which has its own
    // warning.
    for (const Case& c :
         {Case{"", "ab", "未指定敏感词文件"}, Case{"DataSecurity/none", "ab", "未指定敏感词文件"},
          Case{"DataSecurity/words", "\r\n\n\r", "敏感词列表为空"}}) {
        WriteList(c.list);
        // Created per case, so a warning from an earlier case cannot satisfy this one.
        engine::LogCapture log;
        DataSecurityManager empty;
        empty.sensitiveWordsFile = c.file;
        empty.InitializeNameFilter();
        EXPECT_TRUE(log.Contains(c.warning, engine::LogLevel::Warning)) << c.file;
        EXPECT_FALSE(empty.HasNameFilter());
        EXPECT_EQ(empty.FilterNickname("ab"), "ab");
    }
}

TEST(DataSecurityManagerCheckTest, NicknamesAreOneToEightLettersDigitsOrHanzi) {
    struct Case {
        const char* name;
        bool isValid;
    };
    // Length is counted in characters, not bytes: eight Hanzi pass although they take 24 bytes.
    // The accepted Hanzi run from U+4E00 to U+9FA5, both included. Full-width letters, and a line
    // end before or after the name, are refused.
    for (const Case& c : {Case{"a", true}, Case{"Ab12", true}, Case{"八个汉字八个汉字", true},
                          Case{"九个汉字九个汉字九", false}, Case{"12345678", true}, Case{"123456789", false},
                          Case{"\u4e00\u9fa5", true}, Case{"\u9fa6", false}, Case{"", false},
                          Case{"枪 神", false}, Case{"a.b", false}, Case{"a😀", false}, Case{"ａ", false},
                          Case{"abc\n", false}, Case{"\nabc", false}, Case{"abc\r", false}}) {
        EXPECT_EQ(DataSecurityManager::CheckNickName(c.name), c.isValid) << c.name;
    }
}

}  // namespace
