/*
 * Drives the teacher view's actions and checks what they lead to: requests sent, options and rows
 * shown, screens and message boxes opened. The usual course is start(), canned replies, openOn()
 * to show a page, a wait for its request and its rows, then settle() before acting. Some actions
 * are called on the view directly, while others go in as taps so that the touch order is tested
 * too. Recorded requests pile up over a test, so checks compare with an earlier count or look at
 * the latest request.
 */
#include "tests/features/homework/teacher/TeacherViewFixture.h"

#include "app/public/vqAppSession.h"
#include "ui/widgets/controls/CLCCheckButton.h"

using hwteacher::Numbered;
using hwteacher::Page;
using hwteacher::TeacherViewFixture;
using V = vqHWTeacherView;

namespace {

class TeacherActions : public TeacherViewFixture {
protected:
    // ShowPage takes a page index, which PageIndexOfKind finds from the kind, whereas GetPage
    // takes the kind itself. Null if open() gives no teacher view.
    vqHWTeacherView* openOn(int kind, int schoolId = 0, int teacherId = 0) {
        vqHWTeacherView* view = open(schoolId, teacherId);
        if (view)
            view->ShowPage(view->PageIndexOfKind(kind));
        return view;
    }
    // Null while no homework row is loaded, which is why tests poll it to learn that a list has
    // come. If the first homework row holds another type the result is null too; later rows are
    // not tried.
    vqHWTeacherHomework* firstHomework(CLCListView* page) {
        for (vqHWItem* item : items(page)) {
            if (item->kind == V::kHomeworkRow)
                return dynamic_cast<vqHWTeacherHomework*>(item->homework);
        }
        return nullptr;
    }
};

TEST_F(TeacherActions, EditFetchesTheHomeworkWholeAndOpensTheEditor) {
    struct Case {
        const char* name;
        const char* reply;
        int editors;  // 0: nothing opens
        int type;
        // The item count expected in the editor, compared when one opens.
        int items;
    };
    // In the first case the 7 among the items is not an object and does not count, which leaves 2.
    // Where hwitems is a string or an empty array the editor still opens, with 1 item. A reply
    // naming homework f is refused because a b&c was asked for, but a reply with no hw_id is taken
    // to be the homework tapped.
    const Case cases[] = {
        {"items of a homework",
         R"({"result":0,"data":{"hwmain":{"hw_id":"a b&c","hw_type":4,"hw_name":"Draw"},)"
         R"("hwitems":[{"item_id":1,"item_type":2},7,{"item_id":2,"item_type":2}]}})",
         1, 4, 2},
        {"flipped class parts",
         R"({"result":0,"data":{"hwmain":{"hw_id":"a b&c","hw_type":6,"hw_name":"Flip"},)"
         R"("hwitems":[{"item_id":9}],"filp_array":[{"item_id":1,"item_type":1}]}})",
         1, 6, 1},
        {"no main part", R"({"result":0,"data":{"hwitems":[]}})", 0, 0, 0},
        {"no data", R"({"result":0})", 0, 0, 0},
        {"unknown kind", R"({"result":0,"data":{"hwmain":{"hw_id":"u","hw_type":42}}})", 0, 0, 0},
        {"items not an array",
         R"({"result":0,"data":{"hwmain":{"hw_id":"a b&c","hw_type":1},"hwitems":"x"}})", 1, 1, 1},
        {"another homework", R"({"result":0,"data":{"hwmain":{"hw_id":"f","hw_type":4},"hwitems":[]}})", 0, 0,
         0},
        {"no homework named", R"({"result":0,"data":{"hwmain":{"hw_type":4},"hwitems":[]}})", 1, 4, 1},
    };
    ASSERT_NO_FATAL_FAILURE(start());
    hwteacher::Homework odd = Numbered("p", 1, 1)[0];
    // The space and the ampersand have to be encoded in a query: the check below expects a+b%26c,
    // since a bare & would end the hwid value after "a b".
    odd.id = "a b&c";
    lists[hwteacher::kPublishedPath][1] = Page({odd});
    vqHWTeacherView* view = openOn(V::kPublishedTab);
    ASSERT_TRUE(waitForRequests(hwteacher::kPublishedPath, 1));
    CLCListView* page = view->GetPage(V::kPublishedTab);
    ASSERT_TRUE(harness.stepUntil([&] { return firstHomework(page) != nullptr; }));
    size_t asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        infoReply = c.reply;
        // Emptied so that the number checked below belongs to this case alone.
        authoring.editors.clear();
        view->RequestHomeworkInfo(firstHomework(page));
        // The request log is not cleared between cases, so the count waited for grows by one each
        // time: the third case waits for three requests.
        ASSERT_TRUE(waitForRequests(hwteacher::kInfoPath, ++asked));
        ASSERT_TRUE(settle());
        EXPECT_EQ(requestsTo(hwteacher::kInfoPath).back().query, "classid=0&hwid=a+b%26c");
        ASSERT_EQ(static_cast<int>(authoring.editors.size()), c.editors);
        if (c.editors == 0)
            continue;
        EXPECT_EQ(authoring.editors[0].hwType, c.type);
        EXPECT_EQ(authoring.editors[0].homeworkId, "a b&c") << "the homework tapped is the one edited";
        EXPECT_TRUE(authoring.editors[0].editing);
        EXPECT_EQ(authoring.editors[0].editTag, 1);
        EXPECT_EQ(authoring.editors[0].itemCount, c.items);
        // The editor has to report back to the view that opened it.
        EXPECT_EQ(authoring.editors[0].notifier, static_cast<vqEditorNotifier*>(view));
        // Cases that open no editor have left through continue, so a scene is popped just where an
        // editor came up, and the home stays for the next case.
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

TEST_F(TeacherActions, ChoosingAKindReloadsFromTheFirstPageButNotTheSameKindOfALoadedManagedList) {
    ASSERT_NO_FATAL_FAILURE(start());
    lists[hwteacher::kPublishedPath][1] = Page(Numbered("p", 1, 3));
    lists[hwteacher::kTeacherPath][1] = Page(Numbered("t", 1, 3));
    vqHWTeacherView* view = openOn(V::kPublishedTab);
    ASSERT_TRUE(waitForRequests(hwteacher::kPublishedPath, 1));
    ASSERT_TRUE(harness.stepUntil([&] { return firstHomework(view->GetPage(V::kPublishedTab)) != nullptr; }));
    ASSERT_TRUE(settle());
    view->OnTypeChosen(3);
    // The first request was sent on opening, so the reload is the second. It has to begin at page
    // 1 again, because the list of another kind has its own pages.
    ASSERT_TRUE(waitForRequests(hwteacher::kPublishedPath, 2));
    EXPECT_EQ(requestsTo(hwteacher::kPublishedPath).back().queryValue("hwtype"), "3");
    EXPECT_EQ(requestsTo(hwteacher::kPublishedPath).back().queryValue("pagenum"), "1");
    EXPECT_EQ(view->GetTypeFilter(), 3);
    ASSERT_TRUE(settle());

    // The view found above belongs to the scene popped here, so the pointer must not be used again
    // until open() has set it.
    cocos2d::CCDirector::sharedDirector()->popToRootScene();
    harness.steps(2);
    // Manager mode opens on the managed list.
    view = open(0, 3005);
    ASSERT_TRUE(waitForRequests(hwteacher::kTeacherPath, 1));
    ASSERT_TRUE(harness.stepUntil([&] { return firstHomework(view->GetPage(V::kManagedTab)) != nullptr; }));
    ASSERT_TRUE(settle());
    const size_t asked = requestsTo(hwteacher::kTeacherPath).size();
    view->OnTypeChosen(0);
    // There is no event to wait for when no request is expected, so a few steps give an unwanted
    // one time to turn up. Kind 5 below then shows that a different kind does reload the list.
    harness.steps(5);
    EXPECT_EQ(requestsTo(hwteacher::kTeacherPath).size(), asked)
        << "the kind applied already, homework loaded";
    view->OnTypeChosen(5);
    ASSERT_TRUE(waitForRequests(hwteacher::kTeacherPath, asked + 1));
    EXPECT_EQ(requestsTo(hwteacher::kTeacherPath).back().queryValue("hwtype"), "5");
}

TEST_F(TeacherActions, FilterShowsWhatParsesMarksResetAndConfirmsIntoTheClosedRequest) {
    ASSERT_NO_FATAL_FAILURE(start());
    headClass(hwteacher::kClass);
    std::string teachers, classes;
    // Publishers 3001 to 3012 and classes 601 to 607 are more than the menu takes. This reaches
    // its limits: eight publishers and five classes, each after a leading 0.
    for (int i = 1; i <= 12; ++i)
        teachers += (i > 1 ? "," : "") + std::to_string(3000 + i);
    for (int i = 1; i <= 7; ++i)
        classes += (i > 1 ? "," : "") + std::to_string(600 + i);
    // The period keys x and 1.5 are not whole numbers and have to drop out, which leaves 0, 7 and
    // 30.
    filterReply = R"({"result":0,"data":{"timef":{"0":"Any","7":"Week","x":"Bad","30":"Month","1.5":"Half"},)"
                  R"("TeacherList":[)" +
                  teachers + R"(,"3099",2.5],"clsArray":[)" + classes + "]}}";
    vqHWTeacherView* view = openOn(V::kClassTab);
    ASSERT_TRUE(waitForRequests(hwteacher::kFilterPath, 1));
    // The class page loads in two sections, open homework with during=1 and closed homework with
    // during=0, hence two requests.
    ASSERT_TRUE(waitForRequests(hwteacher::kClassPath, 2));
    // Six is the full class group, 0 and five of the seven classes. Waiting for it makes sure that
    // the filter reply has been taken in, not merely asked for.
    ASSERT_TRUE(harness.stepUntil([&] { return view->GetFilterOptions(2).size() == 6; }));
    ASSERT_TRUE(settle());
    std::vector<int> periods, publishers, classIds;
    for (const auto& option : view->GetFilterOptions(0))
        periods.push_back(option.first);
    for (const auto& option : view->GetFilterOptions(1))
        publishers.push_back(option.first);
    for (const auto& option : view->GetFilterOptions(2))
        classIds.push_back(option.first);
    EXPECT_EQ(periods, (std::vector<int>{0, 7, 30}));
    EXPECT_EQ(publishers, (std::vector<int>{0, 3001, 3002, 3003, 3004, 3005, 3006, 3007, 3008}));
    EXPECT_EQ(classIds, (std::vector<int>{0, 601, 602, 603, 604, 605}));
    for (int group = 0; group < 3; ++group)
        EXPECT_TRUE(view->GetFilterOptions(group)[0].second->checked) << group;

    view->OnClassFilterClicked();
    // SelectFilter takes a group and an option index, not a value. By the lists checked above, (0,
    // 2) is period 30, (1, 4) is publisher 3004 and (2, 1) is class 601.
    view->SelectFilter(0, 2);
    view->SelectFilter(1, 4);
    view->SelectFilter(2, 1);
    // The options of a group exclude one another: checking index 4 has to uncheck index 0.
    EXPECT_TRUE(view->GetFilterOptions(1)[4].second->checked);
    EXPECT_FALSE(view->GetFilterOptions(1)[0].second->checked);
    view->OnFilterResetClicked();
    EXPECT_TRUE(view->GetFilterOptions(1)[0].second->checked);
    EXPECT_FALSE(view->GetFilterOptions(1)[4].second->checked);
    EXPECT_EQ(view->AppliedFilter().publisher, 0) << "a reset changes nothing until confirmed";
    // Chosen once more, because the reset undid the first choice and confirming now would apply
    // the defaults.
    view->SelectFilter(0, 2);
    view->SelectFilter(1, 4);
    view->SelectFilter(2, 1);
    const size_t before = requestsTo(hwteacher::kClassPath).size();
    view->OnFilterConfirmClicked();
    // Confirming loads both sections again, hence two more requests than before.
    ASSERT_TRUE(waitForRequests(hwteacher::kClassPath, before + 2));
    std::string closed;
    // Runs through the whole log and overwrites the text on each match, so what remains is the
    // latest during=0 request, the one sent by the confirm.
    for (const auto& request : requestsTo(hwteacher::kClassPath)) {
        if (request.queryValue("during") == "0")
            closed = request.queryValue("classid") + " " + request.queryValue("timed") + " " +
                     request.queryValue("tid");
    }
    EXPECT_EQ(closed, "601 30 3004");
}

// The class filter through the touch order: its entry on the page opens the side menu, whose options and
// buttons take the taps over the page beneath, and a tap beside it closes it.
TEST_F(TeacherActions, TheClassFilterMenuTakesItsTapsOverThePage) {
    ASSERT_NO_FATAL_FAILURE(start());
    headClass(hwteacher::kClass);
    filterReply =
        R"({"result":0,"data":{"timef":{"0":"Any","7":"Week"},"TeacherList":[3001],"clsArray":[601,602]}})";
    vqHWTeacherView* view = openOn(V::kClassTab);
    ASSERT_TRUE(waitForRequests(hwteacher::kFilterPath, 1));
    ASSERT_TRUE(waitForRequests(hwteacher::kClassPath, 2));
    // The three options are 0, 601 and 602, so index 2 below is class 602 and index 1 is class
    // 601.
    ASSERT_TRUE(harness.stepUntil([&] { return view->GetFilterOptions(2).size() == 3; }));
    ASSERT_TRUE(settle());
    // A fatal assertion in a lambda returns from the lambda alone, so the calls are wrapped in
    // ASSERT_NO_FATAL_FAILURE to end the test as well.
    auto openFilter = [&] {
        // The entry sits on the finished homework's header, which comes, and after a confirm comes again,
        // with that list's reply: a tap while the list is rebuilt may find no entry there, so it is tapped
        // again until the menu opens.
        ASSERT_TRUE(harness.stepUntil([&] {
            if (cocos2d::CCNode* entry = named("Panel_60", view->getParent()))
                tap(entry);
            harness.steps(2);
            return view->GetOpenMenu() != nullptr;
        }));
    };
    ASSERT_NO_FATAL_FAILURE(openFilter());
    tap(view->GetFilterOptions(2)[2].second);
    EXPECT_TRUE(view->GetFilterOptions(2)[2].second->checked);
    EXPECT_FALSE(view->GetFilterOptions(2)[0].second->checked);
    // This button confirms: the menu closes and class 602 becomes the applied filter.
    tap(named("Button_163_0", view->GetFilterPanel()));
    harness.steps(3);
    EXPECT_EQ(view->GetOpenMenu(), nullptr);
    EXPECT_EQ(view->AppliedFilter().classId, 602);

    ASSERT_NO_FATAL_FAILURE(openFilter());
    // Class 601 is checked but not confirmed, so after the tap at (5, 5) the filter must still be
    // the 602 of the first round.
    tap(view->GetFilterOptions(2)[1].second);
    harness.tap(cocos2d::CCPoint(5, 5));
    harness.steps(3);
    EXPECT_EQ(view->GetOpenMenu(), nullptr) << "a tap beside the menu closes it";
    EXPECT_EQ(view->AppliedFilter().classId, 602) << "and applies nothing";
}

TEST_F(TeacherActions, WrongPageShowsClassesWithWrongAnswersAndAsksAgainAfterAFailure) {
    ASSERT_NO_FATAL_FAILURE(start());
    // A result other than 0 is a failure, so no statistics are kept and the next visit to the page
    // has to ask again.
    statisticsReply = R"({"result":7,"msg":"Later"})";
    vqHWTeacherView* view = openOn(V::kWrongTab);
    ASSERT_TRUE(waitForRequests(hwteacher::kStatisticsPath, 1));
    ASSERT_TRUE(settle());
    EXPECT_EQ(requestsTo(hwteacher::kStatisticsPath)[0].query, "class_id=0&uid=-1");
    // Class 601 has a count of 4 and gets a row. Class 602 has a count of 0 and gets none, and the
    // bare 5 is not an object and is passed over.
    statisticsReply =
        R"({"result":0,"data":[{"key":601,"cnt":4,"rate":[40,55,60,70,80,90,91,92,93,94,95,96]},)"
        R"({"key":602,"cnt":0,"rate":[50]},5,{"key":603,"cnt":"2","rate":"none"}]})";
    // Leaving the page and coming back sets off the second request, so the new reply has to be in
    // place before this.
    view->ShowPage(view->PageIndexOfKind(V::kPublishTab));
    view->ShowPage(view->PageIndexOfKind(V::kWrongTab));
    ASSERT_TRUE(waitForRequests(hwteacher::kStatisticsPath, 2));
    ASSERT_TRUE(settle());
    std::vector<int> classes;
    for (vqHWItem* item : items(view->GetPage(V::kWrongTab))) {
        if (item->kind == V::kStatisticsRow)
            classes.push_back(item->classId);
    }
    // A count given as text is no count: that class shows no row.
    EXPECT_EQ(classes, (std::vector<int>{601}));
    view->ShowPage(view->PageIndexOfKind(V::kPublishTab));
    view->ShowPage(view->PageIndexOfKind(V::kWrongTab));
    // Time for an unwanted third request to turn up before the count is checked.
    harness.steps(5);
    EXPECT_EQ(requestsTo(hwteacher::kStatisticsPath).size(), 2u) << "the statistics are kept";
    view->OnStatisticsRowClicked(601);
    ASSERT_EQ(wrongBooks.classBooks.size(), 1u);
    EXPECT_EQ(wrongBooks.classBooks[0].publishContext, static_cast<vqEditorNotifier*>(view));
}

}  // namespace

namespace {

TEST_F(TeacherActions, DeleteAndEditAreOfferedByListPowerAndLoginOption) {
    struct Case {
        const char* name;
        int kind;
        bool powerAll;
        bool loginOption;
        bool deleteShown;
        bool editShown;
        // True where delete is hidden and edit stands at its x position, so that no gap is left in
        // the row.
        bool editAtDeletesPlace;
    };
    // The published list offers delete either way, and the login option adds edit. On the managed
    // list without the power, delete is hidden and edit moves into its place; with the power,
    // delete shows, and edit stays hidden as the login option is off.
    const Case cases[] = {
        {"published, plain login", V::kPublishedTab, false, false, true, false, false},
        {"published, login option", V::kPublishedTab, false, true, true, true, false},
        {"managed without the national power", V::kManagedTab, false, true, false, true, true},
        {"managed with the national power", V::kManagedTab, true, false, true, false, false},
    };
    ASSERT_NO_FATAL_FAILURE(start());
    lists[hwteacher::kPublishedPath][1] = Page(Numbered("p", 1, 1));
    lists[hwteacher::kTeacherPath][1] = Page(Numbered("t", 1, 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that a power given to one does not carry over to the next.
        info.appPowers.clear();
        if (c.powerAll)
            info.appPowers[1146] = {0};
        vqApp::SetLoginOptionFlag(c.loginOption);
        // The managed list is reached through manager mode, which needs a teacher id, so those
        // cases pass 3005 and the published ones pass 0.
        vqHWTeacherView* view = openOn(c.kind, 0, c.kind == V::kManagedTab ? 3005 : 0);
        CLCListView* page = view->GetPage(c.kind);
        ASSERT_TRUE(harness.stepUntil([&] { return firstHomework(page) != nullptr; }));
        ASSERT_TRUE(settle());
        for (int i = 0; i < page->listView->GetCellCount(); ++i) {
            vqListViewCellNodeData* data = page->listView->GetCellAt(i)->GetData();
            auto* item = dynamic_cast<vqHWItem*>(data->GetObject());
            if (!item || item->kind != V::kHomeworkRow)
                continue;
            // Makes a row straight from the cell's data, so the buttons can be checked without
            // relying on the list to have built its own node.
            auto* row = dynamic_cast<CLCBase*>(view->CreateCellNode(data));
            ASSERT_NE(row, nullptr);
            cocos2d::CCNode* remove = row->FindByName("Panel_16");
            cocos2d::CCNode* edit = row->FindByName("Panel_16_0");
            EXPECT_EQ(remove->isVisible(), c.deleteShown);
            EXPECT_EQ(edit->isVisible(), c.editShown);
            EXPECT_EQ(edit->getPositionX() == remove->getPositionX(), c.editAtDeletesPlace);
        }
        // Back to the root, as each case opens a new home under its own powers and login option.
        cocos2d::CCDirector::sharedDirector()->popToRootScene();
        harness.steps(2);
    }
    // The flag is set by a static call and is not a member of the fixture, so it is put back for
    // the tests that run later.
    vqApp::SetLoginOptionFlag(false);
}

TEST_F(TeacherActions, ShareShowsTheNoteWithoutButtons) {
    ASSERT_NO_FATAL_FAILURE(start());
    vqHWTeacherView* view = open();
    ASSERT_NE(view, nullptr);
    // Drops any box shown while the home opened, so the one counted below comes from the click.
    dialogs.boxes.clear();
    view->OnShareClicked();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "Share from the class group");
    // Compared as a whole, so one flag more or less than this value fails the test.
    EXPECT_EQ(dialogs.boxes[0].flags, 0x20000);
}

}  // namespace

namespace {

// Taps as the teacher makes them on the class rows of an open and a closed homework.
TEST_F(TeacherActions, ShareOnAClassRowShowsTheNoteAndTheRestOfTheRowOpensTheCheck) {
    ASSERT_NO_FATAL_FAILURE(start());
    // Done before the view is opened, so that the class and its member file are there when the
    // view looks for them.
    headClass(hwteacher::kClass);
    // The section is part of the key: "?1" answers during=1 with the open homework o1, and "?0"
    // answers during=0 with the closed homework c1.
    lists[std::string(hwteacher::kClassPath) + "?1"][1] = Page(Numbered("o", 1, 1, true));
    lists[std::string(hwteacher::kClassPath) + "?0"][1] = Page(Numbered("c", 1, 1, false));
    vqHWTeacherView* view = openOn(V::kClassTab);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitForRequests(hwteacher::kClassPath, 2));
    CLCListView* page = view->GetPage(V::kClassTab);
    ASSERT_TRUE(harness.stepUntil([&] { return homeworkIds(page).size() == 2; }));
    ASSERT_TRUE(settle());
    struct Case {
        bool open;
        const char* share;
    };
    // Rows of open and closed homework carry their share button under different node names, so
    // both are tried.
    for (const Case& c : {Case{true, "Panel_125"}, Case{false, "Button_119"}}) {
        SCOPED_TRACE(c.share);
        CLCBase* row = nullptr;
        // Stops at the first class row whose flag matches, true for open homework. GetItemAt is
        // used rather than CreateCellNode because a tap needs the node that the list has on the
        // screen.
        for (int i = 0; i < page->listView->GetCellCount() && !row; ++i) {
            auto* item = dynamic_cast<vqHWItem*>(page->listView->GetCellAt(i)->GetData()->GetObject());
            if (item && item->kind == V::kClassRow && item->flag == c.open)
                row = dynamic_cast<CLCBase*>(page->GetItemAt(i));
        }
        ASSERT_NE(row, nullptr);
        ASSERT_NE(named(c.share, row), nullptr);
        ASSERT_TRUE(named(c.share, row)->isVisible());
        // Emptied so that the wait after the tap cannot end on the box of the previous case.
        dialogs.boxes.clear();
        tap(named(c.share, row));
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
        EXPECT_EQ(dialogs.boxes[0].text, "Share from the class group");
        // Two more steps give a check screen opened by mistake time to be recorded before its
        // absence is tested.
        harness.steps(2);
        EXPECT_TRUE(checking.checks.empty()) << "the share button is not the row";

        // This label lies in the same row but is not the share button, so the tap counts as one on
        // the row.
        tap(named("Label_19_0", row));
        ASSERT_TRUE(harness.stepUntil([&] { return !checking.checks.empty(); }));
        EXPECT_EQ(checking.checks[0].classId, hwteacher::kClass);
        // The closed row's case needs both steps: its test for no checks expects an empty record,
        // and its taps need the class page on top again.
        checking.checks.clear();
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

}  // namespace
