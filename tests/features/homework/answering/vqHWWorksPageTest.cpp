/*
 * Checks the page that lists the class's works, and the reading of results into a homework. Tests
 * first give the fake service a reply with a list of works, then open the page and wait for the
 * list to fill; sorting, folding and opening a work are then called directly. The later tests run
 * as a teacher and add a second exchange, which asks about a flower for each work and sends new
 * ones. Its handler runs on the server's thread, so what it shares with the test sits behind a
 * mutex. Replies must be set before the page or the tap that asks for them.
 */
#include "tests/features/homework/answering/AnsweringFixture.h"

#include "base/vqUrl.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/answering/vqHWWorkAnswer.h"
#include "features/homework/answering/vqHWWorksPage.h"
#include "runtime/vqEventIds.h"
#include "ui/widgets/CListView.h"
#include "features/homework/topics/vqTopicObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace {

using vqtest::AnsweringFixture;

class WorksPage : public AnsweringFixture {
protected:
    // One entry of the reply's list. It answers item 11 with check_result 1, which tests can tell
    // from the 0 of a homework no result was applied to.
    static std::string Work(int uid, int percent, int submitted) {
        return R"({"user_id":)" + std::to_string(uid) + R"(,"percent":)" + std::to_string(percent) +
               R"(,"submittime":)" + std::to_string(submitted) +
               R"(,"info":[{"item_id":11,"check_result":1,)"
               R"("answer_options":"0","class_id":501}]})";
    }
    // Joins the works with commas into the reply's array. The page asks when it opens, so this has
    // to be called first.
    void SetWorks(const std::vector<std::string>& works) {
        std::string list;
        for (size_t i = 0; i < works.size(); ++i)
            list += (i ? "," : "") + works[i];
        homeworkService.setReply(vqtest::FakeHomeworkService::kStudentItems,
                                 vqtest::jsonReply(R"({"result":0,"data":{"stu_submit":[)" + list + "]}}"));
    }
    vqHWTopicScene* OpenWorks(vqHomework* homework) {
        vqHWTopicScene::SetWorksTabsEnabled(true);
        vqHWTopicScene* screen = Open(vqHWTopicScene::kModeWorks, homework);
        // Waits for at least one listed work, so it fits only replies that leave something to
        // list. It is an EXPECT because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(harness.stepUntil([&] { return !screen->GetWorksPage()->ListedWorks().empty(); }));
        return screen;
    }
};

TEST_F(WorksPage, ACheckResultFindsItsQuestionsByIdThenByIdentity) {
    vqHomework* homework =
        MakeHomework(HomeworkJson(5, "hw-r", "", {Item(1, 10), Item(3, 11), Item(6, 12), Item(2, 13)}));
    // The identity is set by hand. The entry for this item carries no item_id, so nothing but the
    // md5 can lead to it.
    homework->getItemAt(3)->itemMd5 = "m13";
    // The last three entries fit no item: an unknown id, a plain string, and an object with
    // neither id nor md5. They have to be passed over without making the whole result fail.
    vqJson result;
    ASSERT_TRUE(result.parse(R"({"percent":-5,"info":[{"item_id":11,"check_result":1,"answer_options":"0"},)"
                             R"({"item_id":12,"check_result":2,"check_item":"10","answer_body":"a|b"},)"
                             R"({"md5":"m13","check_result":1,"answer_body":"Because"},)"
                             R"({"item_id":99,"check_result":1},"not an entry",{"check_result":1}]})"));
    ASSERT_TRUE(homework->ApplyCheckResult(&result));
    EXPECT_EQ(homework->avgCorrectRate, 0) << "a negative percent counts as 0";
    EXPECT_EQ(homework->getItemAt(1)->GetResult(), 1);
    EXPECT_EQ(homework->getItemAt(1)->GetAnswerText(false), "0") << "the options for true/false";
    // This entry holds both options ("10") and a body ("a|b"); the kind of the question decides
    // which of them becomes the answer.
    EXPECT_EQ(homework->getItemAt(2)->GetAnswerText(false), "a|b") << "the body for fill-in";
    EXPECT_EQ(homework->getItemAt(3)->GetResult(), 1) << "found by its identity";
    EXPECT_EQ(homework->getItemAt(3)->GetAnswerText(false), "Because");
}

