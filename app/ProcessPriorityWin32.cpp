#include "app/ProcessPriority.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace ProcessPriority {

void lowerBelowUserWork()
{
    // Below normal rather than idle: idle-class threads wait for every
    // below-normal thread of the machine's background services too (an
    // indexer, an updater), and the saver would stutter whenever one runs;
    // below normal gives way to the user's own programs, which run at normal.
    SetPriorityClass(GetCurrentProcess(), BELOW_NORMAL_PRIORITY_CLASS);
}

void raiseForEnd()
{
    SetPriorityClass(GetCurrentProcess(), NORMAL_PRIORITY_CLASS);
}

} // namespace ProcessPriority
