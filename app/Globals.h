#pragma once

#include "engine/core/Vec2.h"

namespace littlepie {

// Wide-screen layout in force: every scene squeezes its layer and uses the wide kitchen picture.
extern bool isIphone5;
// How far edge sprites are moved further out, in design units.
extern int iphon_pos;
// The settings panel's switches; true means muted.
extern bool isSoundOnOff;
extern bool isMusicOnOff;

// Design-to-screen factors from the window size the director reports (1 while the game runs).
float screenFactorX();
float screenFactorY();

} // namespace littlepie

#define POSX (::littlepie::screenFactorX())
#define POSY (::littlepie::screenFactorY())

namespace littlepie {

// A position written in design units, as the game places it: (POSX·X, POSY·Y).
inline engine::Vec2 designPoint(engine::Vec2 p)
{
    return {POSX * p.x, POSY * p.y};
}

} // namespace littlepie
