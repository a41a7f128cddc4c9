// Save-text cipher on OpenSSL EVP.
#include "Tools/Encryption/AesEncryption.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Settings.h"

namespace {

struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::string Run(std::string_view input, std::string_view key, bool isEncrypt) {
    Context context(EVP_CIPHER_CTX_new());
    if (!context) throw CipherError("cipher context unavailable");
    // The IV equals the key: stored saves depend on it, so it cannot change without a new format.
    if (EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, Bytes(key), Bytes(key),
                          isEncrypt ? 1 : 0) != 1)
        throw CipherError("cipher init failed");
    std::vector<unsigned char> output(input.size() + 32);
    int written = 0;
    int tail = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, Bytes(input),
                         static_cast<int>(input.size())) != 1)
        throw CipherError("cipher update failed");
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &tail) != 1)
        throw CipherError(isEncrypt ? "cipher final failed" : "bad padding or wrong key");
    return std::string(reinterpret_cast<const char*>(output.data()), static_cast<size_t>(written + tail));
}

// Whether a character is in the standard Base64 alphabet (the padding sign is not).
constexpr auto base64Alphabet = [] {
    std::array<bool, 256> table{};
    for (char c : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"))
        table[static_cast<unsigned char>(c)] = true;
    return table;
}();

}  // namespace

std::string AesEncryption::KeyText() {
    std::string key = engine::Settings::GetString(KeySetting, DefaultKey);
    if (key.size() != 16) {
        // The key itself never goes to the log.
        engine::Log::Error("[AesEncryption] saveCipherKey must be 16 bytes; the built-in key is used");
        return DefaultKey;
    }
    return key;
}

std::string AesEncryption::ToBase64(std::string_view bytes) {
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), Bytes(bytes),
                                 static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(length));
    return text;
}

std::string AesEncryption::FromBase64(std::string_view text) {
    if (text.size() % 4 != 0) throw CipherError("not Base64: length");
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    // The library's decoder skips spaces and line breaks at the ends; a stored text never has them.
    for (size_t i = 0; i < text.size() - padding; ++i)
        if (!base64Alphabet[static_cast<unsigned char>(text[i])]) throw CipherError("not Base64: character");
    std::string bytes(text.size() / 4 * 3, '\0');
    int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()), Bytes(text),
                                 static_cast<int>(text.size()));
    if (length < 0 || static_cast<size_t>(length) != bytes.size()) throw CipherError("not Base64: character");
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string AesEncryption::Encrypt(std::string_view plainText) {
    std::string out;
    EncryptInto(plainText, out);
    return out;
}

void AesEncryption::EncryptInto(std::string_view plainText, std::string& out) {
    // Chunks a whole number of cipher blocks and of Base64 groups long, so every chunk's cipher bytes
    // encode on their own to the text the whole would give.
    constexpr size_t chunk = 16 * 3 * 512;
    static_assert(chunk % 16 == 0 && chunk % 3 == 0);
    std::string key = KeyText();
    Context context(EVP_CIPHER_CTX_new());
    if (!context ||
        EVP_EncryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, Bytes(key), Bytes(key)) != 1)
        throw CipherError("cipher init failed");
    // PKCS#7 always adds 1 to 16 bytes.
    size_t cipherSize = (plainText.size() / 16 + 1) * 16;
    out.resize(4 * ((cipherSize + 2) / 3));
    auto* text = reinterpret_cast<unsigned char*>(out.data());
    unsigned char bytes[chunk + 16];
    size_t length = 0;
    for (size_t offset = 0;;) {
        size_t step = std::min(chunk, plainText.size() - offset);
        int written = 0;
        if (EVP_EncryptUpdate(context.get(), bytes, &written, Bytes(plainText.substr(offset, step)),
                              static_cast<int>(step)) != 1)
            throw CipherError("cipher update failed");
        offset += step;
        bool isLast = offset == plainText.size();
        if (isLast) {
            int tail = 0;
            if (EVP_EncryptFinal_ex(context.get(), bytes + written, &tail) != 1)
                throw CipherError("cipher final failed");
            written += tail;
        }
        length += static_cast<size_t>(EVP_EncodeBlock(text + length, bytes, written));
        if (isLast) break;
    }
    out.resize(length);
}

std::string AesEncryption::Decrypt(std::string_view cipherText) {
    std::string bytes = FromBase64(cipherText);
    if (bytes.empty() || bytes.size() % 16 != 0) throw CipherError("cipher bytes are not whole blocks");
    return Run(bytes, KeyText(), false);
}
