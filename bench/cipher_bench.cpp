// Deciphering a save text the size of a full warehouse file, beside its floor: the game's libraries'
// own Base64 decode (OpenSSL's) and AES-128-CBC (nettle's) over the same bytes with no checks. Target:
// BM_DecryptSaveText within 1.3 times BM_DecryptSaveTextFloor.
#include <benchmark/benchmark.h>
#include <nettle/aes.h>
#include <nettle/cbc.h>
#include <openssl/evp.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Tools/Encryption/AesEncryption.h"
#include "engine/core/Log.h"

namespace {

// Times the game's own decryption against a bare library pass over identical input. SaveText
// repeats small records until the plain text reaches 614,400 bytes and encrypts it; each benchmark
// calls it once, outside its timed loop. Both rates count the encoded text's characters, so they
// compare directly.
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

// cbc_decrypt expects a cipher taking an untyped context, so this adapter restores the type
// instead of casting the function pointer.
void DecryptBlocks(const void* context, size_t length, uint8_t* dst, const uint8_t* src) {
    aes128_decrypt(static_cast<const aes128_ctx*>(context), length, dst, src);
}

void BM_DecryptSaveTextFloor(benchmark::State& state) {
    const std::string text = SaveText();
    const auto* key = reinterpret_cast<const uint8_t*>(AesEncryption::DefaultKey);
    // Four Base64 characters decode to three bytes; both buffers are allocated once, outside the
    // timing.
    std::vector<uint8_t> bytes(text.size() / 4 * 3);
    std::vector<uint8_t> plain(bytes.size());
    for (auto _ : state) {
        int length =
            EVP_DecodeBlock(bytes.data(), reinterpret_cast<const uint8_t*>(text.data()), int(text.size()));
        // EVP_DecodeBlock counts padding as data: 24 characters ending in two '=' return 18, and
        // taking off 2 leaves 16, a whole AES block as cbc_decrypt requires.
        length -= int(text.size() - 1 - text.find_last_not_of('='));  // the padding's zero bytes
        aes128_ctx context;
        aes128_set_decrypt_key(&context, key);
        uint8_t iv[AES_BLOCK_SIZE];
        // cbc_decrypt overwrites iv with the last cipher block, so without this reload the next
        // pass would garble its first block.
        std::memcpy(iv, key, sizeof iv);
        cbc_decrypt(&context, DecryptBlocks, AES_BLOCK_SIZE, iv, size_t(length), plain.data(), bytes.data());
        benchmark::DoNotOptimize(plain.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_DecryptSaveTextFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
