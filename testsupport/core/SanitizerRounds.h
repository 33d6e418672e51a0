#pragma once
// Round counts of the seeded fuzz, mutation and random-gesture loops. Under a sanitizer every step
// costs several times more, and the memory and race checks look at each path a round takes, not at
// how often it is taken: there the loops run fewer rounds, each site keeping at least one round of
// every kind of input it draws. The plain build keeps the full count.

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define MORVIK_SANITIZED_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define MORVIK_SANITIZED_BUILD 1
#endif
#endif

namespace SanitizerRounds {

#ifdef MORVIK_SANITIZED_BUILD
constexpr bool kSanitizedBuild = true;
#else
constexpr bool kSanitizedBuild = false;
#endif

// full rounds in a plain build, sanitized rounds under a sanitizer.
constexpr int Rounds(int full, int sanitized)
{
    return kSanitizedBuild ? sanitized : full;
}

} // namespace SanitizerRounds
