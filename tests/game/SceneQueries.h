#pragma once

// Reading the running game's sprites the way a test looks at the screen: by the picture they show.

#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <string>
#include <vector>

namespace testsupport {

// The running scene's layer (its first child), if any.
inline engine::Node* runningLayer()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
}

inline std::string pictureOf(const engine::Node* node)
{
    auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite && sprite->getTexture() ? sprite->getTexture()->name() : std::string();
}

// The first sprite under `root` (depth first, in child order) showing `picture`.
inline engine::Sprite* findSprite(engine::Node* root, const std::string& picture)
{
    for (engine::Node* child : root->getChildren()) {
        if (pictureOf(child) == picture) return static_cast<engine::Sprite*>(child);
        if (engine::Sprite* found = findSprite(child, picture)) return found;
    }
    return nullptr;
}

inline int count(const std::vector<std::string>& lines, const std::string& line)
{
    return int(std::count(lines.begin(), lines.end(), line));
}

} // namespace testsupport
