#ifndef RIVOLINE_RESOURCES_H
#define RIVOLINE_RESOURCES_H

// Registers the shaders and the cube-map image compiled into the library.
// Resources in a static library are not registered by themselves; calling this
// more than once is harmless.
void initRivolineResources();

#endif
