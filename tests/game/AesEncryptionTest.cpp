// Save-text cipher: standard AES-128-CBC/PKCS#7/Base64, the key setting, and rejection of damaged texts.
#include <gtest/gtest.h>

#include "Tools/Encryption/AesEncryption.h"
#include "engine/core/Log.h"
#include "engine/io/Settings.h"

namespace {

class AesEncryptionTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Settings::Reset(); }
    void TearDown() override { engine::Settings::Reset(); }
};

// Known answers from `openssl enc -aes-128-cbc -K <hex of key> -iv <hex of key> -base64 -A`.
TEST_F(AesEncryptionTest, MatchesStandardCipherOutput) {
    EXPECT_EQ(AesEncryption::Encrypt("{\"coin\":100,\"名字\":\"玩家\"}"),
              "Xtzm+Ofqh+8NFn4xbDnBBO/yIvH0uwcL3eAFC0KeCOQ=");
    EXPECT_EQ(AesEncryption::Encrypt(""), "Ag6EqrGp2xv2E/FcwBJ8Hg==");
    EXPECT_EQ(AesEncryption::Decrypt("Xtzm+Ofqh+8NFn4xbDnBBO/yIvH0uwcL3eAFC0KeCOQ="),
              "{\"coin\":100,\"名字\":\"玩家\"}");
}

TEST_F(AesEncryptionTest, LengthsAndRoundTrips) {
    EXPECT_EQ(AesEncryption::Encrypt("").size(), 24u);
    EXPECT_EQ(AesEncryption::Encrypt("0123456789abcdef").size(), 44u);
    const std::string texts[] = {"", "a", "0123456789abcdef", "中文存档文本，含标点。",
                                 std::string(1000, 'x')};
    for (auto& text : texts) {
        std::string stored = AesEncryption::Encrypt(text);
        EXPECT_EQ(stored, AesEncryption::Encrypt(text));
        EXPECT_EQ(AesEncryption::Decrypt(stored), text);
    }
}

// The cipher runs in chunks of 24,576 bytes; deciphering runs on the whole text, so a seam in the wrong
// place shows as a text that does not come back. A reused buffer holding a longer text is overwritten.
TEST_F(AesEncryptionTest, ChunkedCipherIntoAReusedBufferMatchesTheWholeText) {
    std::string buffer(200000, '#');
    for (size_t size : {size_t{0}, size_t{47}, size_t{24575}, size_t{24576}, size_t{24577}, size_t{49152},
                        size_t{3 * 24576 + 5}}) {
        std::string text(size, ' ');
        for (size_t i = 0; i < size; ++i) text[i] = static_cast<char>('!' + (i * 7919) % 90);
        AesEncryption::EncryptInto(text, buffer);
        EXPECT_EQ(buffer.size(), 4 * (((size / 16 + 1) * 16 + 2) / 3)) << size;
        EXPECT_EQ(AesEncryption::Decrypt(buffer), text) << size;
        EXPECT_EQ(buffer, AesEncryption::Encrypt(text)) << size;
    }
}

TEST_F(AesEncryptionTest, RejectsDamagedTexts) {
    std::string stored = AesEncryption::Encrypt("hello");
    std::string flipped = stored;
    flipped[5] = flipped[5] == 'A' ? 'B' : 'A';
    const std::string bad[] = {"not base64!",
                               "abc",
                               "AAAA",
                               "====",
                               "Ag6E qrGp2xv2E/FcwBJ8Hg==",
                               "Ag6EqrGp2xv2E/FcwBJ8Hg=A",
                               AesEncryption::ToBase64(std::string(15, 'k'))};
    for (auto& text : bad) EXPECT_THROW(AesEncryption::Decrypt(text), CipherError) << text;
    // A damaged first block leaves the padding intact only by chance; a damaged last block never passes.
    std::string lastDamaged = AesEncryption::FromBase64(stored);
    lastDamaged.back() = static_cast<char>(lastDamaged.back() ^ 0x5A);
    EXPECT_THROW(AesEncryption::Decrypt(AesEncryption::ToBase64(lastDamaged)), CipherError);
}

