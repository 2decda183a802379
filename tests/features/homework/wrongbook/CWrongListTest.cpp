/*
 * Drives the question list against a scripted server: a test fills the pages and replies, opens
 * the list, fires the events a touch would cause, and checks the recorded requests, the records
 * and the rows. A reply must be set before the event that asks for it, and frames must run before
 * its effect is read. Rows can be made again when data arrives, so bars and cells are looked up
 * afresh after a wait rather than kept. One test builds single rows without a list, and a derived
 * fixture signs in a teacher instead of the pupil.
 */
#include "tests/features/homework/wrongbook/OlderWrongListFixture.h"

#include "features/homework/wrongbook/older/vqOlderWrongExplanations.h"
#include "base/vqJson.h"
#include "engine/core/CCLabelTTF.h"
#include "features/homework/wrongbook/older/vqWrongViewer.h"

#include <gtest/gtest.h>

namespace {

using namespace olderwrong;

TEST_F(OlderWrongListTest, APupilListsTheClassesQuestionsOncePageByPage) {
    // Four entries arrive but two are listed: the second 702 is a duplicate, and 703 is dropped
    // because its content can't be read as JSON.
    pages[1] = Item(701) + "," + Item(702) + "," + Item(702) + R"(,{"comm_id":703,"content":"not json"})";
    pages[2] = Item(690);
    CWrongList* book = open();
    ASSERT_NE(book, nullptr);
    std::vector<int> kinds;
    for (const vqWrongRanges::Range& range : book->GetRanges())
        kinds.push_back(range.kind);
    EXPECT_EQ(kinds, (std::vector<int>{vqWrongRanges::kAll, vqWrongRanges::kSelf, vqWrongRanges::kClass,
                                       vqWrongRanges::kFavourites, vqWrongRanges::kHelp}));
    ASSERT_EQ(reads().size(), 1u);
    const vqtest::RecordedRequest first = reads()[0];
    EXPECT_EQ(first.formValue("uid"), "2001");
    EXPECT_EQ(first.formValue("cls"), "601");
    EXPECT_EQ(first.formValue("range"), "2");
    EXPECT_EQ(first.formValue("page_index"), "1");
    EXPECT_EQ(first.formValue("page_size"), "20");
    EXPECT_EQ(listedIds(book), (std::vector<int>{701, 702}));
    EXPECT_EQ(book->GetList()->GetCellCount(), 2);
    EXPECT_FALSE(book->IsNewButtonShown());
    // The selectors' texts stand out from their background.
    const cocos2d::ccColor3B text = book->GetRangeButton()->GetLabel()->getColor();
    const cocos2d::ccColor3B background = book->GetRangeButton()->getColor();
    EXPECT_FALSE(text.r == background.r && text.g == background.g && text.b == background.b);
    EXPECT_STREQ(book->GetRangeButton()->GetLabel()->getString(), "All");
    std::vector<std::string> texts;
    ASSERT_NE(book->GetList()->GetItemAt(0), nullptr);
    textsOf(book->GetList()->GetItemAt(0), &texts);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "a note"), texts.end());
    // The pupil's own question offers its status, reason and subject as drop-downs.
    std::vector<std::string> labels;
    labelsOf(book->GetList()->GetItemAt(0), &labels);
    // The search compares whole texts, so "Subject: " matches a label with no subject name after
    // it.
    for (const char* shown : {"Status: Not handled", "Reason: Other", "Subject: "})
        EXPECT_NE(std::find(labels.begin(), labels.end(), shown), labels.end()) << shown;

    // The event stands in for scrolling to the end; page 2 is added below the rows of page 1.
    book->OnListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
    settle(book);
    ASSERT_EQ(reads().size(), 2u);
    EXPECT_EQ(reads()[1].formValue("page_index"), "2");
    EXPECT_EQ(listedIds(book), (std::vector<int>{701, 702, 690}));

    // A pull-down reloads page 1 in place of what was listed; no second request while one is pending.
    pages[1] = Item(705);
    EXPECT_TRUE(book->RequestList(true));
    EXPECT_FALSE(book->RequestList(true));
    settle(book);
    // Page 1, page 2 and one reload make 3; a fourth would mean the refused call had sent its
    // request too.
    EXPECT_EQ(reads().size(), 3u);
    EXPECT_EQ(listedIds(book), (std::vector<int>{705}));
}