TEST_F(WorksPage, OnlineWorksBelow80AreLeftOutAndTheNoteStaysLast) {
    // Percent and submit time are chosen to give different orders, and 2101 and 2104 share 90
    // percent to test a tie. 2102 with 70 percent falls below the limit.
    SetWorks({Work(2101, 90, 100), Work(2102, 70, 200), Work(2103, 85, 300), Work(2104, 90, 400)});
    vqHWTopicScene* screen = OpenWorks(OnlineHomework());
    vqHWWorksPage* page = screen->GetWorksPage();
    ASSERT_TRUE(page->HasTabs());
    EXPECT_EQ(page->GetSortKey(), vqHWWorksOrder::kPercent);
    EXPECT_EQ(page->ListedWorks(), (std::vector<int>{2101, 2104, 2103}))
        << "equal works keep their arrival order";
    // The position of the rows is checked beside the list of works, since the note is a row
    // without a work and must stay below them after sorting.
    const std::vector<int> orders = RowOrders(screen);
    ASSERT_FALSE(orders.empty());
    EXPECT_EQ(orders.back(), *std::max_element(orders.begin(), orders.end())) << "the note row is last";
    EXPECT_EQ(screen->GetList()->GetCellCount(), 4) << "three works and the note";

    // Ascending is more than the list turned round: 85 percent comes first, but the tied 2101 and
    // 2104 keep their arrival order and do not swap.
    page->SelectTab(vqHWWorksOrder::kPercent);
    EXPECT_TRUE(page->IsAscending());
    EXPECT_EQ(page->ListedWorks(), (std::vector<int>{2103, 2101, 2104})) << "the same tab again reverses";
    // A different tab starts descending again, whatever the last direction was. By time that gives
    // 400, 300 and 100.
    page->SelectTab(vqHWWorksOrder::kSubmitTime);
    EXPECT_FALSE(page->IsAscending());
    EXPECT_EQ(page->ListedWorks(), (std::vector<int>{2104, 2103, 2101}));
    // Three works and the note again: making the rows anew leaves no old ones behind.
    EXPECT_EQ(RowOrders(screen).size(), 4u);
}

TEST_F(WorksPage, TheTabsShowOnlyWhenTheOpenerAskedForThem) {
    SetWorks({Work(2101, 90, 100)});
    // Set before the page opens, and without OpenWorks, which would switch the tabs on.
    vqHWTopicScene::SetWorksTabsEnabled(false);
    vqHWTopicScene* screen = Open(vqHWTopicScene::kModeWorks, OnlineHomework());
    ASSERT_TRUE(harness.stepUntil([&] { return !screen->GetWorksPage()->ListedWorks().empty(); }));
    EXPECT_FALSE(screen->GetWorksPage()->HasTabs());
    EXPECT_FALSE(named("ListView_74")->isVisible());
    // The query names the pupil, so the service is asked for that one work and not for the whole
    // class.
    EXPECT_EQ(RequestsTo(vqtest::FakeHomeworkService::kStudentItems)[0].queryValue("stu"),
              std::to_string(kPupil))
        << "one pupil's work without the classmates' flag";
}

