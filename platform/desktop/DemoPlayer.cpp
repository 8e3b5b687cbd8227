#include "platform/desktop/DemoPlayer.h"

#include "app/SceneDirectory.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "platform/headless/DemoScript.h"

#include <algorithm>
#include <cstdio>

namespace platform {

namespace {

// Finger 1 is touch 0, as the window's mouse and the headless runner's first finger are.
int touchId(int finger) { return finger - 1; }

std::string designText(engine::Vec2 p)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f", double(p.x), double(p.y));
    return text;
}

} // namespace

DemoPlayer::DemoPlayer(TraceWriter trace, ScriptTimeline timeline) : m_trace(std::move(trace)), m_timeline(std::move(timeline))
{
}

ScriptTimeline DemoPlayer::builtIn()
{
    ScriptError error;
    auto commands = parseScript(std::string(demoScriptText()), kDemoScriptName, error);
    // The script is checked when it is built in (the headless demo test plays it), so this holds.
    return commands ? timelineOf(*commands) : ScriptTimeline{};
}

void DemoPlayer::startRound()
{
    ++m_rounds;
    m_next = 0;
    m_frame = 0;
    if (m_trace) m_trace("demo", "play");
}

void DemoPlayer::beforeFrame()
{
    if (!m_playing) return;
    if (m_rounds == 0) startRound(); // the first round starts with the launch itself
    if (m_next >= m_timeline.inputs.size() && m_frame >= m_timeline.frames) {
        // The meal is eaten: again from a fresh title screen. The script's first wait was for the
        // splash; the title shows that long instead.
        auto* director = engine::Director::getInstance();
        if (engine::AudioEngine* audio = director->getAudio()) audio->stopAllEffects();
        director->replaceScene(littlepie::titleScene());
        startRound();
        if (m_timeline.inputs.empty()) return;
    }
    while (m_next < m_timeline.inputs.size() && m_timeline.inputs[m_next].frame <= m_frame) give(m_timeline.inputs[m_next++]);
}

void DemoPlayer::give(const TimedInput& input)
{
    using K = TimedInput::Kind;
    auto* director = engine::Director::getInstance();
    const engine::Vec2 view = director->convertToUI(input.at);
    const int id = touchId(input.finger);
    auto held = std::find_if(m_held.begin(), m_held.end(), [&](const Held& h) { return h.id == id; });
    switch (input.kind) {
    case K::Down:
        if (held == m_held.end()) m_held.push_back({id, view});
        if (m_trace) m_trace("demo", "down " + designText(input.at));
        director->handleTouchesBegan(id, view);
        break;
    case K::Move:
        if (held != m_held.end()) held->at = view;
        director->handleTouchesMoved(id, view);
        break;
    case K::Up:
        if (held != m_held.end()) m_held.erase(held);
        if (m_trace) m_trace("demo", "up " + designText(input.at));
        director->handleTouchesEnded(id, view);
        break;
    case K::Back:
        director->handleBackKey();
        break;
    case K::Background:
        if (auto* app = engine::Application::getInstance()) app->applicationDidEnterBackground();
        break;
    case K::Foreground:
        if (auto* app = engine::Application::getInstance()) app->applicationWillEnterForeground();
        break;
    }
}

void DemoPlayer::stop()
{
    if (!m_playing) return;
    m_playing = false;
    auto* director = engine::Director::getInstance();
    for (const Held& h : m_held) director->handleTouchesCancelled(h.id, h.at);
    m_held.clear();
    if (m_trace) m_trace("demo", "stop");
    if (engine::AudioEngine* audio = director->getAudio()) audio->stopAllEffects();
    director->replaceScene(littlepie::titleScene());
}

} // namespace platform
