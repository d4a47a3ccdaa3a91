# The board camera's components: zoom and letterbox. Included from the board's list; safe to include
# more than once.
if(TARGET cityloom_camera)
    return()
endif()
add_library(cityloom_camera STATIC
    ${CMAKE_CURRENT_LIST_DIR}/CameraResolution.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CamZoomInOut.cpp
)
target_include_directories(cityloom_camera PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(cityloom_camera PUBLIC cityloom_engine PRIVATE fmt::fmt)
cityloom_warnings(cityloom_camera)
