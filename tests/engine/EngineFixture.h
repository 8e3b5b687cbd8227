#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

// A running scene of 1024 x 768 design units on a 1024 x 768 surface, stepped at 60 frames a second.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director::reset();
        auto* d = engine::Director::getInstance();
        d->setFrameSize(1024.f, 768.f);
        d->setDesignResolutionSize(1024.f, 768.f);
        scene = engine::Scene::create();
        layer = engine::Layer::create();
        scene->addChild(layer);
        d->runWithScene(scene);
    }
    void TearDown() override { engine::Director::reset(); }

    void frames(int n)
    {
        for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop(1.f / 60.f);
    }

    // A sprite showing a blank w x h picture.
    static engine::Sprite* blank(int w, int h)
    {
        auto* texture = new engine::Texture(w, h, std::vector<uint32_t>(size_t(w) * h, 0xff808080u));
        auto* sprite = engine::Sprite::createWithTexture(texture);
        texture->release();
        return sprite;
    }

    engine::Scene* scene = nullptr;
    engine::Layer* layer = nullptr;
};
