// Every call from the engine into game code goes through Guarded: an exception is logged at error
// level and ends that one operation; the frame goes on.
#pragma once

#include <exception>
#include <string_view>

namespace engine {

class Component;

void ReportException(std::string_view operation, std::string_view where, std::exception_ptr error);
// Names the component ("Type on 'object'") only once something was thrown.
void ReportException(std::string_view operation, const Component* where, std::exception_ptr error);

template <class F>
bool Guarded(std::string_view operation, std::string_view where, F&& call) noexcept {
    try {
        call();
        return true;
    } catch (...) {
        ReportException(operation, where, std::current_exception());
        return false;
    }
}

// For calls into one component: its name is built only when the call throws.
template <class F>
bool Guarded(std::string_view operation, const Component* where, F&& call) noexcept {
    try {
        call();
        return true;
    } catch (...) {
        ReportException(operation, where, std::current_exception());
        return false;
    }
}

}  // namespace engine
