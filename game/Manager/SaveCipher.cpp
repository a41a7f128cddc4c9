// Stand-in for the save-text cipher until the shared one exists: AES-128-CBC, IV = key, PKCS#7, Base64.
#include "Manager/SaveCipher.h"

#include <openssl/evp.h>

#include <cctype>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/io/Settings.h"

namespace {

// Converts save text to encrypted Base64 and back. Encrypt runs Crypt and then encodes the bytes;
// Decrypt checks and decodes the text before running Crypt the other way. Both read the key from
// the settings on each call, so text can be read back only while that setting is unchanged.
// Failures are thrown as std::runtime_error.
std::string Key() {
    std::string key = engine::Settings::GetString("saveCipherKey", "4826037154826037");
    // Crypt hands OpenSSL a bare pointer from which it reads 16 bytes, so a shorter setting is
    // filled with zero bytes and a longer one is cut.
    key.resize(16, '\0');
    return key;
}

std::string Crypt(const std::string& input, bool isEncrypt) {
    std::string key = Key();
    auto* raw = reinterpret_cast<const unsigned char*>(key.data());
    // The deleter frees the context on the throwing paths too.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, raw, raw, isEncrypt ? 1 : 0) != 1)
        throw std::runtime_error("cipher init failed");
    // Padding adds 1 to 16 bytes when encrypting: 20 bytes of input become 32, written into a
    // buffer of 52.
    std::vector<unsigned char> out(input.size() + 32);
    int length = 0;
    int tail = 0;
    // Final must write right after Update's bytes, as it adds the last block and checks the
    // padding when decrypting.
    if (EVP_CipherUpdate(ctx.get(), out.data(), &length, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + length, &tail) != 1)
        throw std::runtime_error("cipher failed (wrong key or damaged text)");
    return std::string(reinterpret_cast<char*>(out.data()), static_cast<size_t>(length + tail));
}

}  // namespace

std::string SaveCipher::Encrypt(const std::string& plainText) {
    std::string bytes = Crypt(plainText, true);
    // Every 3 bytes, or part of them, take 4 characters: 16 bytes give 24. The encoder's closing
    // zero lands on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(n));
    return text;
}

std::string SaveCipher::Decrypt(const std::string& cipherText) {
    if (cipherText.empty() || cipherText.size() % 4 != 0) throw std::runtime_error("not Base64");
    // EVP_DecodeBlock skips blanks at the ends, which would upset the length sums below, so they
    // are refused first.
    for (char c : cipherText)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '='))
            throw std::runtime_error("not Base64");
    std::string bytes(cipherText.size() / 4 * 3, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                            reinterpret_cast<const unsigned char*>(cipherText.data()),
                            static_cast<int>(cipherText.size()));
    if (n < 0) throw std::runtime_error("not Base64");
    // The decoder counts padding as zero bytes: 24 characters ending in two '=' give 18, less 2 is
    // 16.
    size_t padding = 0;
    if (cipherText.back() == '=') ++padding;
    if (cipherText.size() > 1 && cipherText[cipherText.size() - 2] == '=') ++padding;
    bytes.resize(static_cast<size_t>(n) - padding);
    if (bytes.empty() || bytes.size() % 16 != 0) throw std::runtime_error("not whole cipher blocks");
    return Crypt(bytes, false);
}
