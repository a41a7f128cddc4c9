// Sample component with demonstration fields; no game behaviour.
#include "Tools/Demo/DemoFields.h"

#include "engine/core/Log.h"

void DemoFields::TestFunction() {
    engine::Log::Info("测试函数");
}
