// Waits until a future is ready without reading it, so the caller reads the value or the error itself
// (a co_await of the future would end the routine on an error).
#pragma once

#include "engine/core/Future.h"
#include "engine/core/Routine.h"

namespace engine {

template <class T>
ConditionAwaiter WhenReady(const Future<T>& future) {
    auto state = future.State();
    return WaitUntil([state] { return state->IsReady(); });
}

}  // namespace engine
