# The table reader's parsing, checked against the regex split on short lines.
cityloom_fuzz(fuzz_csv SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_csv.cpp LIBS cityloom_game)
cityloom_warnings(fuzz_csv)
