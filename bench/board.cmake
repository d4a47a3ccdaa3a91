cityloom_bench(board_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/board_bench.cpp LIBS cityloom_game cityloom_scenes)
