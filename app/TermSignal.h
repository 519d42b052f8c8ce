#ifndef RIVOLINE_TERMSIGNAL_H
#define RIVOLINE_TERMSIGNAL_H

// Screen-saver daemons stop their hacks with SIGTERM. Turn SIGTERM, SIGINT
// and SIGHUP into an orderly quit of the event loop (exit code 0), so windows
// are torn down and GL resources released as on any other quit. A signal the
// process was started with ignored stays ignored.
void quitOnTerminationSignals();

#endif
