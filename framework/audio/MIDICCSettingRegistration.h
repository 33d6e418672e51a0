#pragma once

namespace Morvik {
namespace Runtime {
class CObjectsFactory;
}

namespace Audio {
namespace Plugin {

// Registers CMIDICCSetting as itself with registry; true when the pair was new.
bool RegisterMIDICCSettingClasses(Runtime::CObjectsFactory& registry);

// The MIDI CC setting's load-time unit: install it in the program's main unit
//     static const Morvik::Runtime::CLoadTimeUnit registrar(
//         Morvik::Runtime::ELoadTimeUnit::MIDICCSetting, &Morvik::Audio::Plugin::RegisterMIDICCSettingUnit);
void RegisterMIDICCSettingUnit(Runtime::CObjectsFactory& registry);

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
