// Stand-in for the save-text cipher until the shared one exists: AES-128-CBC, IV = key, PKCS#7, Base64.
#pragma once

#include <string>

class SaveCipher {
  public:
    static std::string Encrypt(const std::string& plainText);
    // Throws std::runtime_error for text that is not Base64, not whole blocks, or badly padded.
    static std::string Decrypt(const std::string& cipherText);
};
