# The game's own text faces: Noto Sans CJK KR (Debian's fonts-noto-cjk) cut down by pyftsubset (Debian's
# fonttools) to what the game can show: Latin, digits, punctuation and the symbols its texts use, the
# Hangul letters and every Hangul syllable (11,172, so whatever a player types in Korean shows too).
# About 1.7 MB a weight instead of 19 MB, and FreeType keeps a few MB less per open face. A test walks
# the shipped texts and checks each character has its glyph. Without the tools the game falls back to
# the whole system collection and says so.
include(GNUInstallDirs)
set(CITYLOOM_FONT_DIR "${CMAKE_BINARY_DIR}/fonts")
set(CITYLOOM_FONT_FILES "")
set(noto_dir /usr/share/fonts/opentype/noto)
find_program(CITYLOOM_PYFTSUBSET pyftsubset)

# Face 1 of both collections is the Korean one (the test checks the family of the result).
set(unicodes "U+0020-007E,U+00A0-017F,U+2000-206F,U+20A9,U+20AC,U+2100-215F,U+2190-21FF,U+2200-22FF"
             ",U+2460-24FF,U+2500-25FF,U+2600-26FF,U+3000-303F,U+3130-318F,U+3200-32FF,U+AC00-D7A3"
             ",U+FF01-FF5E,U+FFFD")
string(REPLACE ";" "" unicodes "${unicodes}")
# The page's SDL_ttf and FreeType are built without HarfBuzz, so its face keeps no layout tables (they
# are never read there: 40 kB less to download); the desktop's keeps them all.
if(EMSCRIPTEN)
    set(layout "--layout-features=" "--drop-tables+=GSUB,GPOS,GDEF,BASE")
else()
    set(layout "--layout-features=*")
endif()

if(CITYLOOM_PYFTSUBSET AND EXISTS ${noto_dir}/NotoSansCJK-Regular.ttc AND EXISTS ${noto_dir}/NotoSansCJK-Bold.ttc)
    foreach(weight Regular Bold)
        set(out "${CITYLOOM_FONT_DIR}/NotoSansCJKkr-Subset-${weight}.otf")
        add_custom_command(OUTPUT "${out}"
            COMMAND ${CMAKE_COMMAND} -E make_directory "${CITYLOOM_FONT_DIR}"
            COMMAND ${CITYLOOM_PYFTSUBSET} "${noto_dir}/NotoSansCJK-${weight}.ttc" --font-number=1
                    "--unicodes=${unicodes}" ${layout} "--output-file=${out}"
            DEPENDS "${noto_dir}/NotoSansCJK-${weight}.ttc" "${CMAKE_CURRENT_LIST_FILE}"
            COMMENT "Cutting the Korean ${weight} face down to the game's characters"
            VERBATIM)
        list(APPEND CITYLOOM_FONT_FILES "${out}")
    endforeach()
    add_custom_target(cityloom_fonts ALL DEPENDS ${CITYLOOM_FONT_FILES})
    install(FILES ${CITYLOOM_FONT_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/cityloom/assets/fonts)
    if(EXISTS /usr/share/doc/fonts-noto-cjk/copyright)
        install(FILES /usr/share/doc/fonts-noto-cjk/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/cityloom/assets/fonts
                RENAME NotoSansCJK-copyright.txt)
    endif()
elseif(EMSCRIPTEN)
    message(FATAL_ERROR "the page needs pyftsubset (Debian package fonttools) and fonts-noto-cjk to build its font")
else()
    message(WARNING "pyftsubset (Debian package fonttools) or fonts-noto-cjk is missing: the game will draw "
                    "its texts with the whole system font, which takes a few MB more memory")
endif()
