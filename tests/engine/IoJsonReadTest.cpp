// The fast JSON reading gives what nlohmann's parser gives: the same tree, number kinds included, on
// every JSON file the game ships or keeps as a golden, and the same verdict and error on bad texts.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/JsonDom.h"
#include "engine/io/JsonText.h"
#include "engine/io/JsonTreeBuilder.h"
#include "support/FileText.h"

namespace {

// Stricter than operator== (which takes 1 and 1u and 1.0 for equal): kinds, bits of doubles, order.
::testing::AssertionResult SameTree(const nlohmann::json& a, const nlohmann::json& b,
                                    const std::string& at = "$") {
    // nlohmann keeps signed, unsigned and floating numbers as three types, so a reader that turned
    // 7 into 7.0, or -7 into an unsigned value, fails here although the values might compare
    // equal. From here on both sides are known to be of one kind, so a single switch on `a` serves
    // for both.
    if (a.type() != b.type())
        return ::testing::AssertionFailure() << at << ": " << a.type_name() << " against " << b.type_name();
    switch (a.type()) {
        case nlohmann::json::value_t::object: {
            if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": member count differs";
            // The size check above lets `ib` advance without an end test of its own. nlohmann's
            // default object is a map sorted by key, so walking both in step compares members by
            // name and the order in the text plays no part.
            for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
                if (ia.key() != ib.key())
                    return ::testing::AssertionFailure()
                           << at << ": key " << ia.key() << " against " << ib.key();
                // The path grows with the recursion, so a difference in the third element of
                // member l is reported at $.l[2]. The innermost failure is handed up unchanged.
                if (auto same = SameTree(*ia, *ib, at + "." + ia.key()); !same) return same;
            }
            return ::testing::AssertionSuccess();
        }
        case nlohmann::json::value_t::array: {
            if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": length differs";
            for (size_t i = 0; i < a.size(); ++i)
                if (auto same = SameTree(a[i], b[i], at + "[" + std::to_string(i) + "]"); !same) return same;
            return ::testing::AssertionSuccess();
        }
        case nlohmann::json::value_t::number_float: {
            double x = a.get<double>();
            double y = b.get<double>();
            // Comparing bytes separates 0.0 from -0.0, which == takes for equal, and shows a
            // rounding error in the last bit of a double.
            if (std::memcmp(&x, &y, sizeof x) != 0)
                return ::testing::AssertionFailure() << at << ": " << a.dump() << " against " << b.dump();
            return ::testing::AssertionSuccess();
        }
        // Null, booleans, strings and both integer kinds end here. The types already match, so
        // nlohmann's own comparison cannot hide a change of kind.
        default:
            if (a != b)
                return ::testing::AssertionFailure() << at << ": " << a.dump() << " against " << b.dump();
            return ::testing::AssertionSuccess();
    }
}

// The iterator gives no set order, and callers must not count on one. A folder that does not exist
// makes this constructor throw, which fails the test instead of giving an empty list.
std::vector<std::filesystem::path> JsonFilesUnder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    return files;
}