// The pad must be 1 to 16 bytes, each holding the count. A text of whole blocks enciphers to itself plus
// one block of pad; dropping that block leaves the text's own last bytes to be read as the pad.
TEST_F(AesEncryptionTest, PadIsReadFromTheLastBlockAndCheckedWhole) {
    struct Case {
        std::string tail;
        bool isGood;
        size_t kept;
    };
    const Case cases[] = {{"\x01", true, 31},
                          {"\x02\x03\x03", false, 0},
                          {"\x03\x03\x03", true, 29},
                          {"\x03\x04\x04\x04", false, 0},
                          {std::string(1, '\0'), false, 0},
                          {"\x11", false, 0},
                          {std::string(16, '\x10'), true, 16},
                          {std::string(32, '\x10'), true, 16}};
    for (const auto& [tail, isGood, kept] : cases) {
        std::string text = std::string(32 - tail.size(), 'p') + tail;
        std::string bytes = AesEncryption::FromBase64(AesEncryption::Encrypt(text));
        ASSERT_EQ(bytes.size(), 48u);
        std::string unpadded = AesEncryption::ToBase64(bytes.substr(0, 32));
        if (isGood) {
            EXPECT_EQ(AesEncryption::Decrypt(unpadded), text.substr(0, kept)) << kept;
        } else {
            try {
                AesEncryption::Decrypt(unpadded);
                ADD_FAILURE() << "accepted a pad ending " << int(tail.back());
            } catch (const CipherError& e) {
                EXPECT_STREQ(e.what(), "bad padding or wrong key");
            }
        }
    }
}

// Base64 both ways: the standard vectors, the bits past the last byte ignored as before, and the same
// error (length or character) for every kind of bad text, ends included.
TEST_F(AesEncryptionTest, Base64DecodesStrictlyWithTheSameAnswersAndErrors) {
    struct Good {
        std::string text;
        std::string bytes;
    };
    const Good good[] = {{"", ""},
                         {"Zg==", "f"},
                         {"Zm8=", "fo"},
                         {"Zm9v", "foo"},
                         {"Zm9vYg==", "foob"},
                         {"Zm9vYmE=", "fooba"},
                         {"Zm9vYmFy", "foobar"},
                         {"QR==", "A"},
                         {"QUJ=", "AB"},
                         {"AA==", std::string(1, '\0')},
                         {"////", "\xff\xff\xff"},
                         {"+/+/", "\xfb\xff\xbf"}};
    for (const auto& [text, bytes] : good) {
        EXPECT_EQ(AesEncryption::FromBase64(text), bytes) << text;
        if (text != "QR==" && text != "QUJ=") {
            EXPECT_EQ(AesEncryption::ToBase64(bytes), text);
        }
    }
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    for (size_t size = 0; size <= all.size(); size += 37)
        EXPECT_EQ(AesEncryption::FromBase64(AesEncryption::ToBase64(all.substr(0, size))),
                  all.substr(0, size));

    struct Bad {
        std::string text;
        const char* error;
    };
    const Bad bad[] = {{"Z", "not Base64: length"},
                       {"Zm9", "not Base64: length"},
                       {"Zm9vY", "not Base64: length"},
                       {"Zg=", "not Base64: length"},
                       {" Zm9v", "not Base64: length"},
                       {"Zm9v\n", "not Base64: length"},
                       {"Zm9v    ", "not Base64: character"},
                       {"  Zm9v", "not Base64: length"},
                       {"    Zm9v", "not Base64: character"},
                       {"Zm9v\r\n\r\n", "not Base64: character"},
                       {"Zm\n9", "not Base64: character"},
                       {"Zm9-", "not Base64: character"},
                       {"Zm9_", "not Base64: character"},
                       {"Z===", "not Base64: character"},
                       {"====", "not Base64: character"},
                       {"=Zm9", "not Base64: character"},
                       {"Zm=v", "not Base64: character"},
                       {"Zg==Zm9v", "not Base64: character"},
                       {std::string("Zm\0v", 4), "not Base64: character"},
                       {"Zm\xffv", "not Base64: character"}};
    for (const auto& [text, error] : bad) {
        try {
            AesEncryption::FromBase64(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const CipherError& e) {
            EXPECT_STREQ(e.what(), error) << text;
        }
    }
}

TEST_F(AesEncryptionTest, KeyComesFromSettingsAndNeverReachesTheLog) {
    std::string withDefault = AesEncryption::Encrypt("save");
    engine::Settings::SetString(AesEncryption::KeySetting, "1111222233334444");
    std::string withOther = AesEncryption::Encrypt("save");
    EXPECT_NE(withOther, withDefault);
    EXPECT_THROW(AesEncryption::Decrypt(withDefault), CipherError);

    engine::LogCapture log;
    engine::Settings::SetString(AesEncryption::KeySetting, "short-secret");
    EXPECT_EQ(AesEncryption::Encrypt("save"), withDefault);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    for (auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("short-secret"), std::string::npos);
        EXPECT_EQ(line.text.find(AesEncryption::DefaultKey), std::string::npos);
    }
}

}  // namespace
