// Tutorial clip playback: what one decoded frame costs (VP9 at 800 x 400 into RGBA), and what a
// 60 Hz game frame of the playing dialog's player costs (a new clip frame every third game frame).
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Resources.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoPlayer.h"

using namespace engine;

namespace {

void BM_DecodeVideoFrame(benchmark::State& state) {
    std::string error;
    auto decoder = VideoDecoder::Open(Resources::Find("Videos/move", {".webm"}), error);
    if (!decoder) {
        state.SkipWithError(error.c_str());
        return;
    }
    PixelImage image;
    double seconds = 0.0;
    for (auto _ : state) {
        if (!decoder->DecodeNext(image, seconds)) {
            state.PauseTiming();
            decoder->Rewind();
            state.ResumeTiming();
            decoder->DecodeNext(image, seconds);
        }
        benchmark::DoNotOptimize(image.Pixels());
    }
    state.counters["width"] = image.Width();
    state.counters["height"] = image.Height();
}
BENCHMARK(BM_DecodeVideoFrame)->Unit(benchmark::kMillisecond);

void BM_PlayVideoGameFrame(benchmark::State& state) {
    Scene scene;
    auto* player = scene.CreateObject("video")->AddComponent<VideoPlayer>();
    player->clip = VideoClip::Load("Videos/move");
    player->isLooping = true;
    player->Play();
    for (auto _ : state) player->Advance(1.0f / 60.0f);
    state.counters["decoded"] = static_cast<double>(player->decodedFrameCount());
}
BENCHMARK(BM_PlayVideoGameFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
