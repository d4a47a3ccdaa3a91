cityloom_fuzz(fuzz_servertime
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_servertime.cpp
    LIBS cityloom_game)
