// Singleton base that makes its own scene object on first use (and again after that one is destroyed).
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

template <class T>
class AutoSceneSingleton : public engine::Component {
  public:
    static T* Instance() {
        if (!instance.IsAlive()) {
            engine::GameObject* holder = engine::GameObject::Create(SimpleClassName());
            instance = engine::Ref<T>(holder->AddComponent<T>());
        }
        return instance.Get();
    }

    // T's class name without namespaces or template arguments.
    static std::string SimpleClassName() {
        int status = 0;
        char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        std::string name = status == 0 && demangled ? demangled : typeid(T).name();
        std::free(demangled);
        if (auto angle = name.find('<'); angle != std::string::npos) name.erase(angle);
        if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
        return name;
    }

  private:
    static inline engine::Ref<T> instance;
};
