/*
 * Drives the list pages of the teacher's homework view against a test server and compares the
 * requests sent and the rows shown. A test fills the reply pages in lists, opens a tab, waits
 * until the request has arrived and lets the view settle before it reads any rows. Rows are
 * vqHWItem objects told apart by kind, while their index is the key that ties a homework's rows
 * together. Gates hold replies back where the order of arrival matters, and deletes pass through a
 * recorded question box.
 */
#include "tests/features/homework/teacher/TeacherViewFixture.h"

#include "engine/core/extensions/CCScrollView.h"
#include "features/homework/student/vqHWEarlierHomework.h"
#include "runtime/vqScreenStateServices.h"
#include "testing/RecordingAppEntries.h"
#include "ui/widgets/controls/CLCCheckButton.h"

using hwteacher::Homework;
using hwteacher::Numbered;
using hwteacher::Page;
using hwteacher::TeacherViewFixture;
using V = vqHWTeacherView;

namespace {

class TeacherLists : public TeacherViewFixture {
protected:
    // Turns to the tab by its kind, because a tab's position depends on which tabs this teacher
    // has. A null view is handed back unchanged, so the caller can assert on it.
    vqHWTeacherView* openOn(int kind, int schoolId = 0, int teacherId = 0) {
        vqHWTeacherView* view = open(schoolId, teacherId);
        if (view)
            view->ShowPage(view->PageIndexOfKind(kind));
        return view;
    }
    // Collects the index of the rows of one kind, in list order. For homework rows that is the
    // homework's key, for section headers the header's key.
    static std::vector<int> keysOf(CLCListView* page, int kind) {
        std::vector<int> keys;
        for (vqHWItem* item : items(page)) {
            if (item->kind == kind)
                keys.push_back(item->index);
        }
        return keys;
    }
};

TEST_F(TeacherLists, RequestsCarryTheListsValues) {
    struct Case {
        const char* name;
        int kind;
        int schoolId, teacherId;
        const char* path;
        std::vector<std::pair<std::string, std::string>> query;
    };
    // The managed tab serves two lists: a teacher id asks for that teacher's homework, a school id
    // for that school's. The published list sends neither id.
    const Case cases[] = {
        {"published", V::kPublishedTab, 0, 0, hwteacher::kPublishedPath,
         {{"classid", "0"}, {"during", "2"}, {"pagenum", "1"}, {"pagesize", "10"}, {"hwtype", "0"}}},
        {"one teacher's", V::kManagedTab, 0, 3005, hwteacher::kTeacherPath,
         {{"teacherid", "3005"}, {"classid", "0"}, {"during", "2"}, {"pagenum", "1"}, {"hwtype", "0"}}},
        {"one school's", V::kManagedTab, 777, 0, hwteacher::kSchoolPath,
         {{"schid", "777"}, {"during", "2"}, {"pagenum", "1"}, {"pagesize", "10"}, {"hwtype", "0"}}},
    };
    // A fatal failure inside a helper returns only from that helper, so this macro is needed to
    // end the test as well.
    ASSERT_NO_FATAL_FAILURE(start());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Recorded requests pile up over the cases, so each case waits for one more than it found
        // and then reads the last one.
        const size_t before = requestsTo(c.path).size();
        ASSERT_NE(openOn(c.kind, c.schoolId, c.teacherId), nullptr);
        ASSERT_TRUE(waitForRequests(c.path, before + 1));
        const vqtest::RecordedRequest request = requestsTo(c.path).back();
        for (const auto& [name, value] : c.query)
            EXPECT_EQ(request.queryValue(name), value) << name;
        ASSERT_TRUE(settle());
        // Leaves the view before the next case opens its own, and gives the scene change two steps
        // to take effect.
        cocos2d::CCDirector::sharedDirector()->popToRootScene();
        harness.steps(2);
    }
}