TEST_F(OlderWrongListTest, TheBackKeyLeavesTheBook) {
    pages[1] = Item(701);
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    // Taken before the list opens, because opening pushes a scene; the back key must bring the
    // count down to this value again.
    const int depth = director->getSceneStackCount();
    CWrongList* book = open();
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(depth + 1, director->getSceneStackCount());
    EXPECT_TRUE(harness.backKey());
    harness.steps(2);
    EXPECT_EQ(depth, director->getSceneStackCount());
}

TEST_F(OlderWrongListTest, TheSelectorsDrawAboveTheirStrip) {
    CWrongList* book = open();
    ASSERT_NE(book, nullptr);
    cocos2d::CCNode* strip = named("menu", book);
    ASSERT_NE(strip, nullptr);
    for (CTouchSelectButton* button :
         {book->GetRangeButton(), book->GetSubjectButton(), book->GetStatusButton()}) {
        // Z-order ranks children of one parent, so comparing the numbers means something once both
        // are known to be siblings.
        ASSERT_EQ(button->getParent(), strip->getParent());
        EXPECT_GT(button->getZOrder(), strip->getZOrder()) << "the strip's background would hide it";
    }
}

TEST_F(OlderWrongListTest, FiltersAndFavouritesAskAgainFromPageOne) {
    CWrongList* book = open();
    ASSERT_NE(book, nullptr);
    // Set after the list has opened, so this page answers the filter's request and the later ones,
    // not the first read.
    pages[1] = Item(900, R"(,"src_comm_id":701,"my_id":900)");
    book->GetStatusButton()->SelectIndex(2);
    // The handler is called directly after the button is set, and position 2 reaches the server as
    // state=2.
    book->OnStatusChosen(2);
    settle(book);
    EXPECT_EQ(reads().back().formValue("state"), "2");

    // OnRangeChosen takes a position in GetRanges, not a kind, so the favourites are searched for.
    // The list of ranges differs between users and restricted lists, which makes a fixed position
    // unreliable.
    int favourites = -1;
    for (size_t i = 0; i < book->GetRanges().size(); ++i)
        if (book->GetRanges()[i].kind == vqWrongRanges::kFavourites)
            favourites = static_cast<int>(i);
    ASSERT_GE(favourites, 0);
    book->OnRangeChosen(favourites);
    settle(book);
    const vqtest::RecordedRequest request = reads().back();
    EXPECT_EQ(request.formValue("uid"), "2001");
    EXPECT_EQ(request.formValue("collect"), "1");
    EXPECT_EQ(request.formValue("page_index"), "1");
    ASSERT_EQ(book->GetRecords()->count(), 1u);
    auto* record = static_cast<CWrongInfo*>(book->GetRecords()->objectAtIndex(0));
    // A favourite arrives with its ids the other way round: comm_id 900 becomes the source and
    // src_comm_id 701 the record's own id. In the range shown first they aren't swapped, as the
    // status test shows with its source 650.
    EXPECT_EQ(record->commId, 701);
    EXPECT_EQ(record->srcCommId, 900);
    EXPECT_TRUE(record->collected);

    // Choosing the range shown again sends nothing.
    const size_t sent = reads().size();
    book->OnRangeChosen(favourites);
    EXPECT_EQ(reads().size(), sent);
}

