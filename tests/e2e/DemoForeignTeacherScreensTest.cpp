#include "app/content/vqContentParserTable.h"
#include "features/foreignteacher/requests/vqForeignTeacherErrorTexts.h"
#include "features/foreignteacher/screens/vqForeignTeacherHomePageScene.h"
#include "features/foreignteacher/vqForeignTeacherRegistration.h"
#include "features/news/vqNewsRegistration.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/base/CLCBase.h"

#include <gtest/gtest.h>

namespace {

// The foreign-teacher lessons' screens in the student client against the demo platform.
class DemoForeignTeacherScreens : public vqtest::DemoNoticesShell {
protected:
    void TearDown() override { vqForeignTeacherErrorTexts::Shared().clear(); }
    CLCBase* control(CEasyScene* screen, const char* name) {
        return static_cast<CLCBase*>(screen->rootControl)->FindByName(name);
    }
    vqForeignTeacherRegistration foreignTeacher;
    vqNewsRegistration news;
    vqContentParserTable parsers;
    vqtest::ScopedService<vqContentParserServices> parsersRegistered{parsers};
};

// pupil02 opens app 1131: he is signed in to the lesson service, the home page shows the school-news page
// the service names, and the service's error texts are known.
TEST_F(DemoForeignTeacherScreens, APupilOpensTheLessonsOnTheirHomePage) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    vqForeignTeacherErrorTexts::Shared().clear();
    ASSERT_NE(openApp(vqForeignTeacherHomePageScene::kAppId), nullptr);
    auto* home = running<vqForeignTeacherHomePageScene>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return home->student && home->student->IsSignedIn(); }));
    EXPECT_EQ(home->student->id, 8800002002LL);
    EXPECT_EQ(home->student->home_page, "news-03");
    CLCBase* area = control(home, "Panel_5");
    ASSERT_NE(area, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return area->getChildrenCount() > 0; })) << "the home content arrives";
    ASSERT_TRUE(harness.stepUntil([&] { return !vqForeignTeacherErrorTexts::Shared().empty(); }));
    EXPECT_EQ(vqForeignTeacherErrorTexts::Shared().TextFor(1201), "That time is no longer free. Please choose another.");

    const int depth = harness.director().getSceneStackCount();
    tapNode(control(home, "Button_3"));
    EXPECT_EQ(harness.director().getSceneStackCount(), depth - 1) << "back leaves the app";
}

}  // namespace
