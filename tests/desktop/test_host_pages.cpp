/*
 * Drives the host side of the desktop program without a window: looking up and calling host
 * methods, the sum asked by ParentalGate, the pages of HostPages and the copying of a snapshot.
 * The page tests send pointer and key events as a window would, then read page(), buttons(),
 * focusedButton() and quitRequested(). A request given to open() shows its page at once or puts
 * the gate before it; the right answer leads on to the page, while Escape or a second wrong answer
 * leads back to the game. Tests read the answer from gate() just before typing it, because a wrong
 * one changes the question.
 */
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/HostPages.h"
#include "platform/ParentalGate.h"
#include "platform/desktop/SnapshotShare.h"

#include "engine/core/Log.h"
#include "platform/HostClass.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <ctime>
#include <random>
#include <set>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using platform::HostPages;
using platform::HostRequest;

namespace {

using Page = HostPages::Page;
using Action = HostPages::Action;

// Writable and pictures folders of their own, removed afterwards.
class HostPagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running side by side apart, and the removal that
        // follows clears what a killed run with the same id left.
        root = fs::temp_directory_path() / ("littlepie-host-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "writable");
        writable = (root / "writable").string();
        // Only the path is set; the folder is not created. Tests can therefore tell from its
        // existence whether anything was shared.
        pictures = (root / "home/Pictures").string();
    }
    void TearDown() override { fs::remove_all(root); }

    void writeSnapshot(const std::string& bytes)
    {
        std::ofstream(root / "writable" / platform::kSnapshotName, std::ios::binary) << bytes;
    }
    // Reads the file byte for byte. A file that cannot be opened gives an empty string, so a
    // comparison with the expected bytes fails.
    static std::string readFile(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Presses the first button that does `action` (and `digit`) with the pointer: down and up on it.
    static bool click(HostPages& pages, Action action, int digit = -1)
    {
        for (const auto& b : pages.buttons()) {
            // With the default digit of -1 the action alone decides; a digit key must match in
            // both.
            if (b.action != action || (digit >= 0 && b.digit != digit)) continue;
            // The centre is worked out before the press, as the press may change the page and with
            // it the buttons.
            float x = b.rect.x + b.rect.w / 2, y = b.rect.y + b.rect.h / 2;
            pages.pointerDown(x, y);
            pages.pointerUp(x, y);
            // Leaves the loop right after the release, so it does not go on through a button list
            // that may no longer be the one shown.
            return true;
        }
        return false;
    }
    // Types the number on the pad from its decimal digits, 143 as 1, 4, 3, then presses OK. An
    // ASSERT in here ends this helper but not the test that called it, so callers check the page
    // afterwards.
    static void answer(HostPages& pages, int value)
    {
        for (char c : std::to_string(value)) ASSERT_TRUE(click(pages, Action::Digit, c - '0'));
        ASSERT_TRUE(click(pages, Action::Submit));
    }

    fs::path root;
    std::string writable, pictures;
};

// Looks up methods by class, name and signature in the JNI manner, and follows the found ones
// through to the request handler.
TEST(DesktopHost, AnswersOnlyForTheThreeHostMethods)
{
    std::vector<std::string> logged;
    // The sink collects log lines, so the test can see that a failed lookup says so and a good one
    // stays silent.
    engine::Log::setSink([&](const std::string& line) { logged.push_back(line); });
    struct Case {
        const char* classPath;
        const char* name;
        const char* signature;
        bool found;
    };
    // "ShowShareDailog" is the spelling the host answers to, and the row with the usual spelling
    // must not be found. Correcting the name in one place would break the lookup. The last two
    // rows differ in signature and in class alone.
    const Case cases[] = {
        {platform::kHostActivityClass, "moreApps", "()V", true},
        {platform::kHostActivityClass, "showExitDialog", "()V", true},
        {platform::kHostActivityClass, "ShowShareDailog", "()V", true},
        {platform::kHostActivityClass, "ShowShareDialog", "()V", false},
        {platform::kHostActivityClass, "moreApps", "(I)V", false},
        {"org/other/Activity", "moreApps", "()V", false},
    };
    platform::DesktopHost host;
    std::vector<HostRequest> requests;
    std::vector<std::string> calls;
    host.setRequestHandler([&](HostRequest r) { requests.push_back(r); });
    host.setCallObserver([&](const std::string& m) { calls.push_back(m); });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.classPath) + " " + c.name + c.signature);
        // Cleared for each row, so the count of one line below belongs to this lookup.
        logged.clear();
        littlepie::StaticMethodInfo info;
        bool found = host.getStaticMethodInfo(info, c.classPath, c.name, c.signature);
        EXPECT_EQ(found, c.found);
        if (found) {
            host.callStaticVoidMethod(info);
            // A lookup that succeeds hands out a class reference which the caller gives back; the
            // count of outstanding references at the end must come to 0.
            host.deleteLocalRef(info.classRef);
            EXPECT_TRUE(logged.empty());
        } else {
            ASSERT_EQ(logged.size(), 1u);
            EXPECT_EQ(logged[0], std::string("host: no method ") + c.name + c.signature + " in " + c.classPath);
        }
    }
    // The sink refers to the local `logged`, which ends with the test, so an empty sink takes its
    // place.
    engine::Log::setSink({});
    // Three entries for six lookups: failed ones reach neither the observer nor the handler, and
    // both see the calls in order.
    EXPECT_EQ(calls, (std::vector<std::string>{"moreApps", "showExitDialog", "ShowShareDailog"}));
    EXPECT_EQ(requests, (std::vector<HostRequest>{HostRequest::MoreApps, HostRequest::ExitDialog, HostRequest::Share}));
    EXPECT_EQ(host.outstandingRefs(), 0);
}

