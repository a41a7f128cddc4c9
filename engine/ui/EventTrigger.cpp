// A drag handler needs all three drag kinds answered, so any drag listener claims them together.
#include "engine/ui/EventTrigger.h"

namespace engine {

int EventTrigger::HandledEvents() const {
    int kinds = 0;
    if (onPointerDown.ListenerCount()) kinds |= kPointerDown;
    if (onPointerUp.ListenerCount()) kinds |= kPointerUp;
    if (onPointerClick.ListenerCount()) kinds |= kPointerClick;
    if (onBeginDrag.ListenerCount() || onDrag.ListenerCount() || onEndDrag.ListenerCount())
        kinds |= kBeginDrag | kDrag | kEndDrag;
    return kinds;
}

}  // namespace engine