TEST_F(TeacherLists, ClassSectionsAskOpenThenClosedWithTheFilter) {
    ASSERT_NO_FATAL_FAILURE(start());
    headClass(hwteacher::kClass);
    ASSERT_NE(openOn(V::kClassTab), nullptr);
    // The class tab loads two sections with a request each, "during" 1 for open homework and 0 for
    // closed.
    ASSERT_TRUE(waitForRequests(hwteacher::kClassPath, 2));
    ASSERT_TRUE(settle());
    std::vector<std::string> sections;
    for (const auto& request : requestsTo(hwteacher::kClassPath)) {
        sections.push_back(request.queryValue("during") + " " + request.queryValue("classid") + " " +
                           request.queryValue("timed") + " " + request.queryValue("tid") + " " +
                           request.queryValue("pagenum"));
    }
    // Either request may reach the server first, so the strings are sorted before the comparison
    // and the closed section's "0 ..." comes first.
    std::sort(sections.begin(), sections.end());
    EXPECT_EQ(sections, (std::vector<std::string>{"0 0 0 0 1", "1 0 0 0 1"}));
}

TEST_F(TeacherLists, PagingEndsWithOneEndRowAndEmptyListsSayNothingCame) {
    struct Case {
        const char* name;
        int kind;
        int firstPage;  // homework on page 1
        bool showNext;
        int endRows;
        int emptyRows;
    };
    // Ten homework fill a page of ten, so more may follow and no end row is shown. Three cannot
    // fill it, which ends the list. An empty published list has the empty row instead of the end
    // row, while an empty class tab has just the end row.
    const Case cases[] = {
        {"full page", V::kPublishedTab, 10, true, 0, 0},
        {"short page", V::kPublishedTab, 3, false, 1, 0},
        {"nothing published", V::kPublishedTab, 0, false, 0, 1},
        {"nothing in the classes", V::kClassTab, 0, false, 1, 0},
    };
    ASSERT_NO_FATAL_FAILURE(start());
    headClass(hwteacher::kClass);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const char* path = c.kind == V::kClassTab ? hwteacher::kClassPath : hwteacher::kPublishedPath;
        // Without this the previous case's page would still be answered for its path.
        lists.clear();
        lists[path][1] = Page(Numbered("h", 1, c.firstPage, false));
        const size_t before = requestsTo(path).size();
        vqHWTeacherView* view = openOn(c.kind);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(waitForRequests(path, before + (c.kind == V::kClassTab ? 2 : 1)));
        CLCListView* page = view->GetPage(c.kind);
        // Waits on the sum of end and empty rows, so a mix-up of the two does not time out here
        // but fails in the separate checks below.
        ASSERT_TRUE(harness.stepUntil([&] {
            return countKind(page, V::kHomeworkRow) == c.firstPage &&
                   countKind(page, V::kEndRow) + countKind(page, V::kEmptyRow) == c.endRows + c.emptyRows;
        }));
        ASSERT_TRUE(settle());
        // The bottom spinner stands for a further page to load, so it must be gone once the list
        // has ended.
        EXPECT_EQ(page->listView->GetBottomSpinner() != nullptr, c.showNext);
        EXPECT_EQ(countKind(page, V::kEndRow), c.endRows);
        EXPECT_EQ(countKind(page, V::kEmptyRow), c.emptyRows);
        EXPECT_EQ(countKind(page, V::kHomeworkRow), c.firstPage);
        cocos2d::CCDirector::sharedDirector()->popToRootScene();
        harness.steps(2);
    }
}