TEST_F(WorksPage, ATappedOnlineWorkOpensThatPupilsAnswerOnACopy) {
    SetWorks({Work(2101, 90, 100)});
    vqHomework* homework = OnlineHomework();
    vqHWTopicScene* screen = OpenWorks(homework);
    // The argument is a place among the works and not a pupil's id; the pupil is checked on the
    // page that opens.
    screen->GetWorksPage()->OpenWork(0);
    harness.steps(2);
    vqHWTopicScene* answer = Running();
    ASSERT_NE(answer, screen);
    EXPECT_EQ(answer->GetMode(), vqHWTopicScene::kModeOwnAnswer);
    EXPECT_EQ(answer->GetStudentInfo()->uid, 2101);
    // The pupil's results are applied to another homework object. If both pages shared one, a
    // classmate's result would show up in the homework the user has open.
    EXPECT_NE(answer->GetHomework(), homework);
    EXPECT_EQ(answer->GetHomework()->findItemById(11)->GetResult(), 1);
    EXPECT_EQ(homework->findItemById(11)->GetResult(), 0) << "the shown homework keeps its own results";
}

TEST_F(WorksPage, AnUnusableResultsReplySaysSo) {
    // The result says success, but there is no data to read, so this must be treated as a failure
    // too.
    homeworkService.setReply(vqtest::FakeHomeworkService::kStudentItems,
                             vqtest::jsonReply(R"({"result":0})"));
    // Put together by hand so that SetFetchAnswers is set before the scene is pushed. The call
    // returns the scene to push and hands out the page through its second argument.
    vqHWTopicScene* screen = nullptr;
    cocos2d::CCScene* holder = vqHWTopicScene::scene(vqHWTopicScene::kModeOwnAnswer, &screen);
    vqStudentInfo* student = vqStudentInfo::create();
    student->uid = 2101;
    student->classId = kClass;
    screen->SetStudentInfo(student);
    screen->SetHomework(OnlineHomework(), nullptr);
    screen->SetFetchAnswers(true);
    cocos2d::CCDirector::sharedDirector()->pushScene(holder);
    ASSERT_TRUE(WaitForRequestsTo(vqtest::FakeHomeworkService::kStudentItems, 1));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@hw_msg_sync_statistic"});
}

// Results and works are read for the homework asked for only: a reply that names another homework applies
// no result and lists no work (the results read says it failed); one that names none is the asked one's.
TEST_F(WorksPage, ResultsAndWorksNamingAnotherHomeworkAreNotShown) {
    struct Case {
        const char* name;
        const char* named;  // the reply's "hw_id" member, with its comma
        bool read;
    };
    const Case cases[] = {
        {"the asked homework", R"("hw_id":"hw-1",)", true},
        {"another homework", R"("hw_id":"hw-2",)", false},
        {"no homework named", "", true},
    };
    // Each case makes two requests, one for the results and one for the works, so the count runs
    // from 1 to 6.
    size_t asks = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        homeworkService.setReply(vqtest::FakeHomeworkService::kStudentItems,
                                 vqtest::jsonReply(std::string(R"({"result":0,"data":{)") + c.named +
                                                   R"("stu_submit":[)" + Work(kPupil, 90, 100) + "]}}"));
        dialogs.boxes.clear();
        // A new homework for each case, since a result applied in one would still be there in the
        // next.
        vqHomework* homework = OnlineHomework("hw-1");
        vqHWTopicScene* own = nullptr;
        cocos2d::CCScene* holder = vqHWTopicScene::scene(vqHWTopicScene::kModeOwnAnswer, &own);
        vqStudentInfo* student = vqStudentInfo::create();
        student->uid = kPupil;
        student->classId = kClass;
        own->SetStudentInfo(student);
        own->SetHomework(homework, nullptr);
        own->SetFetchAnswers(true);
        cocos2d::CCDirector::sharedDirector()->pushScene(holder);
        ASSERT_TRUE(WaitForRequestsTo(vqtest::FakeHomeworkService::kStudentItems, ++asks));
        // The end of the waiting display is the signal here, because a reply that is turned down
        // fills no list to wait for.
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
        harness.steps(2);
        EXPECT_EQ(homework->findItemById(11)->GetResult(), c.read ? 1 : 0);
        // A box appears exactly when the results were not read, so a refused reply is not silent.
        EXPECT_EQ(dialogs.boxTexts().empty(), c.read);

        vqHWTopicScene::SetWorksTabsEnabled(true);
        // The same reply now serves the works page, which gets a homework object of its own with
        // the same id.
        vqHWTopicScene* works = Open(vqHWTopicScene::kModeWorks, OnlineHomework("hw-1"));
        ASSERT_TRUE(WaitForRequestsTo(vqtest::FakeHomeworkService::kStudentItems, ++asks));
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
        harness.steps(2);
        EXPECT_EQ(works->GetWorksPage()->ListedWorks(),
                  c.read ? std::vector<int>{kPupil} : std::vector<int>{});
    }
}

