# Include roots: every target sees only the source folders it may use.
#
# Sources include each other as "engine/Scene.h", "board/TreeInfo.h", … relative to src/. Handing every
# target src/ itself would let any header compile anywhere, so each layer gets a root of its own under
# the build folder holding links to just its folders, and exposes that root to the targets that link it.
# The allowed directions are the table in src/README.md; tests/layering checks every #include against it.

set(CITYLOOM_INCLUDE_ROOTS "${CMAKE_BINARY_DIR}/include")

# cityloom_expose(TARGET ROOT PATH...): links src/PATH as ROOT/PATH and puts ROOT on TARGET's public
# include path. A PATH may be a folder or a single file.
function(cityloom_expose target root)
    set(dir "${CITYLOOM_INCLUDE_ROOTS}/${root}")
    foreach(path ${ARGN})
        set(link "${dir}/${path}")
        get_filename_component(parent "${link}" DIRECTORY)
        file(MAKE_DIRECTORY "${parent}")
        if(IS_SYMLINK "${link}" OR EXISTS "${link}")
            file(REMOVE "${link}")
        endif()
        file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${path}" "${link}" SYMBOLIC)
    endforeach()
    target_include_directories(${target} PUBLIC "${dir}")
endfunction()

# The engine's core is src/engine without its platform, simulated services, drawing and web folders,
# which are layers of their own on top of it.
function(cityloom_engine_core_entries out)
    file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS RELATIVE "${CMAKE_SOURCE_DIR}/src"
        "${CMAKE_SOURCE_DIR}/src/engine/*")
    list(FILTER entries EXCLUDE REGEX "^engine/(platform|simulated|render|web|CMakeLists\\.txt)$")
    set(${out} ${entries} PARENT_SCOPE)
endfunction()
