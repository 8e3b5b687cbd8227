// A particle file as the game loads it: the property list read, the emitter taken from it, its
// picture (named or embedded) loaded, and the system run for a second of frames.
#include "FuzzFiles.h"

#include "engine/core/Ref.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleConfig.h"
#include "engine/scene/ParticleSystem.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = [] {
        engine::Director::getInstance()->getFileUtils().setAssetRoot(fuzz::scratchDir());
        engine::FileUtils::setProblemSink([](const std::string&) {});
        return true;
    }();
    (void)ready;
    fuzz::writeScratch("burst.plist", data, size);
    if (engine::ParticleSystem* system = engine::ParticleSystem::create("burst.plist")) {
        system->retain();
        system->onEnter();
        for (int frame = 0; frame < 60; ++frame) system->update(1.f / 60.f);
        if (system->particleCount() > size_t(engine::ParticleSystem::Config::kMaxParticles)) std::abort();
        system->onExit();
        system->release();
    }
    engine::AutoreleasePool::drain();
    engine::Director::getInstance()->getTextureCache().removeAllTextures();
    return 0;
}
