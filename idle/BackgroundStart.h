#ifndef RIVOLINE_BACKGROUNDSTART_H
#define RIVOLINE_BACKGROUNDSTART_H

// rivoline-idle --background: the command goes on in a child of its own
// session, and the process that was started ends as soon as that child runs
// as the session's instance, so that whoever started it (the settings
// dialog, a script) knows when a --stop would find it. A child that ends
// before that hands its exit status to the one that was started.
namespace BackgroundStart {

// Forks. Must come before the toolkit starts a thread. In the process that
// was started, waits for the child and returns the exit status it is to end
// with; in the child, and where no child could be made, returns -1 and the
// command goes on there.
int fork();

// Said by the child once it runs as the instance: the process that was
// started ends with 0. Does nothing outside such a child, or the second time.
void running();

} // namespace BackgroundStart

#endif
