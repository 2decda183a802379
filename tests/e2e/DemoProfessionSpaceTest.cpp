#include "features/login/vqJoinSpace.h"

#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "testing/RecordingContacts.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "ui/scene/vqWidgetControlServices.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// A teacher looks up the demo platform's profession space by its number and gets its group page; a number
// of no zone finds none.
class DemoProfessionSpace : public vqtest::DemoPlatformSession {
protected:
    DemoProfessionSpace() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") +
                                                                     "/res/");
    }
    void join(vqJoinSpace* screen, const char* number) {
        dynamic_cast<CLCEdit*>(screen->FindControl("shuru"))->SetPlainText(number);
        CLCBase::AsControl(screen->FindControl("quer"))->event.Fire(CLCButton::kEventClicked, nullptr, nullptr);
        harness.step();
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
        harness.steps(2);
    }

    vqWidgetControlServices controls;
    vqtest::ScopedService<vqControlServices> controlsRegistered{controls};
    vqtest::RecordingContacts contacts;
    vqtest::ScopedService<vqContactsServices> contactsRegistered{contacts};
};

TEST_F(DemoProfessionSpace, ATeacherFindsTheSpaceByItsNumberAndAnUnknownNumberFindsNone) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    cocos2d::CCScene* scene = vqJoinSpace::scene();
    ASSERT_NE(scene, nullptr);
    auto* screen = static_cast<vqJoinSpace*>(scene->getUserData());
    harness.director().pushScene(scene);
    harness.step();

    ASSERT_NO_FATAL_FAILURE(join(screen, "880001"));
    ASSERT_EQ(contacts.groupPages.size(), 1u) << (dialogs.toasts.empty() ? "" : dialogs.toasts.back().text);
    EXPECT_EQ(contacts.groupPages[0].zoneId, 880001);
    EXPECT_EQ(contacts.groupPages[0].zoneName, "Maths teachers of Tianhe");
    EXPECT_TRUE(contacts.groupPages[0].joinable);
    harness.director().popScene();
    harness.steps(2);

    dialogs.toasts.clear();
    ASSERT_NO_FATAL_FAILURE(join(screen, "601000"));
    EXPECT_EQ(contacts.groupPages.size(), 1u);
    EXPECT_EQ(dialogs.toasts.size(), 1u) << "no such space";
}

}  // namespace
