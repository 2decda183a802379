/*
 * Opens a training institution's page on fake services and checks its comment section, phone and
 * reservation sheets, manage menu, action log and rows. The fixture holds one institution record;
 * a test fills it before opening the page, which builds its rows from it and asks for the first
 * comments. The fake server pages those comments as a real one would, so paging, deletion and
 * reloading can be followed request by request. Replies arrive while the harness steps, so tests
 * wait until the section is idle and the waiting box is gone. Pages are popped before the
 * fixture's members are destroyed.
 */
#include "features/training/comments/CLCTrainingComment.h"
#include "features/training/detail/CLCTrainingLesson.h"
#include "features/training/detail/CTrainingCommentHelper.h"
#include "features/training/detail/CTrainingHelper.h"
#include "features/training/detail/CTrainingShow.h"
#include "features/training/log/TrainingLog.h"
#include "features/training/records/CTrainingInfo.h"
#include "features/training/records/CTrainingLessonInfo.h"
#include "features/training/records/CTrainingTeacherInfo.h"
#include "features/training/vqTrainingScreens.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "testing/RecordingShell.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCNodeContainer.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCLabelTTF.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/popups/CEasyBottomPopLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr int kMe = 2001;
constexpr int kCounty = 440106;

// The log sink is a plain function without an object of its own, so what it records is kept in a
// global, cleared before each test.
std::vector<std::array<int, 5>> gLogged;

void RecordLog(int action, int unit, int lesson, int teacher, int extra) {
    gLogged.push_back({action, unit, lesson, teacher, extra});
}

// The comments of one institution on a loopback server: ids count down from the newest, a page follows the
// "sort_no" it is asked after.
class FakeComments {
public:
    explicit FakeComments(vqtest::FakeHttpServer& server) {
        // With 23 comments and pages of 10, a request without a start gets 23 to 14, start 14 gets
        // 13 to 4, start 4 gets 3 to 1 and start 1 gets an empty page.
        server.on("POST", "/around/comment_list", [this](const vqtest::RecordedRequest& request) {
            vqJson body;
            body.parse(request.body.c_str());
            const int start = body.getInt("page_start", 0);
            const int size = body.getInt("page_size", 10);
            // The tests change newest and deleted while a request may be under way, so both sides
            // take this lock.
            std::lock_guard<std::mutex> lock(mutex);
            std::string data;
            int added = 0;
            for (int id = newest; id >= 1 && added < size; --id) {
                // The start is exclusive, because it is the last sort number the section already
                // has. Deleted comments do not use up room on the page.
                if ((start != 0 && id >= start) || gone(id))
                    continue;
                data += (added++ ? "," : "") + std::string(R"({"id":)") + std::to_string(id) + R"(,"sort_no":)" +
                        std::to_string(id) + R"(,"user_id":3001,"comment":"Comment )" + std::to_string(id) + "\"}";
            }
            return vqtest::jsonReply(R"({"result":0,"data":[)" + data + "]}");
        });
    }
    // Sets up comments 1 to count and brings back those deleted before.
    void set(int count) {
        std::lock_guard<std::mutex> lock(mutex);
        newest = count;
        deleted.clear();
    }
    // Takes no lock itself: the handler calls it with the mutex already held, and locking a
    // std::mutex twice on one thread is not allowed.
    bool gone(int id) const { return std::find(deleted.begin(), deleted.end(), id) != deleted.end(); }

    std::mutex mutex;
    int newest = 0;
    std::vector<int> deleted;
};

