# Files that build on their own in a unity build (their file-local names meet another file's).
set(CITYLOOM_UNITY_SKIP
    src/shop/SpecialButton.cpp
    tests/engine/AnimatorTest.cpp
    tests/engine/CrossSceneTest.cpp
    src/scenes/BoxStackerScene.cpp
    src/scenes/HudBuilder.cpp
    src/scenes/OptionsBuilder.cpp
    src/scenes/ShopBuilder.cpp
    src/scenes/UiKit.cpp
    tests/render/UiDrawTest.cpp
    src/scenes/ShellBuilder.cpp
)
