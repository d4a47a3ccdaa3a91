# Files that build on their own in a unity build (their file-local names meet another file's).
set(CITYLOOM_UNITY_SKIP
    src/shop/SpecialButton.cpp
    tests/engine/AnimatorTest.cpp
    tests/engine/CrossSceneTest.cpp
    tests/render/UiDrawTest.cpp
    src/engine/platform/DesktopGameServices.cpp
    src/engine/platform/DesktopShare.cpp
    src/rewards/RouleTimer_Ctrl.cpp
    tests/rewards/RefillTest.cpp
    tests/rewards/ServerTimeTest.cpp
)