// Both ways of reading agree on `text`: the verdict, the tree, and the error message.
void ExpectSameReading(const std::string& text, const std::string& label) {
    SCOPED_TRACE(label);
    // With exceptions turned off, a bad text gives a discarded value instead of a throw. Passing
    // iterators hands over the full length, so a NUL byte inside the text is read as a character
    // and does not end it.
    nlohmann::json reference = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    bool isValid = !reference.is_discarded();

    // The check runs one way: an empty result is let through even for valid text, since
    // JsonText::Parse below must still give the right verdict. Accepting a text that nlohmann
    // refuses is an error, and the ASSERT then leaves this helper, as a discarded reference has no
    // tree to compare.
    auto fast = engine::JsonTreeBuilder::Build(text);
    if (fast) {
        ASSERT_TRUE(isValid) << "the fast reader accepts what nlohmann refuses";
        EXPECT_TRUE(SameTree(*fast, reference));
    }

    // Again a refusal is no failure. The flat reader turns down {"a":1,"a":2}, which nlohmann
    // accepts, and that text passes through here.
    auto dom = engine::JsonDom::Parse(text);
    if (dom) {
        ASSERT_TRUE(isValid) << "the flat reader accepts what nlohmann refuses";
        EXPECT_TRUE(SameTree(dom->Root().ToJson(), reference));
    }

    auto parsed = engine::JsonText::Parse(text);
    // Unlike the two readers above, JsonText::Parse has to match in both directions: it may
    // neither accept a bad text nor refuse a good one.
    ASSERT_EQ(parsed.has_value(), isValid);
    if (parsed) {
        EXPECT_TRUE(SameTree(*parsed, reference));
    }

    // Stays empty when the text is valid. If ParseOrThrow then throws all the same, its message is
    // compared with the empty string and the test fails.
    std::string expectedError;
    try {
        nlohmann::json ignored = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        expectedError = e.what();
    }
    try {
        nlohmann::json tree = engine::JsonText::ParseOrThrow(text);
        // Reached when nothing was thrown, so this catches a bad text that ParseOrThrow let
        // through. In the other case the handler compares the whole message, including the
        // position nlohmann writes into it.
        EXPECT_TRUE(isValid);
        EXPECT_TRUE(SameTree(tree, reference));
    } catch (const nlohmann::json::exception& e) {
        EXPECT_EQ(e.what(), expectedError);
    }
}

}  // namespace

TEST(IoJsonReadTest, TheFastReadersBuildTheSameTreeForEveryShippedAndGoldenFile) {
    std::vector<std::filesystem::path> files =
        JsonFilesUnder(std::filesystem::path(RAID_SOURCE_DIR) / "assets");
    auto goldens = JsonFilesUnder(std::filesystem::path(RAID_SOURCE_DIR) / "tests" / "golden");
    files.insert(files.end(), goldens.begin(), goldens.end());
    // Without a lower bound, folders that exist but hold few or no JSON files would let the loop
    // below pass having checked next to nothing.
    ASSERT_GT(files.size(), 40u);
    for (const auto& path : files) {
        std::string text = FileText(path);
        SCOPED_TRACE(path.string());
        // The throwing form of parse is used on purpose: a shipped file that is not valid JSON
        // ends the test with nlohmann's message.
        nlohmann::json reference = nlohmann::json::parse(text);
        // The fast path itself must take them, not the fallback.
        auto fast = engine::JsonTreeBuilder::Build(text);
        // ExpectSameReading lets a builder refuse valid text, so acceptance has to be demanded
        // here. It must be an ASSERT because the next line dereferences the optional.
        ASSERT_TRUE(fast.has_value());
        EXPECT_TRUE(SameTree(*fast, reference));
        auto dom = engine::JsonDom::Parse(text);
        ASSERT_TRUE(dom.has_value());
        EXPECT_TRUE(SameTree(dom->Root().ToJson(), reference));
        // The two builders have been compared by now; this call adds JsonText::Parse and
        // ParseOrThrow for the same file.
        ExpectSameReading(text, path.filename().string());
    }
}