// Offers a page on the record, the keys and cells of its comment rows, and the bodies of the page
// requests sent so far.
class TrainingDetailTest : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        gLogged.clear();
        SetTrainingLogSink(RecordLog);
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::pupil(kMe)));
        record->id = 7;
        record->name = "Little Notes";
        record->county = kCounty;
        record->ownerId = 1001;
        record->phone = "12345  67890";
        record->address = "8 Road";
        record->detailRead = true;
    }
    void TearDown() override {
        // The pages use the record, the server and the log sink, so they are popped and given two
        // steps to go before any of these is taken away.
        harness.director().popToRootScene();
        harness.steps(2);
        SetTrainingLogSink(nullptr);
    }
    // Fill the record before calling this: the page builds its rows from it while it opens. The
    // two steps let the pushed scene become the running one.
    CTrainingShow* open() {
        CTrainingShow* show = CTrainingShow::create(record.get(), nullptr);
        EXPECT_NE(show, nullptr);
        harness.director().pushScene(CEasyScene::SceneHolding(show));
        harness.steps(2);
        return show;
    }
    // The keys (group, id, order) of the list's rows in group 200, in order.
    static std::vector<std::array<int, 3>> sectionKeys(CListView* list) {
        // In these tests (200, -1, 0) is the separator and (200, 0, 0) the header. Each comment
        // then gives two rows, (200, n, 0) and (200, n, 1), where n is its running number in the
        // section, not its server id.
        std::vector<std::array<int, 3>> keys;
        for (int i = 0; i < list->GetCellCount(); ++i)
            if (CLCBase* control = CLCBase::AsControl(list->GetCellAt(i)->GetNode()))
                if (control->layoutOrder == CTrainingCommentHelper::kGroup)
                    keys.push_back({control->layoutOrder, control->layoutSubOrder, control->keepTopDistance});
        return keys;
    }
    // The cells belong to the list; a pointer is of use just until its comment is deleted or the
    // section reloads.
    static std::vector<CLCTrainingComment*> cells(CListView* list) {
        std::vector<CLCTrainingComment*> out;
        for (int i = 0; i < list->GetCellCount(); ++i)
            if (auto* cell = dynamic_cast<CLCTrainingComment*>(list->GetCellAt(i)->GetNode()))
                out.push_back(cell);
        return out;
    }
    std::vector<vqJson*> pagesAsked() {
        // The pointers returned by the last call die here, so do not keep them over a second call.
        // Each body has its own allocation, so the pointers stay good while the vector grows.
        bodies.clear();
        for (const vqtest::RecordedRequest& request : server.requestsTo("/around/comment_list")) {
            bodies.emplace_back(std::make_unique<vqJson>());
            bodies.back()->parse(request.body.c_str());
        }
        std::vector<vqJson*> out;
        for (auto& body : bodies)
            out.push_back(body.get());
        return out;
    }
    // Steps until that many pages were asked for and the section took the last reply.
    bool pagesSettled(size_t asked, CTrainingCommentHelper* section = nullptr) {
        // asked counts the requests since the start of the test. A request recorded by the server
        // says nothing about its reply, hence the checks on the waiting box and the section.
        // Without a section, given or found on the running page, the wait fails.
        if (!section && shown())
            section = shown()->GetHelper()->GetComments();
        return harness.stepUntil([&] {
            return server.requestsTo("/around/comment_list").size() >= asked && !dialogs.waitingShown &&
                   section && !section->IsBusy();
        });
    }
    CTrainingShow* shown() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        // dynamic_cast cannot start from void*, so the user data is first taken back to CCObject.
        // The result is null if the running scene holds another kind of page.
        return scene ? dynamic_cast<CTrainingShow*>(static_cast<cocos2d::CCObject*>(scene->getUserData())) : nullptr;
    }

    vqtest::FakeHttpServer server;
    // Declared after the server, because its constructor registers the handler there.
    FakeComments comments{server};
    vqtest::TestAppBase app;
    vqtest::RecordingShell shell;
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    cocos2d::CCRetained<CTrainingInfo> record{CTrainingInfo::create()};
    std::vector<std::unique_ptr<vqJson>> bodies;
};

TEST_F(TrainingDetailTest, CommentsPageOnFromTheLastSortNumberUntilAnEmptyPageEndsThePaging) {
    comments.set(23);
    record->commentCount = 23;
    CTrainingShow* show = open();
    ASSERT_TRUE(pagesSettled(1));
    CTrainingCommentHelper* section = show->GetHelper()->GetComments();
    for (size_t page = 2; page <= 4; ++page) {
        section->LoadComments(false);
        ASSERT_TRUE(pagesSettled(page));
    }
    const std::vector<vqJson*> asked = pagesAsked();
    ASSERT_EQ(asked.size(), 4u);
    // Each start is the sort number of the last comment on the page before: 23 to 14, then 13 to
    // 4, then 3 to 1.
    const int starts[] = {0, 14, 4, 1};
    for (size_t i = 0; i < asked.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(asked[i]->getInt("page_start", 0), starts[i]);
        // The first request leaves page_start out altogether and does not send a 0.
        EXPECT_EQ(asked[i]->findNode("page_start", false) != nullptr, i > 0);
        EXPECT_EQ(asked[i]->getInt("tag", 0), 1);
        EXPECT_EQ(asked[i]->getInt("page_size", 0), 10);
        EXPECT_EQ(asked[i]->getInt("unit_id", 0), 7);
        EXPECT_EQ(asked[i]->findNode("lesson_id", false), nullptr);
        EXPECT_EQ(asked[i]->findNode("teacher_id", false), nullptr);
    }
    // 10 + 10 + 3 comments. The third page was short but did not end the paging; it took the empty
    // fourth one.
    EXPECT_EQ(section->GetComments().size(), 23u);
    EXPECT_EQ(show->GetListView()->GetBottomSpinner(), nullptr) << "the empty page ended the paging";
    // One separator and one header over the whole section.
    const auto keys = sectionKeys(show->GetListView());
    ASSERT_GE(keys.size(), 4u);
    EXPECT_EQ(keys[0], (std::array<int, 3>{200, -1, 0}));
    EXPECT_EQ(keys[1], (std::array<int, 3>{200, 0, 0}));
    EXPECT_EQ(keys[2], (std::array<int, 3>{200, 1, 0}));
    EXPECT_EQ(keys[3], (std::array<int, 3>{200, 1, 1}));
}