TEST_F(OlderWrongListTest, APupilCollectsAClassmatesQuestionAndDeletesAnOwnOneAfterAsking) {
    // 701 is the pupil's own question and 703 belongs to user 2002, so canManage differs between
    // them, and with it what a tap on delete may do.
    pages[1] = Item(701) + "," +
               R"({"comm_id":703,"user_id":2002,"class_id":601,"content":"{\"main\":)"
               R"({\"type\":10,\"content\":\"Q\"}}"})";
    CWrongList* book = open();
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(recordOf(book, 701) && recordOf(book, 703));
    EXPECT_TRUE(recordOf(book, 701)->canManage);
    EXPECT_FALSE(recordOf(book, 703)->canManage);

    // A refused collect changes nothing; an accepted one counts the collection the server names.
    collectReply = R"({"result":5,"msg":"no"})";
    tapBar(book, 703, CLCInteraction::kEventFavouriteTapped);
    EXPECT_FALSE(recordOf(book, 703)->collected);
    // The new collection's id comes as text in Msg. It is stored as myId and is needed later,
    // since un-collecting names 41 and not 703.
    collectReply = R"({"result":0,"Msg":"41"})";
    tapBar(book, 703, CLCInteraction::kEventFavouriteTapped);
    // The refused attempt reached the server as well, so the accepted one is the second request.
    ASSERT_EQ(requestsTo(kCollect).size(), 2u);
    EXPECT_EQ(requestsTo(kCollect).back().queryValue("id"), "703");
    EXPECT_TRUE(recordOf(book, 703)->collected);
    EXPECT_EQ(recordOf(book, 703)->myId, 41);
    EXPECT_EQ(recordOf(book, 703)->cntCollect, 1);

    // Un-collecting asks first and keeps the question listed; cancelling sends nothing.
    tapBar(book, 703, CLCInteraction::kEventFavouriteTapped);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "@wrong_list_unfavorite");
    press(vqtest::DialogAnswer::Cancel);
    EXPECT_TRUE(requestsTo(kDelete).empty());
    tapBar(book, 703, CLCInteraction::kEventFavouriteTapped);
    press(vqtest::DialogAnswer::Ok);
    ASSERT_EQ(requestsTo(kDelete).size(), 1u);
    EXPECT_EQ(requestsTo(kDelete)[0].query, "id=41&range=2&src_id=703");
    EXPECT_FALSE(recordOf(book, 703)->collected);

    // Only a question the pupil may manage can be deleted; it leaves the list with its cell.
    const size_t boxes = dialogs.boxes.size();
    tapBar(book, 703, CLCInteraction::kEventDeleteTapped);
    EXPECT_EQ(dialogs.boxes.size(), boxes);
    tapBar(book, 701, CLCInteraction::kEventDeleteTapped);
    ASSERT_EQ(dialogs.boxes.size(), boxes + 1);
    EXPECT_EQ(dialogs.boxes.back().text, "@wrong_list_delete");
    press(vqtest::DialogAnswer::Ok);
    ASSERT_EQ(requestsTo(kDelete).size(), 2u);
    // 701 was never collected, so the plain form is sent, without range and src_id.
    EXPECT_EQ(requestsTo(kDelete)[1].query, "id=701");
    EXPECT_EQ(recordOf(book, 701), nullptr);
    EXPECT_EQ(book->GetList()->GetCellCount(), 1);
}

TEST_F(OlderWrongListTest, TheStatusOfAnOwnQuestionChangesOnceTheServerAcceptedIt) {
    pages[1] = Item(701, R"(,"src_comm_id":650)");
    CWrongList* book = open();
    ASSERT_NE(book, nullptr);
    ASSERT_NE(recordOf(book, 701), nullptr);
    CTouchSelectItemInfo* handled = CTouchSelectItemInfo::create("", CWrongInfo::kHandled, nullptr);
    // The item is used again after frames have run, and cocos2d empties its autorelease pool
    // between frames; the extra reference keeps it alive until the release at the end of the test.
    handled->retain();
    // The pointer carries the question's id and which drop-down was used, so one handler can serve
    // the state, reason and subject of all rows.
    void* statePair = vqOlderWrongCell::PairUserData(701, vqOlderWrongCell::kStatePair);

    changeReply = R"({"result":3,"msg":"refused"})";
    book->GetActions()->OnPairEvent(CTouchSelectButton::kChanged, handled, nullptr, statePair);
    // The handler returns before the reply is in. The waiting display goes away when the request
    // is over, and two more frames let the list show the result.
    harness.stepUntil([&] { return !dialogs.waitingShown; });
    harness.steps(2);
    EXPECT_EQ(recordOf(book, 701)->state, CWrongInfo::kNotHandled);

    changeReply = R"({"result":0})";
    book->GetActions()->OnPairEvent(CTouchSelectButton::kChanged, handled, nullptr, statePair);
    harness.stepUntil([&] { return !dialogs.waitingShown; });
    harness.steps(2);
    ASSERT_EQ(requestsTo(kSetState).size(), 2u);
    // The record is found by its own id 701, but the request names source 650, following the same
    // rule as TargetId.
    EXPECT_EQ(requestsTo(kSetState)[1].query, "id=650&state=2&") << "the source of a collected question";
    EXPECT_EQ(recordOf(book, 701)->state, CWrongInfo::kHandled);
    // The row shows the new status in its drop-down.
    std::vector<std::string> labels;
    labelsOf(book->GetList()->GetItemAt(0), &labels);
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Status: Handled"), labels.end());
    handled->release();
}

