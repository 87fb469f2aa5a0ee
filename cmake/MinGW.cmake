# What the two MinGW-w64 toolchain files share; each sets QUESTOR_MINGW_TRIPLE and the processor
# first. The compilers of the posix thread model (GoogleTest needs std::mutex). The C++ runtime,
# libgcc and the thread library are linked statically (-static; the libraries of the build are
# linked through their import libraries), so that the module and the programs need no MinGW runtime
# library beside them. The tests run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${QUESTOR_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUESTOR_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QUESTOR_MINGW_TRIPLE}-windres)
# QUESTOR_WINDOWS_DEPS: the prefix of the dependencies built for the architecture (Lua, GoogleTest).
set(CMAKE_FIND_ROOT_PATH /usr/${QUESTOR_MINGW_TRIPLE} ${QUESTOR_WINDOWS_DEPS})
list(APPEND CMAKE_PREFIX_PATH ${QUESTOR_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
find_program(QUESTOR_WINE NAMES ${QUESTOR_WINE_LOADER} PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QUESTOR_WINE})