// A pictures-and-words work whose answer is the words given.
std::string WordsWork(int uid, int submitted, const std::string& words) {
    vqJson answer;
    auto* text = new vqJson();
    text->setInt("type", 10);
    text->setStdString("content", words);
    answer.appendObjectToArray("list", text, true);
    // The answer is written out and then stored as a string, so answer_body is JSON inside JSON.
    // Letting the writer do it takes care of escaping the inner quotes.
    std::string body;
    answer.toString(&body);
    vqJson work;
    work.setInt("user_id", uid);
    work.setInt("percent", 0);
    work.setInt("submittime", submitted);
    auto* item = new vqJson();
    // Must be the id of the homework's only item, 10 in the test below, for the words to find
    // their place.
    item->setInt("item_id", 10);
    item->setStdString("answer_body", body);
    item->setInt("class_id", 501);
    work.appendObjectToArray("info", item, true);
    std::string written;
    work.toString(&written);
    return written;
}

TEST_F(WorksPage, AnAnswerLongerThanFourLinesFoldsAndUnfolds) {
    // 120 times 32 characters make 3,840, far more than four lines hold.
    std::string longer;
    for (int i = 0; i < 120; ++i)
        longer += "My street has houses and trees. ";
    // The longer text has the earlier time, so it is listed second and the short one comes first.
    SetWorks({WordsWork(2101, 200, "My street."), WordsWork(2102, 100, longer)});
    vqHWTopicScene* screen =
        OpenWorks(MakeHomework(HomeworkJson(4, "hw-p", R"("hw_submit_type":1)", {Item(1, 10)})));
    vqHWWorksPage* page = screen->GetWorksPage();
    ASSERT_EQ(page->ListedWorks(), (std::vector<int>{2101, 2102})) << "newest first";
    // The cell of the listed work, its text and its show-all row.
    const auto cell = [&](size_t listed) {
        // The cell is looked up at every call, so a height is read from the row as it stands after
        // a toggle and not from a node kept from before.
        return screen->GetList()->listView->GetNodeAt(static_cast<int>(listed));
    };
    const auto textHeight = [&](size_t listed) {
        cocos2d::CCNode* text = cell(listed)->getChildByTag(vqHWWorkAnswer::kTextTag);
        // A missing text gives -1, which fails the comparison with 0 below and avoids a null
        // access.
        return text ? text->getContentSize().height : -1.0f;
    };
    EXPECT_EQ(cell(0)->getChildByTag(vqHWWorkAnswer::kShowAllTag), nullptr)
        << "short words need no show-all row";
    EXPECT_GT(textHeight(0), 0);
    ASSERT_NE(cell(1)->getChildByTag(vqHWWorkAnswer::kShowAllTag), nullptr);
    const float folded = textHeight(1);
    // The works start out folded, so the first toggle unfolds and the second folds back to the
    // same height as before.
    for (int fold : {vqHWWorkAnswer::kUnfolded, vqHWWorkAnswer::kFolded}) {
        // The handler gets the work's number in its last pointer, counted from 1: the 2 stands for
        // the work at index 1.
        page->OnToggleWorkText(vqEvents::kClicked, nullptr, nullptr, reinterpret_cast<void*>(intptr_t{2}));
        EXPECT_EQ(page->GetFold(1), fold);
        if (fold == vqHWWorkAnswer::kUnfolded) {
            EXPECT_GT(textHeight(1), folded);
        } else {
            EXPECT_EQ(textHeight(1), folded);
        }
        // The show-all row has to remain in both states, or an unfolded text could not be folded
        // again.
        ASSERT_NE(cell(1)->getChildByTag(vqHWWorkAnswer::kShowAllTag), nullptr);
    }
}

}  // namespace