TEST(IoJsonReadTest, BadAndBorderlineTextsGetTheSameVerdictTreeAndError) {
    using namespace std::string_literals;
    // The s suffix keeps embedded NUL bytes: "{}\0"s has three bytes, while the plain literal
    // would end after two. Numbers sit on both sides of a limit: 18446744073709551615 is the
    // largest unsigned 64-bit value and the next one becomes a double; 1e400 overflows and is
    // refused, while 1e-400 becomes zero. The UTF-8 cases do the same: F4 8F BF BF is U+10FFFF,
    // the last code point, and F4 90 80 80 lies just past it.
    const std::vector<std::string> texts = {
        // Structure.
        "", " ", "{", "}", "[", "[1,]", "{\"a\":1,}", "{\"a\" 1}", "{\"a\":}", "{1:2}", "[1 2]", "{}{}",
        "{} x", "{}\0"s, "{\"a\":1}\0{}"s, "[\"a\0b\"]"s, "\xEF\xBB\xBF{}", "\xEF\xBB\xBF", "\xBB{}",
        "\xBF[]", " \t\r\n{} \n", "\v{}", "\f[]", "{\"a\":1,\"a\":2}", "{\"\":null}", "[[[[[]]]]]", "null",
        "true", "tru", "nul", "falsey", "\"a\"", "'a'", "[1]//", "[1/*x*/]", "[NaN]", "[Infinity]",
        "[-Infinity]",
        // Numbers.
        "01", "-", "1.", ".5", "1e", "1e+", "+1", "-01", "0x10", "[-0]", "[0]", "[-0.0]", "[1E2]", "[1e+2]",
        "[1e-2]", "[18446744073709551615]", "[18446744073709551616]", "[-9223372036854775808]",
        "[-9223372036854775809]", "[1e400]", "[-1e400]", "[1e-400]", "[4.9e-324]",
        "[2.2250738585072011e-308]", "[0.1]", "[123456789012345678901234567890]",
        "[3.141592653589793238462643383279]", "[1.7976931348623157e308]", "[1.7976931348623159e308]",
        // Strings and escapes.
        "[\"\\x\"]", "[\"\\u12\"]", "[\"\\u00e9\"]", "[\"\\u0000\"]", "[\"\\ud800\"]", "[\"\\udc00\"]",
        "[\"\\ud83d\\ude00\"]", "[\"\\ude00\\ud83d\"]", "[\"\\ud83dx\"]", "{\"\\udc00\":1}", "[\"\t\"]",
        "[\"\x01\"]", "[\"\x7F\"]", "[\"\\/\\b\\f\\n\\r\\t\\\"\\\\\"]", "[\"a", "[\"a\\\"]",
        // UTF-8.
        "[\"中文\"]", "[\"\xC0\x80\"]", "[\"\xC1\xBF\"]", "[\"\xE0\x80\x80\"]", "[\"\xED\xA0\x80\"]",
        "[\"\xED\x9F\xBF\"]", "[\"\xF4\x90\x80\x80\"]", "[\"\xF4\x8F\xBF\xBF\"]", "[\"\xF0\x8F\xBF\xBF\"]",
        "[\"\xF5\x80\x80\x80\"]", "[\"\x80\"]", "[\"\xE4\xB8\"]", "[\"\xE4\xB8", "[\xE4\xB8\xAD]",
        "{\"\xFF\":1}",
        // Nesting up to the bound that save texts are held to.
        std::string(64, '[') + std::string(64, ']')};
    // Failures are labelled by index because many of these texts hold control bytes or broken
    // UTF-8. Inserting a case shifts the numbers of those after it.
    for (size_t i = 0; i < texts.size(); ++i) ExpectSameReading(texts[i], "case " + std::to_string(i));
}

// nlohmann keeps the last of a repeated member; the flat tree has no order to keep it by, so it refuses
// (small objects and large ones are checked differently).
TEST(IoJsonReadTest, TheFlatTreeRefusesAnObjectNamingAMemberTwice) {
    // Holds members k0 to k39 and ends in a comma, still open. Adding k40 makes 41 different
    // names; adding k7 repeats one from far back, so a check of neighbouring members alone would
    // miss it.
    std::string large = "{";
    for (int i = 0; i < 40; ++i) large += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    const std::vector<std::pair<std::string, bool>> cases = {
        {"{\"a\":1,\"b\":2}", true},     {"{\"a\":1,\"a\":2}", false}, {"[{\"a\":{\"b\":1,\"b\":1}}]", false},
        {"[{\"a\":1},{\"a\":2}]", true}, {large + "\"k40\":0}", true}, {large + "\"k7\":0}", false},
    };
    for (const auto& [text, isTaken] : cases) {
        EXPECT_EQ(engine::JsonDom::Parse(text).has_value(), isTaken) << text;
        // The refused texts are still valid JSON, so JsonText::Parse must give nlohmann's tree for
        // them, {"a":2} for the first one. The label is cut to 40 characters to keep the large
        // object out of the trace.
        ExpectSameReading(text, text.substr(0, 40));
    }
}

