// The native layer's kit keeps run-time objects (constant strings, cursors,
// observers) for the life of the process; the leak checker is told to look
// past them, so it still watches the widgets' own allocations.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions()
{
    return "leak:Platform::ObjC::class_createInstance\nleak:Platform::Kit::\n";
}
