// Sample component with demonstration fields; no game behaviour.
#include "Tools/Example/InspectorExample.h"

#include "engine/core/Log.h"

void InspectorExample::TestFunction() {
    engine::Log::Info("测试函数");
}
