/*
 * Shows message boxes through the free functions and through CMsgBox itself, and checks what the
 * flags, the texts, the handler and the screen's turn make of them. A tap or key goes in through
 * the harness; the result is read from the box's fields and from the events heard by the fixture's
 * recorder. Whether a handler is given matters throughout: a box from ShowMsgBox with one stays
 * until it is closed, while one without becomes the current pop-up and is closed by the next.
 * Tests that need a desktop notice, a web view or a check screen register their own service for
 * their duration.
 */
#include "runtime/vqEventIds.h"
#include "ui/widgets/popups/CMsgBox.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCKeypadDispatcher.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "testing/RecordingWebViews.h"
#include "testing/ScopedService.h"
#include "tests/ui/widgets/popups/PopNodeTestSupport.h"
#include "ui/common/vqScreenTurn.h"
#include "ui/widgets/controls/CLCTitle.h"
#include "ui/layers/CProgressNode.h"
#include "ui/widgets/popups/CPopListView.h"
#include "ui/widgets/popups/vqAutoClearMsg.h"
#include "ui/widgets/popups/vqMySetupServices.h"
#include "ui/widgets/popups/vqNoticeWindowServices.h"

#include <gtest/gtest.h>

#include <string>

using cocos2d::CCPoint;
using cocos2d::CCSize;
using popnodetest::PopupAnswers;

