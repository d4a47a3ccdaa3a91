# The browser build: Debian's Emscripten, with the libraries of build/web-sysroot (scripts/web-setup.sh).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

get_filename_component(CITYLOOM_WEB_SYSROOT "${CMAKE_CURRENT_LIST_DIR}/../build/web-sysroot/usr" ABSOLUTE)
list(APPEND CMAKE_FIND_ROOT_PATH "${CITYLOOM_WEB_SYSROOT}")
list(APPEND CMAKE_PREFIX_PATH "${CITYLOOM_WEB_SYSROOT}")

# Debian's emcc runs its JavaScript helpers (acorn) with node, which must find Debian's node modules.
set(CMAKE_C_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(ENV{NODE_PATH} /usr/share/nodejs)
