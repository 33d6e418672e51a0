#pragma once

#include "framework/foundation/system/CCriticalSection.h"

namespace Morvik {
namespace Runtime {

class CObjectsFactory;

// The groups of classes that fill the object factory registry while the
// framework loads, in the order in which they are registered.
enum class ELoadTimeUnit
{
    MathLibrary, // the function library's constants, functions and binary functions
    ValueCell, // Morvik::Serialization::CDataBuffer
    MIDICCSetting, // Morvik::Audio::Plugin::CMIDICCSetting
};

// Number of load-time units.
const int kLoadTimeUnitCount = 3;

// Registers one unit's classes with the registry it is given.
using LoadTimeRegisterFunction = void (*)(CObjectsFactory& registry);

// Runs the registration functions of the load-time units in ELoadTimeUnit
// order, once, into a registry. The process-wide initializer fills
// CObjectsFactory::Instance() the first time anyone asks for the registry, so
// no set-up call is needed and no initializer depends on another unit's.
// The order holds as long as nothing asks for the registry while statics are
// still being constructed; a unit installed after the fill runs at its install.
//
// How a subsystem adds its classes:
//  1. Give each class and interface its identifier with MORVIK_RUNTIME_IDENTIFIER,
//     using the constants of Identifiers.h.
//  2. Write one function `void RegisterXxxClasses(CObjectsFactory& registry)`
//     that calls RegisterClass<C, I>(registry) for its classes in the order of
//     kLoadTimeRegistrations (LoadTimeRegistrations.h). It registers with
//     the registry it is handed, never through RegisterFactory.
//  3. Install it in the subsystem's slot with a file-scope object
//         static const Morvik::Runtime::CLoadTimeUnit registrar(
//             Morvik::Runtime::ELoadTimeUnit::MathLibrary, &RegisterXxxClasses);
//     in the deliverable's main unit and in the subsystem's test program: an
//     object file of a static library that nothing refers to is not linked,
//     so a registrar hidden there could be lost. Static construction order
//     between files does not matter: the slot decides when the function runs.
//  4. Its tests check that every table entry of its unit can be created.
class CLoadTimeInitializer
{
public:
    // An initializer with every slot empty.
    CLoadTimeInitializer();

    CLoadTimeInitializer(const CLoadTimeInitializer&) = delete;
    CLoadTimeInitializer& operator=(const CLoadTimeInitializer&) = delete;

    // The process-wide initializer behind CObjectsFactory::Instance(), with
    // the foundation's own unit (the value cell) already installed.
    static CLoadTimeInitializer& Instance();

    // Puts function in the unit's slot. Refused with false for a null function
    // or a slot already taken. Once Run has happened the function runs at once
    // into the registry that Run filled, so a late unit is not lost.
    bool Install(ELoadTimeUnit unit, LoadTimeRegisterFunction function);
    // Runs every installed function in unit order into registry; only the
    // first call does anything.
    void Run(CObjectsFactory& registry);
    // True once Run has been called.
    bool HasRun() const;

private:
    mutable System::CCriticalSection m_lock;
    LoadTimeRegisterFunction m_functions[kLoadTimeUnitCount];
    CObjectsFactory* m_registry; // set by Run
};

// Installs a registration function in the process-wide initializer when a
// file-scope instance is constructed.
class CLoadTimeUnit
{
public:
    // CLoadTimeInitializer::Instance().Install(unit, function).
    CLoadTimeUnit(ELoadTimeUnit unit, LoadTimeRegisterFunction function);
};

} // namespace Runtime
} // namespace Morvik
