#pragma once

// The editor's tests reach the chorus core through this header; the
// framework's own tests use PluginCoreTestSupport.h and the test filter.
#include "effects/chorus/tests/ChorusCoreSupport.h"
