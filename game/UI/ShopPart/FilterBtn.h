// One filter button of the shop and the value it selects; set in the scene.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

template <class T>
struct FilterBtn {
    T filterType{};
    engine::Ref<engine::Button> btn;
};
