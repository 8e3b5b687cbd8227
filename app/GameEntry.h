#pragma once

namespace littlepie {

class NativeInterface;

// The game's two native entry points, as the platform calls them.
// Library load: records the host's native interface for later host calls; returns the native
// interface version the game speaks (1.4, as 0x00010004).
int onLibraryLoad(NativeInterface* host);
// Rendering surface created (or re-created) with its size in pixels. The first call creates the
// game and runs its launch; later calls reload textures and post "event_come_to_foreground".
void onSurfaceCreated(int width, int height);

} // namespace littlepie
