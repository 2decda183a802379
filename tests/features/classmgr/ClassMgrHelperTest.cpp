/*
 * Checks the static helpers that the class management screens share: the counted waiting box, the
 * setters that find a child by name, the flow layout and the avatar. The fixture launches the
 * application without signing anyone in, and the tests build small control trees with add() and
 * look at the controls afterwards. The waiting count belongs to the helper and not to the fixture,
 * so it is brought back to zero before a test and after each counted case.
 */
#include "engine/core/CCLayer.h"
#include "engine/core/CCNode.h"
#include "features/classmgr/vqClassMgrHelper.h"
#include "runtime/vqPersonInfoServices.h"
#include "testing/RecordingPersonInfo.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ClassMgrHelper : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        launch(app, "{}");
        installTextTables(R"({"RscStrings":{"class_mgr_title":"Classes"}})");
        // The count is static and may still hold requests from an earlier test in the same
        // process, which would keep the box up here.
        while (vqClassMgrHelper::GetWaitingCount() > 0)
            vqClassMgrHelper::HideWaiting();
    }
    // The name is what the helpers search for, so it must equal the name passed to them later. The
    // control is handed to the parent's tree, and the returned pointer is only for looking at it.
    template <class Control>
    Control* add(CLCBase* parent, const char* name) {
        Control* control = Control::create();
        control->name = name;
        parent->addChild(control);
        return control;
    }
    vqtest::TestAppBase app;
    vqtest::RecordingPersonInfo people;
    vqtest::ScopedService<vqPersonInfoServices> peopleRegistered{people};
};

// In the first case two requests wait, so the first reply leaves the box up and the second removes
// it. A lone -1 must not take the count below zero. In {1, 0, 1} the box was removed from outside,
// so the next request starts again at 1 and not at 2; otherwise the single reply of the last case
// would leave the box standing.
TEST_F(ClassMgrHelper, TheWaitingBoxStaysWhileAnyCountedRequestWaits) {
    // Each step: +1 a request shows it, -1 its reply hides it, 0 another code path removes the box.
    struct Case {
        std::vector<int> steps;
        std::vector<bool> shown;
        int count;
    } cases[] = {
        {{1, 1, -1, -1}, {true, true, true, false}, 0},
        {{-1}, {false}, 0},
        {{1, 0, 1}, {true, false, true}, 1},
        {{1, 0, 1, -1}, {true, false, true, false}, 0},
    };
    for (const Case& c : cases) {
        std::vector<bool> shown;
        for (int step : c.steps) {
            if (step > 0)
                vqClassMgrHelper::ShowWaiting(cocos2d::ccWHITE, cocos2d::ccBLACK);
            else if (step < 0)
                vqClassMgrHelper::HideWaiting();
            else
                dialogs.HideWaitingBox();
            shown.push_back(dialogs.waitingShown);
        }
        EXPECT_EQ(c.shown, shown) << c.steps.size();
        EXPECT_EQ(c.count, vqClassMgrHelper::GetWaitingCount()) << c.steps.size();
        // The third case ends with one request still counted, which would carry over into the next
        // one.
        while (vqClassMgrHelper::GetWaitingCount() > 0)
            vqClassMgrHelper::HideWaiting();
    }
}

// The same key goes to both kinds of control: the button shows the text it stands for, the text
// control shows the key itself. A child that is not there and a null parent are both passed over
// quietly.
TEST_F(ClassMgrHelper, ButtonsLookTextKeysUpAndTextControlsShowThemAsGiven) {
    CLCLayout* parent = CLCLayout::create();
    CLCButton* button = add<CLCButton>(parent, "b");
    CLCText* text = add<CLCText>(parent, "t");
    vqClassMgrHelper::SetChildText(parent, "b", "@class_mgr_title");
    vqClassMgrHelper::SetChildText(parent, "t", "@class_mgr_title");
    vqClassMgrHelper::SetChildText(parent, "missing", "x");
    vqClassMgrHelper::SetChildText(nullptr, "t", "x");
    EXPECT_EQ("Classes", button->title);
    EXPECT_EQ("@class_mgr_title", text->text);
    vqClassMgrHelper::SetChildNumber(parent, "t", -12);
    EXPECT_EQ("-12", text->text);
    vqClassMgrHelper::SetChildVisible(parent, "t", false);
    EXPECT_FALSE(text->isVisible());
}

// Two nodes of 40 fill 80 of the 100 units, and a third would need 120, so it starts a new row.
// The container grows from 30 to 60, and since y counts from the bottom, the first row now lies at
// 30 and the new one at 0.
TEST_F(ClassMgrHelper, FlowChildrenFillARowAndWrapIntoAGrowingContainer) {
    cocos2d::CCNode* container = cocos2d::CCNode::create();
    container->setContentSize(cocos2d::CCSize(100, 30));
    std::vector<cocos2d::CCNode*> nodes;
    for (float width : {40.0f, 40.0f, 40.0f}) {
        cocos2d::CCNode* node = cocos2d::CCNode::create();
        node->setContentSize(cocos2d::CCSize(width, 30));
        vqClassMgrHelper::AppendFlowChild(container, node);
        nodes.push_back(node);
    }
    EXPECT_EQ(cocos2d::CCPoint(0, 30), nodes[0]->getPosition());
    EXPECT_EQ(cocos2d::CCPoint(40, 30), nodes[1]->getPosition());
    EXPECT_EQ(cocos2d::CCPoint(0, 0), nodes[2]->getPosition());
    EXPECT_EQ(60, container->getContentSize().height);
}

// Setting an avatar also takes the two other named images out of the card, for user 0 as well as
// for a real one.
TEST_F(ClassMgrHelper, AnAvatarOpensItsUsersPageAndUserZeroOpensNothing) {
    for (int user : {0, 2001}) {
        CLCLayout* card = CLCLayout::create();
        CLCImage* image = add<CLCImage>(card, "_userImage");
        add<CLCImage>(card, "baiquan");
        add<CLCImage>(card, "heiy");
        vqClassMgrHelper::SetUserAvatar(card, "_userImage", user, "baiquan", "heiy");
        EXPECT_EQ(nullptr, card->FindByName("baiquan"));
        EXPECT_EQ(nullptr, card->FindByName("heiy"));
        // The helper is reference counted and made with new, so this test owns the one reference
        // and releases it.
        auto* helper = new vqClassMgrHelper();
        // A move inside the image comes first and must not count as a tap; it would add a second
        // entry for user 2001.
        helper->OnAvatarTouched(image, kTouchNodeMovedInside);
        helper->OnAvatarTouched(image, kTouchNodeTapped);
        helper->release();
    }
    // Only a tap opens the page, and only for a user the avatar was given.
    EXPECT_EQ(std::vector<int>{2001}, people.opened);
}

}  // namespace
