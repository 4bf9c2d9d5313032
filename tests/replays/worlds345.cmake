# Replays of the umbrella lessons from the grapple on, worlds 3 to 5 and the
# final stage. One line per replay, as in replays.cmake.
skivvle_replay(lesson_grapple MAP level0-2 SCRIPT level0-2.txt DEMO 2 RESULT 14
               MESSAGES 0 1 2)
