// The start-up reads each save record from the flat JSON tree and leaves whatever that tree or the
// record refuses to nlohmann's tree. Both readings must give the same record, and a file read either
// way the same status, error and log lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Save/SaveFileIO.h"
#include "Tools/Encryption/AesEncryption.h"
#include "Tools/Schema/RecordCodec.h"
#include "engine/core/Log.h"
#include "engine/io/JsonDom.h"
#include "engine/io/JsonText.h"
#include "game/SaveFixture.h"
#include "support/FileText.h"

using namespace saveTest;

namespace {

// What one tree makes of a record text, step by step.
struct Reading {
    // Each flag keeps its false value if an exception stops the reading before its step, and print
    // then stays empty.
    bool isShape = false;
    bool isValid = false;
    bool isThrown = false;
    std::string print;

    bool IsComplete() const { return isShape && isValid && !isThrown; }
};

// Unlike the start-up, this does not stop at the first refusal: the values are checked and the
// record is filled even when the shape is wrong. That way the two trees can be compared at every
// step, and an exception is recorded as a result instead of ending the test.
template <class T, class Tree>
Reading ReadThrough(const Tree& tree) {
    Reading reading;
    std::string error;
    try {
        reading.isShape = RecordCodec::IsShapeOf<T>(tree);
        reading.isValid = RecordCodec::CheckValues<T>(tree, error);
        T record;
        RecordCodec::FromJson(tree, record);
        // The printed text stands in for the record, so two records are compared field by field
        // through one string.
        reading.print = RecordCodec::Print(record);
    } catch (const std::exception&) {
        reading.isThrown = true;
    }
    return reading;
}

// The record as both trees read it. Returns whether the flat tree read it all by itself.
template <class T>
bool ExpectSameRecord(const std::string& text) {
    auto json = engine::JsonText::Parse(text);
    auto dom = engine::JsonDom::Parse(text, engine::JsonText::maxDepth);
    // The flat tree may refuse a text, and that is no failure here, because the full tree reads it
    // then. The opposite case, where only the flat tree accepts the text, fails just below.
    if (!dom) return false;
    EXPECT_TRUE(json.has_value()) << "the flat tree takes a text nlohmann's refuses";
    if (!json) return false;
    Reading flat = ReadThrough<T>(dom->Root());
    Reading full = ReadThrough<T>(*json);
    // Shape and validity must agree even when the flat tree throws later, since the start-up
    // decides by them whether a record is refused.
    EXPECT_EQ(flat.isShape, full.isShape);
    EXPECT_EQ(flat.isValid, full.isValid);
    // The flat tree may hand over what the full one reads (an enum by its name); never the reverse.
    if (!flat.isThrown) {
        // An exception from the flat tree alone is allowed, but once it reads a record to the end,
        // the full tree must do so too and print the same text.
        EXPECT_FALSE(full.isThrown);
        EXPECT_EQ(flat.print, full.print);
    }
    return flat.IsComplete();
}

// One file read the way the start-up reads it, or with the flat tree refusing everything (the
// reading before the flat tree came).
struct FileReading {
    SaveReadResult result;
    std::string print;
    std::vector<std::string> logLines;
    // These count how often each tree was offered to the accept callback, so a reading that also
    // turns to the .bak file adds to the same counters.
    int flatTries = 0;
    int fullTries = 0;
};

template <class T>
FileReading ReadFile(const std::string& fileName, bool isFlatTreeUsed) {
    FileReading reading;
    T parsed;
    // As LocalStorage reads a record.
    auto accept = [&](const auto& json, std::string& error) {
        if constexpr (std::is_same_v<std::decay_t<decltype(json)>, engine::JsonNode>)
            ++reading.flatTries;
        else
            ++reading.fullTries;
        if (!RecordCodec::IsShapeOf<T>(json)) return false;
        if (!RecordCodec::CheckValues<T>(json, error)) return false;
        // Starts from a fresh record, because an earlier try may have thrown halfway through and
        // left some fields filled.
        parsed = T();
        RecordCodec::FromJson(json, parsed);
        return true;
    };
    // The capture begins just before the read and is still alive when its lines are copied below,
    // so each reading holds only its own log lines.
    engine::LogCapture log;
    // With one callback both trees use accept. Otherwise the flat tree gets a callback that
    // refuses every record, which forces each verdict onto the full tree.
    if (isFlatTreeUsed)
        reading.result = SaveFileIO::ReadRecord(fileName, accept);
    else
        reading.result = SaveFileIO::ReadRecord(
            fileName, [](const engine::JsonNode&, std::string&) { return false; }, accept);
    // Only these two statuses leave a complete record in parsed. For the others print stays empty,
    // so a half-filled record is never compared.
    if (reading.result.status == SaveReadStatus::loaded || reading.result.status == SaveReadStatus::recovered)
        reading.print = RecordCodec::Print(parsed);
    for (const auto& line : log.Lines()) reading.logLines.push_back(line.text);
    return reading;
}

// Which tree gives the verdict on a file.
enum class Judge { flatTree, fullTree };

// The status the file gets.
template <class T>
SaveReadStatus ExpectSameFileReading(const std::string& fileName, Judge judge) {
    // Both readings take the same file in turn, so the comparison relies on the first one leaving
    // the file and its backup as it found them.
    FileReading now = ReadFile<T>(fileName, true);
    FileReading before = ReadFile<T>(fileName, false);
    EXPECT_EQ(now.result.status, before.result.status);
    EXPECT_EQ(now.result.error, before.result.error);
    EXPECT_EQ(now.result.isPresent, before.result.isPresent);
    EXPECT_EQ(now.result.isDeciphered, before.result.isDeciphered);
    EXPECT_EQ(now.result.isFileDamaged, before.result.isFileDamaged);
    EXPECT_EQ(now.result.backupText, before.result.backupText);
    EXPECT_EQ(now.print, before.print);
    EXPECT_EQ(now.logLines, before.logLines);
    // For these files the full tree must not be asked at all, since that would mean parsing the
    // text twice. With Judge::fullTree the counters are not checked, so such a row does not prove
    // which tree decided.
    if (judge == Judge::flatTree) {
        EXPECT_EQ(now.fullTries, 0) << "read twice";
    }
    return now.result.status;
}

// Every save file with its record kind.
struct SavedKind {
    // The function pointers hide the record type, so files with different records fit in one table
    // and can be picked by name at run time.
    const char* fileName;
    bool (*sameRecord)(const std::string& text);
    SaveReadStatus (*sameFileReading)(const std::string& fileName, Judge judge);
};

template <class T>
constexpr SavedKind Kind(const char* fileName) {
    return {fileName, &ExpectSameRecord<T>, &ExpectSameFileReading<T>};
}

// Five of the files hold an ItemGridEntity, so the file name, not the record type, is the key. A
// new save file needs a row here before a golden copy or a test row can use it.
const SavedKind savedKinds[] = {
    Kind<BasicInformation>(LocalStorage::basicInformationFileName),
    Kind<RankedTierData>(LocalStorage::rankedTierDataFileName),
    Kind<FacilityData>(LocalStorage::facilityDataFileName),
    Kind<CollectionDataList>(LocalStorage::collectionDataListFileName),
    Kind<MainPlayerEquipmentData>(LocalStorage::mainPlayerEquipmentDataFileName),
    Kind<ItemGridEntity>(LocalStorage::warehouseItemGridEntityFileName),
    Kind<ItemGridEntity>(LocalStorage::backpackItemGridEntityFileName),
    Kind<ItemGridEntity>(LocalStorage::safeBoxItemGridEntityFileName),
    Kind<ItemGridEntity>(LocalStorage::weaponItemGridEntityFileName),
    Kind<ItemGridEntity>(LocalStorage::bulletCarrierItemGridEntityFileName),
    Kind<TaskDataList>(LocalStorage::taskDataListFileName),
    Kind<SettingData>(LocalStorage::settingDataFileName),
    Kind<MailDataList>(LocalStorage::mailDataListFileName),
    Kind<PlayerDataPool>(LocalStorage::playerDataPoolFileName),
    Kind<CloudArchiveData>(LocalStorage::cloudArchiveDataFileName),
};

const SavedKind& KindOf(const std::string& fileName) {
    for (const SavedKind& kind : savedKinds)
        if (fileName == kind.fileName) return kind;
    // The failure is only recorded and the caller goes on, so the first row is returned to keep
    // the reference valid. Later failures for the same file may then come from the wrong record
    // type.
    ADD_FAILURE() << "no record kind for " << fileName;
    return savedKinds[0];
}

}  // namespace