// Goes through empty, wrong, overlong, erased and right input for 20 questions in a row from one
// seed.
TEST(ParentalGate, PassesOnlyTheRightAnswer)
{
    using Result = platform::ParentalGate::Result;
    platform::ParentalGate gate(7);
    for (int round = 0; round < 20; ++round) {
        // Both factors lie between 6 and 9, so the product is between 36 and 81.
        ASSERT_GE(std::min(gate.left(), gate.right()), 6);
        ASSERT_LE(std::max(gate.left(), gate.right()), 9);
        // Answers have three digits, which fits the limit of three on typing. As the product is at
        // most 81, the added number is at least 19.
        ASSERT_GE(gate.answer(), 100);
        ASSERT_LE(gate.answer(), 180);
        // With 7, 8 and 60 the answer is 7 * 8 + 60 = 116.
        EXPECT_EQ(gate.answer(), gate.left() * gate.right() + gate.added());
        // Submitting with nothing typed is Incomplete, a result apart from Wrong.
        EXPECT_EQ(gate.submit(), Result::Incomplete);
        // A wrong answer brings a question with another answer and clears the typing.
        int asked = gate.answer();
        // At most 181, so the wrong answer has three digits as well and differs from the right one
        // by its value, not its length.
        for (char c : std::to_string(asked + 1)) gate.typeDigit(c - '0');
        EXPECT_EQ(gate.submit(), Result::Wrong);
        EXPECT_TRUE(gate.lastWasWrong());
        EXPECT_TRUE(gate.typed().empty());
        EXPECT_NE(gate.answer(), asked);
        // No more than three digits are taken; erase takes the last one back.
        std::string right = std::to_string(gate.answer());
        // The fourth 9 is dropped and does not push out an earlier digit.
        for (int i = 0; i < 4; ++i) gate.typeDigit(9);
        EXPECT_EQ(gate.typed(), "999");
        // One erase more than there are digits: on an empty field it must do nothing.
        for (int i = 0; i < 4; ++i) gate.erase();
        for (char c : right) gate.typeDigit(c - '0');
        // The answer was read before the typing and erasing above, so passing also shows that
        // these leave the question alone.
        EXPECT_EQ(gate.submit(), Result::Passed);
        gate.reset();
    }
}

TEST(ParentalGate, NeverAsksTheSameAnswerTwiceInARow)
{
    // Neither after a wrong answer nor when the gate opens again: an answer a grown-up typed
    // once cannot simply be typed again.
    std::set<int> seen;
    // 200 seeds of 50 steps give 10,000 changes of question, enough to meet a repeat if one were
    // possible by chance.
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        platform::ParentalGate gate(seed);
        for (int step = 0; step < 50; ++step) {
            int before = gate.answer();
            seen.insert(before);
            // Odd steps open the gate afresh and even ones answer wrongly, so both ways of getting
            // a new question take turns.
            if (step % 2) {
                gate.reset();
            } else {
                // 0 is wrong for answers of 100 and up. A single digit is enough for submit to
                // count it as an answer; the question would not change otherwise.
                gate.typeDigit(0);
                gate.submit();
            }
            // Compares neighbours only: an answer may come back later, just not straight after
            // itself.
            ASSERT_NE(gate.answer(), before) << "seed " << seed << " step " << step;
        }
    }
    // And there are many answers to guess from.
    EXPECT_GE(seen.size(), 60u);
}

