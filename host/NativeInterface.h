#pragma once

namespace littlepie {

// A static method of the host activity, found by class path, name and signature.
struct StaticMethodInfo {
    void* classRef = nullptr; // a local reference to the host class; release with deleteLocalRef
    void* methodId = nullptr;
};

// The platform's native interface to the host activity (JNI on a phone, the shell on a desktop).
class NativeInterface {
public:
    virtual ~NativeInterface() = default;
    // Looks the method up; false if the class or method is missing (the platform logs that itself).
    virtual bool getStaticMethodInfo(StaticMethodInfo& info, const char* classPath, const char* name,
                                     const char* signature) = 0;
    // Calls a "()V" static method found by getStaticMethodInfo.
    virtual void callStaticVoidMethod(const StaticMethodInfo& info) = 0;
    virtual void deleteLocalRef(void* classRef) = 0;
};

} // namespace littlepie