TEST_F(TrainingDetailTest, AnEmptyFirstPageAddsNeitherSeparatorNorHeader) {
    comments.set(0);
    CTrainingShow* show = open();
    ASSERT_TRUE(pagesSettled(1));
    EXPECT_TRUE(sectionKeys(show->GetListView()).empty());
    EXPECT_EQ(show->GetListView()->GetBottomSpinner(), nullptr);
}

// Half of the 3000 elements, the odd ones, have no id. The limit counts elements looked at, not
// comments taken, so half of kMaxPageElements end up in the list, and these have even ids.
TEST_F(TrainingDetailTest, AHugePageIsReadOnlyInPartAndElementsWithoutAnIdAreSkipped) {
    std::string data;
    for (int i = 3000; i >= 1; --i)
        data += (i == 3000 ? "" : ",") + (i % 2 ? R"({"sort_no":)" + std::to_string(i) + "}"
                                              : R"({"id":)" + std::to_string(i) + R"(,"sort_no":)" + std::to_string(i) + "}");
    server.on("POST", "/around/comment_list", vqtest::jsonReply(R"({"result":0,"data":[)" + data + R"(,"no object",{"id":-4}]})"));
    CTrainingShow* show = open();
    ASSERT_TRUE(pagesSettled(1));
    const auto& listed = show->GetHelper()->GetComments()->GetComments();
    ASSERT_EQ(listed.size(), CTrainingCommentHelper::kMaxPageElements / 2);
    for (CTrainingCommentInfo* comment : listed)
        EXPECT_EQ(comment->id % 2, 0);
}

TEST_F(TrainingDetailTest, LessonAndTeacherSectionsAskForTheirOwnComments) {
    cocos2d::CCRetained<CTrainingLessonInfo> lesson{CTrainingLessonInfo::create()};
    lesson->id = 11;
    cocos2d::CCRetained<CTrainingTeacherInfo> teacher{CTrainingTeacherInfo::create()};
    teacher->id = 15;
    // When both records are given the lesson wins, and teacher_id is left out of the request
    // instead of being sent as 0.
    struct Case {
        const char* name;
        CTrainingLessonInfo* lesson;
        CTrainingTeacherInfo* teacher;
        int lessonId;  // 0: not sent
        int teacherId;
    } const cases[] = {
        {"a lesson page", lesson.get(), nullptr, 11, 0},
        {"a lesson page that also knows a teacher", lesson.get(), teacher.get(), 11, 0},
        {"a teacher page", nullptr, teacher.get(), 0, 15},
    };
    comments.set(1);
    cocos2d::CCScene* scene = runScene();
    CListView* list = CListView::create();
    list->InitWithViewSize(cocos2d::CCSize(1080, 1600), CListView::kDirectionVertical, 0);
    scene->addChild(list);
    // No page is open here, so the section is made by hand and passed to pagesSettled(), which
    // could not find it otherwise. One section serves the three cases, with Reset() in between.
    cocos2d::CCRetained<CTrainingCommentHelper> section{CTrainingCommentHelper::create()};
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        section->Reset(list, record.get(), cases[i].lesson, cases[i].teacher);
        section->LoadComments(false);
        ASSERT_TRUE(pagesSettled(i + 1, section.get()));
        vqJson* body = pagesAsked()[i];
        EXPECT_EQ(body->getInt("unit_id", 0), 7);
        EXPECT_EQ(body->getInt("lesson_id", 0), cases[i].lessonId);
        EXPECT_EQ(body->findNode("lesson_id", false) != nullptr, cases[i].lessonId != 0);
        EXPECT_EQ(body->getInt("teacher_id", 0), cases[i].teacherId);
        EXPECT_EQ(body->findNode("teacher_id", false) != nullptr, cases[i].teacherId != 0);
    }
    // The list stays in the scene after this local section is released, so the two are parted
    // first.
    section->Detach();
}

