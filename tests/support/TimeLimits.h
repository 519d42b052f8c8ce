#ifndef RIVOLINE_TEST_TIMELIMITS_H
#define RIVOLINE_TEST_TIMELIMITS_H

// How long tests wait for the real executable to start, show something or
// end. Where the time is the behaviour under test (the preview ends within
// about a second of its host going), the normal build holds the program to
// it, with room for a loaded machine. The sanitizer build runs every process
// several times slower and checks for leaks as it exits: there the tests
// check what happens, not how fast, and every limit is several times wider.
// (The build sets RIVOLINE_SANITIZED_BUILD for the tests of a sanitizer
// build; the program itself never knows.)

#ifdef RIVOLINE_SANITIZED_BUILD
constexpr int TimeLimitScale = 5;
#else
constexpr int TimeLimitScale = 1;
#endif

// `ms` in the normal build, five times that in the sanitizer build.
constexpr int limitMs(int ms)
{
    return ms * TimeLimitScale;
}

#endif
