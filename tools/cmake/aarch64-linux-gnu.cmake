# Cross build for 64-bit ARM Linux with Debian's cross compiler and the :arm64 multiarch libraries.
# Programs built here run on this machine under qemu's user-mode emulator, so CTest and the build's
# own generators run them as they would run a native program.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config for arm64 libraries")

# The emulator takes the arm64 loader and libraries from the multiarch folders of the ordinary root.
# Pointing it at the cross compiler's own C library instead (-L /usr/aarch64-linux-gnu) mixes that
# loader with the multiarch libraries, and the first thread a program starts never runs.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)

# Host programs (pkg-config, the shell) come from the host; libraries and headers only for arm64.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
