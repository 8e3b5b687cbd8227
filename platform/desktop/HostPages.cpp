/*
 * Shows one page at a time above the game and turns pointer and key input into button actions. A
 * request enters through open(), waits in a queue while another page is up, and show() then leads
 * it to the exit dialog or to the grown-up question, whose right answer opens the page asked for.
 * buttons() rebuilds the current page's buttons on each call, and hit testing, focus and drawing
 * all use its indexes, so they agree as long as the page stays the same. Input and size changes
 * raise m_revision, the mark that the picture may differ.
 */
#include "platform/desktop/HostPages.h"

#include "platform/desktop/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>

namespace platform {

namespace {

// Pages are laid out on a 1280 x 720 board, scaled to fit the surface and centred on it.
constexpr float kBoardWidth = 1280.f;
constexpr float kBoardHeight = 720.f;

// The kitchen's colours: cream paper, crust brown, apple red, leaf green, honey orange.
constexpr SDL_Color kShade{40, 20, 8, 150};
constexpr SDL_Color kCard{255, 246, 226, 255};
constexpr SDL_Color kCardEdge{158, 96, 44, 255};
constexpr SDL_Color kInk{112, 58, 22, 255};
constexpr SDL_Color kSoftInk{140, 92, 52, 255};
constexpr SDL_Color kWarning{196, 60, 40, 255};
constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kRed{226, 92, 58, 255};
constexpr SDL_Color kGreen{96, 168, 66, 255};
constexpr SDL_Color kOrange{243, 158, 54, 255};
constexpr SDL_Color kBrown{196, 126, 74, 255};
constexpr SDL_Color kPink{236, 120, 160, 255};
constexpr SDL_Color kBlue{84, 150, 214, 255};

// Alpha is kept. f must stay within 0 to 1, or a channel could exceed what Uint8 holds: kGreen's
// 168 at 0.7 becomes 117, the fraction cut off.
SDL_Color darker(SDL_Color c, float f)
{
    return SDL_Color{Uint8(float(c.r) * f), Uint8(float(c.g) * f), Uint8(float(c.b) * f), c.a};
}

SDL_FPoint centreOf(const SDL_FRect& r) { return {r.x + r.w * 0.5f, r.y + r.h * 0.5f}; }

// The left and top edges belong to the rectangle, the right and bottom ones do not, so two
// rectangles that touch cannot both claim a point.
bool contains(const SDL_FRect& r, float x, float y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

struct OtherGame {
    const char* name;
    const char* line;
    SDL_Color colour;
};

constexpr OtherGame kOtherGames[] = {
    {"Cookie Castle", "Stack, ice and sprinkle cookies into a tower as tall as the clouds.", kPink},
    {"Bubble Bath Farm", "Wash the muddy piglets, the lambs and one very surprised duck.", kBlue},
    {"Garden Soup", "Pick carrots and peas in the garden, then stir a big pot of soup.", kGreen},
};

} // namespace

HostPages::HostPages(std::string writableDir, std::string picturesDir, uint32_t seed)
    : m_writable(std::move(writableDir)), m_pictures(std::move(picturesDir)), m_gate(seed)
{
}

// The smaller ratio wins, so the whole board fits: a 1024 x 768 surface gives min(0.8, 1.07) =
// 0.8.
float HostPages::scale() const { return std::min(float(m_width) / kBoardWidth, float(m_height) / kBoardHeight); }

// Board units to surface pixels. At 1024 x 768 the board is 1024 x 576, which leaves oy = 96, so
// the board point (390, 410) lands at (312, 424).
SDL_FRect HostPages::place(float x, float y, float w, float h) const
{
    float s = scale();
    float ox = (float(m_width) - kBoardWidth * s) * 0.5f, oy = (float(m_height) - kBoardHeight * s) * 0.5f;
    return SDL_FRect{ox + x * s, oy + y * s, w * s, h * s};
}

SDL_FPoint HostPages::place(float x, float y) const
{
    SDL_FRect r = place(x, y, 0, 0);
    return {r.x, r.y};
}

// At least one pixel each way keeps scale() above zero, even for a surface reported as empty.
void HostPages::setSurfaceSize(int width, int height)
{
    ++m_revision;
    m_width = std::max(width, 1);
    m_height = std::max(height, 1);
}

// A locked shell drops Share before it can reach the queue or the gate. Other requests that arrive
// while a page is up are shown later, in the order they came, by close().
void HostPages::open(HostRequest request)
{
    if (m_locked && request == HostRequest::Share) return;
    ++m_revision;
    if (isOpen())
        m_queue.push_back(request);
    else
        show(request);
}

// Clears the press and the focus ring left by the page before, since the button indexes now mean
// something else. When locked, even the exit dialog goes through the gate first, and m_afterGate
// remembers what to open on a right answer.
void HostPages::show(HostRequest request)
{
    m_pressed = -1;
    m_showFocus = false;
    if (request == HostRequest::ExitDialog && !m_locked) {
        // No is marked from the start: a child's Escape, Enter stays in the game. A grown-up
        // reaches Yes with Tab, an arrow or a click.
        m_page = Page::ExitDialog;
        // Index 1 is No in the order buttons() lists them; changing that order would move the
        // marked answer to Yes.
        m_focus = 1;
        m_showFocus = true;
        return;
    }
    m_afterGate = request;
    m_gate.reset();
    m_page = Page::Gate;
    m_focus = 0;
}

// Ends the current page and brings up the next waiting request, if there is one. After a Yes
// nothing further is shown, because m_quit is already set.
void HostPages::close()
{
    m_page = Page::None;
    m_pressed = -1;
    if (!m_queue.empty() && !m_quit) {
        HostRequest next = m_queue.front();
        m_queue.pop_front();
        show(next);
    }
}

// The order is part of the contract: m_pressed and m_focus are indexes into this list, Tab walks
// along it, and the exit dialog's default focus counts on No being second. An empty list means no
// page is up.
std::vector<HostPages::Button> HostPages::buttons() const
{
    std::vector<Button> out;
    switch (m_page) {
    case Page::None:
        break;
    case Page::ExitDialog:
        out.push_back({Action::Yes, -1, "Yes", place(390, 410, 230, 100), kRed});
        out.push_back({Action::No, -1, "No", place(660, 410, 230, 100), kGreen});
        break;
    case Page::Gate: {
        // A telephone pad: 1 2 3 / 4 5 6 / 7 8 9 / erase 0 OK.
        for (int i = 0; i < 12; ++i) {
            // For i = 7 this is row 2, column 1, so the key lies at board point (764, 398) and
            // carries the digit 8.
            int row = i / 3, col = i % 3;
            SDL_FRect r = place(650.f + float(col) * 114.f, 190.f + float(row) * 104.f, 100, 90);
            if (i < 9)
                out.push_back({Action::Digit, i + 1, std::to_string(i + 1), r, kOrange});
            else if (i == 9)
                out.push_back({Action::Erase, -1, "\u232b", r, kBrown});
            else if (i == 10)
                out.push_back({Action::Digit, 0, "0", r, kOrange});
            else
                out.push_back({Action::Submit, -1, "OK", r, kGreen});
        }
        out.push_back({Action::Close, -1, "\u00d7", place(1006, 106, 64, 64), kRed});
        break;
    }
    case Page::MoreApps:
        out.push_back({Action::Close, -1, "Close", place(540, 575, 200, 72), kGreen});
        break;
    case Page::ShareResult:
        out.push_back({Action::Close, -1, "OK", place(540, 470, 200, 80), kGreen});
        break;
    }
    return out;
}

// Gives the index of the first button under the point, or -1 for the gaps and the area around the
// buttons.
int HostPages::hit(float x, float y) const
{
    auto list = buttons();
    for (size_t i = 0; i < list.size(); ++i)
        if (contains(list[i].rect, x, y)) return int(i);
    return -1;
}

void HostPages::activate(const Button& button)
{
    switch (button.action) {
    case Action::Yes:
        // Must be set before close(), which would otherwise show the next queued page.
        m_quit = true;
        close();
        break;
    case Action::No:
    case Action::Close:
        close();
        break;
    case Action::Digit:
        m_gate.typeDigit(button.digit);
        break;
    case Action::Erase:
        m_gate.erase();
        break;
    case Action::Submit:
        submitGate();
        break;
    }
}

// Only a passed answer goes on below the switch. A wrong or incomplete one leaves the gate on
// screen for another try.
void HostPages::submitGate()
{
    switch (m_gate.submit()) {
    case ParentalGate::Result::Passed:
        break;
    case ParentalGate::Result::Closed:
        // A second wrong answer: back to the game, so mashing the keys cannot get through.
        close();
        return;
    case ParentalGate::Result::Wrong:
    case ParentalGate::Result::Incomplete:
        return;
    }
    // The gate's thirteen buttons give way to a page with one or two, so an old index could point
    // past the end of the new list.
    m_pressed = -1;
    m_focus = 0;
    if (m_afterGate == HostRequest::ExitDialog) {
        // Locked: the grown-up answered, and now gets the dialog itself, No marked as ever.
        m_page = Page::ExitDialog;
        m_focus = 1;
        m_showFocus = true;
    } else if (m_afterGate == HostRequest::Share) {
        // The copying happens once, here, and its outcome is kept in m_share so that drawing the
        // page again does not repeat it.
        m_share = shareSnapshot(m_writable, m_pictures, std::time(nullptr));
        m_page = Page::ShareResult;
    } else {
        m_page = Page::MoreApps;
    }
}

void HostPages::pointerDown(float x, float y)
{
    ++m_revision;
    if (!isOpen()) return;
    m_pressed = hit(x, y);
    // Starts as pressed only if a button was hit; a press that begins beside the buttons stays
    // without effect until release.
    m_pointerOverPressed = m_pressed >= 0;
}

void HostPages::pointerMove(float x, float y)
{
    ++m_revision;
    // Sliding off the button lifts it and sliding back presses it again; m_pressed itself stays
    // put, so the release can still count.
    if (m_pressed >= 0) m_pointerOverPressed = hit(x, y) == m_pressed;
}

void HostPages::pointerUp(float x, float y)
{
    ++m_revision;
    int pressed = m_pressed;
    m_pressed = -1;
    if (!isOpen() || pressed < 0 || hit(x, y) != pressed) return;
    // A press goes off on release over the same button, as the game's own menus do.
    m_focus = pressed;
    activate(buttons()[size_t(pressed)]);
}

void HostPages::pointerCancel()
{
    // The press went away unseen (the window lost focus): nothing goes off.
    ++m_revision;
    m_pressed = -1;
    m_pointerOverPressed = false;
}

// Picks the nearest button in the given direction, one of dx and dy being 0 and the other 1 or -1.
// If nothing lies that way the focus stays where it is; unlike Tab, it does not wrap round.
void HostPages::moveFocus(int dx, int dy)
{
    auto list = buttons();
    if (list.empty()) return;
    m_focus = std::clamp(m_focus, 0, int(list.size()) - 1);
    SDL_FPoint from = centreOf(list[size_t(m_focus)].rect);
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (size_t i = 0; i < list.size(); ++i) {
        SDL_FPoint to = centreOf(list[i].rect);
        float along = (to.x - from.x) * float(dx) + (to.y - from.y) * float(dy);
        float across = std::fabs((to.x - from.x) * float(dy) - (to.y - from.y) * float(dx));
        // Leaves out the focused button itself, those behind it and those level with it across the
        // direction of travel.
        if (along <= 1.f) continue;
        // Sideways distance counts double, which keeps the focus in its row or column. Going right
        // from 1 on the pad at scale 1, key 2 scores 114, while key 5, one row down, scores 114 +
        // 2 * 104 = 322.
        float score = along + 2.f * across;
        if (score < bestScore) {
            bestScore = score;
            best = int(i);
        }
    }
    if (best >= 0) m_focus = best;
}

void HostPages::key(SDL_Keycode key, Uint16 modifiers)
{
    ++m_revision;
    if (!isOpen()) return;
    auto list = buttons();
    int count = int(list.size());
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        // Leaves the page without an answer: the gate is not passed and the exit dialog does not
        // quit. A queued request still comes up next.
        close();
        return;
    case SDLK_TAB:
        m_showFocus = true;
        // Adding count - 1 steps back without a negative remainder: on the gate, Shift+Tab from 0
        // gives (0 + 12) % 13 = 12, the close button.
        if (count > 0) m_focus = (m_focus + ((modifiers & KMOD_SHIFT) ? count - 1 : 1)) % count;
        return;
    case SDLK_LEFT: m_showFocus = true; moveFocus(-1, 0); return;
    case SDLK_RIGHT: m_showFocus = true; moveFocus(1, 0); return;
    case SDLK_UP: m_showFocus = true; moveFocus(0, -1); return;
    case SDLK_DOWN: m_showFocus = true; moveFocus(0, 1); return;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
        // On the gate Enter gives the typed answer, unless the focus ring was moved to a key.
        if (m_page == Page::Gate && !m_showFocus) {
            submitGate();
            return;
        }
        [[fallthrough]];
    case SDLK_SPACE:
        if (m_focus >= 0 && m_focus < count) activate(list[size_t(m_focus)]);
        return;
    case SDLK_BACKSPACE:
    case SDLK_DELETE:
        if (m_page == Page::Gate) m_gate.erase();
        return;
    default:
        break;
    }
    if (m_page != Page::Gate) return;
    // SDL's keypad codes run from 1 to 9 with 0 after them, unlike the main row, so keypad 0 needs
    // its own test.
    if (key >= SDLK_0 && key <= SDLK_9) m_gate.typeDigit(int(key - SDLK_0));
    else if (key >= SDLK_KP_1 && key <= SDLK_KP_9) m_gate.typeDigit(int(key - SDLK_KP_1) + 1);
    else if (key == SDLK_KP_0) m_gate.typeDigit(0);
}

// --- drawing ---------------------------------------------------------------------------------------

void HostPages::drawCard(UiPainter& painter, const SDL_FRect& card)
{
    float s = scale();
    // The shade covers the whole surface, not just the board, and has to come first so that it
    // darkens the game and not the card.
    painter.fillRect(SDL_FRect{0, 0, float(m_width), float(m_height)}, kShade);
    SDL_FRect shadow{card.x, card.y + 10 * s, card.w, card.h};
    painter.fillRoundedRect(shadow, 36 * s, SDL_Color{30, 14, 4, 90});
    painter.fillRoundedRect(card, 36 * s, kCard);
    painter.strokeRoundedRect(card, 36 * s, 7 * s, kCardEdge);
}

void HostPages::drawButton(UiPainter& painter, const Button& b, bool pressed, bool focused)
{
    float s = scale();
    float radius = std::min(b.rect.w, b.rect.h) * 0.3f;
    float drop = 7 * s;
    SDL_FRect face = b.rect;
    // The face sinks 70% of the way towards its darker base, which stays in place, so the button
    // looks pushed in. Only the drawing moves; hit() keeps using b.rect.
    if (pressed) face.y += drop * 0.7f;
    if (focused) {
        SDL_FRect ring{b.rect.x - 9 * s, b.rect.y - 9 * s, b.rect.w + 18 * s, b.rect.h + 18 * s + drop};
        painter.strokeRoundedRect(ring, radius + 9 * s, 5 * s, kInk);
    }
    painter.fillRoundedRect(SDL_FRect{b.rect.x, b.rect.y + drop, b.rect.w, b.rect.h}, radius, darker(b.colour, 0.7f));
    painter.fillRoundedRect(face, radius, pressed ? darker(b.colour, 0.88f) : b.colour);

    SDL_FPoint c = centreOf(face);
    std::string label = b.label;
    // The label is swapped on a copy, for a font that lacks the erase sign.
    if (b.action == Action::Erase && !painter.hasGlyph(U'\u232b')) label = "Del";
    float size = std::min(face.h * 0.45f, 40 * s);
    if (b.action == Action::Close && label == "\u00d7") size = face.h * 0.7f;
    SDL_FPoint drawn = painter.drawText(label, size, kWhite, c);
    // A positive x is taken as text having been drawn, and the strokes below are then not needed.
    if (drawn.x > 0) return;
    // No font: a tick for yes and a cross for no and close keep the page usable.
    float k = std::min(face.w, face.h) * 0.22f;
    float w = 8 * s;
    if (b.action == Action::Yes || b.action == Action::Submit) {
        painter.drawLine({c.x - k, c.y}, {c.x - k * 0.3f, c.y + k * 0.7f}, w, kWhite);
        painter.drawLine({c.x - k * 0.3f, c.y + k * 0.7f}, {c.x + k, c.y - k * 0.7f}, w, kWhite);
    } else if (b.action == Action::No || b.action == Action::Close) {
        painter.drawLine({c.x - k, c.y - k}, {c.x + k, c.y + k}, w, kWhite);
        painter.drawLine({c.x - k, c.y + k}, {c.x + k, c.y - k}, w, kWhite);
    }
}

void HostPages::drawExitDialog(UiPainter& painter)
{
    float s = scale();
    drawCard(painter, place(340, 170, 600, 390));
    painter.drawText("Stop playing?", 50 * s, kInk, place(640, 255));
    painter.drawText("Do you want to leave the game?", 30 * s, kSoftInk, place(640, 330),
                     UiPainter::Align::Centre, 520 * s);
}

void HostPages::drawGate(UiPainter& painter)
{
    float s = scale();
    drawCard(painter, place(190, 90, 900, 540));
    painter.drawText("Ask a grown-up", 42 * s, kInk, place(420, 170));
    painter.drawText("This part is for grown-ups.", 26 * s, kSoftInk, place(420, 245), UiPainter::Align::Centre,
                     400 * s);
    painter.drawText(m_gate.question() + " = ?", 46 * s, kInk, place(420, 345));
    SDL_FRect box = place(320, 400, 200, 96);
    painter.fillRoundedRect(box, 22 * s, kWhite);
    painter.strokeRoundedRect(box, 22 * s, 5 * s, kCardEdge);
    painter.drawText(m_gate.typed(), 60 * s, kInk, centreOf(box));
    if (m_gate.lastWasWrong())
        painter.drawText("Not quite. Here is a new one.", 24 * s, kWarning, place(420, 550), UiPainter::Align::Centre,
                         420 * s);
}

void HostPages::drawMoreApps(UiPainter& painter)
{
    float s = scale();
    drawCard(painter, place(190, 50, 900, 620));
    painter.drawText("More games from our kitchen", 44 * s, kInk, place(640, 115));
    // Rows start at 170, 282 and 394, so the last badge ends at 486, above the line at 530. A
    // fourth game would run into that line and the Close button.
    float y = 170;
    for (const OtherGame& game : kOtherGames) {
        SDL_FPoint badge = place(300, y + 48);
        painter.fillCircle({badge.x, badge.y + 5 * s}, 44 * s, darker(game.colour, 0.7f));
        painter.fillCircle(badge, 44 * s, game.colour);
        // Takes a single byte, so each name has to begin with a plain ASCII letter.
        painter.drawText(std::string(1, game.name[0]), 44 * s, kWhite, badge);
        painter.drawText(game.name, 32 * s, kInk, place(372, y + 26), UiPainter::Align::Left);
        painter.drawText(game.line, 22 * s, kSoftInk, place(372, y + 70), UiPainter::Align::Left, 660 * s);
        y += 112;
    }
    painter.drawText("Ask a grown-up to look for them where you found this game.", 22 * s, kSoftInk, place(640, 530),
                     UiPainter::Align::Centre, 800 * s);
}

void HostPages::drawShareResult(UiPainter& painter)
{
    float s = scale();
    drawCard(painter, place(240, 130, 800, 450));
    painter.drawText("Your kitchen picture", 44 * s, kInk, place(640, 200));
    std::string text;
    switch (m_share.status) {
    case ShareOutcome::Status::Copied:
        text = "It is saved as\n" + m_share.snapshot + "\n\nA copy is now in your Pictures folder:\n" + m_share.copy;
        break;
    case ShareOutcome::Status::NoSnapshot:
        text = "There is no picture to share yet.\n(" + m_share.snapshot + " is missing.)";
        break;
    case ShareOutcome::Status::CopyFailed:
        text = "It is saved as\n" + m_share.snapshot + "\n\nbut it could not be copied to\n" + m_pictures + "\n(" +
               m_share.error + ")";
        break;
    }
    painter.drawText(text, 22 * s, kSoftInk, place(640, 330), UiPainter::Align::Centre, 720 * s);
}

void HostPages::draw(UiPainter& painter)
{
    switch (m_page) {
    case Page::None: return;
    case Page::ExitDialog: drawExitDialog(painter); break;
    case Page::Gate: drawGate(painter); break;
    case Page::MoreApps: drawMoreApps(painter); break;
    case Page::ShareResult: drawShareResult(painter); break;
    }
    // Buttons go on after the card, or it would cover them. The indexes match m_pressed and
    // m_focus because the list is built for the same page.
    auto list = buttons();
    for (size_t i = 0; i < list.size(); ++i) {
        bool pressed = int(i) == m_pressed && m_pointerOverPressed;
        drawButton(painter, list[i], pressed, m_showFocus && int(i) == m_focus);
    }
}

} // namespace platform
