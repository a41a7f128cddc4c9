// Device choice and the per-frame source clock.
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/app/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// Holds one sound device and passes real time to the registered sources. The device comes from the
// application's own factory, else the mixer when there is a window, else the null device, so
// Backend can always return one. Sources are raw pointers it does not own; they must leave the
// list before they die.
AudioSystem::~AudioSystem() = default;

void AudioSystem::OpenDevice() {
    if (backend) return;
    Application* app = Application::Current();
    // The factory may return null, in which case the choice goes on below.
    if (app && app->Config().openAudioDevice) backend = app->Config().openAudioDevice();
    if (!backend) {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        // Only a window has a player listening; offscreen pictures and tests stay silent.
        bool isHeadless = !app || app->Config().backend != BackendKind::Window ||
                          (driver && std::strcmp(driver, "dummy") == 0);
        if (!isHeadless) backend = MixerAudioBackend::Open();
    }
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    Log::Info(std::string("audio device: ") + backend->Name());
}

AudioBackend& AudioSystem::Backend() {
    if (!backend) OpenDevice();
    return *backend;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> newBackend) {
    // Voice ids belong to the old device, so sources must drop them before it goes. They are not
    // restarted. After a null device, the next Backend call opens one again.
    for (AudioSource* s : sources) s->Stop();
    backend = std::move(newBackend);
}

void AudioSystem::Add(AudioSource& source) {
    // A second entry would advance the source's clock twice a frame.
    if (std::find(sources.begin(), sources.end(), &source) == sources.end()) sources.push_back(&source);
}

void AudioSystem::Remove(AudioSource& source) {
    std::erase(sources, &source);
}

void AudioSystem::Advance(float realSeconds) {
    // Walks a copy so the list may change during the calls; the lookup skips a source removed
    // meanwhile.
    for (AudioSource* s : std::vector<AudioSource*>(sources)) {
        if (std::find(sources.begin(), sources.end(), s) != sources.end()) s->Advance(realSeconds);
    }
}

}  // namespace engine
