/*
 * Looks the table up afresh on each call; callers must check for null.
 */
#include "Online/LongLivedServices.h"

#include "engine/app/Application.h"

engine::ServiceTable* LongLivedServices() {
    engine::Application* app = engine::Application::Current();
    return app ? &app->Services() : nullptr;
}
