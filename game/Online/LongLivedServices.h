// Where the objects that outlive a scene reload are kept (the application's table): the ad SDK and
// its operators, the platform bridge. Nothing when no application runs.
#pragma once

#include "engine/core/ServiceTable.h"

engine::ServiceTable* LongLivedServices();
