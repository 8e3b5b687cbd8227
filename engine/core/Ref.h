#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

// Intrusively reference-counted object. A new object has one reference, owned by whoever called new.
// Factories hand objects to the autorelease pool, which drops that reference at the end of the frame
// unless somebody retained it (a parent node, an action runner, a RefPtr).
class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++m_refCount; }
    // Deletes the object when the last reference goes.
    void release();
    // Gives the caller's reference to the pool; returns this.
    Ref* autorelease();
    uint32_t referenceCount() const { return m_refCount; }

private:
    uint32_t m_refCount = 1;
};

// Holds one reference for as long as it lives.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : m_ptr(p) { if (m_ptr) m_ptr->retain(); }
    RefPtr(const RefPtr& o) : RefPtr(o.m_ptr) {}
    RefPtr(RefPtr&& o) noexcept : m_ptr(std::exchange(o.m_ptr, nullptr)) {}
    ~RefPtr() { if (m_ptr) m_ptr->release(); }
    RefPtr& operator=(RefPtr o) noexcept { std::swap(m_ptr, o.m_ptr); return *this; }

    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }
    bool operator==(const RefPtr& o) const { return m_ptr == o.m_ptr; }

private:
    T* m_ptr = nullptr;
};

// The objects handed over by autorelease(); drained once a frame by the director.
class AutoreleasePool {
public:
    static void add(Ref* object);
    // Releases every object added since the last drain (objects added while draining wait for the next).
    static void drain();
    static size_t pendingCount();
};

} // namespace engine
