#pragma once

#include "framework/foundation/core/ICommand.h"
#include "framework/gui/osx/ObjCTypes.h"

namespace Morvik {
namespace GUI {

// The target object of control actions: its onAction: runs a command it does
// not own.
class COSXActionTarget
{
public:
    // The target class, made on first use.
    static Class GetClass();
    // A new target (one reference for the caller) running the command; nil when none could be made.
    static id Create(Core::ICommand* command);
};

// The selector onAction:, which controls send to their action target.
SEL GetActionSelector();

} // namespace GUI
} // namespace Morvik
