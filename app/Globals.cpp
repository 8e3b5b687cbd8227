/*
 * Holds the game-wide layout and sound switches, and works out the design-to-screen factors from
 * the director's current window size on every call.
 */
#include "app/Globals.h"

#include "engine/scene/Director.h"

namespace littlepie {

bool isIphone5 = false;
int iphon_pos = 0;
bool isSoundOnOff = false;
bool isMusicOnOff = false;

float screenFactorX()
{
    engine::Size win = engine::Director::getInstance()->getWinSize();
    return win.width < win.height ? win.width / 768.f : win.width / 1024.f;
}

float screenFactorY()
{
    // A square window counts as neither orientation, so both factors then divide by 1024.
    engine::Size win = engine::Director::getInstance()->getWinSize();
    return win.width > win.height ? win.height / 768.f : win.height / 1024.f;
}

} // namespace littlepie
