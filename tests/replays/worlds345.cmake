# Replays of the umbrella lessons from the grapple on, worlds 3 to 5 and the
# final stage. One line per replay, as in replays.cmake.
skivvle_replay(lesson_grapple MAP level0-2 SCRIPT level0-2.txt DEMO 2 RESULT 14
               MESSAGES 0 1 2)
skivvle_replay(lesson_diamond_tip MAP level0-3 SCRIPT level0-3.txt DEMO 3 RESULT 14
               MESSAGES 0 1 2)
skivvle_replay(lesson_pogo MAP level0-4 SCRIPT level0-4.txt DEMO 4 RESULT 14
               MESSAGES 0 1 2)
# One-exit levels: a run under the platinum time.
skivvle_replay(low_and_be_cold MAP level3-1 SCRIPT level3-1.txt UMBRELLA 2 WORLD 3 RESULT 17 MAX_SECONDS 17)
skivvle_replay(icyclic_redundancy MAP level3-2 SCRIPT level3-2.txt UMBRELLA 2 WORLD 3 RESULT 17 MAX_SECONDS 16)
skivvle_replay(a_grapple_a_day MAP level3-3 SCRIPT level3-3.txt UMBRELLA 2 WORLD 3 RESULT 17 MAX_SECONDS 15)
# Medal levels: each exit, and all fifty fish before an exit.
skivvle_replay(path_less_frozen_bronze MAP level3-4 SCRIPT level3-4-bronze.txt UMBRELLA 2 WORLD 3 RESULT 14)
skivvle_replay(path_less_frozen_silver MAP level3-4 SCRIPT level3-4-silver.txt UMBRELLA 2 WORLD 3 RESULT 15 MAX_SECONDS 20)
skivvle_replay(path_less_frozen_gold MAP level3-4 SCRIPT level3-4-gold.txt UMBRELLA 2 WORLD 3 RESULT 16 MAX_SECONDS 20)
skivvle_replay(path_less_frozen_platinum MAP level3-4 SCRIPT level3-4-platinum.txt UMBRELLA 2 WORLD 3 RESULT 17 MAX_SECONDS 20)
skivvle_replay(path_less_frozen_fish MAP level3-4 SCRIPT level3-4-fish.txt UMBRELLA 2 WORLD 3 RESULT 14 FISH 50)
skivvle_replay(of_ice_and_glen MAP level4-1 SCRIPT level4-1.txt UMBRELLA 3 WORLD 4 RESULT 17 MAX_SECONDS 17)
skivvle_replay(blockbuster MAP level4-2 SCRIPT level4-2.txt UMBRELLA 3 WORLD 4 RESULT 17 MAX_SECONDS 23)
skivvle_replay(glacier_racer MAP level4-3 SCRIPT level4-3.txt UMBRELLA 3 WORLD 4 RESULT 17 MAX_SECONDS 10)
skivvle_replay(canyon_fodder_bronze MAP level4-4 SCRIPT level4-4-bronze.txt UMBRELLA 3 WORLD 4 RESULT 14)
skivvle_replay(canyon_fodder_silver MAP level4-4 SCRIPT level4-4-silver.txt UMBRELLA 3 WORLD 4 RESULT 15 MAX_SECONDS 22)
skivvle_replay(canyon_fodder_gold MAP level4-4 SCRIPT level4-4-gold.txt UMBRELLA 3 WORLD 4 RESULT 16 MAX_SECONDS 22)
skivvle_replay(canyon_fodder_platinum MAP level4-4 SCRIPT level4-4-platinum.txt UMBRELLA 3 WORLD 4 RESULT 17 MAX_SECONDS 22)
skivvle_replay(canyon_fodder_fish MAP level4-4 SCRIPT level4-4-fish.txt UMBRELLA 3 WORLD 4 RESULT 14 FISH 50)
skivvle_replay(up_before_you_pogo MAP level5-1 SCRIPT level5-1.txt UMBRELLA 4 WORLD 5 RESULT 17 MAX_SECONDS 18)
skivvle_replay(wemble_hooks MAP level5-2 SCRIPT level5-2.txt UMBRELLA 4 WORLD 5 RESULT 17 MAX_SECONDS 16)
skivvle_replay(stalactight_spot MAP level5-3 SCRIPT level5-3.txt UMBRELLA 4 WORLD 5 RESULT 17 MAX_SECONDS 20)
skivvle_replay(penguin_lose_or_draw_bronze MAP level5-4 SCRIPT level5-4-bronze.txt UMBRELLA 4 WORLD 5 RESULT 14)
skivvle_replay(penguin_lose_or_draw_silver MAP level5-4 SCRIPT level5-4-silver.txt UMBRELLA 4 WORLD 5 RESULT 15 MAX_SECONDS 15)
skivvle_replay(penguin_lose_or_draw_gold MAP level5-4 SCRIPT level5-4-gold.txt UMBRELLA 4 WORLD 5 RESULT 16 MAX_SECONDS 15)
skivvle_replay(penguin_lose_or_draw_platinum MAP level5-4 SCRIPT level5-4-platinum.txt UMBRELLA 4 WORLD 5 RESULT 17 MAX_SECONDS 15)
skivvle_replay(penguin_lose_or_draw_fish MAP level5-4 SCRIPT level5-4-fish.txt UMBRELLA 4 WORLD 5 RESULT 14 FISH 50)
# The final stage, played as a teaching level with every attachment.
skivvle_replay(oh_mother MAP level0-5 SCRIPT level0-5.txt DEMO 5 RESULT 14)

