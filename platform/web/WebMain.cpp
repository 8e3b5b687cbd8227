// The game in a browser: main() starts the shell once the page has loaded the data and the saved
// folder; the page reaches the shell through the functions below (Module._littlepie_...).

#include "platform/ParentalGate.h"
#include "platform/web/WebOptions.h"
#include "platform/web/WebShell.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Both live as long as the page.
platform::WebShell* g_shell = nullptr;
platform::ParentalGate* g_gate = nullptr;
std::string g_text;

enum PointerPhase { kDown = 0, kMove = 1, kUp = 2, kCancel = 3 };

platform::ParentalGate& gate()
{
    if (!g_gate) g_gate = new platform::ParentalGate();
    return *g_gate;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::vector<std::string> problems;
    platform::WebOptions options = platform::parseWebOptions(args, &problems);
    for (const std::string& line : problems) std::fprintf(stderr, "littlepie: %s\n", line.c_str());
    g_shell = new platform::WebShell(options);
    g_shell->start();
    return 0;
}

extern "C" {

// Input, in canvas backing-store pixels.
EMSCRIPTEN_KEEPALIVE void littlepie_pointer(int phase, int pointer, float x, float y)
{
    if (!g_shell) return;
    switch (phase) {
    case kDown: g_shell->pointerDown(pointer, x, y); break;
    case kMove: g_shell->pointerMove(pointer, x, y); break;
    case kUp: g_shell->pointerUp(pointer, x, y); break;
    default: g_shell->pointerCancel(pointer); break;
    }
}

EMSCRIPTEN_KEEPALIVE void littlepie_back()
{
    if (g_shell) g_shell->backKey();
}

EMSCRIPTEN_KEEPALIVE void littlepie_background(int away)
{
    if (!g_shell) return;
    if (away)
        g_shell->enterBackground();
    else
        g_shell->enterForeground();
}

EMSCRIPTEN_KEEPALIVE void littlepie_resize(int width, int height)
{
    if (g_shell) g_shell->resize(width, height);
}

// --- the test hooks

EMSCRIPTEN_KEEPALIVE void littlepie_set_stepping(int on)
{
    if (g_shell) g_shell->setStepping(on != 0);
}

EMSCRIPTEN_KEEPALIVE double littlepie_steps(int n)
{
    return g_shell ? g_shell->steps(n) : 0.0;
}

EMSCRIPTEN_KEEPALIVE double littlepie_time()
{
    return g_shell ? g_shell->gameTime() : 0.0;
}

EMSCRIPTEN_KEEPALIVE double littlepie_step_count()
{
    return g_shell ? double(g_shell->stepCount()) : 0.0;
}

EMSCRIPTEN_KEEPALIVE int littlepie_surface_width()
{
    return g_shell ? g_shell->surfaceWidth() : 0;
}

EMSCRIPTEN_KEEPALIVE int littlepie_surface_height()
{
    return g_shell ? g_shell->surfaceHeight() : 0;
}

EMSCRIPTEN_KEEPALIVE double littlepie_time_full_redraws(int n, int present)
{
    return g_shell ? g_shell->timeFullRedraws(n, present != 0) : 0.0;
}

EMSCRIPTEN_KEEPALIVE double littlepie_time_steps(int n)
{
    return g_shell ? g_shell->timeSteps(n) : 0.0;
}

// --- the parental gate in front of the more-apps and share pages (the desktop's rules)

EMSCRIPTEN_KEEPALIVE void littlepie_gate_reset()
{
    gate().reset();
}

// "7 × 8 + 73", valid until the next call that returns text.
EMSCRIPTEN_KEEPALIVE const char* littlepie_gate_question()
{
    g_text = gate().question();
    return g_text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* littlepie_gate_typed()
{
    g_text = gate().typed();
    return g_text.c_str();
}

EMSCRIPTEN_KEEPALIVE void littlepie_gate_type(int digit)
{
    gate().typeDigit(digit);
}

EMSCRIPTEN_KEEPALIVE void littlepie_gate_erase()
{
    gate().erase();
}

// 0 passed, 1 wrong (a new question), 2 closed (the second wrong answer), 3 nothing typed.
EMSCRIPTEN_KEEPALIVE int littlepie_gate_submit()
{
    switch (gate().submit()) {
    case platform::ParentalGate::Result::Passed: return 0;
    case platform::ParentalGate::Result::Wrong: return 1;
    case platform::ParentalGate::Result::Closed: return 2;
    case platform::ParentalGate::Result::Incomplete: return 3;
    }
    return 3;
}

EMSCRIPTEN_KEEPALIVE int littlepie_gate_wrong()
{
    return gate().lastWasWrong() ? 1 : 0;
}

} // extern "C"
