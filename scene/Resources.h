#ifndef RIVOLINE_RESOURCES_H
#define RIVOLINE_RESOURCES_H

class QIcon;

// Registers the shaders, the cube-map image and the program's icon compiled
// into the library. Resources in a static library are not registered by
// themselves; calling this more than once is harmless.
void initRivolineResources();

// The program's icon, for its windows' title bars and task bars (the icon
// of the executable file itself is the operating system's resource).
QIcon rivolineIcon();

#endif
