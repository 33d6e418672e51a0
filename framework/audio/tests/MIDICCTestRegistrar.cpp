#include "framework/audio/MIDICCSettingRegistration.h"
#include "framework/foundation/runtime/CLoadTimeInitializer.h"

namespace {

// The test program's copy of the MIDI CC setting's load-time unit.
const Morvik::Runtime::CLoadTimeUnit registrar(
    Morvik::Runtime::ELoadTimeUnit::MIDICCSetting, &Morvik::Audio::Plugin::RegisterMIDICCSettingUnit);

} // namespace