// The comment panel of the question's bar in the list as it is shown now.
// Only a subject the application knows is sent ("other", 1, is always known).
TEST_F(OlderWrongListTest, AnUnknownSubjectIsNotSent) {
    constexpr const char* kSetCourse = "/rest/wrong/setcourse.ashx";
    server.on("GET", kSetCourse,
              [](const vqtest::RecordedRequest&) { return vqtest::jsonReply(R"({"result":0})"); });
    pages[1] = Item(701);
    CWrongList* book = open();
    ASSERT_NE(book, nullptr);
    void* coursePair = vqOlderWrongCell::PairUserData(701, vqOlderWrongCell::kCoursePair);
    // The unknown 9999 goes first: had it been sent, there would be two requests below, and the
    // first would not be course=1. A new item is made in each pass and used before any frame runs,
    // so it needs no retain.
    for (int course : {9999, 1}) {
        CTouchSelectItemInfo* choice = CTouchSelectItemInfo::create("", course, nullptr);
        book->GetActions()->OnPairEvent(CTouchSelectButton::kChanged, choice, nullptr, coursePair);
        harness.stepUntil([&] { return !dialogs.waitingShown; });
        harness.steps(2);
    }
    ASSERT_EQ(requestsTo(kSetCourse).size(), 1u);
    EXPECT_EQ(requestsTo(kSetCourse)[0].query, "id=701&course=1&");
    EXPECT_EQ(recordOf(book, 701)->course, 1);
}