TEST_F(TrainingDetailTest, DeletingKeepsTheHeaderOverTheFirstCommentAndTheLastOneReloads) {
    comments.set(3);
    record->commentCount = 3;
    CTrainingShow* show = open();
    ASSERT_TRUE(pagesSettled(1));
    CListView* list = show->GetListView();
    CTrainingCommentHelper* section = show->GetHelper()->GetComments();
    std::vector<CLCTrainingComment*> shown = cells(list);
    ASSERT_EQ(shown.size(), 3u);
    // The event a cell sends once its comment is deleted, raised by hand; no deletion request goes
    // out.
    section->OnCommentCellEvent(CLCTrainingComment::kEventDeleted, shown[0], shown[0]->GetComment(), nullptr);
    EXPECT_EQ(record->commentCount, 2);
    EXPECT_EQ(section->GetComments().size(), 2u);
    const auto keys = sectionKeys(list);
    // Comments 3, 2 and 1 had the running numbers 1, 2 and 3. With the first gone the others keep
    // 2 and 3, while separator and header are placed again above them.
    const std::vector<std::array<int, 3>> expected = {{200, -1, 0}, {200, 0, 0}, {200, 2, 0}, {200, 2, 1}, {200, 3, 0},
                                                      {200, 3, 1}};
    EXPECT_EQ(keys, expected) << "the new header stands right above the first comment left";
    // The last ones gone, the section asks again from the start.
    {
        // The events change just the page, so the server has to be told as well, or the reload
        // would bring the comments back.
        std::lock_guard<std::mutex> lock(comments.mutex);
        comments.deleted = {1, 2, 3};
    }
    // cells() returns a copy made before the first deletion, so the list may change while the loop
    // runs.
    for (CLCTrainingComment* cell : cells(list))
        section->OnCommentCellEvent(CLCTrainingComment::kEventDeleted, cell, cell->GetComment(), nullptr);
    ASSERT_TRUE(pagesSettled(2));
    EXPECT_EQ(record->commentCount, 0);
    EXPECT_EQ(pagesAsked()[1]->findNode("page_start", false), nullptr);
    EXPECT_TRUE(sectionKeys(list).empty()) << "no header is left over an empty section";
}

TEST_F(TrainingDetailTest, ACountBelowTheListedCommentsNeverGoesNegativeAndTheLastOneStillReloads) {
    comments.set(2);
    // Deleting one of the two listed comments leaves the count at 0 instead of -1. A count of 0
    // starts a reload even though comment 1 is still listed, and the reply replaces the list, so
    // comment 1 is there once.
    record->commentCount = 0;  // the server gave no count
    CTrainingShow* show = open();
    ASSERT_TRUE(pagesSettled(1));
    CTrainingCommentHelper* section = show->GetHelper()->GetComments();
    {
        std::lock_guard<std::mutex> lock(comments.mutex);
        comments.deleted = {2};
    }
    CLCTrainingComment* first = cells(show->GetListView())[0];
    section->OnCommentCellEvent(CLCTrainingComment::kEventDeleted, first, first->GetComment(), nullptr);
    ASSERT_TRUE(pagesSettled(2));
    EXPECT_EQ(record->commentCount, 0);
    EXPECT_EQ(section->GetComments().size(), 1u) << "reloaded: the one comment left";
}

TEST_F(TrainingDetailTest, AReloadFromTheStartSupersedesAPageUnderWay) {
    comments.set(15);
    record->commentCount = 15;
    CTrainingShow* show = open();
    ASSERT_TRUE(pagesSettled(1));
    CTrainingCommentHelper* section = show->GetHelper()->GetComments();
    // The next page goes out; before its reply, every listed comment is deleted and the section reloads.
    section->LoadComments(false);
    {
        std::lock_guard<std::mutex> lock(comments.mutex);
        // These are the ten comments of the first page. The count only falls from 15 to 5, so here
        // it is the emptied list that brings the reload.
        comments.deleted = {15, 14, 13, 12, 11, 10, 9, 8, 7, 6};
    }
    for (CLCTrainingComment* cell : cells(show->GetListView()))
        section->OnCommentCellEvent(CLCTrainingComment::kEventDeleted, cell, cell->GetComment(), nullptr);
    // The first page, the page under way and the reload.
    ASSERT_TRUE(pagesSettled(3));
    EXPECT_EQ(pagesAsked()[2]->findNode("page_start", false), nullptr) << "the reload was sent, not dropped";
    // The page under way asked for what follows 6, which is again 5 to 1. The extra steps let its
    // late reply arrive; if it were added too, the ids would be listed twice.
    harness.steps(3);
    std::vector<int> ids;
    for (CTrainingCommentInfo* comment : section->GetComments())
        ids.push_back(comment->id);
    EXPECT_EQ(ids, (std::vector<int>{5, 4, 3, 2, 1})) << "the first page came back, once";
}

