// Mesa's offscreen renderer keeps a few buffers of every context for the
// life of the process; the leak checker is told to look past them.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions()
{
    return "leak:libOSMesa\n";
}

// Looking past them is not news: the list of suppressions used would end every
// program's error output with lines of its own, which tests count.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