// What a reader written once for both trees sees: the same kinds, sizes, members and conversions.
TEST(IoJsonReadTest, TheFlatTreeAnswersLikeNlohmannsTree) {
    // One member for each kind of value: -7 is signed and 7 unsigned to nlohmann, 2.75 is exact in
    // binary, and there is both a filled and an empty object.
    const std::string text =
        R"({"i":-7,"u":7,"f":2.75,"t":true,"s":"中文","n":null,"l":[1,-2,3.5],"o":{"x":1,"y":[]},"e":{}})";
    auto dom = engine::JsonDom::Parse(text);
    ASSERT_TRUE(dom.has_value());
    nlohmann::json reference = nlohmann::json::parse(text);
    engine::JsonNode root = dom->Root();
    EXPECT_EQ(root.size(), reference.size());
    size_t seen = 0;
    // The walk follows the flat tree's order and looks up the partner by name, so the two trees
    // may order their members differently. `seen` is compared with the reference size after the
    // loop to show that the walk skipped nothing.
    for (auto it = root.begin(); it != root.end(); ++it, ++seen) {
        std::string key(it.key());
        SCOPED_TRACE(key);
        const nlohmann::json& expected = reference.at(key);
        engine::JsonNode node = it.value();
        EXPECT_STREQ(node.type_name(), expected.type_name());
        EXPECT_EQ(node.size(), expected.size());
        EXPECT_EQ(node.empty(), expected.empty());
        EXPECT_EQ(node.is_number_integer(), expected.is_number_integer());
        EXPECT_EQ(node.is_number_unsigned(), expected.is_number_unsigned());
        EXPECT_EQ(node.is_number_float(), expected.is_number_float());
        EXPECT_EQ(node.dump(), expected.dump());
        size_t walked = 0;
        for (auto element : node) {
            (void)element;
            ++walked;
        }
        EXPECT_EQ(walked, static_cast<size_t>(std::distance(expected.begin(), expected.end())))
            << "a scalar walks as itself, null as nothing";
        EXPECT_TRUE(root.contains(key));
        EXPECT_EQ(root.at(key).dump(), expected.dump());
        EXPECT_EQ(root.find(key).key(), key);
        // Each conversion gives nlohmann's value, or throws where nlohmann throws.
        auto same = [&](auto sample) {
            using T = decltype(sample);
            // `sample` serves to name the type T; its value is not used. nlohmann is asked first,
            // and its result or its throw becomes what the flat node has to do.
            bool isRefused = false;
            T value{};
            try {
                // nlohmann converts numbers without a range check, and the node must match that
                // too: 2.75 read as int32_t is 2, and -7 read as uint16_t is 65529. The list
                // [1,-2,3.5] read as vector<int> is 1, -2, 3.
                value = expected.get<T>();
            } catch (const nlohmann::json::exception&) {
                isRefused = true;
            }
            if (isRefused) {
                // Just the fact of a throw is compared. The flat tree is free to use another
                // exception type, as long as it derives from std::exception.
                EXPECT_THROW(node.get<T>(), std::exception);
            } else {
                EXPECT_EQ(node.get<T>(), value);
            }
        };
        same(int32_t());
        same(int64_t());
        same(uint16_t());
        same(float());
        same(double());
        same(bool());
        same(std::string());
        same(std::vector<int>());
    }
    EXPECT_EQ(seen, reference.size());
    EXPECT_FALSE(root.contains("absent"));
    // This is the standard library's out_of_range. nlohmann's exception of that name does not
    // derive from it, so code that catches one will not catch the other.
    EXPECT_THROW(root.at("absent"), std::out_of_range);
    EXPECT_EQ(root.at("l").at(2).get<double>(), 3.5);
    EXPECT_THROW(root.at("l").at(3), std::out_of_range);
    EXPECT_EQ(root.value("i", 0), -7);
    EXPECT_EQ(root.value("absent", 4), 4);
    EXPECT_EQ(root.value("s", "none"), "中文");
    // The default stands in for a missing member, not for one of the wrong kind: "s" exists but is
    // a string, so asking for an int throws. Asking an array for a member by name throws as well.
    EXPECT_THROW(root.value("s", 0), std::exception);
    EXPECT_THROW(root.at("l").value("x", 0), std::exception);
    EXPECT_EQ(root.find("absent"), root.end());
    EXPECT_EQ(root.find("o")->find("y")->size(), 0u);
}
