/*
 * Checks which of the icon bar's two icon sets is visible for each user type. The type is written
 * to the shared login user, then a new scene is built and pushed, and each plain icon is compared
 * with its "2" twin.
 */
#include "features/chat/screens/vqWeChatScene.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "tests/features/chat/screens/ChatScreenFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ChatIconBar : public chattest::ChatScreenFixture {};

// Pupils see the bar's pupil icons ("<name>2"), everyone else the plain ones.
TEST_F(ChatIconBar, PupilsSeeTheirOwnIconsAndOthersThePlainOnes) {
    struct Case {
        int userType;
        bool pupil;
    } cases[] = {{1, true}, {3, false}, {2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userType);
        // Set before the scene is built, so the scene meets this case's type whether it reads it
        // while building or on entering.
        vqApp::GetLoginUserInfo()->m_nUserType = c.userType;
        cocos2d::CCScene* scene = vqWeChatScene::scene();
        ASSERT_NE(scene, nullptr);
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        for (const char* icon : {"home", "mail", "tolmo", "friends"}) {
            cocos2d::CCNode* plain = named(icon, scene);
            cocos2d::CCNode* pupilLook = named((std::string(icon) + "2").c_str(), scene);
            ASSERT_NE(plain, nullptr) << icon;
            ASSERT_NE(pupilLook, nullptr) << icon;
            EXPECT_EQ(plain->isVisible(), !c.pupil) << icon;
            EXPECT_EQ(pupilLook->isVisible(), c.pupil) << icon;
        }
        // Popped so that the next case doesn't stack its scene on this one.
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

}  // namespace
