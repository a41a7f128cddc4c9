// Deciphering a save text the size of a full warehouse file, beside its floor: the library's own
// Base64 decode and AES-128-CBC over the same bytes with no checks. Target: BM_DecryptSaveText
// within 1.3 times BM_DecryptSaveTextFloor.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <string>
#include <vector>

#include "Tools/Encryption/AesEncryption.h"
#include "engine/core/Log.h"

namespace {

std::string SaveText() {
    std::string plain;
    for (int i = 0; plain.size() < 600 * 1024; ++i)
        plain += "{\"itemId\":" + std::to_string(i % 298) + ",\"count\":" + std::to_string(i % 60) + "},";
    return AesEncryption::Encrypt(plain);
}

void BM_DecryptSaveText(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::None);
    const std::string text = SaveText();
    for (auto _ : state) {
        std::string plain = AesEncryption::Decrypt(text);
        benchmark::DoNotOptimize(plain.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_DecryptSaveText)->Unit(benchmark::kMicrosecond);

void BM_DecryptSaveTextFloor(benchmark::State& state) {
    const std::string text = SaveText();
    const auto* key = reinterpret_cast<const unsigned char*>(AesEncryption::DefaultKey);
    std::vector<unsigned char> bytes(text.size() / 4 * 3);
    std::vector<unsigned char> plain(bytes.size() + 16);
    for (auto _ : state) {
        int length = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                     int(text.size()));
        length -= int(text.size() - 1 - text.find_last_not_of('='));  // the padding's zero bytes
        EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
        int written = 0;
        int tail = 0;
        EVP_DecryptInit_ex(context, EVP_aes_128_cbc(), nullptr, key, key);
        EVP_DecryptUpdate(context, plain.data(), &written, bytes.data(), length);
        EVP_DecryptFinal_ex(context, plain.data() + written, &tail);
        EVP_CIPHER_CTX_free(context);
        benchmark::DoNotOptimize(plain.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_DecryptSaveTextFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