TEST_F(TeacherLists, EachHomeworkIsARowWithItsClassRowsAndGapsKeptTogether) {
    ASSERT_NO_FATAL_FAILURE(start());
    Homework two;
    two.id = "two";
    two.deadline = vq_now() + 3600;
    // Two classes give two class rows below the homework, and the empty list of the next homework
    // gives none.
    two.classes = {601, 602};
    Homework none;
    none.id = "none";
    none.deadline = vq_now() + 7200;
    none.classes = {};
    Homework now;
    now.id = "now";
    // A deadline at this very second already counts as passed when the reply is read, so this
    // homework gets a key from the closed range.
    now.deadline = vq_now();
    lists[hwteacher::kPublishedPath][1] = Page({two, none, now});
    vqHWTeacherView* view = openOn(V::kPublishedTab);
    ASSERT_TRUE(waitForRequests(hwteacher::kPublishedPath, 1));
    ASSERT_TRUE(settle());
    CLCListView* page = view->GetPage(V::kPublishedTab);
    std::vector<std::string> rows;
    for (vqHWItem* item : items(page))
        rows.push_back(std::to_string(item->kind) + "@" + std::to_string(item->index) + "." +
                       std::to_string(item->subIndex));
    EXPECT_EQ(rows, (std::vector<std::string>{"0@0.0",      "2@1.0",      "3@1001.0",   "4@1001.1",
                                              "2@1001.2",   "4@1001.3",   "2@1001.4",   "2@1001.5",
                                              "2@1001.6",   "3@1002.0",   "2@1002.1",   "2@1002.2",
                                              "3@100003.0", "4@100003.1", "2@100003.2", "2@100003.3",
                                              "2@100003.4", "8@200000.0"}));
}

TEST_F(TeacherLists, DeletingTheMiddleHomeworkKeepsTheNextPagesRight) {
    ASSERT_NO_FATAL_FAILURE(start());
    lists[hwteacher::kPublishedPath][1] = Page(Numbered("p", 1, 10));
    lists[hwteacher::kPublishedPath][2] = Page(Numbered("p", 11, 10));
    lists[hwteacher::kPublishedPath][3] = Page(Numbered("p", 21, 4));
    vqHWTeacherView* view = openOn(V::kPublishedTab);
    ASSERT_TRUE(waitForRequests(hwteacher::kPublishedPath, 1));
    ASSERT_TRUE(settle());
    CLCListView* page = view->GetPage(V::kPublishedTab);
    // Stands in for scrolling past the end of the list, which asks for page 2.
    page->OnListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
    ASSERT_TRUE(waitForRequests(hwteacher::kPublishedPath, 2));
    ASSERT_TRUE(settle());
    ASSERT_EQ(homeworkIds(page).size(), 20u);
    vqHWItem* middle = nullptr;
    for (vqHWItem* item : items(page)) {
        // Header and gap rows may carry no homework, so the kind is tested before the pointer is
        // used.
        auto* homework = dynamic_cast<vqHWTeacherHomework*>(item->homework);
        if (item->kind == V::kHomeworkRow && homework->id() == "p12")
            middle = item;
    }
    ASSERT_NE(middle, nullptr);
    // The click only asks; the delete request goes out after the OK below.
    view->OnDeleteClicked(middle);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(waitForRequests(hwteacher::kDeletePath, 1));
    ASSERT_TRUE(settle());
    EXPECT_EQ(requestsTo(hwteacher::kDeletePath)[0].formValue("hwid"), "p12");
    EXPECT_EQ(requestsTo(hwteacher::kDeletePath)[0].formValue("owner"), "1001");
    // The list now holds 19 homework, yet the next page must still be the third. Asking for page 2
    // again would bring p11 to p20 and leave p21 to p24 out of the expected ids.
    page->OnListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
    ASSERT_TRUE(waitForRequests(hwteacher::kPublishedPath, 3));
    ASSERT_TRUE(settle());
    std::vector<std::string> expected;
    for (int i = 1; i <= 24; ++i) {
        if (i != 12)
            expected.push_back("p" + std::to_string(i));
    }
    EXPECT_EQ(homeworkIds(page), expected);
    // Rows of one homework share one key, and no two homework share one.
    std::vector<int> keys = keysOf(page, V::kHomeworkRow);
    // Sorting puts equal keys side by side, which is all that adjacent_find can detect.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
    // One class row is left for each of the 23 homework, so the deleted one took its class row
    // along.
    EXPECT_EQ(countKind(page, V::kClassRow), 23);
}

