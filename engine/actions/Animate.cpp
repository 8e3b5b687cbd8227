/*
 * Plays a list of textures on a sprite. Animation loads and retains the frames, and Animate takes
 * its duration from their number and delay. Each update turns the fraction of time into a frame
 * index and touches the sprite only when that index changes.
 */
#include "engine/actions/Animate.h"

#include "engine/render/Texture.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

Animation* Animation::create(const std::vector<std::string>& files, float delayPerUnit)
{
    auto* a = new Animation();
    auto& cache = Director::getInstance()->getTextureCache();
    // Frames not decoded ahead decode side by side rather than one after the other.
    cache.preload(files);
    for (const std::string& file : files) {
        Texture* texture = cache.addImage(file);
        // A file that yields no texture is left out, which shortens the animation by one delay.
        if (!texture) continue;
        texture->retain();
        a->m_frames.push_back(texture);
    }
    a->m_delay = delayPerUnit;
    a->autorelease();
    return a;
}

Animation::~Animation()
{
    for (Texture* t : m_frames) t->release();
}

Animate* Animate::create(Animation* animation)
{
    auto* a = new Animate();
    a->m_animation = animation;
    if (animation) animation->retain();
    a->initWithDuration(animation ? animation->getDelayPerUnit() * float(animation->frames().size()) : 0.f);
    a->autorelease();
    return a;
}

Animate::~Animate()
{
    if (m_animation) m_animation->release();
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // No frame has index -1, so a new run sets its first frame even if the last run ended on the
    // same index.
    m_shown = -1;
}

// Frame i shows from i * delay on; the last frame stays after the end.
void Animate::update(double t)
{
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    if (!sprite || !m_animation || m_animation->frames().empty()) return;
    const auto& frames = m_animation->frames();
    int n = int(frames.size());
    // With 4 frames, t = 0.5 gives frame 2, and t = 1 gives 4, which is cut to 3. The tolerance
    // keeps a t rounded just below a boundary from showing the earlier frame.
    int index = std::min(n - 1, int(std::floor(t * n + kTimeEpsilon)));
    if (index == m_shown) return;
    m_shown = index;
    Texture* frame = frames[size_t(index)];
    sprite->setTexture(frame);
    // The rectangle follows each texture, so frames may differ in size.
    sprite->setTextureRect(Rect(0.f, 0.f, float(frame->width()), float(frame->height())));
}

Animate* Animate::clone() const { return Animate::create(m_animation); }
Animate* Animate::reverse() const { return clone(); }

} // namespace engine
