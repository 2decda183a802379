/*
 * Drives the engine through a test harness to check who receives the back key and who receives
 * typed text. Layers log each key callback to a shared list, whose order shows how the dispatcher
 * walks its delegates and where it stops. Text fields record what the input method dispatcher
 * hands them. The two halves meet in the Escape key, which goes to the layers only while no field
 * is attached.
 */
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCIMEDelegate.h"
#include "engine/core/CCIMEDispatcher.h"
#include "engine/core/CCKeypadDispatcher.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCScene.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// Global because layers from different scenes append to one sequence. The Keypad fixture clears
// it, so a test that uses BackLayer needs that fixture or its own clear.
std::vector<std::string> g_keys;

class BackLayer : public CCLayer {
public:
    // The layer is returned autoreleased, so it must be added to a parent before the pool drains
    // or the pointer dangles.
    static BackLayer* create(const std::string& name, bool accepts) {
        auto* layer = new BackLayer();
        layer->init();
        layer->autorelease();
        layer->name = name;
        layer->accepts = accepts;
        layer->setKeypadEnabled(true);
        return layer;
    }
    // Screens filter the key here (a waiting box is up, say) before keyBackClicked.
    void innerKeyBackClicked() override {
        g_keys.push_back(name + ".inner");
        // The base implementation is what leads to keyBackClicked, so a blocked layer logs only
        // ".inner" and never reaches the accept call.
        if (!blocked)
            CCLayer::innerKeyBackClicked();
    }
    void keyBackClicked() override {
        g_keys.push_back(name + ".back");
        // Accepting ends the walk; a layer that does not accept lets the key go on to the next
        // older delegate.
        if (accepts)
            CCDirector::sharedDirector()->getKeypadDispatcher()->acceptKeypadMSG();
    }
    std::string name;
    bool accepts = false;
    bool blocked = false;
};

// A minimal text field that agrees to every attach and detach request and counts both, so a test
// can see when another field displaces it.
class Field : public CCIMEDelegate {
public:
    bool canAttachWithIME() override { return true; }
    bool canDetachWithIME() override { return true; }
    void didAttachWithIME() override { ++attaches; }
    void didDetachWithIME() override { ++detaches; }
    void insertText(const char* text, int length) override {
        // The length is honoured instead of looking for a terminator, so the bytes are stored
        // exactly as delivered, control codes included.
        content.append(text, static_cast<size_t>(length));
    }
    void setCompositionText(const char* text, int length) override {
        // Composition text replaces the previous composition and stays out of content.
        composing.assign(text, static_cast<size_t>(length));
    }
    void deleteBackward() override {
        if (!content.empty())
            content.pop_back();
    }
    const char* getContentText() override { return content.c_str(); }

    std::string content;
    std::string composing;
    int attaches = 0;
    int detaches = 0;
};

class Keypad : public ::testing::Test {
protected:
    Keypad() {
        g_keys.clear();
        scene = CCScene::create();
        harness.director().runWithScene(scene);
        // A scene handed to the director takes the stage on a frame step, and layers added
        // afterwards then join a running scene.
        harness.step();
    }
    vqtest::EngineHarness harness;
    CCScene* scene = nullptr;
};

TEST_F(Keypad, NewestDelegateFirstAndAcceptingStopsTheKey) {
    scene->addChild(BackLayer::create("screen", true));
    scene->addChild(BackLayer::create("popup", false));
    scene->addChild(BackLayer::create("box", true));
    EXPECT_TRUE(harness.backKey());
    EXPECT_EQ(g_keys, (std::vector<std::string>{"box.inner", "box.back"}));
    g_keys.clear();
    // Children of equal order keep the order they were added in, so the last one is "box". With it
    // gone the key reaches "popup", which does not accept, and then "screen".
    static_cast<BackLayer*>(scene->getChildren()->lastObject())->removeFromParent();
    harness.backKey();
    EXPECT_EQ(g_keys, (std::vector<std::string>{"popup.inner", "popup.back", "screen.inner", "screen.back"}));
}

TEST_F(Keypad, AFilteringDelegateSwallowsNothingUnlessItAccepts) {
    BackLayer* screen = BackLayer::create("screen", true);
    // The layer would accept the key, but blocking happens earlier, in the inner callback, so
    // accepts has no effect here.
    screen->blocked = true;
    scene->addChild(screen);
    harness.backKey();
    EXPECT_EQ(g_keys, (std::vector<std::string>{"screen.inner"}));
}

TEST_F(Keypad, DelegatesFollowTheirSceneOnAndOffTheStage) {
    scene->addChild(BackLayer::create("below", true));
    CCScene* top = CCScene::create();
    top->addChild(BackLayer::create("above", true));
    harness.director().pushScene(top);
    // The scene change takes effect on the step, so each push or pop needs one before the key is
    // sent; otherwise the old scene's layer would still answer.
    harness.step();
    harness.backKey();
    harness.director().popScene();
    harness.step();
    harness.backKey();
    EXPECT_EQ(g_keys, (std::vector<std::string>{"above.inner", "above.back", "below.inner", "below.back"}));
}

