/*
 * Makes window-sized root nodes. createWith hands on a null from create and skips a null child, so
 * the result can be null or empty.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

Scene* Scene::create()
{
    return initAndAutorelease(new Scene());
}

Scene* Scene::createWith(Node* child)
{
    Scene* scene = create();
    if (scene && child)
        scene->addChild(child);
    return scene;
}

bool Scene::init()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

} // namespace engine
