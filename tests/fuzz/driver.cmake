cityloom_fuzz(fuzz_driver SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_driver.cpp LIBS cityloom_driver)