# The shops of worlds 3 to 5 are paid for by the medals of every level before
# them; the whole game's replays earn all 90 points there are (five worlds of
# four levels at 4 points and a fish bonus of 2).
set(world2_replays skating_ring negative_45_degrees arroyo_pain flipping_the_rift_bronze
    flipping_the_rift_silver flipping_the_rift_gold flipping_the_rift_platinum)
set(world3_replays low_and_be_cold icyclic_redundancy a_grapple_a_day path_less_frozen_bronze
    path_less_frozen_silver path_less_frozen_gold path_less_frozen_platinum path_less_frozen_fish)
set(world4_replays of_ice_and_glen blockbuster glacier_racer canyon_fodder_bronze canyon_fodder_silver
    canyon_fodder_gold canyon_fodder_platinum canyon_fodder_fish)
set(world5_replays up_before_you_pogo wemble_hooks stalactight_spot penguin_lose_or_draw_bronze
    penguin_lose_or_draw_silver penguin_lose_or_draw_gold penguin_lose_or_draw_platinum penguin_lose_or_draw_fish)
skivvle_shop_check(world3 PRICE 28 REPLAYS ${world1_replays} ${world2_replays} ${world3_replays})
skivvle_shop_check(world4 PRICE 38 REPLAYS ${world1_replays} ${world2_replays} ${world3_replays} ${world4_replays})
skivvle_shop_check(world5 PRICE 52 REPLAYS ${world1_replays} ${world2_replays} ${world3_replays} ${world4_replays}
                   ${world5_replays})
skivvle_shop_check(world2_gold PRICE 16 GOLD REPLAYS ${world1_replays} ${world2_replays})
skivvle_shop_check(world3_gold PRICE 28 GOLD REPLAYS ${world1_replays} ${world2_replays} ${world3_replays})
skivvle_shop_check(world4_gold PRICE 38 GOLD REPLAYS ${world1_replays} ${world2_replays} ${world3_replays}
                   ${world4_replays})
skivvle_shop_check(world5_gold PRICE 52 GOLD REPLAYS ${world1_replays} ${world2_replays} ${world3_replays}
                   ${world4_replays} ${world5_replays})
skivvle_shop_check(whole_game PRICE 90 REPLAYS ${world1_replays} ${world2_replays} ${world3_replays}
                   ${world4_replays} ${world5_replays})
