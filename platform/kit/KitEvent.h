#pragma once
// NSEvent: a desktop event seen through the kit's messages.
#include "platform/desktop/Event.h"
#include "platform/kit/KitCommon.h"

namespace Platform {
namespace Kit {
namespace Detail {

// An event's state: the desktop event, its window and its texts made on demand.
class CEventData : public CKitData
{
public:
    D::Event event;
    id window = nil;
    id characters = nil;
    id ignoring = nil;
    ~CEventData() override
    {
        Release(characters);
        Release(ignoring);
    }
};

// The event's state, or null.
CEventData* EventData(id self);

// Registers NSEvent.
void RegisterEvent();

} // namespace Detail
} // namespace Kit
} // namespace Platform
