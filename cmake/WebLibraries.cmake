# The outside libraries of the browser build, as the targets the desktop build finds: archives in the
# web sysroot, each linked by path (emcc would swap a plain -lSDL2_mixer for its own download).
set(web_lib "${CITYLOOM_WEB_SYSROOT}/lib")
set(web_inc "${CITYLOOM_WEB_SYSROOT}/include")
foreach(need libSDL2.a libgmpxx.a libsqlite3.a libbox2d.a)
    if(NOT EXISTS "${web_lib}/${need}")
        message(FATAL_ERROR "${web_lib}/${need} is missing: run scripts/web-setup.sh first")
    endif()
endforeach()

function(cityloom_web_library name)
    cmake_parse_arguments(arg "" "" "ARCHIVES;INCLUDES;DEFINES;LINK" ${ARGN})
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    set(paths "")
    foreach(a ${arg_ARCHIVES})
        list(APPEND paths "${web_lib}/${a}")
    endforeach()
    set_target_properties(${name} PROPERTIES
        INTERFACE_LINK_LIBRARIES "${paths};${arg_LINK}"
        INTERFACE_INCLUDE_DIRECTORIES "${web_inc};${arg_INCLUDES}"
        INTERFACE_COMPILE_DEFINITIONS "${arg_DEFINES}")
endfunction()

cityloom_web_library(ZLIB::ZLIB ARCHIVES libz.a)
cityloom_web_library(SQLite::SQLite3 ARCHIVES libsqlite3.a)
cityloom_web_library(PkgConfig::GMPXX ARCHIVES libgmpxx.a libgmp.a)
cityloom_web_library(fmt::fmt DEFINES FMT_HEADER_ONLY)
cityloom_web_library(tomlplusplus::tomlplusplus)
cityloom_web_library(box2d::box2d ARCHIVES libbox2d.a)
cityloom_web_library(Threads::Threads)
cityloom_web_library(SDL2::SDL2 ARCHIVES libSDL2.a INCLUDES "${web_inc}/SDL2")
cityloom_web_library(SDL2_image::SDL2_image ARCHIVES libSDL2_image.a LINK SDL2::SDL2)
cityloom_web_library(SDL2_ttf::SDL2_ttf ARCHIVES libSDL2_ttf.a libfreetype.a libz.a LINK SDL2::SDL2)
cityloom_web_library(SDL2_mixer::SDL2_mixer ARCHIVES libSDL2_mixer.a LINK SDL2::SDL2)
