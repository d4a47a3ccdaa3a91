# The store's open path: the save file's bytes, with and without a WAL.
cityloom_fuzz(fuzz_saveopen SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_saveopen.cpp LIBS cityloom_prefs)
cityloom_warnings(fuzz_saveopen)
