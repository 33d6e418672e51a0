#pragma once

#include "framework/foundation/core/ICommand.h"

namespace Morvik {
namespace SkinEngine {

// The commands that create native widgets once a skin is complete, keyed by
// the widget they create. Collection items share the list of the main skin
// while it is being built.
class ISkinWidgetOpenList
{
public:
    // Appends command (owned from now on) under key.
    virtual void Add(const void* key, Core::ICommand* command) = 0;
    // Deletes the first command under key; nothing when there is none.
    virtual void Remove(const void* key) = 0;
    // Destroys the list.
    virtual ~ISkinWidgetOpenList() { }
};

} // namespace SkinEngine
} // namespace Morvik
