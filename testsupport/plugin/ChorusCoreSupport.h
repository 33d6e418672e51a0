#pragma once

#include "effects/chorus/CChorus.h"
#include "testsupport/audio/PluginCoreTestSupport.h"

namespace PluginTestSupport {

// A chorus core connected to raw captures set to the parameters' defaults.
struct SConnectedCore : SFilterCore
{
    SConnectedCore() : SFilterCore(MakeChorus()) { }
    // A chorus initialised at 44.1 kHz with its parameters reset.
    static PluginsFilters::CChorus* MakeChorus()
    {
        PluginsFilters::CChorus* chorus = new PluginsFilters::CChorus();
        chorus->Init(44100.0, nullptr, true);
        return chorus;
    }
};

} // namespace PluginTestSupport
