// Singleton base for plain (non-component) classes, made on first use and kept for the run.
#pragma once

#include <memory>

// T declares `friend class BaseManager<T>;` so its constructor can stay protected.
template <class T>
class BaseManager {
  public:
    static T* Instance() {
        static std::unique_ptr<T> instance(new T());
        return instance.get();
    }

  protected:
    BaseManager() = default;
    virtual ~BaseManager() = default;
};
