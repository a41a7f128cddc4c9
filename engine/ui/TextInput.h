// Typed text for the focused input field: committed text and the IME composition, from SDL text
// events when a window is open, or queued by the driver and tests.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class TextInput {
  public:
    // Starts or stops platform text input (the on-screen keyboard and IME on a phone).
    static void Start();
    static void Stop();
    static bool IsActive();
    // Committed text waiting for the focused field (invalid UTF-8 is replaced).
    static void Queue(std::string_view utf8);
    static void SetComposition(std::string_view utf8);
    // Takes what was committed since the last call.
    static std::string TakeCommitted();
    static const std::string& Composition();
    static void Reset();
};

}  // namespace engine
