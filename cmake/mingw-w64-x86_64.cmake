# Cross-compiling for 64-bit Windows on Debian with MinGW-w64 GCC (package
# g++-mingw-w64-x86-64-posix). The POSIX thread model is the one that has
# std::thread and std::mutex; GCC keeps the 80-bit long double on Windows.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TALLIVO_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TALLIVO_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TALLIVO_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TALLIVO_MINGW_PREFIX}-windres)
set(CMAKE_AR ${TALLIVO_MINGW_PREFIX}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${TALLIVO_MINGW_PREFIX}-gcc-ranlib-posix CACHE FILEPATH "")
# Libraries and headers come from the MinGW sysroot and from what
# CMAKE_PREFIX_PATH adds (the cross-built Qt); programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${TALLIVO_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
