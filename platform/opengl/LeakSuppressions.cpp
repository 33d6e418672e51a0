// Mesa's offscreen renderer keeps a few buffers of every context for the
// life of the process, and the formula recogniser kept for each thread holds
// the parser library's pools until the process ends; the leak checker is told
// to look past both.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions()
{
    return "leak:libOSMesa\nleak:libantlr3c\n";
}
