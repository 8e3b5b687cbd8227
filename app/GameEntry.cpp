#include "app/GameEntry.h"

#include "app/GameApp.h"
#include "engine/core/NotificationCenter.h"
#include "engine/render/Renderer.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "host/HostServices.h"

namespace littlepie {

namespace {
// The one application object; the platform never tears it down.
GameApp* g_app = nullptr;
} // namespace

int onLibraryLoad(NativeInterface* host)
{
    HostServices::setNativeInterface(host);
    return 0x00010004;
}

void onSurfaceCreated(int width, int height)
{
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(float(width), float(height));

    // Nothing runs yet: this is the start (or the director was reset for a fresh start).
    if (!director->getRunningScene()) {
        if (!g_app) g_app = new GameApp();
        g_app->applicationDidFinishLaunching();
        return;
    }

    // The rendering context was lost and made again, or the surface changed size: the running scene
    // and the globals stay; only what lived in the context is brought back.
    director->getTextureCache().reloadAllTextures();
    if (engine::Renderer* renderer = director->getRenderer()) renderer->invalidate();
    engine::NotificationCenter::getInstance().postNotification("event_come_to_foreground");
}

} // namespace littlepie
