// The content check of pictures and sounds: every resource path that the tables, the skeleton, the
// asset helpers and the code's path registry name has its file under assets/. Videos stay list
// entries. Each failure names every missing path.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "Services/AssetManager.h"
#include "Services/DataConfigManager.h"
#include "View/ResourcePaths.h"
#include "engine/io/Resources.h"

namespace {

// Gathers pairs of resource path and owner into two sets, looks up a file for each pair and
// reports those without one in a single failure. The loaded tables are shared by the whole suite,
// while the sets belong to one test and start empty. A test first gathers through Sprite or Sound,
// then hands the set to ExpectFiles. Two further tests compare the listed sound lengths with the
// WAV headers and pin the path rules of the registry.
class ContentResources : public testing::Test {
  protected:
    // GoogleTest runs this once before the first test of the suite, so the tests share one manager
    // and must only read it. The result is kept in isLoaded, and the tests that use the tables
    // assert it themselves.
    static void SetUpTestSuite() {
        config = std::make_unique<DataConfigManager>();
        isLoaded = config->LoadAllDataConfig();
    }
    static void TearDownTestSuite() { config.reset(); }

    // An empty path means the row names no picture and is skipped. The set holds (path, owner)
    // pairs, so one path named by two different owners is kept twice and a failure lists both.
    void Sprite(const std::string& path, const std::string& namedBy) {
        if (!path.empty()) sprites.insert({path, namedBy});
    }
    void Sound(const std::string& path, const std::string& namedBy) {
        if (!path.empty()) sounds.insert({path, namedBy});
    }
    // A path passes as soon as Find gives a file for one of the extensions. An empty set passes
    // too, so a caller that fears an empty list has to check its size.
    static void ExpectFiles(const std::set<std::pair<std::string, std::string>>& paths,
                            std::initializer_list<std::string_view> extensions, const char* what) {
        std::set<std::string> missing;
        for (const auto& [path, namedBy] : paths)
            if (engine::Resources::Find(path, extensions).empty())
                missing.insert(path + "  (" + namedBy + ")");
        std::ostringstream all;
        for (const auto& m : missing) all << "\n  - " << m;
        EXPECT_TRUE(missing.empty()) << missing.size() << " of " << paths.size() << " " << what
                                     << " have no file:" << all.str();
    }

