#pragma once
#include <map>
#include <string>
#include <vector>

#include "LevelBuilder.hpp"
#include "Rng.hpp"

namespace levelgen {

// How hard a piece is and whether it is the player's first meeting with it.
struct PieceSettings {
    double difficulty = 0;  // 0..1
    bool intro = false;     // alone, slow, with room around it
};

// Lays one stretch of a level from x, with coins along the line it means the
// player to take and spots for stars off that line, and gives where it ends.
using Piece = double (*)(LevelBuilder& level, double x, const PieceSettings& settings, Rng& rng);

// Every kind of piece by the name the campaign plan uses:
//   open     open water with a line of coins
//   walls    rock columns from the floor and the ceiling, turn about
//   narrows  a winding tunnel of paired columns
//   slope    a hill on the floor with coins over its crest (later also hanging from the top)
//   ledge    a ledge to rise through, coins on it and a star under it
//   current  a stream that lifts, sinks or speeds the submarine
//   urchins  spiny urchins on the floor, the ceiling and in pairs
//   mines    a wall or a field of mines a rocket clears
//   box      a reward box in open water, for a dash
//   lasers   a laser field riding with the camera between its two triggers
//   jellies  jellyfish bobbing between two heights
//   seamines chained sea mines from the floor and the top; their blast reaches far
//   movers   spiked balls moving up and down their paths
//   arms     a spinning arm off the middle of the water
//   chasers  barracudas that wake as the submarine passes and come from behind
//   flames   flame jets from the floor (and the top), bursting in turn
//   charges  depth charges let go from above as the submarine arrives
const std::map<std::string, Piece>& Pieces();

// One hazard of a kind the level's pool already holds, at x off the coins' line: an urchin or a
// mine, and as the game goes on more often a jellyfish or a spiked ball on its path.
void Filler(LevelBuilder& level, double x, double difficulty, const std::vector<std::string>& pool, Rng& rng);

}  // namespace levelgen
