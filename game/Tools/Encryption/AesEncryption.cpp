// Save-text cipher: AES on nettle, Base64 on OpenSSL's block functions. Neither does any start-up work
// in the process (OpenSSL's cipher API costs over a millisecond on its first use); nettle picks AES-NI
// at run time, and OpenSSL's Base64 decoder is several times faster than nettle's.
#include "Tools/Encryption/AesEncryption.h"

#include <nettle/aes.h>
#include <nettle/cbc.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/io/Settings.h"

namespace {

constexpr size_t block = AES_BLOCK_SIZE;

void EncryptBlocks(const void* context, size_t length, uint8_t* dst, const uint8_t* src) {
    aes128_encrypt(static_cast<const aes128_ctx*>(context), length, dst, src);
}

void DecryptBlocks(const void* context, size_t length, uint8_t* dst, const uint8_t* src) {
    aes128_decrypt(static_cast<const aes128_ctx*>(context), length, dst, src);
}

uint8_t* Bytes(std::string& text) {
    return reinterpret_cast<uint8_t*>(text.data());
}
const uint8_t* Bytes(std::string_view text) {
    return reinterpret_cast<const uint8_t*>(text.data());
}

// The IV equals the key: stored saves depend on it, so it cannot change without a new format.
std::array<uint8_t, block> IvOf(std::string_view key) {
    std::array<uint8_t, block> iv;
    std::memcpy(iv.data(), key.data(), block);
    return iv;
}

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
    int length = EVP_EncodeBlock(Bytes(text), Bytes(bytes), static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(length));
    return text;
}

std::string AesEncryption::FromBase64(std::string_view text) {
    if (text.size() % 4 != 0) throw CipherError("not Base64: length");
    if (text.empty()) return {};
    size_t padding = 0;
    if (text.back() == '=') ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    // The library's decoder reads a padding sign anywhere as a zero digit, so it is looked for before
    // the end here. Every other byte outside the alphabet it refuses, or skips at the ends of the text,
    // which leaves fewer bytes than the length promises. Bits under the padding it ignores, as ever.
    if (std::memchr(text.data(), '=', text.size() - padding)) throw CipherError("not Base64: character");
    std::string bytes(text.size() / 4 * 3, '\0');
    int length = EVP_DecodeBlock(Bytes(bytes), Bytes(text), static_cast<int>(text.size()));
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
    constexpr size_t chunk = block * 3 * 512;
    static_assert(chunk % block == 0 && chunk % 3 == 0);
    std::string key = KeyText();
    aes128_ctx context;
    aes128_set_encrypt_key(&context, Bytes(key));
    auto iv = IvOf(key);
    // PKCS#7 always adds 1 to 16 bytes, each holding the count.
    size_t cipherSize = (plainText.size() / block + 1) * block;
    out.resize(4 * ((cipherSize + 2) / 3));
    uint8_t bytes[chunk + block];
    size_t length = 0;
    for (size_t offset = 0;;) {
        size_t step = std::min(chunk, plainText.size() - offset);
        bool isLast = offset + step == plainText.size();
        size_t written = step;
        if (isLast) {
            size_t pad = block - step % block;
            std::memcpy(bytes, plainText.data() + offset, step);
            std::memset(bytes + step, static_cast<int>(pad), pad);
            written += pad;
            cbc_encrypt(&context, EncryptBlocks, block, iv.data(), written, bytes, bytes);
        } else {
            cbc_encrypt(&context, EncryptBlocks, block, iv.data(), step, bytes, Bytes(plainText) + offset);
        }
        length += static_cast<size_t>(EVP_EncodeBlock(Bytes(out) + length, bytes, static_cast<int>(written)));
        offset += step;
        if (isLast) break;
    }
    out.resize(length);
}

std::string AesEncryption::Decrypt(std::string_view cipherText) {
    std::string bytes = FromBase64(cipherText);
    if (bytes.empty() || bytes.size() % block != 0) throw CipherError("cipher bytes are not whole blocks");
    std::string key = KeyText();
    aes128_ctx context;
    aes128_set_decrypt_key(&context, Bytes(key));
    auto iv = IvOf(key);
    cbc_decrypt(&context, DecryptBlocks, block, iv.data(), bytes.size(), Bytes(bytes), Bytes(bytes));
    // A wrong key or a damaged last block leaves a pad that is not 1 to 16 copies of its own count.
    size_t pad = static_cast<unsigned char>(bytes.back());
    if (pad < 1 || pad > block ||
        std::any_of(bytes.end() - static_cast<std::ptrdiff_t>(pad), bytes.end(),
                    [pad](char c) { return static_cast<unsigned char>(c) != pad; }))
        throw CipherError("bad padding or wrong key");
    bytes.erase(bytes.size() - pad);
    return bytes;
}
