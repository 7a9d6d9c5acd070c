# Cross build for 64-bit ARM Linux with Debian's aarch64-linux-gnu toolchain, against a sysroot
# of Debian's arm64 packages (tools/cross/make_sysroot.sh makes one). Give the sysroot as
# -DCORVANTA_SYSROOT=DIR; programs built here run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

if(NOT CORVANTA_SYSROOT)
  set(CORVANTA_SYSROOT "$ENV{CORVANTA_SYSROOT}")
endif()
if(NOT IS_DIRECTORY "${CORVANTA_SYSROOT}/usr/include")
  message(FATAL_ERROR "CORVANTA_SYSROOT (${CORVANTA_SYSROOT}) is no arm64 sysroot: "
                      "tools/cross/make_sysroot.sh makes one")
endif()
# try_compile projects get the toolchain file again, without the cache: pass the sysroot on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CORVANTA_SYSROOT)
set(ENV{CORVANTA_SYSROOT} "${CORVANTA_SYSROOT}")

set(CMAKE_SYSROOT "${CORVANTA_SYSROOT}")
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Headers, libraries and CMake packages from the sysroot alone; build tools from the host.
set(CMAKE_FIND_ROOT_PATH "${CORVANTA_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the sysroot's .pc files and puts the sysroot before the paths they give.
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${CORVANTA_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR}
    "${CORVANTA_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${CORVANTA_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Test discovery and ctest run the ARM64 programs through the emulator; the sysroot holds
# their loader and libraries.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L "${CORVANTA_SYSROOT}")
