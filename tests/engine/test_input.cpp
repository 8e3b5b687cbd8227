/*
 * Feeds touches and back-key presses into the Director and checks who hears them: a recording
 * layer, or a menu placed on top of it. Test points are written in design units (1024 x 768, y up)
 * and turned into view pixels on the way in; the layer converts them back to its own space and
 * logs them as text. A menu that claims a touch keeps it from the layer, so the menu tests compare
 * both the handler calls and the layer's log.
 */
#include "EngineFixture.h"

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"

#include <cmath>
#include <functional>

using namespace engine;

namespace {
// Turns each touch callback into one string, "what x y", so that a whole gesture can be compared
// with a single list.
class RecordingLayer : public Layer {
public:
    // The reference from new goes to the autorelease pool, so the layer has to be added to a
    // parent before the pool is next drained.
    static RecordingLayer* create()
    {
        auto* l = new RecordingLayer();
        l->init();
        l->setTouchEnabled(true);
        l->autorelease();
        return l;
    }
    void onTouchesBegan(const std::vector<Touch*>& t) override { record("began", t); }
    void onTouchesMoved(const std::vector<Touch*>& t) override { record("moved", t); }
    void onTouchesEnded(const std::vector<Touch*>& t) override { record("ended", t); }
    void onBackKey() override { events.push_back("back"); }
    void record(const char* what, const std::vector<Touch*>& t)
    {
        // Reads only the first touch of the batch. Rounding to whole units hides the small float
        // error left by the trip to view pixels and back.
        Vec2 p = convertToNodeSpace(t.front()->getLocation());
        events.push_back(std::string(what) + " " + std::to_string(int(std::lround(p.x))) + " " + std::to_string(int(std::lround(p.y))));
        // Runs inside the callback and after the event is logged, so "began" stays in the list and
        // only what follows can go missing.
        if (disableOnBegan && std::string(what) == "began") setTouchEnabled(false);
    }
    std::vector<std::string> events;
    bool disableOnBegan = false;
};
} // namespace

class InputTest : public EngineFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first: the lines below work on its Director and scene.
        EngineFixture::SetUp();
        // A 16:9 surface: view pixels are stretched from design units on each axis.
        Director::getInstance()->setFrameSize(1280.f, 720.f);
        rec = RecordingLayer::create();
        scene->addChild(rec);
    }
    // Design point -> view pixels.
    static Vec2 view(float x, float y) { return Director::getInstance()->convertToUI(Vec2(x, y)); }
    // Not owned here; the scene keeps the layer alive once it has been added.
    RecordingLayer* rec = nullptr;
};

TEST_F(InputTest, TouchesArriveInTheLayersOwnSpaceThroughTheSqueeze)
{
    // The layer shrinks about its centre, x = 512, so window 128 is (128 - 512) / 0.75 + 512 = 0
    // in the layer, and 896 is 1024. The y values are untouched.
    rec->setScaleX(0.75f);
    auto* d = Director::getInstance();
    d->handleTouchesBegan(0, view(128, 100));
    d->handleTouchesMoved(0, view(512, 200));
    d->handleTouchesEnded(0, view(896, 300));
    EXPECT_EQ(rec->events, (std::vector<std::string>{"began 0 100", "moved 512 200", "ended 1024 300"}));
}

TEST_F(InputTest, DisablingTouchMidGestureStopsThatGesture)
{
    rec->disableOnBegan = true;
    auto* d = Director::getInstance();
    d->handleTouchesBegan(0, view(10, 10));
    d->handleTouchesMoved(0, view(20, 20));
    d->handleTouchesEnded(0, view(30, 30));
    EXPECT_EQ(rec->events, (std::vector<std::string>{"began 10 10"}));
}

