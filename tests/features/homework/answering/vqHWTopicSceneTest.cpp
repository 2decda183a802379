/*
 * Checks how a homework page comes to be: created for a mode, opened by an opener, reached from a
 * shared link, or opened from a button of another page. The direct tests look at what the scene
 * carries, such as the homework, student, topics and notifier. The link tests set the service's
 * reply first, call OpenFromLink and then wait for a new running scene or a box. Scenes that were
 * pushed are popped and the harness stepped between rounds, because the tests compare the running
 * scene. The flag for the works tabs is shared by all scenes, so tests set it before they check
 * it.
 */
#include "tests/features/homework/answering/AnsweringFixture.h"

#include "features/homework/topics/vqTopicObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vqtest::AnsweringFixture;

// Adds nothing to the fixture; it gives these tests a suite name of their own, which TEST_F takes
// from the class.
class AnsweringScene : public AnsweringFixture {};

TEST_F(AnsweringScene, EachModeLoadsItsLayoutAndNamesItsPage) {
    struct Case {
        int mode;
        int page;
        const char* pageName;
    };
    // The page number is the mode plus 7, from 1 and 8 up to 5 and 12. The page names follow no
    // such rule and are listed in full.
    const Case cases[] = {
        {1, 8, "hwstat_page_answer"},       {2, 9, "hwstat_page_answertopic"},
        {3, 10, "hwstat_page_answerwork"},  {4, 11, "hwstat_page_answerwork2"},
        {5, 12, "hwstat_page_answerworks"},
    };
    for (const Case& c : cases) {
        vqHWTopicScene* screen = vqHWTopicScene::create(c.mode);
        ASSERT_NE(screen, nullptr) << "mode " << c.mode;
        EXPECT_EQ(screen->pageAppId, 1146);
        EXPECT_EQ(screen->pageSubId, c.page) << "mode " << c.mode;
        EXPECT_EQ(screen->pageDesc, c.pageName) << "mode " << c.mode;
        // A list is found only if the mode's layout was loaded, so this stands for the layout as a
        // whole.
        EXPECT_NE(screen->GetList(), nullptr) << "mode " << c.mode;
    }
    // The values just outside the range 1 to 5 and a negative one: create returns null instead of
    // falling back to some mode.
    for (int mode : {0, 6, -1})
        EXPECT_EQ(vqHWTopicScene::create(mode), nullptr) << "mode " << mode;
}