TEST(SaveFlatTreeTest, EveryGoldenSaveRecordReadsTheSameFromTheFlatTreeAlone) {
    size_t files = 0;
    for (const auto& profile : {"new", "full", "archive"}) {
        // RAID_SOURCE_DIR is a macro set by the build, so the golden files are read from the
        // source tree whatever the working directory is.
        auto folder = std::filesystem::path(RAID_SOURCE_DIR) / "tests" / "golden" / "save" / profile;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            SCOPED_TRACE(entry.path().string());
            // The names in LocalStorage begin with a slash, which a directory entry lacks, so it
            // is added before the lookup.
            const SavedKind& kind = KindOf("/" + entry.path().filename().string());
            // The golden texts are parsed as they are, without deciphering. The result must be
            // true, so falling back to the full tree is a failure here even if both trees agree.
            EXPECT_TRUE(kind.sameRecord(FileText(entry.path())));
            ++files;
        }
    }
    // The exact count catches a folder that has lost files, which the loop alone would pass
    // without a word. Adding or removing a golden file means changing this number.
    EXPECT_EQ(files, 29u);
}

struct RecordText {
    const char* label;
    const char* fileName;
    // Plain JSON; the test encrypts it before writing it to the file.
    std::string text;
    SaveReadStatus status;  // as the start-up has always found it
    // Rows that name no judge get the full tree, so a row has to ask for the stricter check that
    // the flat tree is enough.
    Judge judge = Judge::fullTree;
    // Used when the main record is refused: a main file with playerLevel 0 and a backup with
    // playerLevel 3 gives the status recovered.
    std::string backupText = {};  // none when empty
};

