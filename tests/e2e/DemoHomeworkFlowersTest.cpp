/*
 * Opens the works page of a class as its teacher and follows the flower on one pupil's work, first
 * as seeded and then as given by the teacher. SetUp signs in, waits for the class to be known and
 * builds the homework that the pages share. openWorks makes a new page for that homework and steps
 * frames until the pupil's work is listed, handing back its index, which the flower calls take.
 * The database is used both to take the seeded flower away and to confirm the new one.
 */
#include "features/homework/answering/vqHWTopicScene.h"
#include "features/homework/answering/vqHWWorksPage.h"
#include "features/homework/common/vqStudentInfo.h"
#include "features/homework/record/vqHomework.h"

#include "app/names/vqDisplayNames.h"
#include "app/zones/vqSessionDataStores.h"
#include "app/zones/vqZoneList.h"
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "runtime/vqNameServices.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "ui/widgets/content/CLCEdit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Whether a text control under node shows what contains part.
bool ShowsText(cocos2d::CCNode* node, const std::string& part) {
    // Looks at the node itself before its children, depth first, and counts CLCEdit controls
    // alone. A null node fails the cast, has no children and so gives false.
    if (auto* edit = dynamic_cast<CLCEdit*>(node);
        edit && std::string(edit->GetText()).find(part) != std::string::npos)
        return true;
    cocos2d::CCArray* children = node ? node->getChildren() : nullptr;
    for (unsigned i = 0; children && i < children->count(); ++i)
        if (ShowsText(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)), part))
            return true;
    return false;
}

// A teacher of class 601 looks at the works of "Draw your street" as the checking screens open them.
class DemoHomeworkFlowers : public vqtest::DemoNoticesShell {
protected:
    void SetUp() override {
        DemoNoticesShell::SetUp();
        ASSERT_TRUE(signIn("teacher.wang", "teach123"));
        stores->ReadZoneList();
        // The zone list arrives over later frames; the pages opened for class 601 start from a
        // store that already knows it.
        ASSERT_TRUE(harness.stepUntil([&] { return stores->Zones().FindZone(601) != nullptr; }));
        // An empty scene at the bottom of the stack, so that a works page can be pushed over it
        // and popped again.
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
        vqJson json;
        ASSERT_TRUE(
            json.parse(R"({"hw_type":4,"hw_id":"9005","hw_name":"Draw your street","owner_user":1001,)"
                       R"("hw_submit_type":3,"expire_time":4102444800})"));
        homework = vqHomework::createFromJson(&json);
        ASSERT_NE(homework, nullptr);
        homework->retain();
    }
    void TearDown() override {
        // GoogleTest runs TearDown even when an ASSERT has ended SetUp early, and then homework
        // may still be null.
        if (homework)
            homework->release();
    }
    // The works page of the class, and the index of the pupil's work once it is listed.
    vqHWWorksPage* openWorks(int pupil, size_t* index) {
        vqHWTopicScene::SetWorksTabsEnabled(true);
        vqHWTopicScene* screen = nullptr;
        cocos2d::CCScene* holder = vqHWTopicScene::scene(vqHWTopicScene::kModeWorks, &screen);
        EXPECT_NE(holder, nullptr);
        if (!holder)
            return nullptr;
        vqStudentInfo* student = vqStudentInfo::create();
        // The viewer is the teacher: 1001 is also the owner_user of the homework built in SetUp.
        student->uid = 1001;
        student->classId = 601;
        screen->SetStudentInfo(student);
        screen->SetClassmates(true);
        screen->SetHomework(homework, nullptr);
        harness.director().pushScene(holder);
        vqHWWorksPage* page = screen->GetWorksPage();
        const auto listed = [&] {
            const std::vector<int> works = page->ListedWorks();
            const auto found = std::find(works.begin(), works.end(), pupil);
            *index = static_cast<size_t>(found - works.begin());
            return found != works.end();
        };
        EXPECT_TRUE(harness.stepUntil(listed));
        return page;
    }
    std::string flowers() {
        return dbValue("SELECT COUNT(*) FROM homework_flowers WHERE homework_id = 9005 AND user_id = 2001");
    }
    std::string dbValue(const char* sql) { return platform.db().selectOne(sql, {}, "(none)"); }

    vqHomework* homework = nullptr;
};

// Two rounds on the same work: the first shows the seeded flower, the second starts without a
// flower and lets the teacher give one.
TEST_F(DemoHomeworkFlowers, ATeacherSeesTheFlowerGivenAndGivesOneThatIsKept) {
    size_t work = 0;
    vqHWWorksPage* page = openWorks(2001, &work);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->ShowsFlowerBoxes());
    EXPECT_TRUE(ShowsText(harness.director().getRunningScene(), "a bakery, a little park"))
        << "the pupil's work";
    ASSERT_TRUE(harness.stepUntil([&] { return page->GetFlower(work) == vqHWWorksPage::kFlowerGiven; }))
        << "the seeded flower";
    harness.director().popScene();
    harness.steps(2);

    // Removes the flower behind the client's back; the page opened next has to find the work
    // without one.
    ASSERT_TRUE(platform.db().run("DELETE FROM homework_flowers WHERE homework_id = 9005"));
    page = openWorks(2001, &work);
    ASSERT_NE(page, nullptr);
    // The absence of a flower gives no event to wait for, so a fixed number of frames passes
    // before the state is read.
    harness.steps(5);
    EXPECT_EQ(page->GetFlower(work), vqHWWorksPage::kFlowerOpen);
    page->TapFlower(work);
    // The tap alone gives nothing yet: it raises one question, and the flower follows the Ok.
    ASSERT_EQ(dialogs.boxTexts().size(), 1u);
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return page->GetFlower(work) == vqHWWorksPage::kFlowerGiven; }));
    // The rows of 9005 were deleted above, so a count of 1 is the flower just given, stored once.
    EXPECT_EQ(flowers(), "1");
}

}  // namespace