TEST_F(HostPagesTest, ExitDialogYesQuitsNoEnterAndEscapeStay)
{
    // The last argument seeds the gate's questions, so a run can be repeated.
    HostPages pages(writable, pictures, 1);
    pages.setSurfaceSize(1280, 720);

    pages.open(HostRequest::ExitDialog);
    EXPECT_EQ(pages.page(), Page::ExitDialog);
    pages.key(SDLK_ESCAPE, 0);
    EXPECT_EQ(pages.page(), Page::None);
    EXPECT_FALSE(pages.quitRequested());

    pages.open(HostRequest::ExitDialog);
    ASSERT_TRUE(click(pages, Action::No));
    EXPECT_EQ(pages.page(), Page::None);
    EXPECT_FALSE(pages.quitRequested());

    // A press that slides off the button before it is released does nothing.
    pages.open(HostRequest::ExitDialog);
    // A copy of the button, taken while the dialog shows; the ASSERT below guards the assumption
    // that Yes comes first.
    auto yes = pages.buttons()[0];
    ASSERT_EQ(yes.action, Action::Yes);
    pages.pointerDown(yes.rect.x + 5, yes.rect.y + 5);
    pages.pointerMove(1, 1);
    // The release lands in the corner, away from the button that was pressed. A click needs both
    // ends on the same button, so the dialog stays.
    pages.pointerUp(1, 1);
    EXPECT_EQ(pages.page(), Page::ExitDialog);

    // No is marked when the dialog opens: Enter (and Space) answer No; Tab moves to Yes.
    EXPECT_EQ(pages.buttons()[size_t(pages.focusedButton())].action, Action::No);
    pages.key(SDLK_RETURN, 0);
    EXPECT_EQ(pages.page(), Page::None);
    EXPECT_FALSE(pages.quitRequested());
    pages.open(HostRequest::ExitDialog);
    pages.key(SDLK_SPACE, 0);
    EXPECT_EQ(pages.page(), Page::None);
    EXPECT_FALSE(pages.quitRequested());

    pages.open(HostRequest::ExitDialog);
    pages.key(SDLK_TAB, 0);
    EXPECT_EQ(pages.buttons()[size_t(pages.focusedButton())].action, Action::Yes);
    pages.key(SDLK_RETURN, 0);
    // Quitting is a flag the window has to read; the pages do not end the program themselves.
    EXPECT_TRUE(pages.quitRequested());
}

TEST_F(HostPagesTest, MoreAppsWaitsBehindTheGate)
{
    HostPages pages(writable, pictures, 2);
    pages.setSurfaceSize(1920, 1080);
    pages.open(HostRequest::MoreApps);
    ASSERT_EQ(pages.page(), Page::Gate);

    // A wrong answer asks again.
    answer(pages, pages.gate().answer() + 1);
    EXPECT_EQ(pages.page(), Page::Gate);
    EXPECT_TRUE(pages.gate().lastWasWrong());
    // The field is empty after the wrong answer, so this is not a second wrong one. Were it
    // counted, the gate would close here.
    ASSERT_TRUE(click(pages, Action::Submit));
    EXPECT_EQ(pages.page(), Page::Gate);

    // Escape leaves the gate without passing it.
    pages.key(SDLK_ESCAPE, 0);
    EXPECT_EQ(pages.page(), Page::None);

    // With the keyboard: type the digits, walk the focus from 1 to OK with the arrows (down three
    // times, right twice) and press Enter.
    pages.open(HostRequest::MoreApps);
    ASSERT_EQ(pages.page(), Page::Gate);
    std::string right = std::to_string(pages.gate().answer());
    // SDL's codes for the digit keys follow one another, so adding the digit to SDLK_0 gives its
    // key. This does not hold for the keypad, where 0 comes after 9.
    pages.key(SDLK_0 + (right[0] - '0'), 0);
    pages.key(SDLK_KP_0, 0); // a keypad 0, taken back at once
    // Two digits stand in the field at this point, below the limit of three, so the keypad 0 was
    // taken and is what gets erased.
    pages.key(SDLK_BACKSPACE, 0);
    for (size_t i = 1; i < right.size(); ++i) pages.key(SDLK_0 + (right[i] - '0'), 0);
    EXPECT_EQ(pages.gate().typed(), right);
    for (SDL_Keycode k : {SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_RIGHT, SDLK_RIGHT}) pages.key(k, 0);
    ASSERT_EQ(pages.buttons()[size_t(pages.focusedButton())].action, Action::Submit);
    pages.key(SDLK_RETURN, 0);
    EXPECT_EQ(pages.page(), Page::MoreApps);

    ASSERT_TRUE(click(pages, Action::Close));
    EXPECT_EQ(pages.page(), Page::None);
    EXPECT_FALSE(pages.quitRequested());
}

