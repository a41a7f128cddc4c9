// The program raid: options, backends, scene, main loop.
#include "engine/core/Log.h"

int main() {
    engine::Log::Info("raid");
    return 0;
}
