#ifndef RIVOLINE_HOSTWINDOWX11_H
#define RIVOLINE_HOSTWINDOWX11_H

// What only the X11 backend of HostWindow decides, without a display, so
// that it can be tried where the X server lacks what it reads.
namespace HostWindowX11 {

// The DPMS extension's power levels, as the server reports them.
enum DpmsLevel { DpmsOn = 0, DpmsStandby = 1, DpmsSuspend = 2, DpmsOff = 3 };

// Whether the monitor is powered down, from the server's answers: whether
// the display is DPMS capable, whether DPMS is enabled (a server with it
// disabled still reports a level, which then means nothing) and the power
// level. Standby, suspend and off all leave the screen dark.
bool dpmsPoweredDown(bool capable, bool enabled, int powerLevel);

} // namespace HostWindowX11

#endif
