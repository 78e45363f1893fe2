# Cross-building for 64-bit Windows with Debian's mingw-w64 (the posix thread
# model, which std::thread and Qt's threads need).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VX63_MINGW_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER   ${VX63_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VX63_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${VX63_MINGW_TRIPLE}-windres)

# Where the Windows libraries are: mingw-w64's own, and any given (Qt for Windows).
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${VX63_MINGW_TRIPLE})
list(REMOVE_DUPLICATES CMAKE_FIND_ROOT_PATH)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