TEST_F(TeacherLists, ADeleteReplyRemovesTheHomeworkItWasSentFor) {
    ASSERT_NO_FATAL_FAILURE(start());
    lists[hwteacher::kPublishedPath][1] = Page(Numbered("p", 1, 3));
    vqHWTeacherView* view = openOn(V::kPublishedTab);
    ASSERT_TRUE(waitForRequests(hwteacher::kPublishedPath, 1));
    ASSERT_TRUE(settle());
    CLCListView* page = view->GetPage(V::kPublishedTab);
    std::vector<vqHWItem*> rows;
    for (vqHWItem* item : items(page)) {
        if (item->kind == V::kHomeworkRow)
            rows.push_back(item);
    }
    ASSERT_EQ(rows.size(), 3u);
    // The first homework, p1, is confirmed here. The later question about p3 and the change of tab
    // must not alter which homework its reply removes.
    view->OnDeleteClicked(rows[0]);
    dialogs.press(vqAnswers::kOk);
    // Another delete asked and cancelled before the first one's reply.
    view->OnDeleteClicked(rows[2]);
    dialogs.press(vqAnswers::kCancel);
    view->ShowPage(view->PageIndexOfKind(V::kPublishTab));
    ASSERT_TRUE(waitForRequests(hwteacher::kDeletePath, 1));
    ASSERT_TRUE(settle());
    // The cancelled question sent nothing.
    EXPECT_EQ(requestsTo(hwteacher::kDeletePath).size(), 1u);
    EXPECT_EQ(homeworkIds(page), (std::vector<std::string>{"p2", "p3"}));
}

TEST_F(TeacherLists, AFailedDeleteLeavesTheList) {
    ASSERT_NO_FATAL_FAILURE(start());
    // A result other than 0 is a refusal, so both homework must stay in the list.
    deleteReply = R"({"result":3,"msg":"Not yours"})";
    lists[hwteacher::kPublishedPath][1] = Page(Numbered("p", 1, 2));
    vqHWTeacherView* view = openOn(V::kPublishedTab);
    ASSERT_TRUE(waitForRequests(hwteacher::kPublishedPath, 1));
    ASSERT_TRUE(settle());
    CLCListView* page = view->GetPage(V::kPublishedTab);
    for (vqHWItem* item : items(page)) {
        if (item->kind == V::kHomeworkRow) {
            view->OnDeleteClicked(item);
            // One click is enough; going on would ask about the second homework too.
            break;
        }
    }
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(waitForRequests(hwteacher::kDeletePath, 1));
    ASSERT_TRUE(settle());
    EXPECT_EQ(homeworkIds(page), (std::vector<std::string>{"p1", "p2"}));
}

TEST_F(TeacherLists, ARepliedEarlierLoadIsDroppedAfterAReload) {
    ASSERT_NO_FATAL_FAILURE(start());
    // The gate is picked by the request's "during" value, which is 2 for the published list. It
    // has to exist before the view opens, or the first reply would not be held.
    hwteacher::Gate& held = gate(hwteacher::kPublishedPath, 2);
    lists[hwteacher::kPublishedPath][1] = Page(Numbered("old", 1, 3));
    vqHWTeacherView* view = openOn(V::kPublishedTab);
    ASSERT_TRUE(waitForRequests(hwteacher::kPublishedPath, 1));
    // A pull to refresh while the first reply is held; the second load answers other homework.
    lists[hwteacher::kPublishedPath][1] = Page(Numbered("new", 1, 2));
    CLCListView* page = view->GetPage(V::kPublishedTab);
    // Starts the reload while the first load is still unanswered, so two replies are on their way
    // for one list.
    page->OnListEvent(CListView::kShowPrev, nullptr, nullptr, nullptr);
    ASSERT_TRUE(waitForRequests(hwteacher::kPublishedPath, 2));
    held.open();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(harness.stepUntil([&] { return !homeworkIds(page).empty(); }));
    // Extra steps give the earlier reply time to add its rows, if it were still accepted, before
    // the ids are compared.
    harness.steps(5);
    EXPECT_EQ(homeworkIds(page), (std::vector<std::string>{"new1", "new2"}));
}

