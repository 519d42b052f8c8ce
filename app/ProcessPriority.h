#ifndef RIVOLINE_PROCESSPRIORITY_H
#define RIVOLINE_PROCESSPRIORITY_H

// Lowering the running process below the user's own work, for the runs that
// draw while the user is away (SaverPriority decides which). Two backends:
// ProcessPriorityLinux.cpp and ProcessPriorityWin32.cpp (kernel32 alone,
// free of toolkit types so that it builds on its own); exactly one is linked.
//
// Linux: the calling thread goes to nice 10, and every thread it starts
// afterwards with it; where the process may have an autogroup of its own
// (SaverPriority::startsOwnSession) it starts a session for one, and an
// autogroup that holds no other process goes to nice 10 (the kernel shares
// the processors between autogroups, whatever the nice values of their
// threads). Windows: the process's priority class goes to below normal.
//
// What the system refuses stays as it was: the saver runs as before.
namespace ProcessPriority {

void lowerBelowUserWork();

// Once the user is back and the saver ends, its teardown should not wait
// for the user's work: gives back what lowerBelowUserWork() took and can be
// given back without privileges (Linux: the autogroup's nice value; Windows:
// the normal priority class).
void raiseForEnd();

} // namespace ProcessPriority

#endif
