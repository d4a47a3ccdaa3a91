# Files that build on their own in a unity build (their file-local names meet another file's). Every
# entry must name a file that exists: a stale one fails the configure.
set(CITYLOOM_UNITY_SKIP
    tests/engine/AnimatorTest.cpp
    tests/engine/CrossSceneTest.cpp
    tests/render/UiDrawTest.cpp
    src/rewards/RouleTimer_Ctrl.cpp
    tests/rewards/RefillTest.cpp
    tests/rewards/ServerTimeTest.cpp
)
