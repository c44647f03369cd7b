#pragma once
// The game modes the menu offers. The selection record keeps the number (saved keys and the
// command line use it); code compares against these names.
enum class GameMode : int {
    StreetFight = 1,  // the street with enemy waves and a boss
    Arena = 2,        // a fighter and a level only, on a wider depth band
    Boxing = 3,       // boxing punches, fixed facing, no hit streaks
};
