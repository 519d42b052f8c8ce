// Linked into every executable of the sanitizer and fuzzing builds, never into
// a release.
//
// LeakSanitizer checks for leaks from an exit handler. It stops and scans
// every thread the kernel still lists, and at that moment the threads that the
// GL driver and the toolkit told to stop during shutdown may still be on their
// way out, their thread-local storage half torn down. Scanning one of those
// can crash the checker itself ("Tracer caught signal 11", "LeakSanitizer has
// encountered a fatal error"), which fails the process although nothing
// leaked. The handler below is registered after the sanitizer's own, so it
// runs first: it waits, for a bounded time, until the main thread is the only
// one left. A thread that never ends only costs that bound.

#include <dirent.h>
#include <time.h>

#include <cstdlib>

namespace {

int taskCount()
{
    DIR *dir = opendir("/proc/self/task");
    if (!dir)
        return -1;
    int count = 0;
    while (const dirent *entry = readdir(dir)) {
        if (entry->d_name[0] != '.')
            ++count;
    }
    closedir(dir);
    return count;
}

void waitForOtherThreads()
{
    const long stepNs = 1000 * 1000;      // 1 ms
    const int maxSteps = 1000;            // 1 s in all
    for (int step = 0; step < maxSteps; ++step) {
        if (taskCount() <= 1)
            return;
        const timespec pause{0, stepNs};
        nanosleep(&pause, nullptr);
    }
}

[[maybe_unused]] const int registered = std::atexit(waitForOtherThreads);

} // namespace
