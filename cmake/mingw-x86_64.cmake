# Windows x86-64 with MinGW-w64; the tests run under wine64.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(QUESTOR_MINGW_TRIPLE x86_64-w64-mingw32)
set(QUESTOR_WINE_LOADER wine64)
include(${CMAKE_CURRENT_LIST_DIR}/MinGW.cmake)
