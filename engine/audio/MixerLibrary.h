// SDL_mixer, loaded when a sound device opens: a run without sound (headless, tests) never maps it
// or the decoder libraries it pulls in.
#pragma once

#include <SDL_stdinc.h>

#include <string>

struct Mix_Chunk;
struct SDL_RWops;

namespace engine {

class MixerLibrary {
  public:
    // The calls the mixer device uses, from the library.
    int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunkSize) = nullptr;
    int (*AllocateChannels)(int count) = nullptr;
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops* source, int isSourceFreed) = nullptr;
    void (*FreeChunk)(Mix_Chunk* chunk) = nullptr;
    int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks) = nullptr;
    int (*Volume)(int channel, int volume) = nullptr;
    int (*HaltChannel)(int channel) = nullptr;
    void (*CloseAudio)() = nullptr;

    // Loaded once and kept for the rest of the run; nullptr (with the reason) when it cannot be.
    static const MixerLibrary* Load(std::string& error);
};

}  // namespace engine