TEST_F(TrainingDetailTest, ThePhoneSheetListsTheNumbersAndPlacesNoCallHere) {
    EXPECT_EQ(SplitTrainingPhones("12345  67890", 20), (std::vector<std::string>{"12345", "67890"}));
    // Runs of spaces make no empty entries, so a text of spaces alone gives no number.
    EXPECT_TRUE(SplitTrainingPhones(std::string(10000, ' '), 20).empty());
    std::string many;
    for (int i = 0; i < 1000; ++i)
        many += std::to_string(10000 + i) + " ";
    // The second argument caps the rows: of 1000 numbers the first 20 are kept.
    EXPECT_EQ(SplitTrainingPhones(many, CTrainingHelper::kMaxPhoneRows).size(), 20u);
    CTrainingShow* show = open();
    CTrainingHelper* helper = show->GetHelper();
    helper->DoAction(CTrainingHelper::kPhones);
    ASSERT_NE(helper->GetPhoneSheet(), nullptr);
    EXPECT_TRUE(helper->GetPhoneSheet()->IsHeld());
    // The picked row travels as a number inside the data pointer, which must not be followed. A
    // false result leaves the sheet open.
    EXPECT_FALSE(helper->OnPhonePicked(CEasyBottomPopLayer::kRowTapped, reinterpret_cast<void*>(2), nullptr, nullptr))
        << "the sheet stays: no call is placed on this platform";
    EXPECT_EQ(gLogged, (std::vector<std::array<int, 5>>{{13, 7, 0, 0, 0}}));
    helper->GetPhoneSheet()->Close();
}

TEST_F(TrainingDetailTest, AReservationSendsAMobileNumberAsTypedAndRefusesOthers) {
    server.on("POST", "/around/reserve", vqtest::jsonReply(R"({"result":0})"));
    struct Case {
        const char* name;
        std::string phone;
        bool sent;
    } const cases[] = {
        {"a mobile number with the country prefix", "+8613800138000", true},
        {"a plain mobile number", "13800138000", true},
        {"too short", "12345", false},
        {"letters", "1380013800a", false},
    };
    // Without a lesson, the gift is what gives the page a reservation to offer.
    record->phoneCallGift = "A free lesson";
    CTrainingShow* show = open();
    CTrainingHelper* helper = show->GetHelper();
    EXPECT_EQ(helper->GetReservationSource(), CTrainingHelper::kPhoneGift);
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Logs and boxes of the case before are dropped, so that back() below speaks of this one.
        gLogged.clear();
        dialogs.boxes.clear();
        helper->DoAction(CTrainingHelper::kReserve);
        ASSERT_NE(helper->GetPhoneInput(), nullptr);
        helper->GetPhoneInput()->SetPlainText(c.phone);
        EXPECT_FALSE(helper->OnReserveSheetButton(CEasyBottomPopLayer::kButtonChosen,
                                                  reinterpret_cast<void*>(CEasyBottomPopLayer::kOk), nullptr, nullptr))
            << "the sheet stays until the reply";
        if (c.sent) {
            // sent is the number of requests from the earlier cases, so one more than that means
            // this case's request has arrived.
            ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo("/around/reserve").size() > sent; }));
            ++sent;
            vqJson body;
            ASSERT_TRUE(body.parse(server.requestsTo("/around/reserve").back().body.c_str()));
            EXPECT_STREQ(body.getString("phone", ""), c.phone.c_str());
            EXPECT_EQ(body.getInt("unit_id", 0), 7);
            EXPECT_EQ(body.findNode("user_name", false), nullptr) << "a user without name or children sends none";
            // The success is logged as action 16 when the reply is taken, with the reservation's
            // source as the last number.
            ASSERT_TRUE(harness.stepUntil([&] { return !gLogged.empty() && gLogged.back()[0] == 16; }));
            EXPECT_EQ(gLogged.back(), (std::array<int, 5>{16, 7, 0, 0, CTrainingHelper::kPhoneGift}));
            EXPECT_FALSE(helper->GetReserveSheet() && helper->GetReserveSheet()->IsHeld()) << "closed on success";
        } else {
            // The number is checked before sending: a box appears, no request goes out and the
            // sheet stays open for another try. The test then closes it so the next case can open
            // its own.
            ASSERT_FALSE(dialogs.boxes.empty());
            EXPECT_EQ(dialogs.boxes.back().text, "@tr_s_invalidphone");
            EXPECT_TRUE(helper->GetReserveSheet()->IsHeld());
            helper->GetReserveSheet()->Close();
            harness.steps(2);
            EXPECT_EQ(server.requestsTo("/around/reserve").size(), sent);
        }
    }
}

TEST_F(TrainingDetailTest, TheNameSentWithAReservationNamesTheFirstChild) {
    server.on("POST", "/around/reserve", vqtest::jsonReply(R"({"result":0})"));
    vqApp::GetLoginUserInfo()->m_strUserName = "Wang Fang";
    // This friend is added first but has another relation mode, so the name must skip it. Of the
    // two with kRelModeClass, Ada was added before Ben and is the one sent, after the user's own
    // name and a comma.
    session.addFriend(3001, 1001)->m_strUserName = "Not a child";
    session.addFriend(3002, CFriendUserInfo::kRelModeClass)->m_strUserName = "Ada";
    session.addFriend(3003, CFriendUserInfo::kRelModeClass)->m_strUserName = "Ben";
    CTrainingShow* show = open();
    CTrainingHelper* helper = show->GetHelper();
    helper->ShowReserveSheet();
    helper->GetPhoneInput()->SetPlainText("13800138000");
    helper->OnReserveSheetButton(CEasyBottomPopLayer::kButtonChosen, reinterpret_cast<void*>(CEasyBottomPopLayer::kOk),
                                 nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !server.requestsTo("/around/reserve").empty(); }));
    vqJson body;
    ASSERT_TRUE(body.parse(server.requestsTo("/around/reserve")[0].body.c_str()));
    EXPECT_STREQ(body.getString("user_name", ""), "Wang Fang, Ada");
}

