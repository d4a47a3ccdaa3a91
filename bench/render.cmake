cityloom_bench(render_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/render_bench.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/render_scenes.cpp ${PROJECT_SOURCE_DIR}/src/app/AssetRoot.cpp
    LIBS cityloom_render cityloom_game cityloom_driver cityloom_platform SDL2::SDL2) # the replay of recorded SDL calls
# The bare SDL2 window the game's idle cost and memory are compared with (bench/idle_window.sh).
add_executable(bare_window ${CMAKE_CURRENT_SOURCE_DIR}/bare_window.cpp)
target_link_libraries(bare_window PRIVATE SDL2::SDL2 SDL2_image::SDL2_image)
cityloom_warnings(bare_window)
