#pragma once

#include "platform/desktop/DesktopHost.h"
#include "platform/ParentalGate.h"
#include "platform/desktop/SnapshotShare.h"

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace platform {

class UiPainter;

// The host activity's pages, drawn inside the window above the game: the exit dialog, the
// more-apps page and the share dialog, the last two behind a parental gate. They take the mouse,
// touches (in surface pixels) and the keyboard (Tab and arrows move, Enter or Space press,
// Escape closes, digits and Enter answer the gate). While one shows, the shell gives the game no input.
class HostPages {
public:
    enum class Page { None, ExitDialog, Gate, MoreApps, ShareResult };
    enum class Action { Yes, No, Digit, Erase, Submit, Close };
    struct Button {
        Action action;
        int digit = -1;
        std::string label;
        SDL_FRect rect{};
        SDL_Color colour{};
    };

    // The snapshot is looked for in `writableDir` and copied into `picturesDir`; `seed` picks the
    // gate's questions.
    HostPages(std::string writableDir, std::string picturesDir, uint32_t seed = std::random_device{}());

    // Shows the page for `request`, or queues it behind the one that shows.
    void open(HostRequest request);
    bool isOpen() const { return m_page != Page::None; }
    Page page() const { return m_page; }
    // True once the exit dialog's Yes was pressed.
    bool quitRequested() const { return m_quit; }
    // Classroom mode: the exit dialog comes only after the gate's question is answered, and the
    // share page (which writes into the Pictures folder) is not offered at all.
    void setLocked(bool locked) { m_locked = locked; }
    bool locked() const { return m_locked; }

    void setSurfaceSize(int width, int height);
    void pointerDown(float x, float y);
    void pointerMove(float x, float y);
    void pointerUp(float x, float y);
    // The press ends without going off (focus lost mid-press).
    void pointerCancel();
    void key(SDL_Keycode key, Uint16 modifiers);

    void draw(UiPainter& painter);
    // Changes whenever what draw() would draw changes (the shell keeps the drawing until then).
    uint64_t revision() const { return m_revision; }

    // The buttons of the page that shows, in surface pixels, in Tab order.
    std::vector<Button> buttons() const;
    int focusedButton() const { return m_focus; }
    const ParentalGate& gate() const { return m_gate; }
    // What the last share did.
    const ShareOutcome& lastShare() const { return m_share; }

private:
    SDL_FRect place(float x, float y, float w, float h) const;
    SDL_FPoint place(float x, float y) const;
    float scale() const;
    void show(HostRequest request);
    void close();
    void activate(const Button& button);
    void submitGate();
    int hit(float x, float y) const;
    void moveFocus(int dx, int dy);
    void drawCard(UiPainter& painter, const SDL_FRect& card);
    void drawButton(UiPainter& painter, const Button& button, bool pressed, bool focused);
    void drawExitDialog(UiPainter& painter);
    void drawGate(UiPainter& painter);
    void drawMoreApps(UiPainter& painter);
    void drawShareResult(UiPainter& painter);

    std::string m_writable;
    std::string m_pictures;
    Page m_page = Page::None;
    HostRequest m_afterGate = HostRequest::MoreApps;
    std::deque<HostRequest> m_queue;
    ParentalGate m_gate;
    ShareOutcome m_share;
    int m_width = 1280;
    int m_height = 720;
    int m_focus = 0;
    int m_pressed = -1;
    bool m_pointerOverPressed = false;
    bool m_showFocus = false;
    bool m_quit = false;
    bool m_locked = false;
    uint64_t m_revision = 0;
};

} // namespace platform
