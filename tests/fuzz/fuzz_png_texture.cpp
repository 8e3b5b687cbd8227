// A picture file through the texture path: the texture cache reads it from the asset folder, PNG
// decodes it, and the texture takes its pixels; a damaged one becomes an empty texture.
#include "FuzzFiles.h"

#include "engine/render/Texture.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static engine::FileUtils files = [] {
        engine::FileUtils f;
        f.setAssetRoot(fuzz::scratchDir());
        // The problem lines would flood the fuzzer's output.
        engine::FileUtils::setProblemSink([](const std::string&) {});
        return f;
    }();
    fuzz::writeScratch("picture.png", data, size);
    engine::TextureCache cache(files);
    engine::Texture* texture = cache.addImage("picture.png");
    if (!texture) std::abort();
    if (!texture->isEmpty() && texture->pixels().size() != size_t(texture->width()) * size_t(texture->height()))
        std::abort();
    // A second load re-reads the same file into the same object.
    cache.reloadAllTextures();
    if (cache.textureForKey("picture.png") != texture) std::abort();
    return 0;
}
