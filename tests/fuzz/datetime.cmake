cityloom_fuzz(fuzz_datetime SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_datetime.cpp LIBS cityloom_engine)
