/*
 * Shows a panel of three buttons on the fixture's scene and checks its layout and two ways of
 * closing it, by a tap on a button and by a tap elsewhere. View() builds the panel, gives it a
 * companion node and tells the listener which panel to watch. Taps then go through the scene, and
 * the listener's two vectors, the parents of panel and companion and the touch count of the node
 * below tell what happened.
 */
#include "ui/widgets/popups/CButtonSelectView.h"

#include "engine/core/CCLayerColor.h"
#include "engine/core/ui/Button.h"
#include "testing/FakeScreenApp.h"
#include "tests/ui/widgets/popups/PopupTestScene.h"

#include <gtest/gtest.h>

#include <vector>

using cocos2d::CCNode;
using cocos2d::CCObject;

namespace {

// Records which button's listener ran and whether the panel had gone by then.
class Listener : public CCObject {
public:
    void OnButton(CCObject* sender, int type) {
        // A ui::Button reports several touch phases to the same selector; 2 is the release on the
        // button, so a press or a move records nothing.
        if (type != 2)
            return;
        pressed.push_back(static_cast<cocos2d::ui::Button*>(sender));
        // Read during the call: once the tap is over the panel has no parent whichever came first,
        // so the order could not be told later.
        viewGone.push_back(view && !view->getParent());
    }
    CButtonSelectView* view = nullptr;
    std::vector<cocos2d::ui::Button*> pressed;
    std::vector<bool> viewGone;
};

class ButtonSelectTest : public popupstest::PopupScene {
protected:
    CButtonSelectView* View() {
        CButtonSelectView* view = CButtonSelectView::create();
        for (const char* text : {"First", "Second", "Third"})
            view->AddButton(text, &listener, toucheventselector(Listener::OnButton), 10, nullptr);
        companion = cocos2d::CCLayerColor::create(cocos2d::ccc4(0, 0, 0, 100), 50, 50);
        scene->addChild(companion);
        view->SetCompanionNode(companion);
        listener.view = view;
        return view;
    }
    static cocos2d::CCPoint Centre(cocos2d::ui::Button* button) {
        const cocos2d::CCSize size = button->getContentSize();
        return button->convertToWorldSpace(ccp(size.width / 2, size.height / 2));
    }

    vqtest::FakeScreenApp app;
    Listener listener;
    CCNode* companion = nullptr;
};

TEST_F(ButtonSelectTest, FirstButtonAddedIsAtTheTop) {
    CButtonSelectView* view = View();
    ASSERT_TRUE(view->ShowOnScene());
    ASSERT_EQ(view->GetButtonCount(), 3);
    EXPECT_GT(view->GetButton(0)->getPositionY(), view->GetButton(1)->getPositionY());
    EXPECT_GT(view->GetButton(1)->getPositionY(), view->GetButton(2)->getPositionY());
    EXPECT_EQ(view->GetButton(2)->getPositionY(), view->margin + 10);
    const float top = view->GetButton(0)->getPositionY() + view->GetButton(0)->getContentSize().height;
    EXPECT_EQ(view->getContentSize().height, top + view->margin);
}

TEST_F(ButtonSelectTest, ReleasedButtonCallsItsListenerAfterThePanelLeft) {
    CButtonSelectView* view = View();
    ASSERT_TRUE(view->ShowOnScene());
    // The listener asks the panel for its parent after it has left the scene, so the test holds a
    // reference of its own until the end.
    view->retain();
    cocos2d::ui::Button* second = view->GetButton(1);
    Tap(Centre(second));
    EXPECT_EQ(listener.pressed, std::vector<cocos2d::ui::Button*>{second});
    EXPECT_EQ(listener.viewGone, std::vector<bool>{true});
    EXPECT_EQ(companion->getParent(), nullptr);
    EXPECT_EQ(below->touches, 0);
    view->release();
}

TEST_F(ButtonSelectTest, TouchOutsideTheButtonsClosesWithoutAListener) {
    CButtonSelectView* view = View();
    ASSERT_TRUE(view->ShowOnScene());
    view->retain();
    Tap(ccp(5, 5));
    EXPECT_TRUE(listener.pressed.empty());
    EXPECT_EQ(view->getParent(), nullptr);
    EXPECT_EQ(companion->getParent(), nullptr);
    EXPECT_EQ(below->touches, 0);
    view->release();
}

}  // namespace
