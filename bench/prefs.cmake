cityloom_bench(prefs_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/prefs_bench.cpp LIBS cityloom_prefs SQLite::SQLite3)