TEST_F(AnsweringScene, TheOpenersOrderWorksForEveryMode) {
    // Three items of which the first is a notice, so two topics remain, in the order of the items.
    // The repeated 5 among the readers shows that the list is not made unique.
    vqHomework* homework = MakeHomework(
        HomeworkJson(5, "hw-1", R"("readtop5":[5,6,5])", {Item(1, 10), Item(3, 11), Item(2, 12)}));
    for (int mode = 1; mode <= 5; ++mode) {
        vqHWTopicScene* screen = Open(mode, homework);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(Running(), screen) << "mode " << mode;
        EXPECT_EQ(screen->GetHomework(), homework);
        EXPECT_EQ(screen->GetStudentInfo()->uid, kPupil);
        EXPECT_EQ(screen->GetLinkClassId(), kClass) << "the class is kept for links";
        EXPECT_EQ(screen->GetTopReaders(), (std::vector<int>{5, 6, 5})) << "duplicates kept";
        // An ASSERT, because the next two lines index the topics and must not run on a shorter
        // list.
        ASSERT_EQ(screen->GetTopics().size(), 2u) << "notices are no questions";
        EXPECT_EQ(screen->GetTopics()[0]->itemId, 11);
        EXPECT_EQ(screen->GetTopics()[1]->itemId, 12);
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
    vqHWTopicScene* screen = vqHWTopicScene::create(1);
    EXPECT_FALSE(screen->SetHomework(nullptr, nullptr));
}

TEST_F(AnsweringScene, TheFirstEntryOfTheHomeworkPageMarksItOpenedOnce) {
    // The id holds a space, a slash and an ampersand on purpose. Left unencoded in the query, the
    // ampersand would end the value early and hwid would not read back whole.
    vqHomework* homework = OnlineHomework("hw 1/&");
    Open(1, homework);
    ASSERT_TRUE(WaitForRequestsTo(vqtest::FakeHomeworkService::kOpen, 1));
    const vqtest::RecordedRequest open = RequestsTo(vqtest::FakeHomeworkService::kOpen)[0];
    EXPECT_EQ(open.method, "POST");
    EXPECT_EQ(open.queryValue("hwid"), "hw 1/&") << open.query;
    EXPECT_EQ(open.queryValue("classid"), std::to_string(kClass));
    EXPECT_EQ(open.queryValue("uid"), std::to_string(kPupil));
    // The opener hears of the change after the reply, so the arrived request alone is not enough
    // to wait for.
    ASSERT_TRUE(harness.stepUntil([&] { return !opener.changed.empty(); }));
    EXPECT_EQ(opener.changed[0], homework);
    EXPECT_TRUE(homework->hasState(vqHomework::kRead));

    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.steps(2);
    // The same homework object is opened again; it now carries kRead, and that keeps the second
    // entry from sending.
    Open(1, homework);
    // Frames in which a second request could still show up before the count is taken.
    harness.steps(5);
    EXPECT_EQ(RequestsTo(vqtest::FakeHomeworkService::kOpen).size(), 1u)
        << "an opened homework is not marked again";
}

TEST_F(AnsweringScene, AFailedOpenedMarkChangesNothing) {
    homeworkService.setReply(vqtest::FakeHomeworkService::kOpen,
                             vqtest::jsonReply(R"({"result":3,"msg":"No"})"));
    vqHomework* homework = OnlineHomework();
    Open(1, homework);
    ASSERT_TRUE(WaitForRequestsTo(vqtest::FakeHomeworkService::kOpen, 1));
    // The failure is shown in a box, and waiting for it proves that the reply was handled.
    // Otherwise the two checks below would hold simply because nothing had happened yet.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxTexts().empty(); }));
    EXPECT_FALSE(homework->hasState(vqHomework::kRead));
    EXPECT_TRUE(opener.changed.empty());
}

TEST_F(AnsweringScene, ASharedLinkOpensTheHomeworkPageForThePupilInTheLinksClass) {
    homeworkService.setReply(
        vqtest::FakeHomeworkService::kStudentHomework,
        vqtest::jsonReply(R"({"result":0,"data":)" + HomeworkJson(3, "hw-9", "", {Item(2, 40)}) + "}"));
    // Set to true beforehand so that it can be seen that opening a link switches the tabs off.
    vqHWTopicScene::SetWorksTabsEnabled(true);
    // The call returns before the homework is there; the page appears once the reply has been
    // read.
    EXPECT_EQ(vqHWTopicScene::OpenFromLink("hw-9", 733), 0);
    EXPECT_FALSE(vqHWTopicScene::IsWorksTabsEnabled());
    ASSERT_TRUE(harness.stepUntil([&] { return Running() != nullptr; }));
    vqHWTopicScene* screen = Running();
    EXPECT_EQ(screen->GetMode(), vqHWTopicScene::kModeHomework);
    ASSERT_NE(screen->GetHomework(), nullptr);
    EXPECT_EQ(screen->GetHomework()->getId(), "hw-9");
    EXPECT_EQ(screen->GetStudentInfo()->uid, kPupil);
    // The class is the one passed with the link, and the pupil is the user who is logged in.
    EXPECT_EQ(screen->GetStudentInfo()->classId, 733);
    EXPECT_EQ(RequestsTo(vqtest::FakeHomeworkService::kStudentHomework)[0].queryValue("hw_id"), "hw-9");
}

// A link's homework is read only from a reply about that homework, or about none: a reply naming another
// homework opens nothing and says the homework could not be opened.
TEST_F(AnsweringScene, ALinkReplyNamingAnotherHomeworkOpensNothing) {
    struct Case {
        const char* name;
        const char* named;  // the reply's "hw_id" member, with its comma
        bool opens;
    };
    const Case cases[] = {
        {"the link's homework", R"("hw_id":"hw-9",)", true},
        {"another homework", R"("hw_id":"hw-8",)", false},
        {"no homework named", "", true},
    };
    // The service keeps its requests from case to case, so the number waited for grows by one each
    // time: 1, 2, 3.
    size_t asks = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The homework is written out here because its hw_id has to differ from the link's or be
        // missing.
        homeworkService.setReply(vqtest::FakeHomeworkService::kStudentHomework,
                                 vqtest::jsonReply(std::string(R"({"result":0,"data":{)") + c.named +
                                                   R"("hw_type":3,"hw_name":"Read","expire_time":4102444800,)"
                                                   R"("item_array":[)" +
                                                   Item(2, 40) + "]}}"));
        dialogs.boxes.clear();
        cocos2d::CCScene* before = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        vqHWTopicScene::OpenFromLink("hw-9", 733);
        ASSERT_TRUE(WaitForRequestsTo(vqtest::FakeHomeworkService::kStudentHomework, ++asks));
        // Either result ends the wait, so a wrong one is reported by the checks below and not as a
        // timeout.
        ASSERT_TRUE(harness.stepUntil([&] {
            return cocos2d::CCDirector::sharedDirector()->getRunningScene() != before ||
                   !dialogs.boxes.empty();
        }));
        harness.steps(2);
        if (c.opens) {
            ASSERT_NE(Running(), nullptr);
            // In the case without a named homework this id can come from the link alone.
            EXPECT_EQ(Running()->GetHomework()->getId(), "hw-9");
            EXPECT_EQ(Running()->GetHomework()->getName(), "Read");
            cocos2d::CCDirector::sharedDirector()->popScene();
            harness.steps(2);
        } else {
            EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), before);
            EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@hw_msg_open_fail"});
        }
    }
}

