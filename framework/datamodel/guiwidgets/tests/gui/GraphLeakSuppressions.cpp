// The 3D views render through Mesa's offscreen renderer, which keeps a few
// buffers of every context for the life of the process.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions()
{
    return "leak:libOSMesa\n";
}
