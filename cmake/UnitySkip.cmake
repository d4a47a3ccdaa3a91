# Files that build on their own in a unity build (their file-local names meet another file's). Every
# entry must name a file that exists: a stale one fails the configure.
set(CITYLOOM_UNITY_SKIP
    tests/engine/AnimatorTest.cpp
    tests/engine/CrossSceneTest.cpp
    tests/render/UiDrawTest.cpp
    tests/rewards/RefillTest.cpp
    tests/rewards/ServerTimeTest.cpp
    src/scenes/BoxStackerScene.cpp
    src/scenes/HudBuilder.cpp
    src/scenes/OptionsBuilder.cpp
    src/scenes/ShopBuilder.cpp
    src/scenes/UiKit.cpp
    src/scenes/ShellBuilder.cpp
    src/rewards/RouleTimer_Ctrl.cpp
    src/scenes/BridgeBuilder.cpp
    src/scenes/RefillBuilder.cpp
    src/scenes/RouletteBuilder.cpp
)