TEST_F(OlderWrongListTest, CommentsArePagedSentAndDeletedThroughTheBar) {
    pages[1] = Item(701, R"(,"src_comm_id":650,"cnt_comment":12)");
    CWrongList* book = open();
    ASSERT_NE(book, nullptr);
    ASSERT_NE(BarOf(book), nullptr);
    EXPECT_EQ(BarOf(book)->commentCount, 12);
    // The bar's events carry the question's id as the pointer value itself; it is a number and
    // points to nothing.
    void* question = reinterpret_cast<void*>(static_cast<intptr_t>(701));
    // count is the total for that path since the test began, so it goes up by one with each step.
    // It is matched exactly, so an extra request makes the wait run out instead of passing
    // unnoticed.
    auto settleOn = [&](const char* path, size_t count) {
        harness.stepUntil([&] { return requestsTo(path).size() == count && !dialogs.waitingShown; });
        harness.steps(2);
    };

    repliesReply = R"({"result":0,"totals":12,"list":[)"
                   R"({"reply_id":91,"reply_tm":1767000000,"reply_user":1001,"body":"Check the tens."},)"
                   R"({"reply_id":92,"reply_tm":1767000100,"reply_user":2002,"body":"Same mistake here."}]})";
    book->GetActions()->OnBarEvent(CLCInteraction::kEventPanelOpened, BarOf(book), nullptr, question);
    settleOn(kListReplies, 1);
    EXPECT_EQ(requestsTo(kListReplies)[0].query, "app_id=1032&id=650&page=1&page_size=10");
    // Looked up again because showing the comments may have made the row anew, with a different
    // bar.
    ASSERT_NE(BarOf(book), nullptr);
    EXPECT_TRUE(BarOf(book)->panelOpen) << "the panel stays open when the list is shown again";
    ASSERT_EQ(BarOf(book)->GetComments().size(), 2u);
    EXPECT_EQ(BarOf(book)->GetComments()[1]->text, "Same mistake here.");
    // 12 comments at 10 to a page make 2 pages, although this reply holds just two of them.
    EXPECT_EQ(BarOf(book)->commentPageCount, 2);

    // A page longer than the whole is not believed: the comments shown stay.
    repliesReply = R"({"result":0,"totals":0,"list":[{"reply_id":93,"body":"x"}]})";
    // The bar counts pages from 0 and the server from 1, so 1 here is requested as page=2.
    BarOf(book)->currentCommentPage = 1;
    book->GetActions()->OnBarEvent(CLCInteraction::kEventPanelOpened, nullptr, BarOf(book), question);
    settleOn(kListReplies, 2);
    EXPECT_EQ(requestsTo(kListReplies)[1].queryValue("page"), "2");
    EXPECT_EQ(BarOf(book)->GetComments().size(), 2u);

    repliesReply = R"({"result":0,"totals":13,"list":[{"reply_id":94,"reply_user":2001,"body":"Thanks!"}]})";
    // The event takes a pointer to writable data, hence a string variable and not a literal; it
    // lives on past the call.
    std::string text = "Thanks!";
    book->GetActions()->OnBarEvent(CLCInteraction::kEventSend, text.data(), BarOf(book), question);
    // Waits for the list read and not for the send: an accepted comment makes the list ask for its
    // comments again, and that read comes last.
    settleOn(kListReplies, 3);
    ASSERT_EQ(requestsTo(kNewReply).size(), 1u);
    EXPECT_EQ(requestsTo(kNewReply)[0].query, "app_id=1032&id=650&session_user=2001");
    EXPECT_EQ(requestsTo(kNewReply)[0].formValue("body"), "Thanks!");
    EXPECT_EQ(requestsTo(kListReplies)[2].queryValue("page"), "1") << "a sent comment shows the first page";
    ASSERT_EQ(BarOf(book)->GetComments().size(), 1u);
    // The count comes from totals, 13, and not from the single comment on the page.
    EXPECT_EQ(BarOf(book)->commentCount, 13);

    book->GetActions()->OnBarEvent(CLCInteraction::kEventDeleteComment, BarOf(book)->GetComments()[0],
                                   BarOf(book), question);
    settleOn(kListReplies, 4);
    ASSERT_EQ(requestsTo(kDeleteReply).size(), 1u);
    // The comment object passed with the event supplies reply 94, while the topic is again the
    // source, 650.
    EXPECT_EQ(requestsTo(kDeleteReply)[0].query, "app_id=1032&topic_id=650&reply_id=94");

    // A failed ASSERT inside a helper leaves only the helper; this wrapper ends the test as well,
    // so the checks below don't run without an editor.
    ASSERT_NO_FATAL_FAILURE(typeInCommentEditor(book));
    // Scrolling to the end asked for the next page: its arrival keeps the rows, and the editor typed in.
    harness.stepUntil([&] { return requestsTo(kRead).size() == 2 && !book->IsRequestPending(); });
    harness.steps(2);
    EXPECT_EQ(CRichEdit::GetActiveEdit(), BarOf(book)->GetCommentEditor())
        << "the next page keeps the editor";
    book->GetActions()->OnBarEvent(CLCInteraction::kEventPanelClosed, nullptr, BarOf(book), question);
    harness.steps(2);
    EXPECT_FALSE(BarOf(book)->panelOpen);
}