TEST_F(TrainingDetailTest, AReplyForASheetClosedMeanwhileStillTellsAndLogsButClosesNothing) {
    server.on("POST", "/around/reserve", vqtest::jsonReply(R"({"result":0})"));
    CTrainingShow* show = open();
    CTrainingHelper* helper = show->GetHelper();
    helper->ShowReserveSheet();
    // Fetched before the request, because the test closes this very sheet while the reply is still
    // to come.
    CEasyBottomPopLayer* sheet = helper->GetReserveSheet();
    helper->GetPhoneInput()->SetPlainText("13800138000");
    helper->OnReserveSheetButton(CEasyBottomPopLayer::kButtonChosen, reinterpret_cast<void*>(CEasyBottomPopLayer::kOk),
                                 nullptr, nullptr);
    sheet->Close();  // as Escape does while the request is under way
    // The log entry shows that the reply was taken although its sheet had gone.
    ASSERT_TRUE(harness.stepUntil([&] { return !gLogged.empty() && gLogged.back()[0] == 16; }));
    EXPECT_FALSE(dialogs.toasts.empty());
    helper->ShowReserveSheet();
    ASSERT_NE(helper->GetPhoneInput(), nullptr) << "the next sheet has its own input";
}

TEST_F(TrainingDetailTest, TheReservationButtonFollowsTheLessonKindOrThePhoneGift) {
    struct Case {
        const char* name;
        // The lesson's tag bits decide: 1 is an audition, 2 a trial, 4 a formal lesson. The trial
        // case also has a gift set and still gets the trial text, so a lesson comes before the
        // gift. Without a lesson the gift decides, and without a gift there is no source and an
        // empty text.
        int lessonTag;  // -1: no lesson
        const char* gift;
        int source;
        std::string text;
    } const cases[] = {
        {"a free audition", 0x1, "", CTrainingHelper::kAudition, "@tr_s_audition"},
        {"a trial lesson", 0x2, "Gift", CTrainingHelper::kTrial, "@tr_s_gift7"},
        {"a formal lesson", 0x4, "", CTrainingHelper::kFormal, "@tr_s_gift8"},
        {"the institution with a phone gift", -1, "Gift", CTrainingHelper::kPhoneGift, "@tr_s_gift6"},
        {"the institution without one", -1, "", CTrainingHelper::kNoSource, ""},
    };
    CTrainingShow* show = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cocos2d::CCRetained<CTrainingLessonInfo> lesson{CTrainingLessonInfo::create()};
        // In the cases without a lesson the tag of -1 lands on a record that is never passed on.
        lesson->tag = c.lessonTag;
        record->phoneCallGift = c.gift;
        cocos2d::CCRetained<CTrainingHelper> helper{CTrainingHelper::create()};
        helper->SetRecords(record.get(), c.lessonTag < 0 ? nullptr : lesson.get(), nullptr);
        CListView* list = CListView::create();
        list->InitWithViewSize(cocos2d::CCSize(1080, 1000), CListView::kDirectionVertical, 0);
        show->addChild(list);
        helper->BuildBottomBar(show, list);
        EXPECT_EQ(helper->GetReservationSource(), c.source);
        EXPECT_EQ(helper->GetReserveButtonText(), c.text);
        // The helper lets go of the list before the list leaves the page.
        helper->Detach();
        list->removeFromParent();
    }
}

