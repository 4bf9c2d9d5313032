/*
 * Computes distances and unit directions; a zero-length vector normalizes to {0, 0} instead of
 * dividing by zero, so coincident points give no direction.
 */
#include "player/vector2.h"

#include <cmath>

float Distance(Vector2 a, Vector2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float sum = dx * dx + dy * dy;
    return sum > 0 ? std::sqrt(sum) : 0.0f;
}

Vector2 Normalize(Vector2 v) {
    const float length = Distance(v, Vector2{});
    if (length > 0) return {v.x / length, v.y / length};
    return {0, 0};
}

Vector2 DirectionTo(Vector2 from, Vector2 to) { return Normalize({to.x - from.x, to.y - from.y}); }
