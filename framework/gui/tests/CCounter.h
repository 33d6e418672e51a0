#pragma once

#include "framework/foundation/core/ICommand.h"

namespace GuiTest {

// Counts how often it ran.
struct CCounter : Morvik::Core::ICommand
{
    void Execute() override { ++count; }
    int count = 0;
};

} // namespace GuiTest