// GoogleTest finds this by the type of its argument and prints the label instead of the bytes of
// the struct. It must stay in the same namespace as RecordText.
void PrintTo(const RecordText& c, std::ostream* out) {
    *out << c.label;
}

// The fixture gives each row its own empty data folder, so no file or backup is left over from the
// row before.
class SaveFlatTreeFileTest : public SaveFixture, public ::testing::WithParamInterface<RecordText> {};

TEST_P(SaveFlatTreeFileTest, GivesTheStatusErrorAndRecordOfTheFullTree) {
    const RecordText& c = GetParam();
    const SavedKind& kind = KindOf(c.fileName);
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // anything reads the file.
    std::ofstream(PathOf(c.fileName), std::ios::binary) << AesEncryption::Encrypt(c.text);
    if (!c.backupText.empty())
        std::ofstream(PathOf(std::string(c.fileName) + ".bak"), std::ios::binary)
            << AesEncryption::Encrypt(c.backupText);
    // The result is dropped on purpose: many rows are not meant to pass on the flat tree alone.
    // The checks inside the call still compare both trees on the bare text, before the file
    // reading adds encryption and the backup.
    kind.sameRecord(c.text);
    EXPECT_EQ(kind.sameFileReading(c.fileName, c.judge), c.status);
}

// The outer object counts as one level, so depth - 1 arrays go inside it: Nested(64) has 63 of
// them and loads, while Nested(65) has 64 and is broken. A depth below 1 would make the repeat
// count negative.
std::string Nested(int depth) {
    return "{\"nickName\":\"a\",\"deep\":" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
}

// Both texts are open beginnings and not valid JSON alone. This one stops where the value of
// itemEntityData belongs, so a row adds "null}]}" to close the entry, the list and the grid; the
// grid text ends in a comma and needs at least one more member.
const std::string item = R"({"itemId":1501,"indexX":0,"indexY":0,"itemEntityData":)";
const std::string grid = R"({"widthCellCount":2,"heightCellCount":1,)";

