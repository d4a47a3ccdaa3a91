cityloom_fuzz(fuzz_servertime
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_servertime.cpp ${CMAKE_SOURCE_DIR}/src/rewards/ServerTimeBody.cpp
    LIBS cityloom_engine)