namespace {

// A teacher of the class looks at the works of a pictures-and-words homework.
class Flowers : public WorksPage {
protected:
    // The role is what brings the flower boxes: the last test opens the same kind of homework with
    // the base fixture's pupil and gets none.
    vqtest::SessionUser User() override { return vqtest::SessionUser::teacher(1001).inClass(kClass); }
    void SetUp() override {
        WorksPage::SetUp();
        // The server answers on its own thread.
        server.on("POST", vqHWWorksPage::kGiftPath, [this](const vqtest::RecordedRequest& request) {
            // Held for the whole request, because the lists and the reply settings are also used
            // from the test's thread.
            std::lock_guard<std::mutex> lock(mutex);
            // The envelope is encoded once more inside the form.
            const std::string args = vq_url_decode(request.formValue("args"));
            // Questions and sends arrive at the same path and are told apart by the method name in
            // their arguments.
            const bool send = args.find("send_gifts") != std::string::npos;
            (send ? sends : queries).push_back(args);
            if (!send) {
                // Of all pupils, 2102 alone is reported as having a flower already.
                const bool given = args.find(R"("stuIds":"2102")") != std::string::npos;
                return vqtest::jsonReply(std::string(R"({"c":200,"v":[{"result":)") +
                                         (given ? "true" : "false") + "}]}");
            }
            vqtest::CannedReply reply = vqtest::jsonReply(sendReply);
            // A held reply leaves the flower on its way until the test calls server.release().
            reply.holdUntilReleased = holdSends;
            return reply;
        });
    }
    // Returns a copy, so the test can go through it without holding the lock.
    std::vector<std::string> Sends() {
        std::lock_guard<std::mutex> lock(mutex);
        return sends;
    }
    size_t Queries() {
        std::lock_guard<std::mutex> lock(mutex);
        return queries.size();
    }
    // Both values change under one lock, so no request can meet the new reply with the old hold
    // setting.
    void SetSendReply(const std::string& reply, bool hold) {
        std::lock_guard<std::mutex> lock(mutex);
        sendReply = reply;
        holdSends = hold;
    }
    vqHWTopicScene* OpenPictures() {
        // Both works have 0 percent and are still listed: the limit of 80 seen with the online
        // homework does not apply here.
        SetWorks({Work(2101, 0, 100), Work(2102, 0, 200)});
        return OpenWorks(MakeHomework(HomeworkJson(4, "hw-p", R"("hw_submit_type":2)", {Item(1, 10)})));
    }
    // The base's server outlives these members: it stops before they go.
    void TearDown() override {
        server.stop();
        WorksPage::TearDown();
    }
    // Guards the four members below, which the handler and the test both use.
    std::mutex mutex;
    std::vector<std::string> queries;
    std::vector<std::string> sends;
    std::string sendReply = R"({"c":200,"v":{"v1":true}})";
    bool holdSends = false;
};

TEST_F(Flowers, EachWorksFlowerIsAskedForOnceAndAGivenOneDoesNotReact) {
    vqHWTopicScene* screen = OpenPictures();
    vqHWWorksPage* page = screen->GetWorksPage();
    EXPECT_TRUE(page->ShowsFlowerBoxes());
    // Both works asked for (each row asks as it is first made) and the given one's answer in.
    ASSERT_TRUE(harness.stepUntil([&] {
        return Queries() == 2 && page->GetFlower(1) == vqHWWorksPage::kFlowerGiven &&
               page->GetFlower(0) == vqHWWorksPage::kFlowerOpen;
    }));
    // Selecting a tab makes the rows again, which is the moment a second question would be sent if
    // the answers were not kept per work.
    page->SelectTab(vqHWWorksOrder::kSubmitTime);
    harness.steps(5);
    EXPECT_EQ(Queries(), 2u) << "not asked again when the rows are made anew";
    EXPECT_EQ(page->GetFlower(0), vqHWWorksPage::kFlowerOpen);
    // A send begins with the confirming box, so no box means that the tap was ignored.
    page->TapFlower(1);
    EXPECT_TRUE(dialogs.boxes.empty()) << "a given flower is not sent again";
}

TEST_F(Flowers, AConfirmedFlowerIsSentOnceForItsWorkAndAFailedOneCanBeSentAgain) {
    // 2103 takes the place of 2102, so neither pupil has a flower yet and both can be sent one.
    SetWorks({Work(2101, 0, 100), Work(2103, 0, 200)});
    vqHWTopicScene* screen =
        OpenWorks(MakeHomework(HomeworkJson(4, "hw-p", R"("hw_submit_type":2)", {Item(1, 10)})));
    vqHWWorksPage* page = screen->GetWorksPage();
    ASSERT_TRUE(harness.stepUntil([&] { return Queries() == 2; }));
    // The count rises when the server receives the questions; these frames let the page take in
    // the answers before a flower is tapped.
    harness.steps(5);
    // The reply is held back so that the state between sending and given can be seen. It must be
    // set before the tap.
    SetSendReply(R"({"c":200,"v":{"v1":true}})", true);
    page->TapFlower(0);
    ASSERT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@hw_txt_redflower_confirm"});
    dialogs.press(vqtest::DialogAnswer::Ok);
    EXPECT_EQ(page->GetFlower(0), vqHWWorksPage::kFlowerSending);
    // The first box is still recorded, so a total of one shows that this tap opened no other.
    page->TapFlower(0);
    EXPECT_EQ(dialogs.boxes.size(), 1u) << "no second send while one is on its way";
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return page->GetFlower(0) == vqHWWorksPage::kFlowerGiven; }));
    const std::vector<std::string> sent = Sends();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find(R"("reasonid":3)"), std::string::npos) << sent[0];
    // The send carries the pupil's id and not the index that was tapped.
    EXPECT_NE(sent[0].find(R"("v2":[2101])"), std::string::npos) << sent[0];
    EXPECT_EQ(page->GetFlower(1), vqHWWorksPage::kFlowerOpen) << "only the work it was sent for";

    SetSendReply(R"({"c":500,"msg":"No"})", false);
    page->TapFlower(1);
    dialogs.press(vqtest::DialogAnswer::Ok);
    // Waits for any end of the sending state, so that a wrong one shows in the check below and not
    // as a timeout.
    ASSERT_TRUE(harness.stepUntil([&] { return page->GetFlower(1) != vqHWWorksPage::kFlowerSending; }));
    EXPECT_EQ(page->GetFlower(1), vqHWWorksPage::kFlowerOpen) << "a failed send can be made again";
    // Reaching the confirming box again shows that the failure left the flower free to be sent.
    page->TapFlower(1);
    EXPECT_EQ(dialogs.boxTexts().back(), "@hw_txt_redflower_confirm");
}

// The homework is of the same kind as in the teacher's tests, so the missing boxes come from who
// is logged in.
TEST_F(WorksPage, PupilsSeeNoFlowerBoxes) {
    SetWorks({Work(2101, 0, 100)});
    vqHWTopicScene* screen =
        OpenWorks(MakeHomework(HomeworkJson(4, "hw-p", R"("hw_submit_type":2)", {Item(1, 10)})));
    EXPECT_FALSE(screen->GetWorksPage()->ShowsFlowerBoxes());
}

}  // namespace
