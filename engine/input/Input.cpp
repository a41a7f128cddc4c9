// Input state: queued events are applied at the start of each frame so a frame sees a stable state.
#include "engine/input/Input.h"

#include <SDL2/SDL_keyboard.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {
namespace {

// One record for every kind of input; type decides which of the other fields count. framesLater is
// the number of BeginFrame calls that pass over the event before it is applied.
struct QueuedEvent {
    enum class Type { Key, Pointer, Cancel, Text, Scroll } type = Type::Key;
    KeyCode key{};
    std::string text;  // the typed text of a Text event
    bool isDown = false;
    PointerEvent pointer;
    ScrollEvent scroll;
    int framesLater = 0;
};

// isHeld and position carry over between frames, while the has flags describe the current frame
// only. previous is the position at the start of the frame, from which touch movement is measured.
struct PointerState {
    Vector2 position;
    Vector2 previous;
    bool isHeld = false;
    bool hasDown = false;
    bool hasMove = false;
    bool hasUp = false;
    bool hasCancel = false;
};

// The queue, held keys, pointers and mouse position last from frame to frame. The other members
// are emptied and refilled by each BeginFrame, so references handed out to them show new content
// after it.
struct State {
    std::vector<QueuedEvent> queue;
    std::set<KeyCode> held;
    std::set<KeyCode> down;
    std::set<KeyCode> up;
    std::map<int, PointerState> pointers;
    std::vector<PointerEvent> events;
    std::vector<ScrollEvent> scrolls;
    std::vector<Touch> touches;
    std::string typed;
    Vector2 mouse;
};

State& S() {
    static State state;
    return state;
}

// Buttons share the pointer map with touches by taking negative ids: button 0 is -1 and button 1
// is -2. BeginFrame tells mouse from touch by that sign.
int ButtonPointer(int button) {
    return -1 - button;
}

// Names seen so far, lower case; unknown ones are kept too, so each is reported once.
std::unordered_map<std::string, std::optional<KeyCode>>& KeyCache() {
    static std::unordered_map<std::string, std::optional<KeyCode>> cache;
    return cache;
}

// The lower-case name is the cache key, so "A" and "a" share one entry and one SDL lookup.
std::optional<KeyCode> CachedKey(std::string_view name) {
    auto& cache = KeyCache();
    std::string k = Input::NormalizeKey(name);
    if (auto it = cache.find(k); it != cache.end()) return it->second;
    std::optional<KeyCode> code = Input::FindKey(name);
    if (!code) Log::Error("Unknown key name '" + std::string(name) + "'");
    cache.emplace(std::move(k), code);
    return code;
}

}  // namespace

std::string Input::NormalizeKey(std::string_view key) {
    std::string k(key);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // UTF-8 bytes can be where char is signed.
    for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return k;
}

std::optional<KeyCode> Input::FindKey(std::string_view name) {
    if (name.empty()) return std::nullopt;
    // SDL reads the name case-insensitively and needs no initialised video for it.
    SDL_Keycode code = SDL_GetKeyFromName(std::string(name).c_str());
    if (code == SDLK_UNKNOWN) return std::nullopt;
    return static_cast<KeyCode>(code);
}

bool Input::GetKey(KeyCode key) {
    return S().held.count(key) > 0;
}
bool Input::GetKeyDown(KeyCode key) {
    return S().down.count(key) > 0;
}
bool Input::GetKeyUp(KeyCode key) {
    return S().up.count(key) > 0;
}
bool Input::GetKey(std::string_view key) {
    auto code = CachedKey(key);
    // An unknown name reads as not pressed.
    return code && GetKey(*code);
}
bool Input::GetKeyDown(std::string_view key) {
    auto code = CachedKey(key);
    return code && GetKeyDown(*code);
}
bool Input::GetKeyUp(std::string_view key) {
    auto code = CachedKey(key);
    return code && GetKeyUp(*code);
}
bool Input::IsAnyKeyDown() {
    return !S().down.empty();
}

bool Input::GetMouseButton(int button) {
    return IsPointerHeld(ButtonPointer(button));
}

