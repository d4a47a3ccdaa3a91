cityloom_fuzz(fuzz_savetext SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_savetext.cpp LIBS cityloom_prefs ZLIB::ZLIB)
