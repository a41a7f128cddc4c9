// The library is opened by its versioned name, so only the runtime package is needed to play sound.
#include "engine/audio/MixerLibrary.h"

#include <SDL_loadso.h>

namespace engine {
namespace {

// Opens SDL_mixer at run time and fills a table of function pointers, so the program can start
// without the library. Load does the work once and keeps the outcome in a static object; later
// calls return the same table or the same error. After success the library stays loaded, which
// lets the backend hold a plain reference to the table.
constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";

struct Loaded {
    MixerLibrary library;
    void* handle = nullptr;
    // Set before the attempt, so a failure is final for this run.
    bool isTried = false;
    std::string error;
};

Loaded& State() {
    static Loaded loaded;
    return loaded;
}

// The slot's own type decides the cast. Only the first missing name is kept as the error.
template <class F>
bool Bind(void* handle, const char* name, F& slot, std::string& error) {
    slot = reinterpret_cast<F>(SDL_LoadFunction(handle, name));
    if (!slot && error.empty()) error = std::string(kLibraryName) + " has no " + name;
    return slot != nullptr;
}

}  // namespace

// Writes error only on failure; MixerAudioBackend::Open relies on this, as it later tests the same
// string for emptiness.
const MixerLibrary* MixerLibrary::Load(std::string& error) {
    Loaded& s = State();
    if (!s.isTried) {
        s.isTried = true;
        s.handle = SDL_LoadObject(kLibraryName);
        if (!s.handle) {
            s.error = std::string(kLibraryName) + " cannot be loaded (" + SDL_GetError() + ")";
        } else {
            MixerLibrary& m = s.library;
            // Joined with & rather than &&, so each slot is assigned even after one fails.
            bool isBound = Bind(s.handle, "Mix_OpenAudio", m.OpenAudio, s.error) &
                           Bind(s.handle, "Mix_AllocateChannels", m.AllocateChannels, s.error) &
                           Bind(s.handle, "Mix_LoadWAV_RW", m.LoadWAV_RW, s.error) &
                           Bind(s.handle, "Mix_FreeChunk", m.FreeChunk, s.error) &
                           Bind(s.handle, "Mix_PlayChannelTimed", m.PlayChannelTimed, s.error) &
                           Bind(s.handle, "Mix_Volume", m.Volume, s.error) &
                           Bind(s.handle, "Mix_HaltChannel", m.HaltChannel, s.error) &
                           Bind(s.handle, "Mix_CloseAudio", m.CloseAudio, s.error);
            if (!isBound) {
                // A library lacking one function is refused whole; the null handle keeps the stale
                // pointers from being handed out.
                SDL_UnloadObject(s.handle);
                s.handle = nullptr;
            }
        }
    }
    if (!s.handle) {
        error = s.error;
        return nullptr;
    }
    return &s.library;
}

}  // namespace engine
