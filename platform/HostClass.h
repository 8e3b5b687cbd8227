#pragma once

#include "engine/core/Log.h"

#include <cstring>
#include <iterator>

namespace platform {

// The class path of the host activity whose static methods the game calls.
inline constexpr const char* kHostActivityClass = "org/littlepiebaker/game/PieActivity";

// The host activity's methods the game calls, all static and void ("()V").
inline constexpr const char* kHostMethods[] = {"moreApps", "showExitDialog", "ShowShareDailog"};

// Stands for the host class wherever a windowed host hands a reference to it out.
inline int g_hostClassToken = 0;

// The entry of kHostMethods that the host class's `name` with `signature` is; for any other class,
// method or signature (null arguments name nothing) nullptr, and a debug line names what was asked.
inline const char* const* findHostMethod(const char* classPath, const char* name, const char* signature)
{
    classPath = classPath ? classPath : "";
    name = name ? name : "";
    signature = signature ? signature : "";
    if (std::strcmp(classPath, kHostActivityClass) == 0 && std::strcmp(signature, "()V") == 0)
        for (const char* const& method : kHostMethods)
            if (std::strcmp(name, method) == 0) return &method;
    engine::log("host: no method %s%s in %s", name, signature, classPath);
    return nullptr;
}

// Which method of kHostMethods a method id from findHostMethod is (0, 1, 2), or -1.
inline int hostMethodIndex(const void* methodId)
{
    for (size_t i = 0; i < std::size(kHostMethods); ++i)
        if (methodId == &kHostMethods[i]) return int(i);
    return -1;
}

} // namespace platform