TEST_F(OlderWrongListTest, ExplanationsArrivingForOneQuestionKeepTheCommentTypedInAnother) {
    pages[1] = Item(701) + "," + Item(703);
    // Builds a reply with one explanation, whose ext_id is a 9 in front of the question's id: 9701
    // for 701. Its note is again JSON inside a string.
    const auto page = [](int commId) {
        return R"({"result":0,"total":1,"data":[{"ext_id":9)" + std::to_string(commId) + R"(,"comm_id":)" +
               std::to_string(commId) + R"(,"user_id":1001,"note":"{\"note\":\"Try again\"}"}]})";
    };
    explanationPages[{701, 1}] = page(701);
    explanationPages[{703, 1}] = page(703);
    // Holds back the reply for 701 until server.release(). It must be set before the list opens,
    // because the explanations are asked for in the background from then on.
    explanationsHeld.insert(701);
    CWrongList* book = open();
    ASSERT_NE(book, nullptr);
    harness.stepUntil([&] { return recordOf(book, 703)->resolves.Total() == 1; });
    // Rows run newest first: 703 types a comment while 701 still waits for its explanations.
    book->GetActions()->OnBarEvent(CLCInteraction::kEventPanelOpened, BarOf(book), nullptr,
                                   reinterpret_cast<void*>(static_cast<intptr_t>(703)));
    harness.stepUntil([&] { return requestsTo(kListReplies).size() == 1 && !dialogs.waitingShown; });
    harness.steps(2);
    ASSERT_NO_FATAL_FAILURE(typeInCommentEditor(book));

    // The late reply arrives while the editor in the other row is in use. If it rebuilt the whole
    // list and not just row 701, the editor and its typed text would be lost.
    server.release();
    harness.stepUntil([&] { return recordOf(book, 701)->resolves.Total() == 1; });
    harness.steps(2);
    EXPECT_EQ(CRichEdit::GetActiveEdit(), BarOf(book)->GetCommentEditor());
    std::vector<std::string> labels;
    // 701 stands first in the page but second on screen, because the rows are sorted newest first.
    labelsOf(book->GetList()->GetItemAt(1), &labels);
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Explanations (1)"), labels.end())
        << "the other question's row shows what arrived";
}

TEST_F(OlderWrongListTest, APublishersClassOrUserOpensAListOfTheirOwn) {
    pages[1] = Item(701);
    namesKnown();
    CWrongList* book = open();
    ASSERT_NE(book, nullptr);
    // The question's row is made again as its explanations read in the background arrive, so the row is
    // looked up once they are in.
    auto publisherOf = [](CWrongList* list) {
        CLCUserInfo* publisher = nullptr;
        // Walks the whole tree below a node and keeps the last publisher found. It is a
        // std::function because a lambda can't call itself by name, and it allows for nodes whose
        // child array is null.
        std::function<void(cocos2d::CCNode*)> find = [&](cocos2d::CCNode* node) {
            if (auto* found = dynamic_cast<CLCUserInfo*>(node))
                publisher = found;
            cocos2d::CCArray* children = node ? node->getChildren() : nullptr;
            for (unsigned i = 0; children && i < children->count(); ++i)
                find(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)));
        };
        find(list->GetList()->GetItemAt(0));
        return publisher;
    };

    struct Case {
        int event;
        const char* named;
        vqWrongRanges::Range range;
        const char* field;
        std::string value;
    };
    {
        // "Published by" keeps the text rows' margin, the names right after it.
        settle(book);
        CLCUserInfo* publisher = publisherOf(book);
        ASSERT_NE(publisher, nullptr);
        // Relies on the caption being the first child of the row that holds the publisher; adding
        // anything before it breaks this lookup.
        auto* caption = dynamic_cast<cocos2d::CCLabelTTF*>(
            static_cast<cocos2d::CCNode*>(publisher->getParent()->getChildren()->objectAtIndex(0)));
        ASSERT_NE(caption, nullptr);
        EXPECT_FLOAT_EQ(caption->getPositionX(), vqOlderWrongCell::FontSize() / 2);
        EXPECT_FLOAT_EQ(publisher->getPositionX(), caption->getPositionX() + caption->getContentSize().width);
    }
    // A tap on the class opens a list fixed to class 601, sent as cls; a tap on the user opens one
    // fixed to pupil 2001, sent as uid.
    const Case cases[] = {
        {CLCUserInfo::kEventSecondZoneTapped,
         "ForceClassID",
         {vqWrongRanges::kForcedClass, kClass},
         "cls",
         "601"},
        {CLCUserInfo::kEventUserTapped, "ForceUserID", {vqWrongRanges::kSelf, kPupil}, "uid", "2001"},
    };
    for (const Case& c : cases) {
        settle(book);
        // An arriving explanation makes the row again and would leave the publisher pointer
        // dangling, so nothing may be outstanding before it is fetched.
        harness.stepUntil([&] { return !book->GetActions()->GetExplanations()->IsWaiting(); });
        CLCUserInfo* publisher = publisherOf(book);
        ASSERT_NE(publisher, nullptr) << c.named;
        EXPECT_EQ(publisher->secondZoneId, kClass);
        EXPECT_EQ(publisher->userId, kPupil);
        ASSERT_TRUE(book->OnPublisherEvent(c.event, publisher, nullptr, nullptr));
        harness.steps(2);
        auto* restricted = dynamic_cast<CWrongList*>(
            cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserObject());
        // The cast alone would also succeed if no scene had been opened, since the first list
        // would still be running; hence the comparison with book.
        ASSERT_TRUE(restricted && restricted != book) << c.named;
        settle(restricted);
        EXPECT_EQ(GetGlobalParam(c.named), nullptr) << "the restriction lives only while the list is made";
        ASSERT_EQ(restricted->GetRanges().size(), 1u);
        EXPECT_EQ(restricted->GetRanges()[0].kind, c.range.kind);
        EXPECT_EQ(restricted->GetRanges()[0].id, c.range.id);
        EXPECT_EQ(reads().back().formValue(c.field), c.value) << c.named;
        // Goes back to the first list, so that the next case taps a row there and not in the
        // restricted list.
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(3);
    }
}

