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

#include "engine/audio/MixerLibrary.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// The sound libraries under SDL write their complaints (no card, no server) straight to stderr while a
// device opens; the player's terminal gets our one warning instead.
class QuietStderr {
  public:
    QuietStderr() {
        // Text already buffered must reach the real stderr before it is redirected.
        std::fflush(stderr);
        int sink = ::open("/dev/null", O_WRONLY);
        if (sink < 0) return;
        // Redirects the descriptor itself, so output from C libraries is caught too. If this or
        // the open fails, stderr stays as it was.
        saved = ::dup(STDERR_FILENO);
        if (saved >= 0) ::dup2(sink, STDERR_FILENO);
        ::close(sink);
    }
    ~QuietStderr() {
        if (saved < 0) return;
        // Flushed while still redirected, so buffered complaints do not appear after the restore.
        std::fflush(stderr);
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
    }
    // A copy would restore and close the same descriptor twice.
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved = -1;
};

}  // namespace

// Goes from library to audio subsystem to device, and each failure gives nullptr, which lets
// AudioSystem fall back to the null device.
std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open() {
    std::string failure;
    const MixerLibrary* mix = MixerLibrary::Load(failure);
    if (!mix) {
        Log::Warning(failure + "; the game plays silent");
        return nullptr;
    }
    {
        // Lives only in this block, so the warnings below reach the terminal again.
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failure = std::string("no audio device (") + SDL_GetError() + ")";
        } else if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            failure = std::string("the audio device would not open (") + SDL_GetError() + ")";
            // Balances the successful init. The error text is taken first, since shutting down may
            // change it.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (!failure.empty()) {
        Log::Warning(failure + "; the game plays silent");
        return nullptr;
    }
    mix->AllocateChannels(32);
    Log::Info(std::string("audio driver: ") +
              (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?"));
    // The constructor is private, so make_unique cannot call it.
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(*mix));
}

MixerAudioBackend::~MixerAudioBackend() {
    // Channel -1 means all of them. They must be silent before the chunks they play from are
    // freed, and chunks go before the device closes.
    mix.HaltChannel(-1);
    for (auto& [path, chunk] : chunks) {
        if (chunk) mix.FreeChunk(chunk);
    }
    mix.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const AudioClip& clip) {
    if (clip.IsSilent()) return nullptr;
    auto it = chunks.find(clip.filePath);
    if (it != chunks.end()) return it->second;
    SDL_RWops* file = SDL_RWFromFile(clip.filePath.c_str(), "rb");
    // The 1 makes the loader close the file, whether or not it succeeds.
    Mix_Chunk* chunk = file ? mix.LoadWAV_RW(file, 1) : nullptr;
    if (!chunk) Log::Warning("sound could not be read: " + clip.name + ": " + SDL_GetError());
    // A failed load is stored as null, so the file is tried and warned about once.
    chunks[clip.filePath] = chunk;
    return chunk;
}

// The id is handed out before a channel is sought, so silent clips and sounds that find no free
// channel also get one; Stop and SetVolume ignore such ids.
int MixerAudioBackend::Play(const AudioClip& clip, float volume, bool isLoop) {
    int voice = nextVoice++;
    if (Mix_Chunk* chunk = ChunkFor(clip)) {
        // The first -1 asks for any free channel, the loop count -1 repeats without end, and the
        // last -1 sets no time limit.
        int channel = mix.PlayChannelTimed(-1, chunk, isLoop ? -1 : 0, -1);
        if (channel >= 0) {
            mix.Volume(channel, int(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
            // If voice 5 ended by itself on channel 2 and voice 9 now gets that channel, a late
            // Stop(5) would otherwise silence voice 9.
            std::erase_if(channels, [channel](const auto& entry) { return entry.second == channel; });
            channels[voice] = channel;
        }
    }
    return voice;
}

void MixerAudioBackend::Stop(int voice) {
    auto it = channels.find(voice);
    if (it == channels.end()) return;
    mix.HaltChannel(it->second);
    channels.erase(it);
}

void MixerAudioBackend::SetVolume(int voice, float volume) {
    auto it = channels.find(voice);
    if (it != channels.end()) mix.Volume(it->second, int(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace engine