// The parameter says whether the open section's reply is let through before the closed one's.
class ClassListOrder : public TeacherLists, public ::testing::WithParamInterface<bool> {};

TEST_P(ClassListOrder, EitherReplyFirstGivesTheSameRowsThenFoldsAndScrolls) {
    ASSERT_NO_FATAL_FAILURE(start());
    headClass(hwteacher::kClass);
    hwteacher::Gate& openGate = gate(hwteacher::kClassPath, 1);
    hwteacher::Gate& closedGate = gate(hwteacher::kClassPath, 0);
    // Both sections use one path, so "?1" and "?0" after it give each "during" value its own
    // homework.
    lists[std::string(hwteacher::kClassPath) + "?1"][1] = Page(Numbered("o", 1, 2, true));
    lists[std::string(hwteacher::kClassPath) + "?0"][1] = Page(Numbered("c", 1, 3, false));
    vqHWTeacherView* view = openOn(V::kClassTab);
    ASSERT_TRUE(waitForRequests(hwteacher::kClassPath, 2));
    CLCListView* page = view->GetPage(V::kClassTab);
    const bool openFirst = GetParam();
    (openFirst ? openGate : closedGate).open();
    // The first reply's rows must be on the page before the second gate opens, otherwise the order
    // of arrival would be left to chance.
    ASSERT_TRUE(harness.stepUntil([&] { return !homeworkIds(page).empty(); }));
    (openFirst ? closedGate : openGate).open();
    ASSERT_TRUE(harness.stepUntil([&] { return homeworkIds(page).size() == 5; }));
    ASSERT_TRUE(settle());
    // Open homework stands above closed in both runs, whichever reply came first.
    EXPECT_EQ(homeworkIds(page), (std::vector<std::string>{"o1", "o2", "c1", "c2", "c3"}));
    std::vector<int> headers = keysOf(page, V::kSectionHeader);
    EXPECT_EQ(headers, (std::vector<int>{V::kOpenHeaderKey, V::kClosedHeaderKey}));
    EXPECT_FALSE(view->GetOpenHeader()->getUserObject() == nullptr);
    const float viewHeight = page->listView->getViewSize().height;
    // The scroll offset counts from the bottom left, so the top of the list is the view height
    // minus the content height: 600 high with 1500 of content gives -900.
    EXPECT_FLOAT_EQ(page->listView->getContentOffset().y,
                    viewHeight - page->listView->getContentSize().height)
        << "a first load shows the open section's header at the top";

    view->OnExpandClicked();
    EXPECT_FALSE(view->IsExpanded());
    for (int i = 0; i < page->listView->GetCellCount(); ++i) {
        vqListViewCellNodeData* data = page->listView->GetCellAt(i)->GetData();
        auto* item = dynamic_cast<vqHWItem*>(data->GetObject());
        // The open section's rows have keys strictly between the two header keys. Folding hides
        // these cells but keeps them in the list, and both headers stay visible.
        const bool open = item->index > V::kOpenHeaderKey && item->index < V::kClosedHeaderKey;
        EXPECT_EQ(data->IsVisible(), !open) << item->index;
    }
    // The header's user object is a node that shows while the section is folded and hides when it
    // is unfolded.
    EXPECT_TRUE(static_cast<cocos2d::CCNode*>(view->GetOpenHeader()->getUserObject())->isVisible());
    view->OnExpandClicked();
    EXPECT_FALSE(static_cast<cocos2d::CCNode*>(view->GetOpenHeader()->getUserObject())->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Replies, ClassListOrder, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "OpenFirst" : "ClosedFirst");
                         });