TEST_F(TrainingDetailTest, VisitorsActionsAreLoggedAndManagersAreNot) {
    struct Case {
        const char* name;
        int owner;
        bool power;
        // The three entries answer the map, reserve and chat actions in turn. The record has no
        // phone gift here, and kReserve then logs 13, the same number kPhones logs in the phone
        // sheet test.
        std::vector<std::array<int, 5>> logged;
    } const cases[] = {
        {"a visitor", 1001, false, {{10, 7, 0, 0, 0}, {13, 7, 0, 0, 0}, {17, 7, 0, 0, 0}}},
        {"the owner", kMe, false, {}},
        {"a manager of the county", 1001, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gLogged.clear();
        record->ownerId = c.owner;
        session.appPowerScopes.clear();
        if (c.power)
            session.appPowerScopes[CTrainingInfo::kAppId].zones = {kCounty};
        cocos2d::CCRetained<CTrainingHelper> helper{CTrainingHelper::create()};
        helper->SetRecords(record.get(), nullptr, nullptr);
        // The actions still return true for the owner and the manager: they are carried out, just
        // not logged.
        for (int action : {CTrainingHelper::kMap, CTrainingHelper::kReserve, CTrainingHelper::kChat})
            EXPECT_TRUE(helper->DoAction(action));
        EXPECT_FALSE(helper->DoAction(4)) << "no such action";
        EXPECT_EQ(gLogged, c.logged);
        helper->Detach();
    }
}

TEST_F(TrainingDetailTest, TheManageMenuFollowsTheUsersRights) {
    struct Case {
        const char* name;
        int owner;
        bool power;
        // The owner gets the first four items whatever the tag. A power holder also gets
        // kAuditFail in each of the three states, but kAudit only while the record is waiting or
        // failed, not once it is published with 0x41.
        int tag;
        std::vector<int> values;
    } const cases[] = {
        {"a visitor", 1001, false, 0x41, {}},
        {"the owner without power", kMe, false, 0x42,
         {CTrainingShow::kEdit, CTrainingShow::kClone, CTrainingShow::kDelete, CTrainingShow::kMng}},
        {"a power holder, waiting", 1001, true, 0x42,
         {CTrainingShow::kEdit, CTrainingShow::kClone, CTrainingShow::kDelete, CTrainingShow::kMng,
          CTrainingShow::kAudit, CTrainingShow::kAuditFail}},
        {"a power holder, failed", 1001, true, 0x20,
         {CTrainingShow::kEdit, CTrainingShow::kClone, CTrainingShow::kDelete, CTrainingShow::kMng,
          CTrainingShow::kAudit, CTrainingShow::kAuditFail}},
        {"a power holder, published", 1001, true, 0x41,
         {CTrainingShow::kEdit, CTrainingShow::kClone, CTrainingShow::kDelete, CTrainingShow::kMng,
          CTrainingShow::kAuditFail}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record->ownerId = c.owner;
        record->tag = c.tag;
        session.appPowerScopes.clear();
        if (c.power)
            session.appPowerScopes[CTrainingInfo::kAppId].zones = {kCounty};
        std::vector<int> values;
        for (const auto& item : CTrainingShow::ManageMenuItems(*record.get()))
            values.push_back(item.second);
        EXPECT_EQ(values, c.values);
    }
    // 0x40 stays and the 0x02 beside it is replaced: kAudit puts in 0x01, which gives 0x41,
    // kAuditFail 0x20, which gives 0x60, and kDelete 0x10, which gives 0x50.
    EXPECT_EQ(CTrainingShow::TagAfter(CTrainingShow::kAudit, 0x42), 0x41);
    EXPECT_EQ(CTrainingShow::TagAfter(CTrainingShow::kAuditFail, 0x42), 0x60);
    EXPECT_EQ(CTrainingShow::TagAfter(CTrainingShow::kDelete, 0x42), 0x50);
}

TEST_F(TrainingDetailTest, ATagChangeIsSentAfterConfirmationAndAFailureKeepsTheRecord) {
    server.on("POST", "/around/update_tag", vqtest::jsonReply(R"({"result":5,"msg":"No"})"));
    record->tag = 0x42;
    session.appPowerScopes[CTrainingInfo::kAppId].zones = {kCounty};
    CTrainingShow* show = open();
    show->OnManagePicked(CTrainingShow::kAudit);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "@mooc_s_audit");
    dialogs.press(vqtest::DialogAnswer::Ok);
    // Waits for the request and for the box to close; with the request alone, the record could be
    // checked before the refusal has come in.
    ASSERT_TRUE(harness.stepUntil([&] { return !server.requestsTo("/around/update_tag").empty() && !dialogs.waitingShown; }));
    vqJson body;
    ASSERT_TRUE(body.parse(server.requestsTo("/around/update_tag")[0].body.c_str()));
    EXPECT_EQ(body.getInt("tag", 0), 0x41);
    EXPECT_EQ(body.getInt("action", 0), 1);
    EXPECT_EQ(record->tag, 0x42) << "a failed request keeps the record";
    // The pending tag is what was asked for and keeps 0x41 after the refusal; the record takes a
    // new tag when the server has agreed.
    EXPECT_EQ(show->GetPendingTag(), 0x41);
    server.on("POST", "/around/update_tag", vqtest::jsonReply(R"({"result":0})"));
    show->OnManagePicked(CTrainingShow::kAuditFail);
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return record->tag == 0x60; }));
    // One change for two requests: the refused one did not raise the counter.
    EXPECT_EQ(record->changeCounter, 1);
}

