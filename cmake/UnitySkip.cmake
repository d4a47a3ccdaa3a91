# Files that build on their own in a unity build (their file-local names meet another file's). Every
# entry must name a file that exists: a stale one fails the configure. None needs it today: give a
# file-local name a word of its own before adding a file here.
set(CITYLOOM_UNITY_SKIP
)