TEST_F(TeacherLists, ReturningRefreshesChangedClassRowsWithoutARequest) {
    ASSERT_NO_FATAL_FAILURE(start());
    // Ten of 40 students have read it, which is the 25% expected on the class row.
    Homework h = Numbered("p", 1, 1)[0];
    h.students = 40;
    h.read = 10;
    lists[hwteacher::kPublishedPath][1] = Page({h});
    vqHWTeacherView* view = openOn(V::kPublishedTab);
    ASSERT_TRUE(waitForRequests(hwteacher::kPublishedPath, 1));
    ASSERT_TRUE(settle());
    CLCListView* page = view->GetPage(V::kPublishedTab);
    // Has the rows laid out first, because the class row's node is read below.
    page->listView->Reload();
    harness.steps(2);
    vqHWItem* classRow = nullptr;
    cocos2d::CCNode* node = nullptr;
    for (int i = 0; i < page->listView->GetCellCount(); ++i) {
        auto* item = dynamic_cast<vqHWItem*>(page->listView->GetCellAt(i)->GetData()->GetObject());
        if (item && item->kind == V::kClassRow) {
            classRow = item;
            node = page->listView->GetCellAt(i)->GetNode();
        }
    }
    ASSERT_NE(classRow, nullptr);
    ASSERT_NE(node, nullptr);
    // Tag 1000 marks the block with the read counts inside the class row.
    auto* read = dynamic_cast<CLCBase*>(node->getChildByTag(1000));
    EXPECT_EQ(textOf(read, "Label_19"), "25%");
    view->OnClassRowClicked(classRow);
    ASSERT_EQ(checking.checks.size(), 1u);
    EXPECT_EQ(checking.checks[0].classId, hwteacher::kClass);
    harness.steps(2);
    // The checking scene wrote the new counts and marked the row.
    auto* homework = dynamic_cast<vqHWTeacherHomework*>(classRow->homework);
    // Changes the very homework object the row points to, so the view can redraw from it without
    // asking the server.
    homework->FindClass(hwteacher::kClass)->setInt("cnt_read", 30);
    classRow->changed = true;
    // Counted before the scene is popped; an equal number afterwards shows that the new figures
    // came from memory.
    const size_t requests = server.requests().size();
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.steps(3);
    // The label is read through the pointer taken before, so the row's node has to be updated in
    // place: 30 of 40 is 75%.
    EXPECT_EQ(textOf(read, "Label_19"), "75%");
    EXPECT_EQ(textOf(read, "Label_19_0_0_1_2"), "30/40");
    // The mark is taken off once the row is redrawn, or each later return would redraw it again.
    EXPECT_FALSE(classRow->changed);
    EXPECT_EQ(server.requests().size(), requests);
}

}  // namespace

