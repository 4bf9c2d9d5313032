# One line per replay. A teaching level ends with result 14 whatever exit it
# reaches; its messages must come up in chain order.
skivvle_replay(tutorial_first MAP level0-0 SCRIPT level0-0.txt DEMO -2 RESULT 14
               MESSAGES 0 1 2 3 4 5 6 7 8 9)
skivvle_replay(tutorial_medals MAP level0-0m SCRIPT level0-0m.txt DEMO -1 RESULT 14
               MESSAGES 0 1 2 3 4 5)
# The same map played as a medal level (time limit 30 seconds): each exit is reachable.
skivvle_replay(tutorial_medals_bronze MAP level0-0m SCRIPT level0-0m-bronze.txt RESULT 14)
skivvle_replay(tutorial_medals_silver MAP level0-0m SCRIPT level0-0m-silver.txt RESULT 15 MAX_SECONDS 30)
skivvle_replay(tutorial_medals_gold MAP level0-0m SCRIPT level0-0m-gold.txt RESULT 16 MAX_SECONDS 30)
skivvle_replay(tutorial_medals_platinum MAP level0-0m SCRIPT level0-0m-platinum.txt RESULT 17 MAX_SECONDS 30)
# World 1: no umbrella abilities.
skivvle_replay(off_in_a_flurry MAP level1-1 SCRIPT level1-1.txt RESULT 17 MAX_SECONDS 13)
skivvle_replay(crumble_in_the_blocks MAP level1-2 SCRIPT level1-2.txt RESULT 17 MAX_SECONDS 14)
# The lesson that comes with the floating umbrella (tutorial 1, umbrella level 1).
skivvle_replay(lesson_float MAP level0-1 SCRIPT level0-1.txt DEMO 1 RESULT 14 MESSAGES 0 1 2 3 4)
skivvle_replay(go_with_the_floe MAP level1-3 SCRIPT level1-3.txt RESULT 17 MAX_SECONDS 15)
# Double-Frost, time limit 24 seconds: each exit; the fish line the gold route,
# and its run takes all fifty.
skivvle_replay(double_frost_bronze MAP level1-4 SCRIPT level1-4-bronze.txt RESULT 14)
skivvle_replay(double_frost_silver MAP level1-4 SCRIPT level1-4-silver.txt RESULT 15 MAX_SECONDS 24)
skivvle_replay(double_frost_gold MAP level1-4 SCRIPT level1-4-gold.txt RESULT 16 MAX_SECONDS 24 FISH 50)
skivvle_replay(double_frost_platinum MAP level1-4 SCRIPT level1-4-platinum.txt RESULT 17 MAX_SECONDS 24)
# World 2: the floating umbrella (umbrella level 1).
skivvle_replay(skating_ring MAP level2-1 SCRIPT level2-1.txt UMBRELLA 1 WORLD 2 RESULT 17 MAX_SECONDS 28)
skivvle_replay(negative_45_degrees MAP level2-2 SCRIPT level2-2.txt UMBRELLA 1 WORLD 2 RESULT 17 MAX_SECONDS 18)
skivvle_replay(arroyo_pain MAP level2-3 SCRIPT level2-3.txt UMBRELLA 1 WORLD 2 RESULT 17 MAX_SECONDS 23)
# Flipping the Rift, time limit 28 seconds: each exit; the gold run takes all
# fifty fish.
skivvle_replay(flipping_the_rift_bronze MAP level2-4 SCRIPT level2-4-bronze.txt UMBRELLA 1 WORLD 2 RESULT 14)
skivvle_replay(flipping_the_rift_silver MAP level2-4 SCRIPT level2-4-silver.txt UMBRELLA 1 WORLD 2 RESULT 15 MAX_SECONDS 28)
skivvle_replay(flipping_the_rift_gold MAP level2-4 SCRIPT level2-4-gold.txt UMBRELLA 1 WORLD 2 RESULT 16 MAX_SECONDS 28 FISH 50)
skivvle_replay(flipping_the_rift_platinum MAP level2-4 SCRIPT level2-4-platinum.txt UMBRELLA 1 WORLD 2 RESULT 17 MAX_SECONDS 28)

# The shop at the end of world 1 asks 6 medal points, the one of world 2 asks 16
# (counted over worlds 1 and 2): the runs above earn them.
set(world1_replays off_in_a_flurry crumble_in_the_blocks go_with_the_floe
    double_frost_bronze double_frost_silver double_frost_gold double_frost_platinum)
skivvle_shop_check(world1 PRICE 6 REPLAYS ${world1_replays})
skivvle_shop_check(world2 PRICE 16 REPLAYS ${world1_replays} skating_ring negative_45_degrees arroyo_pain
                   flipping_the_rift_bronze flipping_the_rift_silver flipping_the_rift_gold flipping_the_rift_platinum)
# Gold on every level, and nothing more, pays each shop too (the table in
# content/levels/README.md).
skivvle_shop_check(world1_gold PRICE 6 GOLD REPLAYS ${world1_replays})
