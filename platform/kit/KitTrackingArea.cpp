/*
 * Defines NSTrackingArea, whose objects only carry a rectangle, options and an owner; the view an
 * area is added to does the tracking and fills in its tag.
 */
#include "platform/kit/KitTrackingArea.h"

namespace Platform {
namespace Kit {

using namespace ObjC;
namespace D = Platform::Desktop;

namespace Detail {

namespace {

id TrackingInit(id self, SEL, NSRect rect, uint32_t options, id owner, id)
{
    CTrackingData* data = new CTrackingData;
    data->rect = rect;
    data->options = options;
    // Kept without a Retain, so the owner must stay alive while the area is in use.
    data->owner = owner;
    SetData(self, data);
    return self;
}

} // namespace

void RegisterTrackingArea()
{
    const Class tracking = DefineClass("NSTrackingArea", nullptr, true);
    AddMethod(tracking, "initWithRect:options:owner:userInfo:", TrackingInit);
    AddMethod(tracking, "options", DataField<&CTrackingData::options>);
    AddMethod(tracking, "owner", DataField<&CTrackingData::owner>);
}

} // namespace Detail

} // namespace Kit
} // namespace Platform