namespace {

TEST_F(TeacherLists, BadListRepliesShowWhatParsesOnceAndClampTheShares) {
    ASSERT_NO_FATAL_FAILURE(start());
    // A thousand classes with ids 1000 to 1999 and no counts, to load one homework with very many
    // rows.
    std::string many;
    for (int i = 0; i < 1000; ++i)
        many += (i ? "," : "") + std::string(R"({"class_id":)") + std::to_string(1000 + i) + "}";
    // The number, the text and the object without hw_id make no homework. The second "neg" repeats
    // an id and is dropped, and so are the 3 and the null in the first one's class array.
    const std::string data =
        std::string(R"({"result":0,"data":[7,"text",{"hw_name":"no id"},)") +
        R"({"hw_id":"neg","hw_type":4,"expire_time":0,"classarray":[{"class_id":601,"cnt_stu":-5,"cnt_read":-2,)"
        R"("cnt_submit":90},3,null]},)" +
        R"({"hw_id":"huge","hw_type":3,"expire_time":9223372036854775807,"classarray":[)" + many + "]}," +
        R"({"hw_id":"neg","hw_type":1}]})";
    lists[hwteacher::kPublishedPath][1] = data;
    lists[hwteacher::kPublishedPath][2] = Page(Numbered("neg", 0, 0));
    vqHWTeacherView* view = openOn(V::kPublishedTab);
    ASSERT_TRUE(waitForRequests(hwteacher::kPublishedPath, 1));
    CLCListView* page = view->GetPage(V::kPublishedTab);
    ASSERT_TRUE(harness.stepUntil([&] { return homeworkIds(page).size() == 2; }));
    ASSERT_TRUE(settle());
    // The order is turned round by the deadlines: the largest possible time is still open and
    // comes first, time 0 is long past.
    EXPECT_EQ(homeworkIds(page), (std::vector<std::string>{"huge", "neg"}));
    // A thousand rows of "huge" and the single usable class of "neg".
    EXPECT_EQ(countKind(page, V::kClassRow), 1001);
    int checked = 0;
    for (int i = 0; i < page->listView->GetCellCount(); ++i) {
        vqListViewCellNodeData* data = page->listView->GetCellAt(i)->GetData();
        auto* item = dynamic_cast<vqHWItem*>(data->GetObject());
        if (!item || item->kind != V::kClassRow || item->classId != 601)
            continue;
        // Builds the node directly, so the check does not depend on the row having been scrolled
        // into view.
        cocos2d::CCNode* node = view->CreateCellNode(data);
        ASSERT_NE(node, nullptr);
        auto* read = dynamic_cast<CLCBase*>(node->getChildByTag(1000));
        auto* submitted = dynamic_cast<CLCBase*>(node->getChildByTag(1001));
        // Negative counts show as 0, so nothing read of nobody is 0%. The 90 submitted with no
        // students are held at 100%, though the plain count still reads 90/0.
        EXPECT_EQ(textOf(read, "Label_19"), "0%");
        EXPECT_EQ(textOf(read, "Label_19_0_0_1_2"), "0/0");
        EXPECT_EQ(textOf(submitted, "Label_19"), "100%");
        EXPECT_EQ(textOf(submitted, "Label_19_0_0_1_2"), "90/0");
        ++checked;
    }
    // Without this the loop would pass even if no row of class 601 had been found.
    EXPECT_EQ(checked, 1);
}

// The window turned: pages are stacked and the view moves by the page height.
class RotatedScreen : public vqScreenStateServices {
public:
    bool IsRotatedLayout() override { return true; }
};

TEST_F(TeacherLists, TheRotatedArrangementStacksThePages) {
    ASSERT_NO_FATAL_FAILURE(start());
    RotatedScreen rotated;
    // Registered before the view opens, because the pages are arranged then. Being declared after
    // the object, it is also undone before that object goes away.
    vqtest::ScopedService<vqScreenStateServices> rotatedRegistered{rotated};
    vqHWTeacherView* view = openOn(V::kWrongTab);
    ASSERT_NE(view, nullptr);
    cocos2d::extension::CCScrollView* pages = view->GetPagesView();
    const cocos2d::CCSize viewSize = pages->getViewSize();
    EXPECT_EQ(pages->getContentSize().width, viewSize.width);
    // This teacher has three tabs: publish, published and wrong.
    EXPECT_EQ(pages->getContentSize().height, 3 * viewSize.height);
    const int index = view->PageIndexOfKind(V::kWrongTab);
    EXPECT_EQ(pages->getContentOffset().x, 0);
    // The wrong tab has index 2, so its page lies two view heights up and the content is moved
    // down by as much.
    EXPECT_EQ(pages->getContentOffset().y, -index * viewSize.height);
    EXPECT_EQ(view->GetPage(V::kWrongTab)->getPositionY(), index * viewSize.height);
}

}  // namespace

