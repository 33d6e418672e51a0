#pragma once
// MORVIK_PRECONDITION(condition): a caller's promise, checked in debug builds
// (a broken one stops there, where the bug is) and free in optimised builds.
// For promises between parts of this system only: input from outside (the
// host, files, the user) is checked and answered, never asserted.
#include <cassert>

#define MORVIK_PRECONDITION(condition) assert((condition) && "precondition")