// Plays a short list of steps per row, by pad or by keyboard, and compares the page at the end.
// Both ways of answering share one count of wrong answers.
TEST_F(HostPagesTest, GateTakesEnterAndClosesAtTheSecondWrongAnswer)
{
    enum class Step { Wrong, Right, WrongByEnter, RightByEnter, RightByKeypadEnter, Reopen };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Page after;
    };
    const Case cases[] = {
        {"wrong twice closes", {Step::Wrong, Step::Wrong}, Page::None},
        {"wrong twice by Enter closes", {Step::WrongByEnter, Step::WrongByEnter}, Page::None},
        {"one wrong, then right", {Step::Wrong, Step::Right}, Page::MoreApps},
        {"Enter gives the typed answer", {Step::RightByEnter}, Page::MoreApps},
        {"so does the keypad's Enter", {Step::WrongByEnter, Step::RightByKeypadEnter}, Page::MoreApps},
        {"opening again counts afresh", {Step::Wrong, Step::Reopen, Step::Wrong}, Page::Gate},
    };
    uint32_t seed = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New pages and a new seed for each row, so no count or question carries over.
        HostPages pages(writable, pictures, seed++);
        pages.open(HostRequest::MoreApps);
        for (Step step : c.steps) {
            // Read again for each step, as a wrong answer has replaced the question.
            int right = pages.gate().answer();
            auto typeByKeys = [&](int value, SDL_Keycode enter) {
                for (char ch : std::to_string(value)) pages.key(SDLK_0 + (ch - '0'), 0);
                pages.key(enter, 0);
            };
            switch (step) {
            case Step::Wrong: answer(pages, right + 1); break;
            case Step::Right: answer(pages, right); break;
            // For an answer of 100 this types 99. Two digits still count as wrong, so the step
            // works for the whole range.
            case Step::WrongByEnter: typeByKeys(right - 1, SDLK_RETURN); break;
            case Step::RightByEnter: typeByKeys(right, SDLK_RETURN); break;
            case Step::RightByKeypadEnter: typeByKeys(right, SDLK_KP_ENTER); break;
            // Leaves by Escape and asks again. In the last row the wrong answers on either side
            // would close the gate if the count survived.
            case Step::Reopen:
                pages.key(SDLK_ESCAPE, 0);
                ASSERT_EQ(pages.page(), Page::None);
                pages.open(HostRequest::MoreApps);
                break;
            }
        }
        EXPECT_EQ(pages.page(), c.after);
    }
}

TEST_F(HostPagesTest, MashingTheGateClosesIt)
{
    // Random taps on the pad and random keys, as a child would make them: each time the gate
    // soon closes (two wrong answers) and does not lead on.
    const SDL_Keycode keys[] = {SDLK_0, SDLK_1, SDLK_5, SDLK_7, SDLK_9, SDLK_KP_3, SDLK_RETURN, SDLK_KP_ENTER,
                                SDLK_BACKSPACE, SDLK_SPACE, SDLK_TAB, SDLK_DOWN};
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The standard fixes the numbers mt19937 gives for a seed, and they are used without a
        // distribution, so a failing seed fails the same way everywhere.
        std::mt19937 random(seed);
        HostPages pages(writable, pictures, seed);
        pages.open(HostRequest::MoreApps);
        // Ends as soon as the gate is gone; 400 inputs is the limit for what counts as soon.
        for (int i = 0; i < 400 && pages.page() == Page::Gate; ++i) {
            // Fetched anew each turn and copied, so the reference taken below stays valid while
            // the press changes the pages.
            auto list = pages.buttons();
            if (random() % 2) {
                const auto& b = list[random() % (list.size() - 1)]; // the pad, not the close button
                float x = b.rect.x + b.rect.w / 2, y = b.rect.y + b.rect.h / 2;
                pages.pointerDown(x, y);
                pages.pointerUp(x, y);
            } else {
                pages.key(keys[random() % std::size(keys)], 0);
            }
        }
        // MoreApps here would mean that random input found the answer, and Gate that 400 inputs
        // did not close it.
        EXPECT_EQ(pages.page(), Page::None);
    }
}

