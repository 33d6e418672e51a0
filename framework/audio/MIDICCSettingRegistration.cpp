/*
 * Makes the MIDI controller setting class known to an objects factory, either directly or as a
 * load-time unit.
 */
#include "framework/audio/MIDICCSettingRegistration.h"

#include "framework/audio/CMIDICCSetting.h"
#include "framework/foundation/runtime/CObjectsFactory.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

bool RegisterMIDICCSettingClasses(Runtime::CObjectsFactory& registry)
{
    return Runtime::RegisterClass<CMIDICCSetting>(registry);
}

// Drops the result, so a pair registered earlier passes silently.
void RegisterMIDICCSettingUnit(Runtime::CObjectsFactory& registry)
{
    RegisterMIDICCSettingClasses(registry);
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