TEST_F(TrainingDetailTest, CloningHandsTheEditorACopyAndManageRunsTheManagementApp) {
    std::vector<int> editedIds;
    CTrainingInfo* handed = nullptr;
    // Takes the place of the editor and returns no scene, so the shown page stays on top and both
    // picks can be made on it.
    vqTrainingScreens::Get().editorScene = [&](CTrainingInfo* edited, const vqTrainingScreens::TypeList*) {
        editedIds.push_back(edited->id);
        handed = edited;
        return static_cast<cocos2d::CCScene*>(nullptr);
    };
    record->ownerId = kMe;
    CTrainingShow* show = open();
    show->OnManagePicked(CTrainingShow::kClone);
    show->OnManagePicked(CTrainingShow::kEdit);
    // The clone comes with id 0, as a record not yet on the server, while kEdit hands over the
    // shown record itself with its id 7.
    EXPECT_EQ(editedIds, (std::vector<int>{0, 7}));
    EXPECT_EQ(handed, record.get());
    EXPECT_EQ(record->id, 7) << "the shown record is not changed by the clone";
    // The hook refers to local variables of this test and is held by a global object, so it must
    // be removed before the function ends.
    vqTrainingScreens::Get().editorScene = nullptr;
    show->OnManagePicked(CTrainingShow::kMng);
    ASSERT_FALSE(shell.uris.empty());
    EXPECT_EQ(shell.uris.back(), "vqshell://vqapp?appid=1188&_reactParam=/id/7");
    EXPECT_EQ(shell.uriOrigins.back(), vqUriOrigin::Program);
}

// Whether a node-container row of the page shows a label with that text.
bool ShowsText(CListView* list, const std::string& text) {
    for (int i = 0; i < list->GetCellCount(); ++i) {
        auto* row = dynamic_cast<CLCNodeContainer*>(list->GetCellAt(i)->GetNode());
        // entries stays null for a row that is no node container, and the loop condition then
        // skips the row.
        cocos2d::CCArray* entries = row ? row->GetEntries() : nullptr;
        for (unsigned j = 0; entries && j < entries->count(); ++j) {
            auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(static_cast<CNodeContainerInfo*>(entries->objectAtIndex(j))->node);
            if (label && text == label->getString())
                return true;
        }
    }
    return false;
}

TEST_F(TrainingDetailTest, AnEmptyAddressOrPhoneGivesNoRowAndNoNote) {
    struct Case {
        const char* name;
        std::string address;
        std::string phone;
        bool addressRow, noteRow, phoneRow;
    } const cases[] = {
        {"both", "8 Road", "020-1", true, true, true},
        {"no address: no note either", "", "020-1", false, false, true},
        {"no phone", "8 Road", "", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record->address = c.address;
        // Set in each case, so a missing note row can only come from the empty address.
        record->addressNote = "Near the metro";
        record->phone = c.phone;
        CTrainingShow* show = open();
        EXPECT_EQ(ShowsText(show->GetListView(), "8 Road"), c.addressRow);
        EXPECT_EQ(ShowsText(show->GetListView(), "Near the metro"), c.noteRow);
        EXPECT_EQ(ShowsText(show->GetListView(), "020-1"), c.phoneRow);
        // The page is built from the record as it opens, so each case closes its page before the
        // next one changes the record and opens another.
        harness.director().popScene();
        harness.steps(2);
    }
}

TEST_F(TrainingDetailTest, LessonsShowByKindEachInRecordOrderWithATallFirstSpacer) {
    // Rows are grouped by tag: 0x1 first (101, 104), then 0x2 (102), then 0x4 (100), and last the
    // lesson without a kind (103). Inside a group the record's order is kept.
    const int tags[] = {0x4, 0x1, 0x2, 0x0, 0x1};
    for (int i = 0; i < 5; ++i) {
        CTrainingLessonInfo* lesson = CTrainingLessonInfo::create();
        lesson->id = 100 + i;
        lesson->tag = tags[i];
        lesson->name = "Lesson " + std::to_string(i);
        record->lessons.append(lesson);
    }
    CTrainingShow* show = open();
    std::vector<int> order;
    std::vector<bool> tallBefore;
    CListView* list = show->GetListView();
    for (int i = 0; i < list->GetCellCount(); ++i)
        if (auto* row = dynamic_cast<CLCTrainingLesson*>(list->GetCellAt(i)->GetNode())) {
            order.push_back(row->GetLesson()->id);
            // The row just before a lesson is its spacer, and more than 10 counts as tall. The
            // first lesson of each kind has a tall one; 104 follows 101 of the same kind and has
            // not, nor has 103, which belongs to no kind.
            tallBefore.push_back(list->GetCellAt(i - 1)->GetNode()->getContentSize().height > 10);
        }
    EXPECT_EQ(order, (std::vector<int>{101, 104, 102, 100, 103}));
    EXPECT_EQ(tallBefore, (std::vector<bool>{true, false, true, true, false}));
}

}  // namespace
