// Every call from the engine into game code goes through Guarded: an exception is logged at error
// level and ends that one operation; the frame goes on.
#pragma once

#include <exception>
#include <string_view>

namespace engine {

void ReportException(std::string_view operation, std::string_view where, std::exception_ptr error);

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

}  // namespace engine
