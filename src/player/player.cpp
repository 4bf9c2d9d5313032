#include "player/player.h"

// The standing box: the level's camera, exits and HUD work on it while the
// penguin's motion and pictures are still to come.

Player* CreatePlayer(Level* level) {
    Player* player = new Player();
    player->level = level;
    return player;
}

void InitPlayer(Player* player, int16_t startX, int16_t startY, float height, float width, Control* control,
                ImageX* images) {
    player->tileX = startX;
    player->tileY = startY;
    player->height = height;
    player->width = width;
    player->control = control;
    player->images = images;
    player->facing = 1;
}

void UpdatePlayer(Player*) {}

void DrawPlayer(Player* player, int16_t sx, int16_t sy) {
    GameX.FillRect(sx, sy, sx + static_cast<int>(player->width * 64), sy + static_cast<int>(player->height * 64),
                   20, 20, 40, 255);
}

void StopPlayerSounds(Player* player) {
    player->grappleSound.Stop();
    player->umbrellaOpenSound.Stop();
    player->umbrellaHitSound.Stop();
    player->pogoSound.Stop();
    player->slideSound.Stop();
}

void DestroyPlayer(Player* player) { delete player; }
