// The computer's control of a polar bear.
#pragma once

#include <cstdint>

#include "player/control.h"

struct Bear;
struct Player;
class Level;

constexpr int32_t AI_RECOVERING = 0;
constexpr int32_t AI_WALK_LEFT = 1;
constexpr int32_t AI_WALK_RIGHT = 2;
constexpr int32_t AI_ATTACKING = 4;

class AIControl : public Control {
public:
    AIControl(Bear* bear, Player* player, Level* level, int32_t state = AI_WALK_LEFT)
        : bear(bear), player(player), level(level), state(state) {}
    uint32_t GetCommand() override;

    bool AttackTest() const;
    bool ContactTest();
    // Can the bear stand in column c from row r (a floor below, room above)?
    bool Walkable(int column, int row) const;

    Bear* bear;
    Player* player;
    Level* level;
    int32_t state;
};
