# Cross-compiling for 64-bit Windows with MinGW-w64 from Linux.
#
# The posix thread model matters: the Windows toolkit was built with it, and
# mixing the two models breaks std::thread and exception handling at link time.
# Set RIVOLINE_QT_WIN (environment or cache) to the unpacked toolkit folder.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${_triple}-windres)
set(CMAKE_AR ${_triple}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${_triple}-ranlib CACHE FILEPATH "")
set(CMAKE_STRIP ${_triple}-strip CACHE FILEPATH "")
set(CMAKE_OBJDUMP ${_triple}-objdump CACHE FILEPATH "")

if(NOT RIVOLINE_QT_WIN AND DEFINED ENV{RIVOLINE_QT_WIN})
    set(RIVOLINE_QT_WIN "$ENV{RIVOLINE_QT_WIN}")
endif()
if(NOT RIVOLINE_QT_WIN)
    message(FATAL_ERROR "Set RIVOLINE_QT_WIN to the folder of a Qt 5.15 built for MinGW-w64")
endif()
set(RIVOLINE_QT_WIN "${RIVOLINE_QT_WIN}" CACHE PATH "Qt 5.15 for MinGW-w64 (static)")
# try_compile projects configure with this file again and need the folder too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES RIVOLINE_QT_WIN)

# Libraries and packages come from the toolkit and the MinGW sysroot only,
# never from the build machine; programs (moc, rcc, windres) from the host.
set(CMAKE_FIND_ROOT_PATH "${RIVOLINE_QT_WIN}" /usr/${_triple})
set(CMAKE_PREFIX_PATH "${RIVOLINE_QT_WIN}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The toolkit is static and so is the compiler's runtime in every program
# built here: each runs on a bare Windows without DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