// Several rows sit right at a limit: 9223372036854775807 is the largest 64-bit signed number and
// loads, while 2147483648 is one more than 32 signed bits hold and is broken. Numbers in unknown
// members are checked too, so 4294967296 inside "extra" breaks a record that would load with small
// numbers there. The labels become part of the test names through the function at the end, so each
// must be unique and made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    DamagedAndBorderline, SaveFlatTreeFileTest,
    ::testing::Values(
        // Sound files and values at their bounds: the flat tree alone reads them.
        RecordText{"Sound", LocalStorage::basicInformationFileName,
                   R"({"nickName":"砂砂\"\\\u00e9","silverCoin":9223372036854775807,"playerLevel":1})",
                   SaveReadStatus::loaded, Judge::flatTree},
        RecordText{"Surrogates", LocalStorage::basicInformationFileName, R"({"nickName":"\ud83d\ude00"})",
                   SaveReadStatus::loaded, Judge::flatTree},
        RecordText{"NoMember", LocalStorage::basicInformationFileName, "{}", SaveReadStatus::loaded,
                   Judge::flatTree},
        RecordText{"Null", LocalStorage::basicInformationFileName, " null ", SaveReadStatus::empty,
                   Judge::flatTree},
        RecordText{"AtTheDepthBound", LocalStorage::basicInformationFileName, Nested(64),
                   SaveReadStatus::loaded, Judge::flatTree},
        RecordText{"UnknownMembers", LocalStorage::basicInformationFileName,
                   R"({"nickName":"a","extra":{"b":[1,-2,null,"x"]},"more":true})", SaveReadStatus::loaded,
                   Judge::flatTree},
        RecordText{"NullRecordsInAList", LocalStorage::warehouseItemGridEntityFileName,
                   grid + R"("cellMap":[[1],[1]],"itemStoreDatas":[null,)" + item + "null}]}",
                   SaveReadStatus::loaded, Judge::flatTree},
        RecordText{"BooleanAsNestedNumber", LocalStorage::warehouseItemGridEntityFileName,
                   grid + R"("itemStoreDatas":[{"itemId":true,"isRotate":false}]})", SaveReadStatus::loaded,
                   Judge::flatTree},
        RecordText{"NestedEnumAsNumber", LocalStorage::playerDataPoolFileName,
                   R"({"playerDatas":[{"nickName":"甲","warType":2,"accessoryIds":[1101]}]})",
                   SaveReadStatus::loaded, Judge::flatTree},
        // Refused by the record on both trees.
        RecordText{"WrongKind", LocalStorage::basicInformationFileName, R"({"nickName":1})",
                   SaveReadStatus::broken},
        RecordText{"NumberAsText", LocalStorage::basicInformationFileName, R"({"playerLevel":"3"})",
                   SaveReadStatus::broken},
        RecordText{"BooleanAsNumber", LocalStorage::settingDataFileName, R"({"isSolo":1})",
                   SaveReadStatus::broken},
        RecordText{"ArrayRoot", LocalStorage::settingDataFileName, "[]", SaveReadStatus::broken},
        RecordText{"BelowItsRule", LocalStorage::basicInformationFileName, R"({"playerLevel":0})",
                   SaveReadStatus::broken},
        RecordText{"Above32Bits", LocalStorage::basicInformationFileName, R"({"playerExp":2147483648})",
                   SaveReadStatus::broken},
        RecordText{"AboveInt64", LocalStorage::basicInformationFileName,
                   R"({"silverCoin":18446744073709551615})", SaveReadStatus::broken},
        RecordText{"Fraction", LocalStorage::basicInformationFileName, R"({"playerExp":1.5})",
                   SaveReadStatus::broken},
        RecordText{"UnknownMemberOutOfRange", LocalStorage::basicInformationFileName,
                   R"({"nickName":"a","extra":[4294967296]})", SaveReadStatus::broken},
        RecordText{"EnumOutOfRange", LocalStorage::settingDataFileName, R"({"warType":4})",
                   SaveReadStatus::broken},
        RecordText{"EnumAsText", LocalStorage::settingDataFileName, R"({"warType":"secret"})",
                   SaveReadStatus::broken},
        RecordText{"CellMapEntryNoList", LocalStorage::warehouseItemGridEntityFileName,
                   grid + R"("cellMap":[1,2]})", SaveReadStatus::broken},
        RecordText{"CellMapValueOutOfRange", LocalStorage::warehouseItemGridEntityFileName,
                   grid + R"("cellMap":[[4],[0]]})", SaveReadStatus::broken},
        RecordText{"NestedTextAsNumber", LocalStorage::warehouseItemGridEntityFileName,
                   grid + R"("itemStoreDatas":[{"itemId":"x"}]})", SaveReadStatus::broken},
        RecordText{"NestedFraction", LocalStorage::warehouseItemGridEntityFileName,
                   grid + R"("itemStoreDatas":[{"itemId":1.5}]})", SaveReadStatus::broken},
        RecordText{"NestedRecordNoObject", LocalStorage::warehouseItemGridEntityFileName,
                   grid + R"("itemStoreDatas":[)" + item + "[]}]}", SaveReadStatus::broken},
        RecordText{"EndTimeAboveInt64", LocalStorage::mailDataListFileName,
                   R"({"mailDataList":[{"mailType":1,"endTime":9223372036854775808}]})",
                   SaveReadStatus::broken},
        RecordText{"NestedEnumAsText", LocalStorage::taskDataListFileName,
                   R"({"taskDataList":[{"taskId":7,"taskStatuType":"x"}]})", SaveReadStatus::broken},
        // A name cut at a NUL is the field's name, held to the field's rule.
        RecordText{"NameWithNul", LocalStorage::basicInformationFileName,
                   R"({"nickName":"a","playerLevel\u0000x":0})", SaveReadStatus::broken},
        // Judged by the full tree alone: the flat one refuses the text, or the record on it.
        RecordText{"RepeatedMember", LocalStorage::basicInformationFileName,
                   R"({"nickName":"a","playerLevel":2,"playerLevel":5})", SaveReadStatus::loaded},
        RecordText{"RepeatedNestedMember", LocalStorage::warehouseItemGridEntityFileName,
                   grid + R"("itemStoreDatas":[{"itemId":1501,"itemId":-3}]})", SaveReadStatus::loaded},
        RecordText{"TooDeep", LocalStorage::basicInformationFileName, Nested(65), SaveReadStatus::broken},
        RecordText{"NotJson", LocalStorage::basicInformationFileName, R"({"nickName":"a",)",
                   SaveReadStatus::broken},
        RecordText{"NestedEnumByName", LocalStorage::playerDataPoolFileName,
                   R"({"playerDatas":[{"nickName":"甲","warType":"secret"}]})", SaveReadStatus::loaded},
        // An unknown name is reported once, though a list after it fails the record.
        RecordText{"NestedEnumByUnknownName", LocalStorage::playerDataPoolFileName,
                   R"({"playerDatas":[{"nickName":"甲","warType":"bogus"}]})", SaveReadStatus::loaded},
        RecordText{"NestedEnumByUnknownNameThenNoList", LocalStorage::playerDataPoolFileName,
                   R"({"playerDatas":[{"nickName":"甲","warType":"bogus","accessoryIds":"x"}]})",
                   SaveReadStatus::broken},
        // The .bak read both ways too.
        RecordText{"DamagedWithASoundBackup", LocalStorage::basicInformationFileName, R"({"playerLevel":0})",
                   SaveReadStatus::recovered, Judge::fullTree, R"({"nickName":"b","playerLevel":3})"},
        RecordText{"DamagedWithARepeatedMemberInTheBackup", LocalStorage::basicInformationFileName,
                   R"({"playerLevel":0})", SaveReadStatus::recovered, Judge::fullTree,
                   R"({"nickName":"b","nickName":"c"})"}),
    [](const ::testing::TestParamInfo<RecordText>& info) { return std::string(info.param.label); });
