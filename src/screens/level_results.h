// What the end screen of a level adds about its result, once the screen has
// turned black: the medal's picture, the level's name, the time against the
// next medal's, and how to go on. Drawing only.
#pragma once

class ImageX;
class Level;

// medals: bronze, silver, gold, platinum. Without `prompt` the way to go on
// is not shown (a replay being watched goes on by itself).
void DrawLevelResults(const Level& level, int world, int position, ImageX* medals, bool prompt = true);
