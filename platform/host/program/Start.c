// plughost's start: holds the stop signals from the process's first instruction, then runs the host program that
// lies beside it. The host program's dynamic loader makes hundreds of library opens before its main (tens of
// milliseconds on a quiet machine, more than a second on a busy one); a stop then would end it by the signal's
// default action with nothing written. Held signals stay held across exec, and wait until the session notes them.
// Linked statically, so that no loader runs before the entry either.
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#if defined(__x86_64__)
// The kernel enters here: the three signals are held by one system call before the C start runs (it keeps rdx,
// the kernel's zero, for its own use).
__asm__(".text\n"
        ".globl PlugHostStartEntry\n"
        ".type PlugHostStartEntry, @function\n"
        "PlugHostStartEntry:\n"
        "    mov $14, %eax\n" // rt_sigprocmask
        "    xor %edi, %edi\n" // SIG_BLOCK
        "    lea PlugHostStartHeld(%rip), %rsi\n"
        "    xor %edx, %edx\n"
        "    mov $8, %r10d\n"
        "    syscall\n"
        "    xor %edx, %edx\n"
        "    jmp _start\n"
        ".section .rodata\n"
        ".balign 8\n"
        "PlugHostStartHeld:\n"
        "    .quad (1 << (1 - 1)) | (1 << (2 - 1)) | (1 << (15 - 1))\n" // SIGHUP, SIGINT, SIGTERM
        ".text\n");
#endif

// The host program's file name, beside this one.
static const char kProgramName[] = "plughost-program";

int main(int argc, char** argv)
{
    (void)argc;
    // Where the entry above did not hold them, as early as the C start lets.
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGINT);
    sigaddset(&held, SIGTERM);
    sigaddset(&held, SIGHUP);
    sigprocmask(SIG_BLOCK, &held, NULL);

    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    char* slash = length > 0 && (size_t)length < sizeof path ? memrchr(path, '/', (size_t)length) : NULL;
    if (!slash || (size_t)(slash + 1 - path) + sizeof kProgramName > sizeof path) {
        fputs("plughost: cannot find its own folder\n", stderr);
        return 127;
    }
    memcpy(slash + 1, kProgramName, sizeof kProgramName);
    execv(path, argv);
    fprintf(stderr, "plughost: cannot run %s: ", path);
    perror(NULL);
    return 127;
}