TEST_F(InputTest, MenuClaimsTouchesOnEnabledVisibleItemsAndFiresOnRelease)
{
    std::vector<int> fired;
    // Logs the tag of the item that fired, so a case can tell the two items apart and not just
    // count calls.
    auto handler = [&](Node* sender) { fired.push_back(sender->getTag()); };
    // Items from missing pictures are empty; give them a size to hit.
    MenuItemImage* a = MenuItemImage::create("none.png", "none.png", handler);
    MenuItemImage* b = MenuItemImage::create("none.png", "none.png", handler);
    for (auto* item : {a, b}) item->setContentSize(Size(80, 80));
    a->setTag(1001);
    b->setTag(1002);
    a->setPosition(-400, 300); // the menu's origin is the window centre: (112, 684)
    b->setPosition(-300, 300); // (212, 684)
    Menu* menu = Menu::create({a, b});
    rec->addChild(menu);
    auto* d = Director::getInstance();

    struct Case {
        const char* name;
        Vec2 down, up;
        std::function<void()> before;
        std::vector<int> fired;
        size_t layerEvents; // what the layer beneath saw
    };
    // The cases run in order on the same menu, and what one changes stays changed: each later step
    // first undoes the one before, such as enabling b again before hiding a. Reordering them
    // breaks the expectations. Two layer events mean began and ended; none means the menu kept the
    // whole touch, even when it was released elsewhere.
    std::vector<Case> cases = {
        {"tap on an item", {112, 684}, {115, 690}, [] {}, {1001}, 0},
        {"released off the item", {112, 684}, {400, 400}, [] {}, {}, 0},
        {"slid onto the other item", {112, 684}, {212, 684}, [] {}, {}, 0},
        {"disabled item passes the touch on", {212, 684}, {212, 684}, [&] { b->setEnabled(false); }, {}, 2},
        {"hidden item passes the touch on", {112, 684}, {112, 684}, [&] { b->setEnabled(true); a->setVisible(false); }, {}, 2},
        {"hidden menu passes the touch on", {212, 684}, {212, 684}, [&] { a->setVisible(true); menu->setVisible(false); }, {}, 2},
        {"elsewhere goes to the layer", {600, 300}, {600, 300}, [&] { menu->setVisible(true); }, {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        fired.clear();
        rec->events.clear();
        d->handleTouchesBegan(0, view(c.down.x, c.down.y));
        d->handleTouchesEnded(0, view(c.up.x, c.up.y));
        EXPECT_EQ(fired, c.fired);
        EXPECT_EQ(rec->events.size(), c.layerEvents);
    }
}

TEST_F(InputTest, BackKeyGoesOnlyToLayersThatEnableIt)
{
    auto* d = Director::getInstance();
    // The layer takes touches from its creation but not the back key, so this first press must
    // leave no trace.
    d->handleBackKey();
    EXPECT_TRUE(rec->events.empty());
    rec->setKeypadEnabled(true);
    d->handleBackKey();
    EXPECT_EQ(rec->events, (std::vector<std::string>{"back"}));
}

TEST_F(InputTest, AnItemTakenOutOfTheMenuMidPressNeitherCrashesNorFires)
{
    int fired = 0;
    MenuItemImage* item = MenuItemImage::create("none.png", "none.png", [&](Node*) { ++fired; });
    item->setContentSize(Size(80, 80));
    Menu* menu = Menu::create({item});
    rec->addChild(menu);
    auto* d = Director::getInstance();
    d->handleTouchesBegan(0, view(512, 384));
    // The press is still open here. After the next frame the item pointer may dangle, so nothing
    // below uses it; the empty layer log shows that the touch stays with the menu to its end.
    menu->removeChild(item, true);
    frames(1); // the pool lets go of it
    d->handleTouchesMoved(0, view(520, 384));
    d->handleTouchesEnded(0, view(512, 384));
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(rec->events.empty());
}

TEST_F(InputTest, ACancelledTouchReachesLayersAsCancelAndFiresNoMenuItem)
{
    int fired = 0;
    MenuItemImage* item = MenuItemImage::create("none.png", "none.png", [&](Node*) { ++fired; });
    item->setContentSize(Size(80, 80));
    rec->addChild(Menu::create({item}));
    auto* d = Director::getInstance();
    d->handleTouchesBegan(0, view(512, 384)); // on the item
    d->handleTouchesCancelled(0, view(512, 384));
    // A new finger id off the item, so the layer gets this one. The pair before it belonged to the
    // menu and must add nothing to the log.
    d->handleTouchesBegan(1, view(100, 100)); // on the layer
    d->handleTouchesCancelled(1, view(100, 100));
    EXPECT_EQ(fired, 0);
    // RecordingLayer hears a cancel as an end, the default of Layer.
    EXPECT_EQ(rec->events, (std::vector<std::string>{"began 100 100", "ended 100 100"}));
}

TEST_F(InputTest, ASecondFingerIsIgnoredForItsWholeLife)
{
    int fired = 0;
    MenuItemImage* item = MenuItemImage::create("none.png", "none.png", [&](Node*) { ++fired; });
    item->setContentSize(Size(80, 80));
    rec->addChild(Menu::create({item})); // the item covers (472..552, 344..424)
    auto* d = Director::getInstance();

    // Finger 1 takes the layers' gesture and holds it until it is lifted; fingers 2 and 3 land
    // meanwhile and are dropped, moves and ends included.
    d->handleTouchesBegan(1, view(100, 100));
    d->handleTouchesBegan(2, view(200, 200));
    d->handleTouchesMoved(2, view(210, 210));
    d->handleTouchesMoved(1, view(110, 110));
    d->handleTouchesBegan(3, view(512, 384)); // on the item: not the menu's either
    d->handleTouchesEnded(1, view(120, 120));
    // The first finger is up, but the second is still ignored to its end, and so is the third.
    d->handleTouchesMoved(2, view(220, 220));
    d->handleTouchesCancelled(2, view(230, 230));
    d->handleTouchesEnded(3, view(512, 384));
    EXPECT_EQ(fired, 0);
    // A touch that begins now, with no finger on the layers, is delivered.
    d->handleTouchesBegan(4, view(300, 300));
    d->handleTouchesEnded(4, view(310, 310));
    EXPECT_EQ(rec->events, (std::vector<std::string>{"began 100 100", "moved 110 110", "ended 120 120",
                                                     "began 300 300", "ended 310 310"}));
}

TEST_F(InputTest, AFingerOnAMenuDoesNotHoldTheLayers)
{
    int fired = 0;
    MenuItemImage* item = MenuItemImage::create("none.png", "none.png", [&](Node*) { ++fired; });
    item->setContentSize(Size(80, 80));
    rec->addChild(Menu::create({item}));
    auto* d = Director::getInstance();

    // The menu and the layers each follow a finger of their own: the item fires when finger 1
    // lifts although finger 2 is still down on the layer.
    d->handleTouchesBegan(1, view(512, 384)); // claimed by the menu
    d->handleTouchesBegan(2, view(100, 100)); // the layers' gesture
    d->handleTouchesBegan(3, view(150, 150)); // a second finger on the layers: ignored
    d->handleTouchesMoved(2, view(110, 110));
    d->handleTouchesEnded(3, view(160, 160));
    d->handleTouchesEnded(1, view(512, 384));
    d->handleTouchesEnded(2, view(120, 120));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(rec->events, (std::vector<std::string>{"began 100 100", "moved 110 110", "ended 120 120"}));
}
