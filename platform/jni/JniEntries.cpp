// The library's JNI surface: JNI_OnLoad and the static native methods of
// org.littlepiebaker.game.PieNative. Nothing else is exported.
#include "app/GameEntry.h"
#include "platform/HostClass.h"
#include "platform/jni/GameThread.h"
#include "platform/jni/JniGame.h"
#include "platform/jni/JniHost.h"

#include <jni.h>

#include <string>
#include <vector>

// The JVM finds a native method by its exported name, built from package, class and method, so
// `name` must match the Java declaration exactly. A mismatch still compiles and fails only when
// Java calls the method.
#define PIE_NATIVE(type, name) JNIEXPORT type JNICALL Java_org_littlepiebaker_game_PieNative_##name

namespace {

// Made once and never torn down: the JVM may still call in while the process exits.
platform::JniHost& host()
{
    static auto* h = new platform::JniHost();
    return *h;
}

platform::JniGame& game()
{
    static auto* g = new platform::JniGame();
    return *g;
}

platform::GameThread& gameThread()
{
    static auto* t = new platform::GameThread();
    return *t;
}

// Every entry goes through here: one at a time, on the game thread when the host asked for one.
template <typename Task>
void onGame(Task task)
{
    // run() comes back only when the task is done, so the entries may capture locals by reference
    // and read the results straight after.
    gameThread().run(task);
}

std::string toString(JNIEnv* env, jstring text)
{
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) return {}; // OutOfMemoryError is pending; it reaches the caller
    std::string out(chars);
    // Characters obtained from the JVM must be given back, and only after they have been copied.
    env->ReleaseStringUTFChars(text, chars);
    return out;
}

} // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK) return JNI_ERR;
    // Comes first because the game is handed this host on the next line. A class that is not found
    // does not stop the load. The value returned below tells the JVM which JNI version the library
    // wants.
    host().attach(vm, env, platform::kHostActivityClass);
    return littlepie::onLibraryLoad(&host());
}

PIE_NATIVE(void, init)(JNIEnv* env, jclass, jstring assets, jstring writable)
{
    // Converted here and not in the task: a JNIEnv and its local references are valid only on the
    // thread they were given to.
    std::string a = toString(env, assets), w = toString(env, writable);
    if (env->ExceptionCheck()) return;
    onGame([&] { game().setPaths(a, w); });
}

PIE_NATIVE(void, surfaceCreated)(JNIEnv*, jclass, jint width, jint height)
{
    onGame([=] { game().surfaceCreated(width, height); });
}

PIE_NATIVE(void, surfaceChanged)(JNIEnv*, jclass, jint width, jint height)
{
    onGame([=] { game().surfaceChanged(width, height); });
}

PIE_NATIVE(void, drawFrame)(JNIEnv*, jclass, jfloat seconds)
{
    onGame([=] { game().drawFrame(seconds); });
}

PIE_NATIVE(void, touchBegan)(JNIEnv*, jclass, jint id, jfloat x, jfloat y)
{
    onGame([=] { game().touchBegan(id, x, y); });
}

PIE_NATIVE(void, touchMoved)(JNIEnv*, jclass, jint id, jfloat x, jfloat y)
{
    onGame([=] { game().touchMoved(id, x, y); });
}

PIE_NATIVE(void, touchEnded)(JNIEnv*, jclass, jint id, jfloat x, jfloat y)
{
    onGame([=] { game().touchEnded(id, x, y); });
}

PIE_NATIVE(void, touchCancelled)(JNIEnv*, jclass, jint id, jfloat x, jfloat y)
{
    onGame([=] { game().touchCancelled(id, x, y); });
}

PIE_NATIVE(void, backKey)(JNIEnv*, jclass)
{
    onGame([] { game().backKey(); });
}

PIE_NATIVE(void, pause)(JNIEnv*, jclass)
{
    onGame([] { game().pause(); });
}

PIE_NATIVE(void, resume)(JNIEnv*, jclass)
{
    onGame([] { game().resume(); });
}

PIE_NATIVE(void, useGameThread)(JNIEnv*, jclass, jboolean on)
{
    // Does not go through onGame, since it starts or ends the very thread that would run the task.
    if (on)
        gameThread().start();
    else
        gameThread().stop();
}

PIE_NATIVE(jintArray, readFrame)(JNIEnv* env, jclass)
{
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    onGame([&] { pixels = game().frame(width, height); });
    // Java gets no size with the array, so one that does not fit width times height is sent empty.
    // Before the launch both are 0 and the array is empty as well.
    if (pixels.size() != size_t(width) * size_t(height)) pixels.clear();
    jintArray out = env->NewIntArray(jsize(pixels.size()));
    if (!out) return nullptr; // OutOfMemoryError is pending
    // The same 32 bits seen as signed: opaque black, 0xFF000000, reaches Java as -16777216.
    env->SetIntArrayRegion(out, 0, jsize(pixels.size()), reinterpret_cast<const jint*>(pixels.data()));
    return out;
}

PIE_NATIVE(jstring, runningScene)(JNIEnv* env, jclass)
{
    std::string name;
    onGame([&] { name = game().runningScene(); });
    // The Java string is made on the calling thread, from the copy the task left in `name`.
    return env->NewStringUTF(name.c_str());
}

} // extern "C"