    static inline std::unique_ptr<DataConfigManager> config;
    static inline bool isLoaded = false;
    std::set<std::pair<std::string, std::string>> sprites;
    std::set<std::pair<std::string, std::string>> sounds;
};

TEST_F(ContentResources, EveryNamedPictureHasItsFile) {
    ASSERT_TRUE(isLoaded) << config->GetLoadError();
    const DataConfigManager& c = *config;
    for (const auto& item : c.itemConfigs) {
        Sprite(item.imgSrc, "item " + std::to_string(item.itemId));
        Sprite(item.showImgSrc, "item " + std::to_string(item.itemId) + " cabinet");
    }
    // Kept for CodeSprites further down, which takes the template names of the containers.
    std::vector<std::string> templates;
    for (const auto& container : c.containerConfigs) {
        Sprite(container.imgSrc, "container " + std::to_string(container.containerId));
        templates.push_back(container.templateName);
    }
    for (const auto& w : c.weaponConfigs) {
        for (int level = 1; level <= 7; ++level) Sprite(w.GetBulletImageSrc(level), "weapon bullet");
        Sprite(ResourcePaths::SkeletonAttachmentSprite(w.skeletonAssetName), "weapon look");
    }
    for (const auto& a : c.armorConfigs) {
        Sprite(a.imgSrc, "armor " + std::to_string(a.armorId));
        // Sprite filters on the finished path, so an empty look name is dropped here, before a
        // path is built from it.
        for (const auto& look : {a.skeletonAssetName, a.skeletonAssetName2})
            if (!look.empty()) Sprite(ResourcePaths::SkeletonAttachmentSprite(look), "armor look");
    }
    for (const auto& b : c.backpackConfigs) {
        Sprite(b.imgSrc, "backpack " + std::to_string(b.backpackId));
        Sprite(ResourcePaths::SkeletonAttachmentSprite(b.skeletonAssetName), "backpack look");
    }
    for (const auto& p : c.propConfigs) Sprite(p.imgSrc, "prop " + std::to_string(p.propId));
    for (const auto& a : c.accessoryConfigs) Sprite(a.imgSrc, "accessory " + std::to_string(a.accessoryId));
    for (const auto& t : c.taskConfigs) Sprite(t.imgSrc, "task " + std::to_string(t.taskId));
    for (const auto& m : c.mapConfigs) {
        Sprite(AssetManager::GetMapSprite(m.mapAssetName), "map " + std::to_string(m.mapId));
        Sprite(AssetManager::GetMapSprite(m.outerWallAssetName), "map wall " + std::to_string(m.mapId));
    }
    for (int quality = 1; quality <= 7; ++quality)
        Sprite(AssetManager::GetItemBackgroundSprite(quality), "item background");
    // The bounds of this loop and of the quality loop above are written by hand: a sixth throwable
    // type is not checked until the 5 is raised.
    for (int type = 1; type <= 5; ++type)
        Sprite(ResourcePaths::SkeletonAttachmentSprite(
                   AssetManager::GetAmmunitionSkeletonAssetName(static_cast<AmmunitionType>(type))),
               "throwable in hand");

    // A missing list becomes an empty array and adds no paths, whereas malformed text makes parse
    // throw and fails the test.
    auto buffs = nlohmann::json::parse(engine::Resources::LoadText("Buff/buffConfig_list").value_or("[]"));
    for (const auto& buff : buffs) Sprite(buff.value("buffIcon", ""), "buff");

    // Every part the role skeleton can show by name (prefix slots take the table gear above).
    auto rig = nlohmann::json::parse(engine::Resources::LoadText("Skeleton/role").value_or("{}"));
    for (const auto& slot : rig.value("slots", nlohmann::json::array()))
        for (const auto& part : slot.value("attachments", nlohmann::json::array()))
            Sprite(ResourcePaths::SkeletonAttachmentSprite(part.value("name", "")), "skeleton slot");

    for (const auto& path : ResourcePaths::CodeSprites(templates)) Sprite(path, "code");
    ExpectFiles(sprites, {".png"}, "pictures");
    // ExpectFiles is content with an empty or short list, so this floor catches a source that
    // stopped giving paths. It counts pairs of path and owner, not distinct pictures.
    EXPECT_GT(sprites.size(), 600u) << "the list lost whole groups of paths";
}

TEST_F(ContentResources, EveryNamedSoundHasItsFile) {
    ASSERT_TRUE(isLoaded) << config->GetLoadError();
    for (const auto& item : config->itemConfigs) Sound(item.searchedSoundSrc, "item searched");
    for (const auto& container : config->containerConfigs)
        Sound(container.searchSoundSrc, "container search");
    // The length list holds every effect and the two music loops that code plays by path.
    auto lengths = nlohmann::json::parse(engine::Resources::LoadText("Audios/lengths").value_or("{}"));
    for (const auto& [path, seconds] : lengths.items()) Sound(path, "sound list");
    for (const auto& path : ResourcePaths::CodeSounds()) Sound(path, "code");
    // One file in either format is enough for a path to pass.
    ExpectFiles(sounds, {".wav", ".ogg"}, "sounds");
}

namespace {

// Seconds of sound in a PCM WAV file (data bytes over bytes per second), or a negative number.
double WavSeconds(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    char riff[12];
    if (!in.read(riff, 12) || std::string(riff, 4) != "RIFF" || std::string(riff + 8, 4) != "WAVE")
        return -1.0;
    // Stays 0 until a "fmt " chunk is read, which is how a data chunk that comes first is
    // recognised below.
    uint32_t byteRate = 0;
    char header[8];
    // Walks the chunks one by one: four bytes of id and four bytes of size, then the content.
    // Unknown chunks may stand before the sound data, so no fixed offset is assumed.
    while (in.read(header, 8)) {
        uint32_t size = 0;
        std::memcpy(&size, header + 4, 4);
        std::string id(header, 4);
        if (id == "fmt ") {
            char fmt[16];
            if (size < 16 || !in.read(fmt, 16)) return -1.0;
            // Bytes 8 to 11 of the format chunk hold the bytes per second, after the format tag,
            // the channel count and the sample rate.
            std::memcpy(&byteRate, fmt + 8, 4);
            // Skips what is left of a longer format chunk. RIFF pads odd chunks to an even length,
            // so size & 1 steps over the pad byte; without it the next header would be read one
            // byte early.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (id == "data") {
            // With 352800 data bytes at 176400 bytes per second this gives 2.0 seconds. The
            // samples themselves are not read.
            return byteRate ? static_cast<double>(size) / byteRate : -1.0;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return -1.0;
}

}  // namespace

// The list is what the clock of a playing sound goes by (a loop restarts at its length), so it must be
// the length of the file that plays.
TEST_F(ContentResources, TheLengthListMatchesTheSoundFiles) {
    auto lengths = nlohmann::json::parse(engine::Resources::LoadText("Audios/lengths").value_or("{}"));
    // Without this, a missing list would pass, because the loop below would have nothing to
    // compare.
    ASSERT_FALSE(lengths.empty());
    for (const auto& [path, seconds] : lengths.items()) {
        // Limited to .wav because WavSeconds reads no other format; a sound that exists just as
        // .ogg is skipped as well.
        std::string file = engine::Resources::Find(path, {".wav"});
        if (file.empty()) continue;  // a missing file is the test above's finding
        EXPECT_NEAR(WavSeconds(file), seconds.get<double>(), 0.05) << path;
    }
}

TEST_F(ContentResources, RegistryPathsFollowTheirRules) {
    EXPECT_EQ(ResourcePaths::ContainerSprite("工具箱", 4), "Sprites/容器/工具箱/紫");
    EXPECT_EQ(ResourcePaths::ContainerSprite("工具箱", 7), "Sprites/容器/工具箱/红");
    EXPECT_EQ(ResourcePaths::ContainerSprite("工具箱", 0), "Sprites/容器/工具箱/灰");
    // Levels outside the range are clamped to the nearest picture: 0 gives number 1, and 20 gives
    // number 6 for this facility.
    EXPECT_EQ(ResourcePaths::FacilitySprite("server", 0), "Images/Facility/server_1");
    EXPECT_EQ(ResourcePaths::FacilitySprite("fitnessArea", 20), "Images/Facility/fitnessArea_6");
    EXPECT_EQ(ResourcePaths::BulletLevelBackgroundSprite(9), "Images/UI/子弹等级背景7");
    EXPECT_EQ(ResourcePaths::BarrierSprite("轮胎", true), "Sprites/障碍物/轮胎_损坏");
}

}  // namespace
