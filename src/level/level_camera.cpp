// The camera that follows the penguin, and the snow it seeds in the strips
// of level that scroll into view.
#include <cmath>

#include "common/random.h"
#include "effects/snowfall.h"
#include "level/level.h"
#include "player/player.h"

namespace {

constexpr float kFraction = 32767.0f;

// Maps 0 to -0.001 and 32767 to 0.001, so flakes drift either way.
float driftSpeed(int value) { return (static_cast<float>(value) / kFraction) * 0.002f - 0.001f; }

}  // namespace

// Each pass goes on with a chance of about (n + 1) in (k + 1): 0 and 5 give one in six. At most
// two flakes are made.
void Level::seedSnow(int column, int row, int n, int k) {
    if (snow == nullptr) return;
    int made = 0;
    while (true) {
        if (Random() % (k + 1) > n) break;
        if (made == 2) break;
        // Drawn in separate statements because the evaluation order of call arguments is
        // unspecified, which would make the sequence vary.
        const int a = Random();
        const int b = Random();
        const int c = Random();
        snow->AddFlake(column + b / kFraction, row + a / kFraction, driftSpeed(c), 0.01f);
        ++made;
    }
}

void Level::updateCamera() {
    const int cols = GameX.GetWidth() / kTilePixels;
    const int rows = GameX.GetHeight() / kTilePixels;
    const float px = player->x();
    const float py = player->y();
    const float oldX = cameraX;
    const float oldY = cameraY;

    // Comes to rest when the penguin is cols / 2 tiles right of the camera. With 16 columns, a gap
    // of 16 moves it 16 / 8 - 1 = 1 tile.
    cameraX = cameraX + (px - cameraX) / static_cast<float>(cols / 2) - 1.0f;
    if (cameraX < 0) cameraX = 0;
    // Applied last, so a level narrower than the screen gets a negative camera.
    if (cameraX > static_cast<float>(width - cols)) cameraX = static_cast<float>(width - cols);

    const float dx = cameraX - oldX;
    if (dx > 0.01f || dx < -0.01f) {
        // Picks the column just beyond the old edge: from 3.0 with 16 columns, 19 going right and
        // 2 going left.
        const int c = dx > 0 ? static_cast<int>(oldX + cols + 0.001f) : static_cast<int>(oldX - 0.001f);
        for (int y = static_cast<int>(cameraY); y < cameraY + rows; ++y) seedSnow(c, y, 0, 5);
    }

    const float d = (py - rows * 0.5f) - cameraY;
    const float band = rows / 5.0f;
    // Within a fifth of the screen's height from the middle nothing moves. With 12 rows the band
    // is 2.4, so an offset of 4.8 moves the camera one tile.
    const float e = std::fabs(d) - band;
    if (e > 0) cameraY += d > 0 ? e / band : -e / band;
    if (cameraY < 0) cameraY = 0;
    if (cameraY > static_cast<float>(height - rows)) cameraY = static_cast<float>(height - rows);

    if (cameraY != oldY) {
        const int r = cameraY > oldY ? static_cast<int>(oldY + rows + 0.001f) : static_cast<int>(oldY - 0.001f);
        for (int x = static_cast<int>(cameraX); x < cameraX + cols; ++x) seedSnow(x, r, 0, 5);
        // Only vertical movement ends the update here; a camera moving just sideways still
        // sprinkles the top row.
        return;
    }
    // A still camera sprinkles flakes along the top row.
    if (snow == nullptr) return;
    const float top = static_cast<float>(static_cast<int>(cameraY));
    for (int x = static_cast<int>(cameraX); x < cameraX + cols; ++x) {
        int made = 0;
        while (true) {
            if (Random() % 21 != 1) break;
            if (made == 2) break;
            const int a = Random();
            const int b = Random();
            snow->AddFlake(x + a / kFraction, top, driftSpeed(b), 0.01f);
            ++made;
        }
    }
}
