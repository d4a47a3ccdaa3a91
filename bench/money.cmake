cityloom_bench(money_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/money_bench.cpp LIBS cityloom_game)
