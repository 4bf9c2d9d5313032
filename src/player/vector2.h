// Small float vectors for the grapple and the world map's walking.
#pragma once

struct Vector2 {
    float x = 0;
    float y = 0;
};

float Distance(Vector2 a, Vector2 b);
Vector2 Normalize(Vector2 v);
Vector2 DirectionTo(Vector2 from, Vector2 to);
