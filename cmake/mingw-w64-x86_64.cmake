# Cross-building the Windows x86-64 program with Debian's mingw-w64 g++:
#   cmake -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# The posix thread model, for std::thread and std::jthread.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VARLOK_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VARLOK_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VARLOK_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${VARLOK_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${VARLOK_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The tests run under wine, quietly, with a prefix of the build's own.
find_program(VARLOK_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(VARLOK_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR env WINEDEBUG=-all WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix ${VARLOK_WINE})
endif()
