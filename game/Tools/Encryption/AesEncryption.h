// Save-text cipher: AES-128-CBC with PKCS#7 padding, written as standard Base64.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// A stored text that cannot be deciphered: not Base64, not whole blocks, or a padding that fails.
class CipherError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class AesEncryption {
  public:
    // The settings key holding the 16-character key text; the IV is the same text.
    static constexpr const char* KeySetting = "saveCipherKey";
    static constexpr const char* DefaultKey = "4826037154826037";

    static std::string Encrypt(std::string_view plainText);
    // The same text as Encrypt, written over `out`: a writer that keeps `out` between saves allocates
    // nothing (the cipher runs in small chunks straight into the Base64 text).
    static void EncryptInto(std::string_view plainText, std::string& out);
    // Throws CipherError.
    static std::string Decrypt(std::string_view cipherText);

    static std::string ToBase64(std::string_view bytes);
    // Strict: the standard alphabet, padded to a multiple of four, no line breaks. Throws CipherError.
    static std::string FromBase64(std::string_view text);

  private:
    static std::string KeyText();
};