TEST_F(HostPagesTest, ACancelledPressDoesNothing)
{
    HostPages pages(writable, pictures, 6);
    pages.open(HostRequest::ExitDialog);
    auto yes = pages.buttons()[0];
    ASSERT_EQ(yes.action, Action::Yes);
    float x = yes.rect.x + yes.rect.w / 2, y = yes.rect.y + yes.rect.h / 2;
    pages.pointerDown(x, y);
    // Cancelling forgets the pressed button, so the release at the very same spot has no press to
    // complete.
    pages.pointerCancel();
    pages.pointerUp(x, y); // a release the window may still see afterwards
    EXPECT_EQ(pages.page(), Page::ExitDialog);
    EXPECT_FALSE(pages.quitRequested());
    // The next press works as ever.
    ASSERT_TRUE(click(pages, Action::Yes));
    EXPECT_TRUE(pages.quitRequested());
}

TEST_F(HostPagesTest, TabWalksEveryButtonAndWrapsAround)
{
    HostPages pages(writable, pictures, 3);
    pages.open(HostRequest::Share);
    // Share opens the gate first, so these are the gate's buttons.
    size_t count = pages.buttons().size();
    ASSERT_EQ(count, 13u); // twelve keys and the close button
    for (size_t i = 1; i <= count; ++i) {
        pages.key(SDLK_TAB, 0);
        // The focus starts at button 0: the first Tab gives 1, the twelfth 12 and the thirteenth
        // 13 % 13 = 0.
        EXPECT_EQ(size_t(pages.focusedButton()), i % count);
    }
    // Shift turns the direction round, and from button 0 it wraps to the last, 12.
    pages.key(SDLK_TAB, KMOD_LSHIFT);
    EXPECT_EQ(size_t(pages.focusedButton()), count - 1);
}

TEST_F(HostPagesTest, ShareCopiesTheSnapshotIntoPicturesAfterTheGate)
{
    writeSnapshot("pretend png bytes");
    HostPages pages(writable, pictures, 4);
    pages.open(HostRequest::Share);
    ASSERT_EQ(pages.page(), Page::Gate);
    EXPECT_FALSE(fs::exists(pictures)); // nothing happens before the gate is passed
    answer(pages, pages.gate().answer());
    ASSERT_EQ(pages.page(), Page::ShareResult);

    const auto& share = pages.lastShare();
    ASSERT_EQ(share.status, platform::ShareOutcome::Status::Copied);
    EXPECT_EQ(fs::path(share.snapshot), root / "writable" / "Image_Save.png");
    // Neither home nor Pictures existed before, so sharing has created the folders on the way.
    EXPECT_EQ(fs::path(share.copy).parent_path(), fs::path(pictures));
    EXPECT_EQ(readFile(share.copy), "pretend png bytes");
    ASSERT_TRUE(click(pages, Action::Close));
    EXPECT_EQ(pages.page(), Page::None);
}

// Classroom mode: the exit dialog only behind the gate (a wrong answer twice, or Escape, is back
// to the game), and no share page at all, so nothing goes into the Pictures folder.
TEST_F(HostPagesTest, LockedPagesPutTheExitDialogBehindTheGateAndOfferNoShare)
{
    // A snapshot is there to be shared, so the missing page below comes from the lock and not from
    // a lack of anything to copy.
    writeSnapshot("pretend png bytes");
    HostPages pages(writable, pictures, 5);
    pages.setLocked(true);

    pages.open(HostRequest::Share);
    // A locked share request is dropped outright; it does not even lead to the gate.
    EXPECT_EQ(pages.page(), Page::None);
    EXPECT_FALSE(fs::exists(pictures));

    pages.open(HostRequest::ExitDialog);
    ASSERT_EQ(pages.page(), Page::Gate);
    pages.key(SDLK_ESCAPE, 0);
    EXPECT_EQ(pages.page(), Page::None);

    pages.open(HostRequest::ExitDialog);
    answer(pages, pages.gate().answer() + 1);
    answer(pages, pages.gate().answer() + 1);
    EXPECT_EQ(pages.page(), Page::None);
    EXPECT_FALSE(pages.quitRequested());

    // Answered: the dialog itself, No marked as ever; Yes then leaves.
    pages.open(HostRequest::ExitDialog);
    answer(pages, pages.gate().answer());
    ASSERT_EQ(pages.page(), Page::ExitDialog);
    EXPECT_EQ(pages.buttons()[size_t(pages.focusedButton())].action, Action::No);
    pages.key(SDLK_RETURN, 0);
    EXPECT_EQ(pages.page(), Page::None);
    EXPECT_FALSE(pages.quitRequested());
    // Passing the gate once does not open it for later: the dialog asked for again needs a new
    // answer.
    pages.open(HostRequest::ExitDialog);
    answer(pages, pages.gate().answer());
    ASSERT_TRUE(click(pages, Action::Yes));
    EXPECT_TRUE(pages.quitRequested());
}

