// A small level built from rows of characters, with the penguin on it and
// the headless kit underneath, for tick-level tests of his motion.
//   .  empty    #  solid     B  breakable   C  crumbling   P  grapple peg
//   \  floor slope falling right (20)       /  floor slope falling left (24)
//   7  ceiling slope (16)     r  ceiling slope (28)
//   T  one-way 132   U  one-way 136   L  one-way 140   R  one-way 160
//   F  a fish on an empty tile    b  a bear (kind 0) standing with its feet here
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/game_context.h"
#include "common/kit_tick.h"
#include "enemy/ai_control.h"
#include "enemy/bear.h"
#include "level/level.h"
#include "level/level_loader.h"
#include "platform/gamex.h"
#include "platform/headless_backend.h"
#include "platform/kit_state.h"
#include "player/player.h"
#include "player/player_control.h"

// Default bindings: left, right, jump, pogo, float, grapple, attack.
inline int32_t kTestBindings[7] = {KEY_LEFT, KEY_RIGHT, KEY_SPACE, KEY_DOWN, KEY_UP, KEY_SPACE, KEY_Z};

class PlayerWorld {
public:
    explicit PlayerWorld(const std::vector<std::string>& rows, int16_t umbrellaLevel = 0) {
        ResetKit();
        backend_.SetDataFolder(SKIVVLE_BUILD_DATA);
        GameX.SetBackend(&backend_);
        ResetGameContext();
        level = std::make_unique<Level>(nullptr, umbrellaLevel, kTestBindings, nullptr, 1);
        level->loader.reset();  // the grid is built here, not read from a map
        const int h = static_cast<int>(rows.size());
        const int w = static_cast<int>(rows[0].size());
        level->width = w;
        level->height = h;
        level->tiles.assign(static_cast<size_t>(w) * h, Tile{});
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y) {
                Tile& t = level->tile(x, y);
                t.x = static_cast<int16_t>(x);
                t.y = static_cast<int16_t>(y);
                t.kind = KindOf(rows[y][x]);
                t.hasFish = rows[y][x] == 'F';
                if (t.kind == 2) t.counter = 35;
                if (t.kind == 4) t.counter = 30;
            }
        }
        level->player.reset(CreatePlayer(level.get()));
        player = level->player.get();
        player->umbrellaLevel = umbrellaLevel;
        level->playerControl = std::make_unique<PlayerControl>(player, kTestBindings);
        control = static_cast<PlayerControl*>(level->playerControl.get());
        InitPlayer(player, 0, 0, 1.0f, 0.75f, control, nullptr);
        std::vector<std::unique_ptr<Bear>> found;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (rows[y][x] == 'b') found.push_back(MakeBear(x, y - 1));
        SetBears(std::move(found));
    }
    ~PlayerWorld() {
        level.reset();
        ResetKit();
    }

    static uint8_t KindOf(char c) {
        switch (c) {
            case '#': return 0;
            case 'B': return 2;
            case 'C': return 4;
            case 'P': return 3;
            case '\\': return 20;
            case '/': return 24;
            case '7': return 16;
            case 'r': return 28;
            case 'T': return 132;
            case 'U': return 136;
            case 'L': return 140;
            case 'R': return 160;
            default: return 1;
        }
    }

    std::unique_ptr<Bear> MakeBear(int column, int top) {
        auto bear = std::make_unique<Bear>(level.get());
        bear->tileX = static_cast<int16_t>(column);
        bear->tileY = static_cast<int16_t>(top);
        bear->height = bear->width = 2.0f;
        bear->control = std::make_unique<AIControl>(bear.get(), player, level.get(), AI_WALK_LEFT);
        SetUpBearAnimations(*bear);
        return bear;
    }

    // The level's bears, replacing any it had.
    void SetBears(std::vector<std::unique_ptr<Bear>> bears) {
        level->bearCount = static_cast<int>(bears.size());
        level->bears = std::move(bears);
    }

    // Puts the box's top-left corner at (x, y) in tiles.
    void Place(float x, float y) {
        player->tileX = static_cast<int16_t>(x);
        player->tileY = static_cast<int16_t>(y);
        player->fracX = x - player->tileX;
        player->fracY = y - player->tileY;
    }

    // One play tick of the player with these keys held (and those of `pressed`
    // newly down), as the kit's loop runs it.
    void Tick(std::initializer_list<int> held = {}) {
        InputState& in = Kit().input;
        for (int k = 1; k < 256; ++k)
            if (in.IsKeyDown(k) && std::find(held.begin(), held.end(), k) == held.end()) in.KeyUp(k);
        for (int k : held) in.KeyDown(k);
        RunKitTickWith([&] {
            UpdatePlayer(player);
            for (int i = 0; i < level->bearCount; ++i) UpdateBear(*level->bears[i]);
        });
    }
    void Ticks(int n, std::initializer_list<int> held = {}) {
        for (int i = 0; i < n; ++i) Tick(held);
    }
    // The key goes up for one tick first, so the next tick sees a new press.
    void Release() { Tick({}); }

    float X() const { return player->x(); }
    float Y() const { return player->y(); }
    Tile& At(int x, int y) { return level->tile(x, y); }

    HeadlessBackend backend_;
    std::unique_ptr<Level> level;
    Player* player = nullptr;
    PlayerControl* control = nullptr;
};
