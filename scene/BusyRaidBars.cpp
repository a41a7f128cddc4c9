// The bars of the busy raid frame's roles.
#include "scene/BusyRaidBars.h"

#include "Role/RoleProperty.h"
#include "View/HPBar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

void BusyRaidBars::Start() {
    for (RoleProperty* role : gameObject()->scene()->FindObjectsOfType<RoleProperty>())
        HPBar::TakeFor(role->gameObject(), HPBarType::enemy);
}