bool Input::GetMouseButtonDown(int button) {
    auto it = S().pointers.find(ButtonPointer(button));
    // hasDown stays set for the whole frame even if the release came in the same frame, so a quick
    // click reports both down and up while GetMouseButton is already false.
    return it != S().pointers.end() && it->second.hasDown;
}

bool Input::GetMouseButtonUp(int button) {
    auto it = S().pointers.find(ButtonPointer(button));
    // A cancelled press doesn't count here, although PointerEvents carries an Up for it.
    return it != S().pointers.end() && it->second.hasUp;
}

Vector2 Input::mousePosition() {
    return S().mouse;
}

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}

const Touch& Input::GetTouch(int index) {
    static const Touch none{};
    auto& t = S().touches;
    // A bad index gets a shared default touch, so the returned reference is valid in any case.
    if (index < 0 || index >= static_cast<int>(t.size())) return none;
    return t[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    return S().touches;
}
const std::vector<PointerEvent>& Input::PointerEvents() {
    return S().events;
}

const std::vector<ScrollEvent>& Input::ScrollEvents() {
    return S().scrolls;
}

bool Input::IsPointerHeld(int id) {
    auto it = S().pointers.find(id);
    return it != S().pointers.end() && it->second.isHeld;
}

Vector2 Input::PointerPosition(int id) {
    auto it = S().pointers.find(id);
    // A released pointer can still be read in the frame it ended; the next BeginFrame forgets it,
    // and from then on this gives the default position.
    return it == S().pointers.end() ? Vector2{} : it->second.position;
}

void Input::QueueKey(std::string_view key, bool isDown, int framesLater) {
    if (auto code = CachedKey(key)) QueueKey(*code, isDown, framesLater);
}

// With framesLater 0 the event is applied at the next BeginFrame, with 1 at the one after. A press
// and its release can thus be queued together and still fall in different frames.
void Input::QueueKey(KeyCode key, bool isDown, int framesLater) {
    QueuedEvent e;
    e.type = QueuedEvent::Type::Key;
    e.key = key;
    e.isDown = isDown;
    e.framesLater = framesLater;
    S().queue.push_back(std::move(e));
}

void Input::QueuePointer(int id, PointerKind kind, Vector2 position, int framesLater) {
    QueuedEvent e;
    e.type = QueuedEvent::Type::Pointer;
    e.pointer = {id, kind, position};
    e.framesLater = framesLater;
    S().queue.push_back(std::move(e));
}

void Input::QueueScroll(Vector2 position, Vector2 notches, int framesLater) {
    QueuedEvent e;
    e.type = QueuedEvent::Type::Scroll;
    e.scroll = {position, notches};
    e.framesLater = framesLater;
    S().queue.push_back(std::move(e));
}

// Needs only the id, because BeginFrame takes the position from the pointer's last known state.
void Input::QueueCancel(int id) {
    QueuedEvent e;
    e.type = QueuedEvent::Type::Cancel;
    e.pointer.id = id;
    S().queue.push_back(std::move(e));
}

void Input::QueueText(std::string_view utf8) {
    QueuedEvent e;
    e.type = QueuedEvent::Type::Text;
    e.text = std::string(utf8);
    S().queue.push_back(std::move(e));
}

const std::string& Input::TypedText() {
    return S().typed;
}

// The order matters: clear last frame's results, drop ended pointers, apply the queue, then build
// the touches from the resulting pointer states.
void Input::BeginFrame() {
    auto& s = S();
    s.typed.clear();
    s.down.clear();
    s.up.clear();
    s.events.clear();
    s.scrolls.clear();
    // Pointers that ended last frame are forgotten; the rest start the frame unchanged.
    for (auto it = s.pointers.begin(); it != s.pointers.end();) {
        PointerState& p = it->second;
        // An ended pointer is kept through the frame that reports its end and dropped here, one
        // frame later. One that only moved and was never pressed stays.
        if (!p.isHeld && (p.hasUp || p.hasCancel)) {
            it = s.pointers.erase(it);
            continue;
        }
        p.previous = p.position;
        p.hasDown = p.hasMove = p.hasUp = p.hasCancel = false;
        ++it;
    }

    std::vector<QueuedEvent> later;
    // The queue is taken out whole so that delayed events can be gathered in a new list in their
    // old order; events queued afterwards line up behind them.
    auto queue = std::move(s.queue);
    s.queue.clear();
    for (auto& e : queue) {
        if (e.framesLater > 0) {
            --e.framesLater;
            later.push_back(std::move(e));
            continue;
        }
        switch (e.type) {
            case QueuedEvent::Type::Key:
                if (e.isDown) {
                    // Only a real change counts: a repeated down for a held key adds nothing to
                    // down, and an up for a key that isn't held adds nothing to up.
                    if (s.held.insert(e.key).second) s.down.insert(e.key);
                } else if (s.held.erase(e.key) > 0) {
                    s.up.insert(e.key);
                }
                break;
            case QueuedEvent::Type::Pointer: {
                PointerState& p = s.pointers[e.pointer.id];
                if (e.pointer.kind == PointerKind::Down) {
                    if (p.isHeld) break;  // a second down without an up is noise
                    // A new pointer has no earlier position, so its movement starts at the press.
                    // Down at (100, 50) and a move to (110, 50) in one frame give a delta of (10,
                    // 0), not one measured from the default position.
                    if (!p.hasDown && !p.hasMove) p.previous = e.pointer.position;
                    p.isHeld = true;
                    p.hasDown = true;
                } else if (e.pointer.kind == PointerKind::Move) {
                    p.hasMove = true;
                } else {
                    // An up without a press stops here, before the position is updated or the
                    // event is published.
                    if (!p.isHeld) break;
                    p.isHeld = false;
                    p.hasUp = true;
                }
                p.position = e.pointer.position;
                // Negative ids are mouse buttons, so touches don't move the mouse position.
                if (e.pointer.id < 0) s.mouse = e.pointer.position;
                s.events.push_back(e.pointer);
                break;
            }
            case QueuedEvent::Type::Text:
                s.typed += e.text;
                break;
            case QueuedEvent::Type::Scroll:
                s.mouse = e.scroll.position;
                s.scrolls.push_back(e.scroll);
                break;
            case QueuedEvent::Type::Cancel: {
                auto it = s.pointers.find(e.pointer.id);
                // Only a held pointer can be cancelled, so a cancel arriving after the release has
                // no effect.
                if (it != s.pointers.end() && it->second.isHeld) {
                    it->second.isHeld = false;
                    it->second.hasCancel = true;
                    // Readers of the event list see the cancel as an Up at the last position, so a
                    // press they follow still ends; the touch phase alone tells the two apart.
                    s.events.push_back({e.pointer.id, PointerKind::Up, it->second.position});
                }
                break;
            }
        }
    }
    s.queue = std::move(later);

    s.touches.clear();
    for (auto& [id, p] : s.pointers) {
        // Mouse buttons are left out. The map is sorted by id, so touches come in ascending finger
        // id, and an index can shift when a lower finger lifts.
        if (id < 0) continue;
        Touch t;
        t.fingerId = id;
        t.position = p.position;
        // Net movement over the frame, however many move events it held.
        t.deltaPosition = p.position - p.previous;
        // One phase is reported per frame and the ending wins: a tap that starts and ends within
        // one frame shows Ended, never Began. Moves that return to the starting point count as
        // Stationary.
        if (p.hasCancel)
            t.phase = TouchPhase::Canceled;
        else if (p.hasUp)
            t.phase = TouchPhase::Ended;
        else if (p.hasDown)
            t.phase = TouchPhase::Began;
        else if (p.hasMove && t.deltaPosition.SqrMagnitude() > 0.0f)
            t.phase = TouchPhase::Moved;
        else
            t.phase = TouchPhase::Stationary;
        s.touches.push_back(t);
    }
}

void Input::Reset() {
    // Drops queued events and held keys too, without reporting any key or pointer as up. The key
    // name cache is separate and stays.
    S() = State{};
}

}  // namespace engine
