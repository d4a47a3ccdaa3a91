cityloom_bench(minigame_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/minigame_bench.cpp LIBS cityloom_game cityloom_scenes)