TEST_F(AnsweringScene, ALinkReplyThatFailsTheCheckShowsItsMessageAndNothingElse) {
    cocos2d::CCScene* before = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    // No reply is set for this id, so the fake service answers with its own failure, and that
    // message ends up in the title of the box.
    vqHWTopicScene::OpenFromLink("hw-404", 733);
    ASSERT_TRUE(WaitForRequestsTo(vqtest::FakeHomeworkService::kStudentHomework, 1));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxTexts().empty(); }));
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].title, "No such homework");
    harness.steps(2);
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), before);
}

TEST_F(AnsweringScene, LinksWithBadIdsOpenNothing) {
    struct Case {
        std::string hwId;
        int classId;
    };
    // The bad ids are an empty one, one of 65 characters, and ones with a space, slashes or an
    // ampersand; the bad classes are 0 and a negative number.
    const Case cases[] = {
        {"", 733},        {std::string(65, 'a'), 733}, {"hw 9", 733},
        {"hw/../9", 733}, {"hw-9&x=1", 733},           {"hw-9", 0},
        {"hw-9", -4},
    };
    // A good link returns 0 as well, so the result does not tell them apart; the requests counted
    // below do.
    for (const Case& c : cases)
        EXPECT_EQ(vqHWTopicScene::OpenFromLink(c.hwId, c.classId), 0);
    // A good link at both limits, 64 characters and class 1, goes last. Once its request is in, a
    // total of one shows that none of the links before it was asked for.
    vqHWTopicScene::OpenFromLink(std::string(64, 'a'), 1);
    ASSERT_TRUE(WaitForRequestsTo(vqtest::FakeHomeworkService::kStudentHomework, 1));
    EXPECT_EQ(RequestsTo(vqtest::FakeHomeworkService::kStudentHomework).size(), 1u)
        << "only the longest good id was asked for";
}

TEST_F(AnsweringScene, PagesOpenedFromButtonsTakeTheStudentAndTheStateNotifier) {
    struct Case {
        int action;
        int mode;
        bool classmates;
    };
    // The three actions differ in the mode they open, and the classmates flag is set for the works
    // page alone.
    const Case cases[] = {
        {vqHWTopicScene::kActionClassmates, vqHWTopicScene::kModeWorks, true},
        {vqHWTopicScene::kActionOwnAnswer, vqHWTopicScene::kModeOwnAnswer, false},
        {vqHWTopicScene::kActionContent, vqHWTopicScene::kModeContent, false},
    };
    vqHomework* homework = MakeHomework(HomeworkJson(3, "hw-2", "", {Item(2, 40)}));
    vqHWTopicScene* page = Open(1, homework);
    for (const Case& c : cases) {
        // Reset in each round, so the true found afterwards was set by this action and not left
        // over from the one before.
        vqHWTopicScene::SetWorksTabsEnabled(false);
        page->RunAction(c.action, homework);
        harness.steps(2);
        vqHWTopicScene* opened = Running();
        ASSERT_NE(opened, page) << "action " << c.action;
        EXPECT_EQ(opened->GetMode(), c.mode);
        EXPECT_EQ(opened->GetClassmates(), c.classmates);
        EXPECT_EQ(opened->GetHomework(), homework);
        EXPECT_EQ(opened->GetStudentInfo()->uid, kPupil);
        // The new page reports to the same opener as the page it came from, so a change made there
        // still reaches it.
        EXPECT_EQ(opened->GetStateNotifier(), &opener);
        EXPECT_TRUE(vqHWTopicScene::IsWorksTabsEnabled());
        // Brings the first page back to the top, from which the next action is run.
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

}  // namespace
