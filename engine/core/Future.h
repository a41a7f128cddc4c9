// A value that arrives later (HTTP replies, SDK results); routines co_await it, producers use Promise<T>.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace engine {

template <class T>
struct FutureState {
    std::optional<T> value;
    std::exception_ptr error;
    bool IsReady() const { return value.has_value() || error != nullptr; }
};

template <class T>
class Future {
  public:
    Future() = default;
    explicit Future(std::shared_ptr<FutureState<T>> shared) : state(std::move(shared)) {}

    bool IsValid() const { return state != nullptr; }
    bool IsReady() const { return state && state->IsReady(); }
    // The value; rethrows the producer's error. Only call when ready.
    const T& Get() const {
        if (!IsReady()) throw std::logic_error("Future read before it is ready");
        if (state->error) std::rethrow_exception(state->error);
        return *state->value;
    }
    const std::shared_ptr<FutureState<T>>& State() const { return state; }

    // A future that is ready at once.
    static Future FromValue(T value) {
        auto s = std::make_shared<FutureState<T>>();
        s->value = std::move(value);
        return Future(std::move(s));
    }

  private:
    std::shared_ptr<FutureState<T>> state;
};

template <class T>
class Promise {
  public:
    Promise() : state(std::make_shared<FutureState<T>>()) {}
    Future<T> GetFuture() const { return Future<T>(state); }
    // The first result wins; later ones are ignored.
    void SetValue(T value) {
        if (!state->IsReady()) state->value = std::move(value);
    }
    void SetException(std::exception_ptr error) {
        if (!state->IsReady()) state->error = std::move(error);
    }
    bool IsSet() const { return state->IsReady(); }

  private:
    std::shared_ptr<FutureState<T>> state;
};

}  // namespace engine
