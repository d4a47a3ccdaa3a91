# The outside libraries of the desktop build that scripts/native-libs.sh builds from Debian's sources
# (the script says why), as the targets the rest of the build links: SDL2_image::SDL2_image (PNG only)
# and SDL2_mixer::SDL2_mixer (WAV only), both static on the system's shared SDL2, and httplib::httplib
# (the single header, plain http). The libraries' own CMake files are not used: they would link
# SDL2's static archive next to the shared one.
set(CITYLOOM_NATIVE_LIBS "${CMAKE_SOURCE_DIR}/build/native-libs" CACHE PATH "Where scripts/native-libs.sh builds")
foreach(need include/httplib.h lib/libSDL2_image.a lib/libSDL2_mixer.a)
    if(NOT EXISTS "${CITYLOOM_NATIVE_LIBS}/${need}")
        message(FATAL_ERROR "${CITYLOOM_NATIVE_LIBS}/${need} is missing: run scripts/setup.sh first")
    endif()
endforeach()
find_package(PNG REQUIRED)

# An imported target's include folders are system ones: the headers' warnings stay quiet.
function(cityloom_native_library name)
    cmake_parse_arguments(arg "" "ARCHIVE;INCLUDE" "LINK" ${ARGN})
    if(arg_ARCHIVE)
        add_library(${name} STATIC IMPORTED GLOBAL)
        set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${CITYLOOM_NATIVE_LIBS}/lib/${arg_ARCHIVE}")
    else()
        add_library(${name} INTERFACE IMPORTED GLOBAL)
    endif()
    set_target_properties(${name} PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES "${CITYLOOM_NATIVE_LIBS}/include/${arg_INCLUDE}"
        INTERFACE_LINK_LIBRARIES "${arg_LINK}")
endfunction()

cityloom_native_library(SDL2_image::SDL2_image ARCHIVE libSDL2_image.a INCLUDE SDL2 LINK SDL2::SDL2 PNG::PNG)
cityloom_native_library(SDL2_mixer::SDL2_mixer ARCHIVE libSDL2_mixer.a INCLUDE SDL2 LINK SDL2::SDL2)
cityloom_native_library(httplib::httplib LINK Threads::Threads)
