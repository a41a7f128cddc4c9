// Skeletons, clip sets and controllers are read from the flat JSON tree first and from nlohmann's
// tree when it refuses: both roads give the same data, and a bad text the same error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonData.h"
#include "engine/io/Resources.h"
#include "support/FileText.h"

using namespace engine;

namespace {

// nlohmann skips a byte-order mark; the flat tree refuses it, so the text takes nlohmann's road.
const std::string byteOrderMark = "\xEF\xBB\xBF";

// Reads an asset from the source tree, by its path under assets, so the test does not depend on
// the directory it is run from.
std::string Text(const std::string& path) {
    return FileText(std::filesystem::path(RAID_SOURCE_DIR) / "assets" / path);
}

// Writes a skeleton out as one string so that two readings can be compared, and a mismatch
// printed, in a single EXPECT_EQ. Only what is written here is compared: a new field of the
// skeleton goes unchecked until it is added. Numbers take the stream's default six significant
// digits, so smaller differences do not show.
std::string Describe(const SkeletonData& s) {
    std::ostringstream out;
    out << s.name << '|';
    for (const auto& b : s.bones)
        out << b.name << ',' << b.parent << ',' << b.offset.x << ',' << b.offset.y << ',' << b.rotation
            << ';';
    for (const auto& slot : s.slots) {
        // The brackets and separators keep neighbouring lists apart, so an entry that moved from
        // one slot to another changes the string even when the values stay the same.
        out << slot.name << ',' << slot.bone << ',' << slot.defaultAttachment << ',' << slot.prefixSize.x
            << ',' << slot.prefixColor.r << '[';
        for (const auto& a : slot.attachments)
            out << a.name << ',' << a.size.x << ',' << a.size.y << ',' << a.offset.x << ',' << a.color.g
                << ';';
        for (const auto& p : slot.acceptedPrefixes) out << p << ';';
        out << ']';
    }
    for (const auto& a : s.animations) {
        out << a.name << ',' << a.duration << '[';
        for (const auto& t : a.turns) out << t.bone << ',' << t.fromDegrees << ',' << t.toDegrees << ';';
        out << ']';
    }
    return out.str();
}

// The same idea for controllers. Parameter types and condition modes are written as integers, so a
// failure shows their numeric values, not their names.
std::string Describe(const AnimatorController& c) {
    std::ostringstream out;
    out << c.name << '|';
    for (const auto& p : c.parameters) out << p.name << ',' << int(p.type) << ',' << p.defaultValue << ';';
    // A placeholder motion has no clip, so the pointer is tested and "-" written for it. A real
    // clip is compared by name only; its contents are compared through the clip sets in the test
    // below.
    for (const auto& m : c.motions)
        out << m.name << ',' << (m.clip ? m.clip->name : "-") << ',' << m.placeholderLength << ','
            << m.isPlaceholderLoop << ';';
    for (const auto& l : c.layers) {
        out << l.name << ',' << l.defaultWeight << ',' << l.defaultState << '[';
        for (const auto& s : l.states) out << s.name << ',' << s.motion << ',' << s.speed << ';';
        // Conditions are nested in parentheses inside their transition, so both their order and
        // the transition they belong to count.
        for (const auto& t : l.transitions) {
            out << t.fromState << ',' << t.toState << ',' << t.hasExitTime << ',' << t.exitTime << ','
                << t.duration << ',' << t.offset << ',' << t.canTransitionToSelf << '(';
            for (const auto& k : t.conditions)
                out << k.parameter << ',' << int(k.mode) << ',' << k.threshold << ';';
            out << ')';
        }
        out << ']';
    }
    return out.str();
}

}  // namespace

TEST(AnimJsonReadTest, EveryShippedSkeletonAndControllerReadsTheSameOnBothRoads) {
    // Points resource loading at the shipped assets and empties the library, so clips left by an
    // earlier test cannot influence what the controllers find.
    Resources::SetRoot((std::filesystem::path(RAID_SOURCE_DIR) / "assets").string());
    AnimationLibrary::Clear();
    std::string error;
    for (const char* path : {"Skeleton/role.json"}) {
        SCOPED_TRACE(path);
        // The bare text can be taken by the flat tree; the same text behind a byte-order mark
        // cannot, so the second call gives nlohmann's reading of identical data.
        auto flat = SkeletonData::FromJson(Text(path), &error);
        auto plain = SkeletonData::FromJson(byteOrderMark + Text(path), &error);
        // Stops the test here when either reading fails, since both pointers are dereferenced
        // next.
        ASSERT_TRUE(flat && plain) << error;
        EXPECT_EQ(Describe(*flat), Describe(*plain));
    }
    // Counts the files visited, because a loop over an empty directory would pass without
    // comparing anything. The check after the loop asks for at least five.
    size_t controllers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(RAID_SOURCE_DIR) /
                                                                 "assets/Animation/Controllers")) {
        std::string path = "Animation/Controllers/" + entry.path().filename().string();
        SCOPED_TRACE(path);
        auto flat = AnimatorController::FromJson(Text(path), &error);
        auto plain = AnimatorController::FromJson(byteOrderMark + Text(path), &error);
        ASSERT_TRUE(flat && plain) << error;
        EXPECT_EQ(Describe(*flat), Describe(*plain));
        ++controllers;
    }
    EXPECT_GE(controllers, 5u);
    for (const char* rig : {"role0", "boss1", "effects"}) {
        std::string path = std::string("Animation/Clips/") + rig + ".json";
        // AddClipSet reports only success and keeps the clips in the library, so the two readings
        // go in under two set names and are fetched back for comparison.
        ASSERT_TRUE(AnimationLibrary::AddClipSet("flat", Text(path)));
        ASSERT_TRUE(AnimationLibrary::AddClipSet("plain", byteOrderMark + Text(path)));
        // Both references are taken once both sets are in, so adding the second cannot disturb the
        // first.
        const auto& flat = AnimationLibrary::GetClipSet("flat");
        const auto& plain = AnimationLibrary::GetClipSet("plain");
        // The loop indexes both sets by the size of the first, so equal sizes are required
        // beforehand. The check for emptiness keeps the loop from passing with no clips.
        ASSERT_EQ(flat.size(), plain.size()) << rig;
        ASSERT_FALSE(flat.empty()) << rig;
        for (size_t i = 0; i < flat.size(); ++i) {
            EXPECT_EQ(flat[i]->name, plain[i]->name);
            EXPECT_EQ(flat[i]->length, plain[i]->length);
            EXPECT_EQ(flat[i]->isLoop, plain[i]->isLoop);
        }
    }
    // The library is shared by the whole process, so the two made-up sets are removed for the
    // tests that follow.
    AnimationLibrary::Clear();
}