namespace {

// Records the notices shown on the desktop.
class RecordingNotices : public vqNoticeWindowServices {
public:
    bool ShowNotice(const std::string& text, float fontHeight, cocos2d::ccColor3B color) override {
        texts.push_back(text);
        heights.push_back(fontHeight);
        colors.push_back(color);
        return true;
    }
    std::vector<std::string> texts;
    std::vector<float> heights;
    std::vector<cocos2d::ccColor3B> colors;
};

// Lets a test say whether a web view hides the window, by changing covers between two messages.
class WebViewOnTop : public vqtest::RecordingWebViews {
public:
    bool WebViewCoversWindow() override { return covers; }
    bool covers = false;
};

class MsgBox : public popnodetest::PopupTest {
protected:
    void TearDown() override {
        // The screen turn is a global that a test may leave at another value, and a box without
        // handler may still be current; both are undone before the base class takes the scene
        // down.
        screenTurnCode = 0;
        CloseCurrentPopNode();
        PopupTest::TearDown();
    }
    static std::vector<int> ButtonIds(CPopNode* popup) {
        std::vector<int> ids;
        for (CPopNodeButtonInfo* button : popup->GetButtons())
            ids.push_back(button->id);
        return ids;
    }
    // Gives the box the recorder as its handler, so it does not become the current pop-up and the
    // next box leaves it open.
    CMsgBox* Answered(const char* message, int flags) {
        return ShowMsgBox(message, nullptr, flags, answers, event_selector(PopupAnswers::OnEvent));
    }
};

TEST_F(MsgBox, FlagsChooseButtonsInAFixedOrderTheIconAndHowTheBoxCloses) {
    // Each of the low eight flag bits adds one button, bit n giving id 1000 + n: 0x88 has bits 3
    // and 7, hence 1003 and 1007. The order shown is not that of the bits, as the 0xff row proves.
    // A box with only 1005, only 1006 or no button does not close on a button and closes on a tap
    // outside instead.
    struct Case {
        int flags;
        std::vector<int> buttons;
        const char* icon;
        bool closeOnButton;
        float autoCloseSeconds = 0;
    } cases[] = {
        {0x3, {1000, 1001}, "", true},
        {0x20, {1005}, "", false},
        {0x40, {1006}, "", false},
        {0x410, {1004}, "images/msgbox/fail.png", true},
        {0x400 | 0x4000, {}, "images/msgbox/fail.png", false},
        {0x2000 | 0x800, {}, "images/msgbox/stop.png", false},
        {0x5000, {}, "images/msgbox/success.png", false},
        {0xff, {1000, 1004, 1003, 1002, 1001, 1005, 1006, 1007}, "", true},
        {0x88, {1003, 1007}, "", true},
        {0x10001, {1000}, "", true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.flags);
        CMsgBox* box = Answered("@failed", c.flags);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(ButtonIds(box), c.buttons);
        EXPECT_EQ(box->iconPath, c.icon);
        EXPECT_EQ(box->icon != nullptr, *c.icon != 0);
        EXPECT_EQ(box->closeOnButton, c.closeOnButton);
        EXPECT_EQ(box->closeOnOutsideTap, !c.closeOnButton);
        EXPECT_EQ(box->message, "It failed");
        EXPECT_FLOAT_EQ(box->autoCloseSeconds, c.autoCloseSeconds);
        // A box with a handler is not replaced by the next one, so without this the boxes would
        // pile up on the scene.
        box->Close();
    }
}

TEST_F(MsgBox, ClosesAfterAClosingButtonOrElseOnlyOnATapOutside) {
    CMsgBox* box = Answered("@failed", 0x3);
    TapAt(ButtonCentre(box, 0));
    EXPECT_EQ(answers->Ids(), std::vector<int>{vqEvents::kClicked});
    EXPECT_EQ(answers->heard[0].p1, 1000);
    EXPECT_TRUE(box->IsClosed());

    answers->heard.clear();
    box = Answered("@failed", 0x20);
    TapAt(ButtonCentre(box, 0));
    EXPECT_EQ(answers->Ids(), std::vector<int>{vqEvents::kClicked});
    EXPECT_FALSE(box->IsClosed()) << "Next alone leaves closing to the handler";
    TapAt(CCPoint(10, 10));
    // The tap outside is heard as an event whose own id is 1001, whereas a pressed button is heard
    // as kClicked with the button id in p1.
    EXPECT_EQ(answers->Ids(), (std::vector<int>{vqEvents::kClicked, 1001}));
    EXPECT_TRUE(box->IsClosed());
}

// The back key answers as the box's cancel or back button, else as its only button, and never confirms a
// box of several buttons; a box without buttons closes as on a tap outside.
TEST_F(MsgBox, TheBackKeyCancelsOrAnswersTheOnlyButtonButNeverConfirms) {
    struct Case {
        int flags;
        std::vector<int> answered;  // the button ids the handler hears
        bool closed;
    } cases[] = {
        {0x1, {1000}, true},    // OK alone: as its OK
        {0x3, {1001}, true},    // OK and Cancel: Cancel
        {0x5, {1002}, true},    // OK and Back: Back
        {0x11, {}, false},      // OK and Finish: neither is pressed
        {0x20, {1005}, false},  // Next alone, its handler closes
        {0, {}, true},          // no buttons: closes as on a tap outside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.flags);
        answers->heard.clear();
        CMsgBox* box = Answered("@failed", c.flags);
        ASSERT_NE(box, nullptr);
        // The key counts as handled even in the 0x11 case, where no button answers and the box
        // stays open.
        EXPECT_TRUE(cocos2d::CCDirector::sharedDirector()->getKeypadDispatcher()->dispatchKeypadMSG(
            cocos2d::kTypeBackClicked))
            << "the box takes the key, the screen below does not leave";
        std::vector<int> pressed;
        // Only clicks are collected, so an event that merely reports the closing does not pass for
        // a pressed button.
        for (const auto& heard : answers->heard)
            if (heard.id == vqEvents::kClicked)
                pressed.push_back(heard.p1);
        EXPECT_EQ(pressed, c.answered);
        EXPECT_EQ(box->IsClosed(), c.closed);
        // Several cases have closed the box by now, so Close() has to bear a second call.
        box->Close();
        EXPECT_FALSE(cocos2d::CCDirector::sharedDirector()->getKeypadDispatcher()->dispatchKeypadMSG(
            cocos2d::kTypeBackClicked))
            << "a closed box still fading out leaves the key to the screen";
    }
    // The result is a button id, or -1 if the key presses none. An id of 1001 wins wherever it
    // stands in the list, and a single button answers whatever its id, as 7 does.
    EXPECT_EQ(CMsgBox::BackKeyButton({1000, 1006}), -1) << "quitting is no way to cancel";
    EXPECT_EQ(CMsgBox::BackKeyButton({7, 1001, 8}), 1001);
    EXPECT_EQ(CMsgBox::BackKeyButton({7}), 7);
}

TEST_F(MsgBox, ShowsATitleWithoutMessageButNothingWithoutEither) {
    CMsgBox* box = ShowMsgBox("", "@title_tip", 0x1, nullptr, nullptr);
    ASSERT_NE(box, nullptr);
    // An empty message makes no label at all, so code that uses the label of a box with only a
    // title must check it for null.
    EXPECT_EQ(box->label, nullptr);
    EXPECT_EQ(box->titleControl->text, "Tip");
    EXPECT_EQ(ShowMsgBox("", "", 0x1, nullptr, nullptr), nullptr);
    EXPECT_EQ(ShowMsgBox(nullptr, nullptr, 0x1, nullptr, nullptr), nullptr);
    EXPECT_EQ(ShowMsg(nullptr, 0x1, nullptr, nullptr), nullptr);
}

TEST_F(MsgBox, OnlyABoxWithoutHandlerIsCurrentAndReplacedByTheNext) {
    CMsgBox* answered = Answered("@failed", 0x1);
    EXPECT_NE(GetCurrentPopNode(), answered);
    CMsgBox* plain = ShowMsgBox("@failed", nullptr, 0x1, nullptr, nullptr);
    EXPECT_EQ(GetCurrentPopNode(), plain);
    CMsgBox* next = ShowMsgBoxNoTitle("@failed", 0x1, nullptr, nullptr);
    EXPECT_TRUE(plain->IsClosed()) << "the current box made way";
    EXPECT_FALSE(answered->IsClosed()) << "a box someone waits for stays";
    EXPECT_EQ(GetCurrentPopNode(), next);
    // The two are answered and next; plain is closed and no longer counts.
    EXPECT_EQ(GetOpenMsgBoxCount(), 2);
}

// With a handler, a box from ShowMsg ignores a tap outside, unlike one from ShowMsgBox with the
// same flag 0x20. Without a handler the same button closes it, since nobody else would.
TEST_F(MsgBox, ShowMsgClosesThroughItsHandlerOrAfterAnyButtonWithoutOne) {
    CMsgBox* answered = ShowMsg("@failed", 0x20, answers, event_selector(PopupAnswers::OnEvent));
    TapAt(ButtonCentre(answered, 0));
    EXPECT_EQ(answers->Ids(), std::vector<int>{vqEvents::kClicked});
    EXPECT_FALSE(answered->IsClosed());
    TapAt(CCPoint(10, 10));
    EXPECT_FALSE(answered->IsClosed()) << "nor a tap outside";
    answered->Close();

    CMsgBox* plain = ShowMsg("@failed", 0x20, nullptr, nullptr);
    EXPECT_EQ(GetCurrentPopNode(), plain);
    TapAt(ButtonCentre(plain, 0));
    EXPECT_TRUE(plain->IsClosed());
}

TEST_F(MsgBox, ShowMsgWithoutButtonsOrHandlerClosesOnATapOutside) {
    CMsgBox* notice = ShowMsg("@failed", 0, nullptr, nullptr);
    ASSERT_NE(notice, nullptr);
    TapAt(CCPoint(10, 10));
    EXPECT_TRUE(notice->IsClosed()) << "else nothing could ever close it";
}

// On the 1080 wide scene the text area runs from 540 to 864. An icon on the left takes 96 for
// itself and 60 for the gap, which leaves 540 - 156 = 384 for a short text and 864 - 156 = 708 for
// a long one. Flag 0x200 puts the icon above, where it costs no width, and 0x20000 centres a text
// only if it is short.
TEST_F(MsgBox, TheTextAreaIsHalfToFourFifthsOfTheWidthLessTheIconColumn) {
    const std::string longText(100, 'x');  // 100 x 17.5 = 1750 wide on one line
    struct Case {
        const char* what;
        std::string text;
        int flags;
        float textWidth;
        bool centred;
    } cases[] = {
        {"short text", "It failed", 0, 540, false},
        {"long text", longText, 0, 864, false},
        {"short with icon", "It failed", 0x400, 540 - 96 - 60, false},
        {"long with icon", longText, 0x400, 864 - 96 - 60, false},
        {"icon above keeps the width", "It failed", 0x400 | 0x200, 540, false},
        {"centred short text", "It failed", 0x20000, 540, true},
        {"long text is never centred", longText, 0x20000, 864, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMsgBox* box = ShowMsgBox(c.text.c_str(), nullptr, c.flags | 0x1, nullptr, nullptr);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->label, nullptr);
        EXPECT_FLOAT_EQ(box->label->getDimensions().width, c.textWidth);
        EXPECT_EQ(box->label->getHorizontalAlignment(),
                  c.centred ? cocos2d::kCCTextAlignmentCenter : cocos2d::kCCTextAlignmentLeft);
        const bool iconLeft = (c.flags & 0x400) && !(c.flags & 0x200);
        // The icon column is taken from the text and not added to the box: 384 + 156 + 120 and 540
        // + 120 both make 660.
        EXPECT_FLOAT_EQ(box->content->getContentSize().width, c.textWidth + (iconLeft ? 156 : 0) + 120);
        EXPECT_LE(box->box->getContentSize().width, 0.8f * 1080 + 120);
        if (box->icon) {
            // The drawn height is the picture's own height times its scale, so it is 96 whatever
            // size the file has.
            EXPECT_FLOAT_EQ(box->icon->getContentSize().height * box->icon->getScaleY(), 96);
        }
    }
}

TEST_F(MsgBox, TheProgressBarFollowsTheTextWidthAndEveryNewPercentage) {
    CMsgBox* box = CMsgBox::create();
    box->InitMessage(nullptr, "@failed", 0x100 | 0x1);
    // Set before Show(), when the bar is yet to be checked for, so the value has to be kept until
    // the box is built.
    box->SetProgress(30);
    ASSERT_TRUE(box->Show());
    ASSERT_NE(box->progress, nullptr);
    // The bar is as wide as the text area and a twentieth of that high: 540 x 27.
    EXPECT_EQ(box->progress->getContentSize(), CCSize(540, 0.05f * 540));
    const float innerWidth = box->progress->GetBar()->getContentSize().width;
    box->SetProgress(60);
    // Going from 30 to 60 percent doubles the filled part; the tolerance leaves room for rounding
    // to whole points.
    EXPECT_NEAR(box->progress->GetBar()->getContentSize().width, 2 * innerWidth, 1.5f);
    EXPECT_GT(box->label->getPositionY(), box->progress->getPositionY()) << "the bar is under the text";
    box->Close();
}

// At a quarter turn the box sees a width of 1920, so its text area is 960. It is then 1920 x 1080
// with its centre at (960, 540); to bring that to the scene's centre (540, 960) it moves by (-420,
// 420). Half a turn changes neither size nor position.
TEST_F(MsgBox, TurnsWithTheScreen) {
    struct Case {
        int code;
        float rotation;
        float textWidth;  // half of the width it sees
        CCPoint position;  // turned about its centre, which stays the scene's
    } cases[] = {
        {0, 0, 540, {0, 0}},
        {1, 90, 960, {-420, 420}},
        {2, 180, 540, {0, 0}},
        {3, 270, 960, {-420, 420}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        screenTurnCode = c.code;
        CMsgBox* box = ShowMsgBox("@failed", nullptr, 0x1, nullptr, nullptr);
        ASSERT_NE(box, nullptr);
        EXPECT_FLOAT_EQ(box->getRotation(), c.rotation);
        EXPECT_FLOAT_EQ(box->label->getDimensions().width, c.textWidth);
        EXPECT_EQ(box->getPosition(), c.position);
        EXPECT_EQ(box->rotated, c.code % 2 == 1);
    }
}

TEST_F(MsgBox, AServerMessageOfAnyLengthShowsAsTextWithinTheWidth) {
    // Format signs and control characters are in the text to show that it is never used as a
    // format string; it must come back unchanged from both message and label.
    std::string text = "100% sure %s %n \x01\t";
    while (text.size() < 20000)
        text += "word ";
    CMsgBox* box = ShowMsgBox(text.c_str(), nullptr, 0x1, nullptr, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->message, text);
    EXPECT_EQ(std::string(box->label->getString()), text);
    EXPECT_LE(box->label->getContentSize().width, 864);
    harness.step();
}

TEST_F(MsgBox, SetMessageTextShowsTheTextAsItIs) {
    CMsgBox* box = ShowMsgBox("@failed", nullptr, 0x1, nullptr, nullptr);
    // ShowMsgBox looks up a text such as "@failed", but SetMessageText does not, so a caller has
    // to pass the final wording.
    box->SetMessageText("@failed 3");
    EXPECT_STREQ(box->label->getString(), "@failed 3");
}

TEST_F(MsgBox, TheAutoClearBoxShowsAtOnceTakesNoTouchesAndGoesAfterTwoAndAHalfSeconds) {
    TapCounter screen;
    AddFullScreenButton(&screen);
    CMsgBox* box = ShowAutoClearPopNode("@failed", 0, {1, 2, 3}, {4, 5, 6}, {7, 8, 9}, 200);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(GetCurrentPopNode(), box);
    EXPECT_EQ(box->getOpacity(), 0) << "no shade";
    EXPECT_TRUE(box->centerText == false);
    // The box leaves the scene when its time is up, and IsClosed() is asked after that.
    box->retain();
    // Steps of 1/64 second are exact in binary, so the many small steps add up without rounding
    // errors at the limits tested.
    harness.step(1.0f / 64);
    EXPECT_FLOAT_EQ(box->fade, 1) << "no fade-in";
    TapAt(CCPoint(10, 10));
    EXPECT_EQ(screen.taps, 1) << "touches reach the screen";
    EXPECT_FALSE(box->IsClosed());
    harness.advance(2.0f, 1.0f / 64);
    EXPECT_FALSE(box->IsClosed()) << "fading out";
    // The time now comes to 1/64 + 2 + 0.5 seconds, just past the two and a half.
    harness.advance(0.5f, 1.0f / 64);
    EXPECT_TRUE(box->IsClosed());
    box->release();
    harness.advance(1.0f, 1.0f / 64);
    TapAt(CCPoint(30, 30));
    EXPECT_EQ(screen.taps, 2) << "touches still reach the screen after the box went";

    // Three different colours show which argument ends up where: the last colours the button texts
    // and the one before it the separators.
    CMsgBox* answered = ShowAutoClearPopNode("@failed", 0x1, {1, 2, 3}, {4, 5, 6}, {7, 8, 9}, 255);
    EXPECT_EQ(GetCurrentPopNode(), answered) << "always current";
    EXPECT_TRUE(answered->closeOnButton);
    EXPECT_EQ(answered->buttonRow->textColor, (cocos2d::ccColor3B{7, 8, 9}));
    EXPECT_EQ(answered->buttonRow->separatorColor, (cocos2d::ccColor3B{4, 5, 6}));
}

TEST_F(MsgBox, AnAutoClearingNoticeShowsInTheWindowOnlyWhileItCanBeSeen) {
    RecordingNotices notices;
    // Each registration is declared after the service it points to, so it is destroyed first and
    // never outlives it.
    vqtest::ScopedService<vqNoticeWindowServices> noticeRegistration(&notices);
    WebViewOnTop webViews;
    vqtest::ScopedService<vqWebViewServices> webRegistration(&webViews);
    cocos2d::CCEGLView& view = harness.view();
    struct Case {
        const char* what;
        bool shown;
        bool minimized;
        bool covered;
        bool inWindow;
    } cases[] = {
        {"window in front", true, false, false, true},
        {"window hidden", false, false, false, false},
        {"window minimised", true, true, false, false},
        {"web view on top", true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        notices.texts.clear();
        view.showWindow(c.shown);
        view.handleMinimized(c.minimized);
        webViews.covers = c.covered;
        CMsgBox* box = ShowAutoClearMsg("@failed");
        // A null result means that no box was made, and the text must then have gone to the
        // desktop notice; a box and a notice never come together.
        EXPECT_EQ(box != nullptr, c.inWindow);
        if (box) {
            EXPECT_TRUE(box->centerText);
            EXPECT_EQ(box->boxOpacity, 200);
            EXPECT_EQ(box->textColor, (cocos2d::ccColor3B{255, 255, 255}));
            EXPECT_TRUE(notices.texts.empty());
        } else {
            EXPECT_EQ(notices.texts, std::vector<std::string>{"It failed"});
            EXPECT_FLOAT_EQ(notices.heights.at(0), 25);
        }
    }
    notices.texts.clear();
    EXPECT_EQ(ShowAutoClearMsg(nullptr), nullptr);
    EXPECT_TRUE(notices.texts.empty());
    view.handleMinimized(false);
}

TEST_F(MsgBox, CountsOnlyOpenBoxesOnTheRunningScene) {
    class CheckScreens : public vqMySetupServices {
    public:
        cocos2d::CCScene* CreateNetCheckScene() override { return cocos2d::CCScene::create(); }
    } screens;
    vqtest::ScopedService<vqMySetupServices> registration(&screens);
    EXPECT_EQ(GetOpenMsgBoxCount(), 0);
    // 0x81 gives the buttons 1000 and 1007. The second one, tapped below, opens the check screen
    // and leaves the box open.
    CMsgBox* box = Answered("@failed", 0x81);
    CMsgBox* closed = ShowMsgBox("@failed", nullptr, 0x1, nullptr, nullptr);
    EXPECT_EQ(GetOpenMsgBoxCount(), 2);
    closed->Close();
    EXPECT_EQ(GetOpenMsgBoxCount(), 1) << "a closed box waiting for its release is not open";
    TapAt(ButtonCentre(box, 1));
    // The director changes scenes at the next frame, not within the call, so the count is
    // meaningful only after a step.
    harness.step();
    EXPECT_FALSE(box->IsClosed());
    EXPECT_EQ(GetOpenMsgBoxCount(), 0) << "the box stays on the screen below the check screen";
    harness.director().popScene();
    harness.step();
    EXPECT_EQ(GetOpenMsgBoxCount(), 1);
}

TEST_F(MsgBox, AListBoxThatDiedWithItsSceneIsNoLongerCurrent) {
    CPopListView* list = CPopListView::create();
    list->InitList(0x1, 50);
    list->AddItem(Content(CCSize(100, 100)));
    ASSERT_TRUE(list->Show());
    SetCurrentPopNode(list);
    harness.director().replaceScene(cocos2d::CCScene::create());
    harness.step();
    // ShowMsgBox closes the current pop-up before it shows its own. If the list were still noted
    // as current after its scene had gone, that call would use a freed object.
    harness.step();
    EXPECT_NE(ShowMsgBox("@failed", nullptr, 0x1, nullptr, nullptr), nullptr);
}

}  // namespace
