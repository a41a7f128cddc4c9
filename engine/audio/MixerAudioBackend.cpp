// SDL_mixer device. Voices map to channels; a channel reused by a newer voice is not stopped for the
// old one.
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The sound libraries under SDL write their complaints (no card, no server) straight to stderr while a
// device opens; the player's terminal gets our one warning instead.
class QuietStderr {
  public:
    QuietStderr() {
        std::fflush(stderr);
        int sink = ::open("/dev/null", O_WRONLY);
        if (sink < 0) return;
        saved = ::dup(STDERR_FILENO);
        if (saved >= 0) ::dup2(sink, STDERR_FILENO);
        ::close(sink);
    }
    ~QuietStderr() {
        if (saved < 0) return;
        std::fflush(stderr);
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved = -1;
};

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open() {
    std::string failure;
    {
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failure = std::string("no audio device (") + SDL_GetError() + ")";
        } else if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            failure = std::string("the audio device would not open (") + Mix_GetError() + ")";
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (!failure.empty()) {
        Log::Warning(failure + "; the game plays silent");
        return nullptr;
    }
    Mix_AllocateChannels(32);
    Log::Info(std::string("audio driver: ") +
              (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?"));
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : chunks) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const AudioClip& clip) {
    if (clip.IsSilent()) return nullptr;
    auto it = chunks.find(clip.filePath);
    if (it != chunks.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.filePath.c_str());
    if (!chunk) Log::Warning("sound could not be read: " + clip.name + ": " + Mix_GetError());
    chunks[clip.filePath] = chunk;
    return chunk;
}

int MixerAudioBackend::Play(const AudioClip& clip, float volume, bool isLoop) {
    int voice = nextVoice++;
    if (Mix_Chunk* chunk = ChunkFor(clip)) {
        int channel = Mix_PlayChannel(-1, chunk, isLoop ? -1 : 0);
        if (channel >= 0) {
            Mix_Volume(channel, int(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
            std::erase_if(channels, [channel](const auto& entry) { return entry.second == channel; });
            channels[voice] = channel;
        }
    }
    return voice;
}

void MixerAudioBackend::Stop(int voice) {
    auto it = channels.find(voice);
    if (it == channels.end()) return;
    Mix_HaltChannel(it->second);
    channels.erase(it);
}

void MixerAudioBackend::SetVolume(int voice, float volume) {
    auto it = channels.find(voice);
    if (it != channels.end()) Mix_Volume(it->second, int(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace engine
