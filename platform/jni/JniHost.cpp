#include "platform/jni/JniHost.h"

#include "engine/core/Log.h"

namespace platform {

namespace {

constexpr const char* kAttachedThreadName = "littlepie native";

// Detaches the thread it belongs to when that thread ends: a native thread left attached keeps the
// JVM from ever exiting.
struct ThreadDetach {
    JavaVM* vm = nullptr;
    ~ThreadDetach()
    {
        if (vm) vm->DetachCurrentThread();
    }
};

// Clears a pending exception; true if there was one.
bool clearException(JNIEnv* env)
{
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

} // namespace

bool JniHost::attach(JavaVM* vm, JNIEnv* env, const char* classPath)
{
    m_vm = vm;
    m_classPath = classPath;
    jclass local = env->FindClass(classPath);
    if (!local) {
        clearException(env);
        engine::log("host: no class %s", classPath);
        return false;
    }
    m_class = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return m_class != nullptr;
}

JNIEnv* JniHost::env()
{
    if (!m_vm) return nullptr;
    JNIEnv* env = nullptr;
    jint got = m_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (got == JNI_OK) return env;
    if (got != JNI_EDETACHED) return nullptr;

    JavaVMAttachArgs args{JNI_VERSION_1_4, const_cast<char*>(kAttachedThreadName), nullptr};
#ifdef __ANDROID__
    jint attached = m_vm->AttachCurrentThread(&env, &args);
#else
    jint attached = m_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &args);
#endif
    if (attached != JNI_OK) {
        engine::log("host: cannot attach this thread to the JVM");
        return nullptr;
    }
    thread_local ThreadDetach detach;
    detach.vm = m_vm;
    return env;
}

bool JniHost::getStaticMethodInfo(littlepie::StaticMethodInfo& info, const char* classPath, const char* name,
                                  const char* signature)
{
    JNIEnv* env = this->env();
    if (!env) return false;

    jclass cls = nullptr;
    if (m_class && m_classPath == classPath) {
        cls = static_cast<jclass>(env->NewLocalRef(m_class));
    } else {
        // Another class: only the loader of the calling Java frame (if any) can find it.
        cls = env->FindClass(classPath);
        clearException(env);
    }
    if (!cls) {
        engine::log("host: no class %s", classPath);
        return false;
    }

    jmethodID method = env->GetStaticMethodID(cls, name, signature);
    if (!method) {
        // NoSuchMethodError is pending; any further JNI call with it pending is an error.
        clearException(env);
        env->DeleteLocalRef(cls);
        engine::log("host: no method %s%s", name, signature);
        return false;
    }
    info.classRef = cls;
    info.methodId = method;
    return true;
}

void JniHost::callStaticVoidMethod(const littlepie::StaticMethodInfo& info)
{
    JNIEnv* env = this->env();
    if (!env || !info.classRef || !info.methodId) return;
    env->CallStaticVoidMethod(static_cast<jclass>(info.classRef), static_cast<jmethodID>(info.methodId));
    if (env->ExceptionCheck()) {
        // The host's trouble stays the host's: it is printed and the game goes on.
        env->ExceptionDescribe();
        clearException(env);
        engine::log("host: the host method threw; the exception was cleared");
    }
}

void JniHost::deleteLocalRef(void* classRef)
{
    JNIEnv* env = this->env();
    if (env && classRef) env->DeleteLocalRef(static_cast<jobject>(classRef));
}

} // namespace platform