// Bad texts: what the flat road refuses or fails on gets nlohmann's verdict and message; a repeated
// member keeps its last value, as nlohmann reads it.
TEST(AnimJsonReadTest, BadTextsGetNlohmannsErrorAndARepeatedMemberItsLastValue) {
    std::string error;
    struct Case {
        const char* text;
        const char* error;  // empty: read
    };
    // Messages starting with "[json.exception" are nlohmann's own; "no bones" and "bone a has an
    // unknown parent" come from the skeleton reader, for JSON that is well formed but makes no
    // usable skeleton. The offset [1] has an x but no y, hence the complaint about index 1.
    const Case skeletons[] = {
        {R"({"bones":[{"name":"root"}],"slots":[]})", ""},
        {R"({"slots":[]})", "[json.exception.out_of_range.403] key 'bones' not found"},
        {R"({"bones":[{"name":"root","rotation":"x"}],"slots":[]})",
         "[json.exception.type_error.302] type must be number, but is string"},
        {R"({"bones":[{"name":"a","parent":"b"}],"slots":[]})", "bone a has an unknown parent"},
        {R"({"bones":[],"slots":[]})", "no bones"},
        {R"({"bones":[{"name":"root","offset":[1]}],"slots":[]})",
         "[json.exception.out_of_range.401] array index 1 is out of range"},
        {R"({"bones":[{"name":"root"}],"slots":[{"name":"s","attachments":5}]})",
         "[json.exception.type_error.304] cannot use at() with number"},
    };
    for (const Case& c : skeletons) {
        SCOPED_TRACE(c.text);
        // A successful case expects an empty message, so one left from the case before would fail
        // it.
        error.clear();
        auto data = SkeletonData::FromJson(c.text, &error);
        // An empty expected error means that a skeleton must come back; any other text means that
        // the result must be null. So a case fails both when a bad text is accepted and when a
        // good one is refused.
        EXPECT_EQ(data != nullptr, *c.error == '\0');
        EXPECT_EQ(error, c.error);
    }
    // The name is given as "a" at the start and as "b" at the end. The reader must not stop at the
    // first match, or it would return "a".
    auto repeated =
        SkeletonData::FromJson(R"({"name":"a","bones":[{"name":"root"}],"slots":[],"name":"b"})", &error);
    ASSERT_TRUE(repeated);
    EXPECT_EQ(repeated->name, "b");

    // Controller messages carry the controller's name in front, here "c: ", and this holds for
    // nlohmann's messages as well as the reader's own. A layer without a name is reported with
    // empty quotes.
    const Case controllers[] = {
        {R"({"name":"c","layers":[{"states":[{"name":"Idle"}]}]})", ""},
        {R"({"name":"c","layers":[{"states":[]}]})", "c: layer '' has no states"},
        {R"({"name":"c","parameters":[{"name":"p","type":"Colour"}]})",
         "c: parameter 'p' has an unknown type"},
        {R"({"name":"c","layers":[{"states":[{"speed":1}]}]})",
         "c: [json.exception.out_of_range.403] key 'name' not found"},
        {R"({"name":"c","layers":[{"states":[{"name":"Idle"}],"transitions":[{"to":"Idle","exitTime":"x"}]}]})",
         "c: [json.exception.type_error.302] type must be number, but is string"},
    };
    for (const Case& c : controllers) {
        SCOPED_TRACE(c.text);
        error.clear();
        // Same rule as for the skeletons: a controller comes back exactly when no error is
        // expected, and the message must match to the letter.
        auto controller = AnimatorController::FromJson(c.text, &error);
        EXPECT_EQ(controller != nullptr, *c.error == '\0');
        EXPECT_EQ(error, c.error);
    }
}
