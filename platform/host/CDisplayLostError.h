#pragma once
// The X display went away under a shown editor (the X server ended, the
// connection broke): the editor was closed as by its close box, its snapshot
// and state written; the program ends with its own exit code.
#include "platform/host/CPlugHostError.h"

namespace PlugHost {

class CDisplayLostError : public CPlugHostError
{
public:
    // The loss, as the user reads it.
    CDisplayLostError()
        : CPlugHostError("the X display went away (the X server ended or the connection broke); the editor was "
                         "closed and its snapshot and state written as on a close")
    {
    }
};

} // namespace PlugHost
