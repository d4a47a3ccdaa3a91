cityloom_fuzz(fuzz_layout SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_layout.cpp LIBS cityloom_game)
