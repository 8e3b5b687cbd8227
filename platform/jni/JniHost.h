#pragma once

#include "host/NativeInterface.h"

#include <jni.h>

#include <string>

namespace platform {

// The host activity reached through JNI: its static "()V" methods, called on whichever thread the
// game runs on. The host class is found once, at library load, and kept as a global reference: a
// native thread attached later sees only the system class loader, which on a phone does not know the
// app's classes. The methods are looked up on every call.
class JniHost : public littlepie::NativeInterface {
public:
    // From JNI_OnLoad, whose class loader is the one that loaded the library. False (logged, the
    // exception cleared) if the class is not there: every host call is then a no-op.
    bool attach(JavaVM* vm, JNIEnv* env, const char* classPath);

    bool getStaticMethodInfo(littlepie::StaticMethodInfo& info, const char* classPath, const char* name,
                             const char* signature) override;
    void callStaticVoidMethod(const littlepie::StaticMethodInfo& info) override;
    void deleteLocalRef(void* classRef) override;

    // The calling thread's environment. A native thread is attached on first use (as "littlepie
    // native") and detached when it ends; nullptr if the library was never loaded by a JVM.
    JNIEnv* env();

private:
    JavaVM* m_vm = nullptr;
    jclass m_class = nullptr; // global reference
    std::string m_classPath;
};

} // namespace platform