// The publisher bar names the school, class and user to those with powers over schools (the book's or app
// 11's, or any organisation power); to others the class and, where the owners show, the user.
TEST_F(OlderWrongListTest, ThePublisherBarNamesTheSchoolToThoseWithPowersOverSchools) {
    // In the expected values 0 means that the bar doesn't name that part; shown is false when
    // there is no bar at all.
    struct Case {
        const char* what;
        std::vector<int> powers;
        bool showOwner;
        const char* item;
        bool shown;
        int school, zone, user;
    };
    const char* kOwned = R"({"comm_id":1,"user_id":2002,"class_id":601,"school_id":501,"content":"{}"})";
    // This question has neither class nor user_id: the proxy 2003 is named in the user's place,
    // and the class stays 0.
    const char* kByProxy = R"({"comm_id":1,"proxy_user_id":2003,"school_id":501,"content":"{}"})";
    // The power must be the right one: 1054 with owners shown gives class and user but no school.
    // When the owners are hidden and there is no class either, nothing is left to name and the bar
    // is left out.
    const Case cases[] = {
        {"the book's power", {1032}, false, kOwned, true, 501, 601, 2002},
        {"an organisation power", {-1}, false, kOwned, true, 501, 601, 2002},
        {"a power of app 11", {11}, false, kOwned, true, 501, 601, 2002},
        {"entered for the pupil, with power", {1032}, false, kByProxy, true, 501, 0, 2003},
        {"another app's power, owners shown", {1054}, true, kOwned, true, 0, 601, 2002},
        {"no power, owners hidden", {}, false, kOwned, true, 0, 601, 0},
        {"no power, no class, owners hidden", {}, false, kByProxy, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session.powers.clear();
        for (int app : c.powers)
            session.powers[app] = {};
        // Read after the powers are set, or it would reflect the previous case. The same viewer
        // goes to the record and to the cell, so both judge by the same rights.
        const vqWrongViewer viewer = vqWrongViewer::Current();
        vqJson item;
        ASSERT_TRUE(item.parse(c.item));
        CWrongInfo* record = CWrongInfo::create();
        ASSERT_TRUE(record->ParseJson(&item, viewer));
        // Replaces the empty content of the case texts with a question that the cell can draw.
        record->content = R"({"main":{"type":10,"content":"Q"}})";
        vqOlderWrongCell::Handlers handlers;
        handlers.explanations.viewer = viewer;
        cocos2d::CCNode* cell = vqOlderWrongCell::Create(*record, 1000, c.showOwner, handlers);
        ASSERT_NE(cell, nullptr);
        CLCUserInfo* publisher = nullptr;
        std::function<void(cocos2d::CCNode*)> find = [&](cocos2d::CCNode* node) {
            if (auto* found = dynamic_cast<CLCUserInfo*>(node))
                publisher = found;
            cocos2d::CCArray* children = node->getChildren();
            for (unsigned i = 0; children && i < children->count(); ++i)
                find(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i)));
        };
        find(cell);
        ASSERT_EQ(c.shown, publisher != nullptr);
        if (!publisher)
            continue;
        // Compared as one vector, so a failure prints all three ids together.
        EXPECT_EQ((std::vector<int>{c.school, c.zone, c.user}),
                  (std::vector<int>{publisher->zoneId, publisher->secondZoneId, publisher->userId}));
    }
}

