# The time server under load (a plain program: it runs the real server and reports its own numbers).
if(TARGET cityloom-timeserver)
    add_executable(timeserver_load ${CMAKE_CURRENT_SOURCE_DIR}/timeserver_load.cpp)
    target_link_libraries(timeserver_load PRIVATE cityloom_process httplib::httplib)
    target_compile_definitions(timeserver_load PRIVATE CITYLOOM_TIMESERVER_PATH="$<TARGET_FILE:cityloom-timeserver>")
    add_dependencies(timeserver_load cityloom-timeserver)
    cityloom_warnings(timeserver_load)
endif()

# The frame that delivers a server-time answer, against one that does not.
add_executable(reply_frame ${CMAKE_CURRENT_SOURCE_DIR}/reply_frame.cpp)
target_link_libraries(reply_frame PRIVATE cityloom_scenes cityloom_timeserver_core)
cityloom_warnings(reply_frame)
