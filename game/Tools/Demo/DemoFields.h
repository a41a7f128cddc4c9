// Sample component with demonstration fields; no game behaviour.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

class DemoFields : public engine::ComponentOf<DemoFields> {
  public:
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    bool isToggled = false;
    std::vector<int> intList;
    std::vector<std::string> stringList;

    // Logs "测试函数".
    void TestFunction();
};