TEST_F(Keypad, EscapeIsNotTheBackKeyWhileATextFieldIsAttached) {
    scene->addChild(BackLayer::create("screen", true));
    Field field;
    ASSERT_TRUE(field.attachWithIME());
    EXPECT_FALSE(harness.backKey());
    EXPECT_TRUE(g_keys.empty());
    field.detachWithIME();
    EXPECT_TRUE(harness.backKey());
}

TEST(TextInput, OnlyTheAttachedFieldGetsTextCompositionAndDeletes) {
    vqtest::EngineHarness harness;
    Field first;
    Field second;
    // Typed before any field is attached, so it must be dropped and not held for the next one.
    harness.typeText("lost");
    ASSERT_TRUE(first.attachWithIME());
    harness.typeText("ab");
    harness.typeText("中文");
    harness.compose("zhong");
    harness.deleteBackward();
    // The delete takes the last byte of the second character, e6 96 87, and leaves e6 96. The
    // composition text is absent because it went to composing.
    EXPECT_EQ(first.content, "ab中\xe6\x96");
    EXPECT_EQ(first.composing, "zhong");

    ASSERT_TRUE(second.attachWithIME());
    EXPECT_EQ(first.detaches, 1) << "attaching another field detaches the first";
    harness.editCode(22);
    // An edit code arrives as byte 4 followed by the code itself, and 22 is hex 16.
    EXPECT_EQ(second.content, std::string("\x04\x16", 2));
    EXPECT_EQ(std::string(CCIMEDispatcher::sharedDispatcher()->getContentText()), second.content);
}

TEST(TextInput, ADestroyedFieldIsNeverLeftAttached) {
    vqtest::EngineHarness harness;
    {
        Field field;
        field.attachWithIME();
        // The inner block ends the field's life while it is still attached, so its destruction has
        // to clear the dispatcher's pointer.
        EXPECT_TRUE(CCIMEDispatcher::sharedDispatcher()->hasDelegateAttached());
    }
    EXPECT_FALSE(CCIMEDispatcher::sharedDispatcher()->hasDelegateAttached());
    harness.typeText("x");  // nothing to deliver to, nothing to crash
}

struct KeyCase {
    // Becomes the suffix of the generated test name, so it must be unique and made of letters and
    // digits.
    const char* name;
    CCEGLView::Key key;
    std::string typed;  // what the attached field receives
    // Characters expected to vanish from the end of the initial "xyz"; at most 3, since the test
    // subtracts it from 3.
    int deletes;
};

class EditingKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(EditingKeys, BecomeTheTextFieldsKeyProtocolWhileAttached) {
    vqtest::EngineHarness harness;
    Field field;
    field.content = "xyz";
    ASSERT_TRUE(field.attachWithIME());
    EXPECT_TRUE(harness.view().handleKey(GetParam().key));
    // Takes a prefix of "xyz" and adds the typed bytes: Backspace gives "xy", while Copy gives
    // "xyz" followed by bytes 4 and 3.
    EXPECT_EQ(field.content, std::string("xyz", 3 - GetParam().deletes) + GetParam().typed);
}

INSTANTIATE_TEST_SUITE_P(Cases, EditingKeys,
                         ::testing::Values(KeyCase{"Enter", CCEGLView::Key::Enter, "\n", 0},
                                           KeyCase{"Tab", CCEGLView::Key::Tab, "\t", 0},
                                           KeyCase{"Backspace", CCEGLView::Key::Backspace, "", 1},
                                           KeyCase{"DeleteToStart", CCEGLView::Key::DeleteToStart, "\x7f", 0},
                                           KeyCase{"ContextMenu", CCEGLView::Key::ContextMenu, "\x04\x01", 0},
                                           KeyCase{"Copy", CCEGLView::Key::Copy, "\x04\x03", 0},
                                           KeyCase{"Paste", CCEGLView::Key::Paste, "\x04\x16", 0},
                                           KeyCase{"Home", CCEGLView::Key::Home, "\x04\x24", 0},
                                           KeyCase{"Down", CCEGLView::Key::Down, "\x04\x28", 0},
                                           KeyCase{"Delete", CCEGLView::Key::Delete, "\x04\x2e", 0}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST_F(Keypad, WithoutATextFieldEscapeIsBackAndPageKeysAreNotices) {
    scene->addChild(BackLayer::create("screen", true));
    std::vector<int> notice;
    // A page key arrives through the wheel handler, with a marker in the modifiers slot, the
    // message kind in delta and the key code in x.
    harness.view().setWheelHandler([&notice](int modifiers, int delta, int x, int) {
        notice = {modifiers, delta, x};
        return true;
    });
    EXPECT_TRUE(harness.view().handleKey(CCEGLView::Key::Escape));
    EXPECT_EQ(g_keys, (std::vector<std::string>{"screen.inner", "screen.back"}));
    EXPECT_TRUE(harness.view().handleKey(CCEGLView::Key::PageDown));
    EXPECT_EQ(notice, (std::vector<int>{CCEGLView::kKeyNotice, CCEGLView::kKeyDownMessage, 34}));
    EXPECT_FALSE(harness.view().handleKey(CCEGLView::Key::Bold)) << "nothing takes an editing key";
}

}  // namespace
