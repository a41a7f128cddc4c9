// Storage of the buff list's handlers, alive for the whole process.
#include "Role/Buff/BuffEvents.h"

engine::Event<engine::GameObject*, const std::list<BuffInfo>&> BuffEvents::OnBuffListChanged;
