// Polled input state of the current frame, filled by the platform events or the scripted driver.
// Keys: SDL key names ("W", "Space", "1") without case, resolved once to a KeyCode. Pointers: -1/-2/-3
// mouse buttons, 0 and up fingers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine {

enum class PointerKind { Down, Move, Up };

// The platform's key code (SDL keycodes, which the window backend delivers as they are).
enum class KeyCode : int32_t {};

struct PointerEvent {
    int id = -1;
    PointerKind kind = PointerKind::Down;
    Vector2 position;
};

// A turn of the mouse wheel where the pointer stood. Notches: y up (away from the player) positive,
// x right positive; a smooth wheel or touchpad gives fractions.
struct ScrollEvent {
    Vector2 position;
    Vector2 notches;
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector2 deltaPosition;
};

// Positions are screen pixels from the top left, y downwards.
class Input {
  public:
    // The code of a key name ("W", "space", "Keypad Enter"); nullopt for an empty or unknown name.
    static std::optional<KeyCode> FindKey(std::string_view name);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // By name: resolved through a cache; an unknown name logs one error naming it and reads as up.
    static bool GetKey(std::string_view key);
    static bool GetKeyDown(std::string_view key);
    static bool GetKeyUp(std::string_view key);
    static bool IsAnyKeyDown();

    // button 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();

    static int touchCount();
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& touches();

    // This frame's pointer events in arrival order (the UI event system reads them).
    static const std::vector<PointerEvent>& PointerEvents();
    // This frame's wheel turns in arrival order.
    static const std::vector<ScrollEvent>& ScrollEvents();
    static bool IsPointerHeld(int id);
    static Vector2 PointerPosition(int id);

    // Feeding: events wait for the next frame; framesLater delays them further (a press releases
    // one frame after it went down).
    static void QueueKey(KeyCode key, bool isDown, int framesLater = 0);
    // By name; an unknown name logs an error and queues nothing.
    static void QueueKey(std::string_view key, bool isDown, int framesLater = 0);
    static void QueuePointer(int id, PointerKind kind, Vector2 position, int framesLater = 0);
    // The wheel turned with the mouse at position (which becomes the mouse position).
    static void QueueScroll(Vector2 position, Vector2 notches, int framesLater = 0);
    // A lost touch (the platform cancelled it).
    static void QueueCancel(int id);
    // Typed text (UTF-8) for input fields, as the platform composed it.
    static void QueueText(std::string_view utf8);
    static const std::string& TypedText();

    // Start of a frame: applies the queued events and clears the per-frame flags.
    static void BeginFrame();
    static void Reset();
    static std::string NormalizeKey(std::string_view key);
};

}  // namespace engine
