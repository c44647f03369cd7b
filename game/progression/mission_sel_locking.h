#pragma once
// The size of a group of levels on the level selection panel.
struct mission_sel_locking {
    static constexpr int levels_in_mission = 24;
};
