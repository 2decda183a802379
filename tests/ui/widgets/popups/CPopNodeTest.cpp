#include "ui/widgets/popups/CPopNode.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "testing/ScopedService.h"
#include "tests/ui/widgets/popups/PopNodeTestSupport.h"
#include "ui/widgets/controls/CLCTitle.h"
#include "ui/widgets/popups/vqMySetupServices.h"

#include <gtest/gtest.h>

using cocos2d::CCPoint;
using cocos2d::CCSize;
using popnodetest::PopupAnswers;

namespace {

// Opens a fresh scene for the network button and counts the scenes it made.
class NetCheckScreens : public vqMySetupServices {
public:
    cocos2d::CCScene* CreateNetCheckScene() override {
        ++made;
        return cocos2d::CCScene::create();
    }
    int made = 0;
};

class PopNode : public popnodetest::PopupTest {
protected:
    // A shown pop-up of a 400 x 200 content with the buttons, answering to the recorder.
    CPopNode* Shown(std::vector<std::pair<const char*, int>> buttonList, const char* titleText = "") {
        CPopNode* popup = CPopNode::create();
        for (auto& [text, id] : buttonList)
            popup->AddButton(text, id);
        popup->title = titleText;
        popup->SetContent(Content(CCSize(400, 200)));
        popup->event.SetHandler(answers, event_selector(PopupAnswers::OnEvent), nullptr);
        EXPECT_TRUE(popup->Show());
        return popup;
    }
};

TEST_F(PopNode, StacksButtonsContentAndTitleInACentredBoxOverTheScene) {
    CPopNode* popup = Shown({{"@btntxt_ok", 1000}, {"@btntxt_cancel", 1001}}, "@title_tip");
    EXPECT_EQ(popup->getParent(), scene);
    EXPECT_EQ(popup->getZOrder(), CPopNode::kZOrder);
    EXPECT_EQ(popup->getContentSize(), scene->getContentSize());
    EXPECT_EQ(popup->getOpacity(), 128) << "the shade";

    const float rowHeight = popup->buttonRow->getContentSize().height;
    const float titleHeight = popup->titleControl->getContentSize().height;
    ASSERT_GT(rowHeight, 0);
    ASSERT_GT(titleHeight, 0);
    EXPECT_EQ(popup->buttonRow->getPosition(), CCPoint(0, 0));
    EXPECT_EQ(popup->content->getPosition(), CCPoint(0, rowHeight + popup->titleControl->gap));
    EXPECT_FLOAT_EQ(popup->titleControl->getPositionY(), rowHeight + popup->titleControl->gap + 200);
    const CCSize boxSize = popup->box->getContentSize();
    EXPECT_EQ(boxSize, CCSize(400, rowHeight + popup->titleControl->gap + 200 + titleHeight));
    ASSERT_NE(popup->clip, nullptr) << "an opaque box is clipped round";
    EXPECT_EQ(popup->clip->getPosition(),
              CCPoint(std::trunc((1080 - 400) * 0.5f), std::trunc((1920 - boxSize.height) * 0.5f)));
    EXPECT_EQ(popup->buttonRow->titles, (std::vector<std::string>{"OK", "Cancel"}));
    EXPECT_FALSE(popup->buttonRow->transparent);
}

TEST_F(PopNode, ATranslucentBoxHasNoClippingAndTransparentButtons) {
    CPopNode* popup = CPopNode::create();
    popup->boxOpacity = 200;
    popup->AddButton("@btntxt_ok", 1000);
    popup->SetContent(Content(CCSize(300, 100)));
    ASSERT_TRUE(popup->Show());
    EXPECT_EQ(popup->clip, nullptr);
    EXPECT_EQ(popup->box->getParent(), popup);
    EXPECT_TRUE(popup->buttonRow->transparent);
    EXPECT_EQ(popup->box->getOpacity(), 200);
}

TEST_F(PopNode, WithoutContentShowsNothing) {
    CPopNode* popup = CPopNode::create();
    EXPECT_FALSE(popup->Show());
    EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(PopNode, ButtonTextsComeFromTheResourceTable) {
    CPopNode* popup = CPopNode::create();
    popup->AddButton("@btntxt_ok", 1000);
    popup->AddButton("plain", 1005);
    popup->AddButton("@no_such_key", 1001);
    popup->AddButton(nullptr, 1002);
    popup->SetOkButtonText("@mine");
    std::vector<std::string> texts;
    for (CPopNodeButtonInfo* button : popup->GetButtons())
        texts.push_back(button->text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Mine", "plain", "", ""}));
}

TEST_F(PopNode, AButtonReportsItsIdAndClosesOnlyWhenAskedTo) {
    struct Case {
        const char* what;
        bool closeOnButton;
        bool handlerCloses;
        bool openAfter;
    } cases[] = {
        {"stays open for the handler", false, false, true},
        {"closes itself after the button", true, false, false},
        {"the handler closes it", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answers->heard.clear();
        answers->closeOnAnswer = c.handlerCloses;
        CPopNode* popup = Shown({{"@btntxt_ok", 1000}, {"@btntxt_cancel", 1001}});
        popup->closeOnButton = c.closeOnButton;
        TapAt(ButtonCentre(popup, 1));
        ASSERT_EQ(answers->heard.size(), 1u);
        EXPECT_EQ(answers->heard[0].id, CPopNode::kButtonEvent);
        EXPECT_EQ(answers->heard[0].p1, 1001);
        EXPECT_EQ(answers->heard[0].p2, popup);
        EXPECT_EQ(popup->getParent() != nullptr, c.openAfter);
        popup->Close();
        harness.advance(0.2f);
    }
}

TEST_F(PopNode, TheNetworkButtonOpensTheCheckScreenAndKeepsTheBoxOpenSilently) {
    NetCheckScreens screens;
    vqtest::ScopedService<vqMySetupServices> registration(&screens);
    CPopNode* popup = Shown({{"@btntxt_ok", 1000}, {"@btntxt_net", 1007}});
    popup->closeOnButton = true;
    TapAt(ButtonCentre(popup, 1));
    EXPECT_EQ(screens.made, 1);
    EXPECT_NE(harness.director().getRunningScene(), scene) << "the check screen was pushed";
    EXPECT_TRUE(answers->heard.empty());
    EXPECT_EQ(popup->getParent(), scene);
    EXPECT_FALSE(popup->IsClosed());
}

TEST_F(PopNode, SwallowsUnclaimedTouchesAndClosesOnThemOnlyWhenAsked) {
    TapCounter screen;
    AddFullScreenButton(&screen);
    for (bool closeOnOutsideTap : {false, true}) {
        SCOPED_TRACE(closeOnOutsideTap);
        answers->heard.clear();
        CPopNode* popup = Shown({{"@btntxt_ok", 1000}});
        popup->closeOnOutsideTap = closeOnOutsideTap;
        TapAt(CCPoint(20, 20));
        EXPECT_EQ(screen.taps, 0) << "the screen below gets nothing";
        if (closeOnOutsideTap) {
            ASSERT_EQ(answers->Ids(), std::vector<int>{1001});
            EXPECT_FALSE(answers->heard[0].popupOnParent) << "fired after leaving the parent";
            EXPECT_EQ(popup->getParent(), nullptr);
        } else {
            EXPECT_TRUE(answers->heard.empty());
            EXPECT_EQ(popup->getParent(), scene);
            popup->Close();
        }
    }
}

TEST_F(PopNode, WithoutTouchCaptureTouchesReachTheScreenBelow) {
    TapCounter screen;
    AddFullScreenButton(&screen);
    CPopNode* popup = CPopNode::create();
    popup->noTouchCapture = true;
    popup->SetContent(Content(CCSize(300, 100)));
    ASSERT_TRUE(popup->Show());
    TapAt(CCPoint(20, 20));
    EXPECT_EQ(screen.taps, 1);
}

TEST_F(PopNode, ClosingTwiceFiresOnceAndTheReleaseFollowsAfterATenthOfASecond) {
    CPopNode* popup = Shown({{"@btntxt_ok", 1000}});
    popup->retain();
    popup->CloseWithEvent(1001);
    popup->CloseWithEvent(1001);
    popup->Close();
    EXPECT_EQ(answers->Ids(), std::vector<int>{1001});
    harness.step(0.05f);
    EXPECT_GT(popup->retainCount(), 1u) << "still held for its release";
    harness.step(0.06f);
    harness.step(0.01f);
    EXPECT_EQ(popup->retainCount(), 1u) << "released after 0.1 s, once";
    popup->release();
}

TEST_F(PopNode, KeepsItsTargetAliveUntilReleasedButNeverItsOwnParent) {
    auto* target = new PopupAnswers();
    CPopNode* popup = CPopNode::create();
    popup->SetContent(Content(CCSize(300, 100)));
    popup->event.SetHandler(target, event_selector(PopupAnswers::OnEvent), nullptr);
    ASSERT_TRUE(popup->Show());
    target->release();
    EXPECT_EQ(target->retainCount(), 1u) << "held by the shown pop-up";
    popup->Close();
    harness.advance(0.2f);
    // The target died with the pop-up; what is left to check is that the scene as target is not held.
    const unsigned sceneCount = scene->retainCount();
    CPopNode* second = CPopNode::create();
    second->SetContent(Content(CCSize(300, 100)));
    second->event.SetHandler(scene, event_selector(PopupAnswers::OnEvent), nullptr);
    ASSERT_TRUE(second->Show());
    EXPECT_EQ(scene->retainCount(), sceneCount);
    second->Close();
}

TEST_F(PopNode, FadesInStaysAndFadesOutOnTheEngineClock) {
    constexpr float dt = 1.0f / 64;  // exact in binary: the steps add up without drift
    CPopNode* popup = Shown({});
    popup->autoCloseSeconds = 2;
    popup->retain();
    harness.advance(0.75f, dt);
    EXPECT_NEAR(popup->fade, 0.5f, 0.02f);
    EXPECT_EQ(popup->box->getOpacity(), static_cast<int>(std::lround(255 * popup->fade)));
    harness.advance(0.75f, dt);
    EXPECT_FLOAT_EQ(popup->fade, 1) << "fully visible at 1.5 s";
    EXPECT_EQ(popup->getOpacity(), 128);
    harness.advance(2.0f, dt);
    EXPECT_EQ(popup->fadeState, CPopNode::kShown) << "still shown at 3.5 s";
    harness.advance(0.75f + dt, dt);
    EXPECT_EQ(popup->fadeState, CPopNode::kFadingOut);
    EXPECT_NEAR(popup->fade, 0.5f, 0.02f) << "half way out at 4.25 s";
    EXPECT_NEAR(popup->getOpacity(), 64, 3);
    harness.advance(0.75f, dt);
    EXPECT_EQ(popup->getParent(), nullptr) << "closed at 5.0 s (one frame late at most)";
    EXPECT_EQ(popup->fadeState, CPopNode::kClosedByTime);
    EXPECT_FLOAT_EQ(popup->fade, 0);
    popup->release();
}

TEST_F(PopNode, AnAutoCloseTimeOfAThousandFadesInAndStays) {
    CPopNode* popup = Shown({});
    popup->autoCloseSeconds = 1000;
    popup->fadeInSeconds = 0;
    harness.advance(2000, 1);
    EXPECT_EQ(popup->getParent(), scene);
    EXPECT_FLOAT_EQ(popup->fade, 1);
    CPopNode* plain = Shown({});
    harness.advance(10, 1);
    EXPECT_FLOAT_EQ(plain->fade, 1) << "without an auto-close time nothing fades";
    EXPECT_EQ(plain->getParent(), scene);
}

TEST_F(PopNode, ClosingTheCurrentPopupClearsIt) {
    CPopNode* first = Shown({{"@btntxt_ok", 1000}});
    SetCurrentPopNode(first);
    CloseCurrentPopNode();
    EXPECT_EQ(GetCurrentPopNode(), nullptr);
    EXPECT_TRUE(first->IsClosed());
    CPopNode* second = Shown({{"@btntxt_ok", 1000}});
    SetCurrentPopNode(second);
    second->Close();
    EXPECT_EQ(GetCurrentPopNode(), nullptr) << "a pop-up that closes stops being current";
}

}  // namespace
