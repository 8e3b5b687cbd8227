/*
 * Counts references down to deletion and holds handed-over references until the next drain.
 */
#include "engine/core/Ref.h"

#include <vector>

namespace engine {

namespace {
std::vector<Ref*>& pool()
{
    static std::vector<Ref*> objects;
    return objects;
}
} // namespace

void Ref::release()
{
    if (--m_refCount == 0) delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::add(this);
    return this;
}

void AutoreleasePool::add(Ref* object) { pool().push_back(object); }

void AutoreleasePool::drain()
{
    std::vector<Ref*> objects;
    // Destructors run by release may autorelease more objects; the swap keeps them out of the
    // vector being walked.
    objects.swap(pool());
    for (Ref* object : objects) object->release();
}

size_t AutoreleasePool::pendingCount() { return pool().size(); }

} // namespace engine
