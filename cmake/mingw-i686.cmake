# Windows i686, the client's architecture, with MinGW-w64; the tests run under 32-bit Wine.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(QUESTOR_MINGW_TRIPLE i686-w64-mingw32)
set(QUESTOR_WINE_LOADER wine)
include(${CMAKE_CURRENT_LIST_DIR}/MinGW.cmake)