namespace {

// The published list's header button opens the first-design homework while the "oldhomework" switch is on.
TEST_F(TeacherLists, TheEarlierDesignButtonOpensTheFirstDesignListOnlyWithTheSwitch) {
    vqtest::RecordingAppEntries entries({kHWEarlierAppId});
    ASSERT_NO_FATAL_FAILURE(start());
    for (bool oldHomework : {true, false}) {
        SCOPED_TRACE(oldHomework ? "switch on" : "switch off");
        // Set before the view is opened, so the header is built with this round's value.
        session.oldHomework = oldHomework;
        vqHWTeacherView* view = open();
        ASSERT_NE(view, nullptr);
        view->ShowPage(view->PageIndexOfKind(V::kPublishedTab));
        ASSERT_TRUE(settle());
        CLCBase* header = nullptr;
        CLCListView* page = view->GetPage(V::kPublishedTab);
        for (int i = 0; i < page->listView->GetCellCount() && !header; ++i) {
            auto* item = dynamic_cast<vqHWItem*>(page->listView->GetCellAt(i)->GetData()->GetObject());
            if (item && item->kind == V::kListHeader)
                header = dynamic_cast<CLCBase*>(page->GetItemAt(i));
        }
        ASSERT_NE(header, nullptr);
        cocos2d::CCNode* button = named("Button_154", header);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->isVisible(), oldHomework);
        // A hidden button has nothing to tap, and this is the last round.
        if (!oldHomework)
            break;
        tap(button);
        ASSERT_TRUE(harness.stepUntil([&] { return !entries.calls.empty(); }));
        EXPECT_EQ(entries.calls[0].numbers["NEW.HOMEWORK.ENABLED"], 1);
        // Goes back two scenes, with steps between them, so the next round opens a new view.
        harness.director().popScene();
        harness.steps(2);
        harness.director().popScene();
        harness.steps(2);
    }
}

TEST_F(TeacherLists, APageOfOnlyUnreadableHomeworkSaysNothingCame) {
    ASSERT_NO_FATAL_FAILURE(start());
    // The array has three entries but none with an hw_id, so the page must count as empty by its
    // usable homework, not by its length.
    lists[hwteacher::kPublishedPath][1] = R"({"result":0,"data":[7,"text",{"hw_name":"no id"}]})";
    vqHWTeacherView* view = openOn(V::kPublishedTab);
    ASSERT_TRUE(waitForRequests(hwteacher::kPublishedPath, 1));
    ASSERT_TRUE(settle());
    CLCListView* page = view->GetPage(V::kPublishedTab);
    EXPECT_EQ(countKind(page, V::kHomeworkRow), 0);
    EXPECT_EQ(countKind(page, V::kEmptyRow), 1);
}

// The row's delete part as the user taps it: the question first, then the request for that homework.
TEST_F(TeacherLists, TappingARowsDeletePartAsksAndThenDeletesThatHomework) {
    ASSERT_NO_FATAL_FAILURE(start());
    lists[hwteacher::kPublishedPath][1] = Page(Numbered("p", 1, 1));
    vqHWTeacherView* view = openOn(V::kPublishedTab);
    ASSERT_TRUE(waitForRequests(hwteacher::kPublishedPath, 1));
    ASSERT_TRUE(settle());
    CListView* rows = view->GetPage(V::kPublishedTab)->listView;
    CLCBase* row = nullptr;
    for (int i = 0; i < rows->GetCellCount() && !row; ++i) {
        auto* item = dynamic_cast<vqHWItem*>(rows->GetCellAt(i)->GetData()->GetObject());
        if (item && item->kind == V::kHomeworkRow) {
            // The cell is loaded first so that GetNode has a node to return.
            rows->LoadCellAt(i);
            row = CLCBase::AsControl(rows->GetCellAt(i)->GetNode());
        }
    }
    ASSERT_NE(row, nullptr);
    cocos2d::CCNode* remove = row->FindByName("Panel_16");
    ASSERT_NE(remove, nullptr);
    dialogs.boxes.clear();
    // A press that slides off the row and ends elsewhere is no tap.
    const cocos2d::CCSize size = remove->getContentSize();
    // Touches are given in window coordinates, so the part's centre is converted from its own.
    const cocos2d::CCPoint middle =
        remove->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
    harness.touchBegin(middle);
    harness.touchMove(cocos2d::CCPoint(middle.x, middle.y + 400));
    harness.touchEnd(cocos2d::CCPoint(middle.x, middle.y + 400));
    harness.steps(2);
    EXPECT_TRUE(dialogs.boxes.empty());
    tap(remove);
    harness.steps(2);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    // Nothing may be sent before the question is answered.
    EXPECT_TRUE(requestsTo(hwteacher::kDeletePath).empty());
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(waitForRequests(hwteacher::kDeletePath, 1));
    EXPECT_NE(requestsTo(hwteacher::kDeletePath)[0].body.find("p1"), std::string::npos);
}

}  // namespace
