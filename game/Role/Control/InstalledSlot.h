// The one installed implementation of an upward interface, as the role controls reach it.
#pragma once

template <class T>
class InstalledSlot {
  public:
    static T* Get() { return Value(); }
    static void Install(T* value) { Value() = value; }
    // Only the installed one is removed.
    static void Uninstall(T* value) {
        if (Value() == value) Value() = nullptr;
    }

  private:
    static T*& Value() {
        static T* installed = nullptr;
        return installed;
    }
};