// A teacher's collect offers the classes; one picked gets a copy of the question with its subject, reason
// and content, new for that class.
class OlderWrongTeacherTest : public OlderWrongListTest {
protected:
    // The order of the classes matters: it decides which button of the dialog stands for which
    // class.
    vqtest::SessionUser signedInUser() const override {
        return vqtest::SessionUser::teacher(1001).inClass(kClass).inClass(602);
    }
};

TEST_F(OlderWrongTeacherTest, CopyingToAClassSendsTheQuestionsSubjectReasonAndContent) {
    constexpr const char* kAdd = "/rest/wrong/add.ashx";
    server.on("POST", kAdd,
              [](const vqtest::RecordedRequest&) { return vqtest::jsonReply(R"({"result":0})"); });
    pages[1] = Item(701, R"(,"course":7,"common_type":3,"content_ext":"ext text")");
    CWrongList* book = open();
    ASSERT_NE(book, nullptr);
    ASSERT_NE(recordOf(book, 701), nullptr);
    // The same tap that collects at once for a pupil opens a choice for a teacher.
    tapBar(book, 701, CLCInteraction::kEventFavouriteTapped);
    ASSERT_FALSE(dialogs.boxes.empty());
    const vqtest::RecordingDialogs::Box& box = dialogs.boxes.back();
    ASSERT_GE(box.buttons.size(), 3u);
    EXPECT_EQ(box.buttons[0].id, vqOlderWrongActions::kCollectButton);
    // One past the first class button is the second class, 602, which is the class_id expected
    // below.
    dialogs.press(vqOlderWrongActions::kFirstClassButton + 1);
    ASSERT_TRUE(harness.stepUntil([&] { return !requestsTo(kAdd).empty(); }));
    harness.steps(2);
    const vqtest::RecordedRequest copy = requestsTo(kAdd).front();
    // The copy is entered by the teacher, so proxy_user_id is 1001, and it starts in state 1 for
    // the new class. The record's common_type 3 travels under the name type.
    const std::vector<std::pair<const char*, std::string>> fields = {
        {"course", "7"},
        {"type", "3"},
        {"proxy_user_id", "1001"},
        {"class_id", "602"},
        {"state", "1"},
        {"content", recordOf(book, 701)->content},
        {"content_ext", "ext text"},
    };
    for (const auto& [name, value] : fields)
        EXPECT_EQ(value, copy.formValue(name)) << name;
    // Picking a class copies the question in place of collecting it, so the collect path must stay
    // unused.
    EXPECT_TRUE(requestsTo(kCollect).empty());
    // The message appears after the reply has been handled, some frames after the request was
    // recorded, so it is waited for.
    EXPECT_TRUE(harness.stepUntil([&] { return dialogs.boxes.back().text == "@wrong_copy_successed"; }));
}

}  // namespace
