/*
 * Narrows a layer and widens the backdrops inside it: with POSX at 1, 0.75 × 1.35 = 1.0125, just
 * over full width.
 */
#include "app/WideScreen.h"

#include "app/Globals.h"
#include "engine/scene/Layer.h"

namespace littlepie {

void applyWideScreenSqueeze(engine::Layer* layer, std::initializer_list<engine::Node*> fullWidthBackdrops)
{
    if (layer) layer->setScaleX(0.75f);
    for (engine::Node* backdrop : fullWidthBackdrops)
        if (backdrop) backdrop->setScaleX(1.35f * POSX);
}

} // namespace littlepie