TEST_F(HostPagesTest, RequestsWhileAPageShowsAreQueued)
{
    HostPages pages(writable, pictures, 5);
    pages.open(HostRequest::ExitDialog);
    pages.open(HostRequest::Share);
    EXPECT_EQ(pages.page(), Page::ExitDialog);
    // Closing the dialog brings up the waiting request at once, and being a share it starts at its
    // gate.
    pages.key(SDLK_ESCAPE, 0);
    EXPECT_EQ(pages.page(), Page::Gate);
    answer(pages, pages.gate().answer());
    ASSERT_EQ(pages.page(), Page::ShareResult);
    // This test writes no snapshot. The result page still shows, with a status that tells why
    // there is no copy.
    EXPECT_EQ(pages.lastShare().status, platform::ShareOutcome::Status::NoSnapshot);
}

TEST_F(HostPagesTest, ShareNamesCopiesByDateAndNeverOverwrites)
{
    // File names carry the local time, so the zone is fixed to make the expected name hold on any
    // machine; tzset makes the C library take it up.
    setenv("TZ", "UTC", 1);
    tzset();
    const std::time_t when = 1798034709; // 2026-12-23 14:05:09 UTC

    // Called before any snapshot is written, which is what makes it the missing case.
    auto missing = platform::shareSnapshot(writable, pictures, when);
    EXPECT_EQ(missing.status, platform::ShareOutcome::Status::NoSnapshot);

    writeSnapshot("first");
    auto first = platform::shareSnapshot(writable, pictures, when);
    ASSERT_EQ(first.status, platform::ShareOutcome::Status::Copied) << first.error;
    EXPECT_EQ(fs::path(first.copy).filename(), "Little Pie Baker 2026-12-23 14-05-09.png");

    writeSnapshot("second");
    // The same second as before gives the same name, so the copy gets " (2)" and the first file
    // keeps its bytes.
    auto second = platform::shareSnapshot(writable, pictures, when);
    ASSERT_EQ(second.status, platform::ShareOutcome::Status::Copied);
    EXPECT_EQ(fs::path(second.copy).filename(), "Little Pie Baker 2026-12-23 14-05-09 (2).png");
    EXPECT_EQ(readFile(first.copy), "first");
    EXPECT_EQ(readFile(second.copy), "second");

    // A pictures "folder" that is a file cannot take the copy; the outcome says why.
    std::ofstream(root / "blocker") << "x";
    // A plain file in the folder's place stops even a user with full rights, unlike a folder
    // without write permission.
    auto failed = platform::shareSnapshot(writable, (root / "blocker").string(), when);
    EXPECT_EQ(failed.status, platform::ShareOutcome::Status::CopyFailed);
    EXPECT_FALSE(failed.error.empty());
}

TEST_F(HostPagesTest, PicturesFolderFollowsTheUserDirectories)
{
    std::string home = (root / "home").string();
    fs::create_directories(root / "config");
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").string().c_str(), 1);
    // Cleared first, since a value from the user's own session would take precedence over all that
    // is set up here.
    unsetenv("XDG_PICTURES_DIR");
    // The config folder is empty so far, which leaves the plain default under the home folder.
    EXPECT_EQ(platform::picturesFolder(), home + "/Pictures");

    std::ofstream(root / "config/user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                  << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                  << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    // The line for pictures is picked out among others, and $HOME in its value is replaced by the
    // home folder.
    EXPECT_EQ(platform::picturesFolder(), home + "/Bilder");

    setenv("XDG_PICTURES_DIR", "/srv/pictures", 1);
    // The environment variable wins although the file still names Bilder, and the folder need not
    // be under the home folder.
    EXPECT_EQ(platform::picturesFolder(), "/srv/pictures");
    unsetenv("XDG_PICTURES_DIR");
}

} // namespace
