// SDL delivers text through its event queue, which the window backend drains; an event watch sees
// every event as it is queued, so no backend change is needed.
#include "engine/ui/TextInput.h"

#include <SDL.h>

#include "engine/ui/Utf8.h"

namespace engine {

namespace {

struct State {
    std::string committed;
    std::string composition;
    bool isActive = false;
    bool isWatching = false;
};

State& S() {
    static State s;
    return s;
}

int Watch(void*, SDL_Event* e) {
    if (e->type == SDL_TEXTINPUT) {
        TextInput::Queue(e->text.text);
    } else if (e->type == SDL_TEXTEDITING) {
        TextInput::SetComposition(e->edit.text);
    }
    return 0;
}

}  // namespace

void TextInput::Start() {
    State& s = S();
    s.isActive = true;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (!s.isWatching) {
            SDL_AddEventWatch(Watch, nullptr);
            s.isWatching = true;
        }
        SDL_StartTextInput();
    }
}

void TextInput::Stop() {
    State& s = S();
    s.isActive = false;
    s.composition.clear();
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

bool TextInput::IsActive() {
    return S().isActive;
}

void TextInput::Queue(std::string_view utf8) {
    S().committed += Utf8::Sanitize(utf8);
    S().composition.clear();
}

void TextInput::SetComposition(std::string_view utf8) {
    S().composition = Utf8::Sanitize(utf8);
}

std::string TextInput::TakeCommitted() {
    std::string out;
    out.swap(S().committed);
    return out;
}

const std::string& TextInput::Composition() {
    return S().composition;
}

void TextInput::Reset() {
    State& s = S();
    s.committed.clear();
    s.composition.clear();
}

}  // namespace engine
