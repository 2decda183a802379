#include "tests/features/homework/teacher/TeacherViewFixture.h"

#include "engine/core/extensions/CCScrollView.h"
#include "engine/core/CCLabelTTF.h"
#include "testing/RecordingPersonInfo.h"
#include "ui/widgets/controls/CLCButton.h"

using hwteacher::TeacherViewFixture;
using V = vqHWTeacherView;

namespace {

// One kind of teacher, followed by what the view must show for it: the tabs in order, the tab it
// starts on, and whether the tab row and the more button are visible.
struct TabCase {
    const char* name;
    bool headsClass;
    bool hasChild;
    int schoolId;
    int teacherId;
    bool oldHomework;
    std::vector<int> kinds;
    int firstKind;
    bool tabRowShown;
    bool moreShown;
};

class TeacherTabs : public TeacherViewFixture, public ::testing::WithParamInterface<TabCase> {};

TEST_P(TeacherTabs, ShowTheTabsOfWhatTheTeacherHas) {
    const TabCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(start());
    // Has to come before open(), as it decides the first tab and the more button.
    session.oldHomework = c.oldHomework;
    if (c.headsClass)
        headClass(hwteacher::kClass);
    if (c.hasChild)
        addChild(2001, 602);
    vqHWTeacherView* view = open(c.schoolId, c.teacherId);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetTabKinds(), c.kinds);
    EXPECT_EQ(view->GetCurrentKind(), c.firstKind);
    EXPECT_EQ(view->GetTabList()->isVisible(), c.tabRowShown);
    for (CLCButton* tab : view->GetTabs()) {
        // Fatal, because the label is used in the checks that follow.
        ASSERT_NE(tab->titleLabel, nullptr) << "every tab shows its title";
        EXPECT_STRNE(tab->titleLabel->getString(), "");
        EXPECT_LE(tab->titleLabel->getContentSize().width, tab->getContentSize().width) << "inside its tab";
        // Shrinking a single long title to fit would pass the width check, so the sizes are also
        // compared with the first tab's.
        EXPECT_FLOAT_EQ(tab->titleLabel->getFontSize(), view->GetTabs()[0]->titleLabel->getFontSize())
            << tab->titleLabel->getString() << ": the row keeps one font size";
    }
    // The more button lies outside the view, so the search starts at its parent.
    EXPECT_EQ(named("Button_45", view->getParent())->isVisible(), c.moreShown);
    // Only the shown page's tab is in the marked colour.
    for (size_t i = 0; i < view->GetTabs().size(); ++i) {
        const bool shown = view->GetTabKinds()[i] == view->GetCurrentKind();
        // The green part alone tells the two colours apart: 101 on the shown tab, 0 on the others.
        EXPECT_EQ(view->GetTabs()[i]->textColor.g, shown ? 101 : 0) << "tab " << i;
    }
}

// Extra tabs go between the published and the wrong tab. For a school's manager the view starts on
// the managed tab and hides the tab row. With the old homework setting off the tabs stay the same,
// but the view starts on the published list.
INSTANTIATE_TEST_SUITE_P(
    WhoTeaches, TeacherTabs,
    ::testing::Values(
        TabCase{"PlainTeacher", false, false, 0, 0, true, {V::kPublishTab, V::kPublishedTab, V::kWrongTab},
                V::kPublishTab, true, true},
        TabCase{"HeadTeacher", true, false, 0, 0, true,
                {V::kPublishTab, V::kPublishedTab, V::kClassTab, V::kWrongTab}, V::kPublishTab, true, true},
        TabCase{"TeacherWithChild", false, true, 0, 0, true,
                {V::kPublishTab, V::kPublishedTab, V::kChildrenTab, V::kWrongTab}, V::kPublishTab, true, true},
        TabCase{"ManagerOfASchool", false, false, 777, 0, true,
                {V::kPublishTab, V::kPublishedTab, V::kManagedTab, V::kWrongTab}, V::kManagedTab, false, false},
        TabCase{"OldHomeworkOff", false, false, 0, 0, false, {V::kPublishTab, V::kPublishedTab, V::kWrongTab},
                V::kPublishedTab, true, false}),
    [](const ::testing::TestParamInfo<TabCase>& info) { return std::string(info.param.name); });

class TeacherView : public TeacherViewFixture {};

TEST_F(TeacherView, PublishingFollowsTheSettingAndThePowers) {
    struct Case {
        const char* name;
        bool oldHomework;
        std::vector<int> appAreas;  // where the user holds the homework app's power
        int teachesClassRole;       // edu role in a class zone, 0 for none
        const char* message;        // null: the editor opens
    };
    // The setting is asked first and stops even a class teacher. The message about class teachers
    // is for those who hold the app's power but teach no class; without that power the editor
    // opens.
    const Case cases[] = {
        {"setting off", false, {}, 0x10, "Publishing off"},
        {"power without a class", true, {0}, 0, "Class teachers only"},
        {"regional power without a class", true, {5}, 0, "Class teachers only"},
        {"power and a class", true, {0}, 0x10, nullptr},
        {"no power at all", true, {}, 0, nullptr},
    };
    ASSERT_NO_FATAL_FAILURE(start());
    int classId = 700;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session.oldHomework = c.oldHomework;
        // The powers are shared by all cases, so the last case's must go before this one's are
        // set.
        info.appPowers.clear();
        if (!c.appAreas.empty())
            info.appPowers[1146] = c.appAreas;
        // A fresh id for each class zone: the first case uses 701 and the fourth 702.
        if (c.teachesClassRole)
            session.addZone(++classId, vqtest::SessionUser::kClassForm, hwteacher::kSchool)->m_nEduRole =
                c.teachesClassRole;
        vqHWTeacherView* view = open();
        ASSERT_NE(view, nullptr);
        view->ShowPage(view->PageIndexOfKind(V::kPublishTab));
        // Cleared after the view is open, so just the clicks below are counted.
        dialogs.boxes.clear();
        authoring.editors.clear();
        // Runs through the six kinds, 1 to 6. Each click must end in either one message or one
        // editor, hence the counts of 6 below.
        for (int kind = vqHomework::kNotice; kind <= vqHomework::kFlipClass; ++kind)
            view->OnPublishKindClicked(kind);
        if (c.message) {
            EXPECT_TRUE(authoring.editors.empty());
            ASSERT_EQ(dialogs.boxes.size(), 6u);
            for (const auto& box : dialogs.boxes)
                EXPECT_EQ(box.text, c.message);
        } else {
            EXPECT_TRUE(dialogs.boxes.empty());
            ASSERT_EQ(authoring.editors.size(), 6u);
            for (int i = 0; i < 6; ++i) {
                EXPECT_EQ(authoring.editors[i].hwType, i + 1);
                // The cast to the base matters, since a base's address can differ from the view's
                // own when a class has several bases.
                EXPECT_EQ(authoring.editors[i].notifier, static_cast<vqEditorNotifier*>(view));
            }
        }
        // The view is closed before the zones are released, so it cannot read one that is gone.
        cocos2d::CCDirector::sharedDirector()->popToRootScene();
        harness.steps(2);
        // The list holds plain pointers, so clearing it would not give up the references. The next
        // case must start without any class.
        for (CGroupInfo* zone : session.zones)
            zone->release();
        session.zones.clear();
    }
}

TEST_F(TeacherView, PublishButtonsOfThePageOpenTheEditorOfTheirKind) {
    ASSERT_NO_FATAL_FAILURE(start());
    vqHWTeacherView* view = open();
    ASSERT_NE(view, nullptr);
    CLCListView* page = view->GetPage(V::kPublishTab);
    ASSERT_NE(page, nullptr);
    // Listed in the order of the kinds they open, so the recorded kinds must come out as 1 to 6.
    const char* buttons[] = {"Panel_18", "Panel_18_0", "Panel_18_0_1", "Panel_18_0_2", "Panel_18_0_3",
                             "Panel_18_0_4"};
    for (const char* button : buttons) {
        cocos2d::CCDirector::sharedDirector()->popToRootScene();
        harness.steps(2);
        // Each tap leads away to an editor, so the view is opened anew for every button and
        // fetched from the home's panel.
        ASSERT_NO_FATAL_FAILURE(open());
        CLCListView* shown = dynamic_cast<vqHWTeacherView*>(home->GetPanel())->GetPage(V::kPublishTab);
        cocos2d::CCNode* node = named(button, shown);
        ASSERT_NE(node, nullptr) << button;
        tap(node);
        harness.steps(3);
    }
    std::vector<int> kinds;
    for (const auto& editor : authoring.editors)
        kinds.push_back(editor.hwType);
    EXPECT_EQ(kinds, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(TeacherView, MoreMenuOpensTheOutboxOrDraftsAndATapElsewhereOnlyClosesIt) {
    ASSERT_NO_FATAL_FAILURE(start());
    vqHWTeacherView* view = open();
    ASSERT_NE(view, nullptr);
    struct Case {
        const char* target;  // null: a tap away from both buttons
        std::vector<bool> outboxes;
    };
    // The recorded list grows over the cases: Button_1 adds false, Button_2 adds true, and the tap
    // elsewhere adds nothing, so the last two expect the same list.
    const Case cases[] = {{"Button_1", {false}}, {"Button_2", {false, true}}, {nullptr, {false, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target ? c.target : "elsewhere");
        cocos2d::CCDirector::sharedDirector()->popToRootScene();
        harness.steps(2);
        // The former view went with its scene, so the pointer has to be renewed.
        view = open();
        tap("Button_45", view->getParent());
        harness.steps(2);
        // The overlay has a parent only while the menu is open, which is also how its closing is
        // checked below.
        ASSERT_NE(view->GetMoreOverlay()->getParent(), nullptr);
        // The menu shows inside the window (its layout once placed it beyond the right edge).
        const cocos2d::CCSize window = cocos2d::CCDirector::sharedDirector()->getVisibleSize();
        for (const char* button : {"Button_1", "Button_2"}) {
            cocos2d::CCNode* node = named(button, view->GetMoreOverlay());
            ASSERT_NE(node, nullptr);
            // The button's lower left and upper right corners in window coordinates; both must lie
            // inside for the whole button to be visible.
            const cocos2d::CCPoint low = node->convertToWorldSpace(cocos2d::CCPointZero);
            const cocos2d::CCPoint high = node->convertToWorldSpace(
                cocos2d::CCPoint(node->getContentSize().width, node->getContentSize().height));
            EXPECT_TRUE(low.x >= 0 && low.y >= 0 && high.x <= window.width && high.y <= window.height)
                << button;
        }
        if (c.target)
            tap(named(c.target, view->GetMoreOverlay()));
        else
            harness.tap(cocos2d::CCPoint(100, 100));
        harness.steps(3);
        EXPECT_EQ(view->GetMoreOverlay()->getParent(), nullptr);
        EXPECT_EQ(authoring.outboxes, c.outboxes);
    }
}

TEST_F(TeacherView, ChildrenPageShowsCountsThatCameBeforeItWasBuilt) {
    ASSERT_NO_FATAL_FAILURE(start());
    addChild(2001, 602);
    addChild(2016, 0);
    vqHWTeacherView* view = open();
    ASSERT_NE(view, nullptr);
    // The child's row does not exist until the children page is first shown.
    ASSERT_EQ(view->GetChildRow(2001), nullptr);
    vqStudentInfo* first = static_cast<vqStudentInfo*>(home->GetChildren()->objectAtIndex(0));
    first->hwCount = 3;
    // The count comes while there is no row to write it to. It stays in the child object, and the
    // page has to pick it up from there when it is built.
    view->OnStudentInfoChanged(first);
    view->ShowPage(view->PageIndexOfKind(V::kChildrenTab));
    ASSERT_NE(view->GetChildRow(2001), nullptr);
    EXPECT_EQ(textOf(view->GetChildRow(2001), "Label_29_0"), "3 new");
    // With the page built, a change must reach the existing row, and zero has a text of its own.
    first->hwCount = 0;
    view->OnStudentInfoChanged(first);
    EXPECT_EQ(textOf(view->GetChildRow(2001), "Label_29_0"), "None new");
}

TEST_F(TeacherView, EditorChangesReloadThePublishedListAndRecountChildren) {
    ASSERT_NO_FATAL_FAILURE(start());
    lists[hwteacher::kPublishedPath][1] = hwteacher::Page(hwteacher::Numbered("p", 1, 2));
    vqHWTeacherView* view = open();
    ASSERT_NE(view, nullptr);
    view->ShowPage(view->PageIndexOfKind(V::kPublishedTab));
    ASSERT_TRUE(waitForRequests(hwteacher::kPublishedPath, 1));
    ASSERT_TRUE(settle());
    // The two change codes are told apart by the result: 1 is not taken up, 2 is, and a second
    // request for the published list must follow.
    EXPECT_FALSE(view->OnEditorChanged(1, nullptr));
    EXPECT_TRUE(view->OnEditorChanged(2, nullptr));
    EXPECT_TRUE(waitForRequests(hwteacher::kPublishedPath, 2));
}

}  // namespace

namespace {

TEST_F(TeacherView, AChildOpensItsHomeAndComingBackCountsTheChildrenAgain) {
    ASSERT_NO_FATAL_FAILURE(start());
    constexpr const char* kCounts = "/hw3/rest/parent/GetMychildHwList";
    server.on("POST", kCounts,
              [](const vqtest::RecordedRequest&) { return vqtest::jsonReply(R"({"result":0,"data":[]})"); });
    addChild(2001, 602);
    vqHWTeacherView* view = open();
    ASSERT_NE(view, nullptr);
    view->ShowPage(view->PageIndexOfKind(V::kChildrenTab));
    ASSERT_TRUE(waitForRequests(kCounts, 1));
    ASSERT_TRUE(settle());
    auto* child = static_cast<vqStudentInfo*>(home->GetChildren()->objectAtIndex(0));
    const int classId = child->classId;
    // A child without a class cannot be opened; the tap gives a message instead. The class is put
    // back afterwards for the second tap.
    child->classId = 0;
    view->OnChildClicked(child);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "No class");
    child->classId = classId;
    // Kept so that the check below can tell that another scene has come on top.
    cocos2d::CCScene* teacherScene = harness.director().getRunningScene();
    view->OnChildClicked(child);
    harness.steps(2);
    ASSERT_NE(harness.director().getRunningScene(), teacherScene);
    harness.director().popScene();
    harness.steps(2);
    // The first count was asked before the child was opened, so the second must come from
    // returning.
    EXPECT_TRUE(waitForRequests(kCounts, 2));
}

}  // namespace

namespace {

// A head teacher whose class members were never read learns it only when they arrive.
TEST_F(TeacherView, AClassWhoseMembersArriveLaterGetsItsTabBesideTheShownPage) {
    // Made before the handler that refers to it and before the view opens, so the reply with the
    // members waits until the test lets it go.
    hwteacher::Gate& members = gate("/rest/zone/601/all", 0);
    server.on("GET", "/rest/zone/601/all", [&members](const vqtest::RecordedRequest&) {
        members.wait();
        // User 1001 is the teacher, whose role 32 in this list makes them head of the class.
        return vqtest::jsonReply(
            R"({"result":0,"zm":[{"user_id":7,"edu_role":1},{"user_id":1001,"edu_role":32}]})");
    });
    ASSERT_NO_FATAL_FAILURE(start());
    // Adds the class without its members, so the view cannot yet know that the teacher heads it.
    session.addZone(hwteacher::kClass, vqtest::SessionUser::kClassForm, hwteacher::kSchool);
    vqHWTeacherView* view = open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetTabKinds(), (std::vector<int>{V::kPublishTab, V::kPublishedTab, V::kWrongTab}));
    // The last page is shown because the new tab goes in before it, which moves this page from
    // index 2 to 3.
    view->ShowPage(view->PageIndexOfKind(V::kWrongTab));

    members.open();
    // The index is negative as long as there is no such tab.
    ASSERT_TRUE(harness.stepUntil([&] { return view->PageIndexOfKind(V::kClassTab) >= 0; }));
    EXPECT_EQ(view->GetTabKinds(),
              (std::vector<int>{V::kPublishTab, V::kPublishedTab, V::kClassTab, V::kWrongTab}));
    ASSERT_EQ(view->GetTabs().size(), 4u);
    EXPECT_STREQ(view->GetTabs()[2]->titleLabel->getString(), "Classes");
    EXPECT_EQ(view->GetCurrentKind(), V::kWrongTab) << "the page shown stays shown";
    const float pageWidth = view->GetPagesView()->getViewSize().width;
    EXPECT_FLOAT_EQ(view->GetPage(V::kWrongTab)->getPositionX(), 3 * pageWidth);
    // The scroll offset has to move along with the page, or the view would jump to the new class
    // page.
    EXPECT_FLOAT_EQ(view->GetPagesView()->getContentOffset().x, -3 * pageWidth);
    EXPECT_FLOAT_EQ(view->GetPagesView()->getContentSize().width, 4 * pageWidth);

    // The late tab must work like one present from the start, so it asks for its open and closed
    // sections.
    view->ShowPage(view->PageIndexOfKind(V::kClassTab));
    EXPECT_TRUE(waitForRequests(hwteacher::kClassPath, 2));
    EXPECT_FLOAT_EQ(view->GetPage(V::kClassTab)->getPositionX(), 2 * pageWidth);
}

TEST_F(TeacherView, ThePublishersPictureAndNameOpenTheirPersonPage) {
    vqtest::RecordingPersonInfo personInfo;
    // In place before the view opens, so that taps reach the recorder.
    vqtest::ScopedService<vqPersonInfoServices> personInfoRegistered{personInfo};
    ASSERT_NO_FATAL_FAILURE(start());
    lists[hwteacher::kPublishedPath][1] = hwteacher::Page(hwteacher::Numbered("p", 1, 1));
    vqHWTeacherView* view = open();
    ASSERT_NE(view, nullptr);
    view->ShowPage(view->PageIndexOfKind(V::kPublishedTab));
    ASSERT_TRUE(waitForRequests(hwteacher::kPublishedPath, 1));
    ASSERT_TRUE(settle());
    CLCBase* row = nullptr;
    CLCListView* page = view->GetPage(V::kPublishedTab);
    for (int i = 0; i < page->listView->GetCellCount() && !row; ++i) {
        auto* item = dynamic_cast<vqHWItem*>(page->listView->GetCellAt(i)->GetData()->GetObject());
        if (item && item->kind == V::kHomeworkRow)
            row = dynamic_cast<CLCBase*>(page->GetItemAt(i));
    }
    ASSERT_NE(row, nullptr);
    for (const char* part : {"Panel_120", "_UserNickName"}) {
        ASSERT_NE(named(part, row), nullptr) << part;
        tap(named(part, row));
        // Fatal, since reading the last element of an empty list is undefined.
        ASSERT_FALSE(personInfo.opened.empty()) << part;
        EXPECT_EQ(personInfo.opened.back(), hwteacher::kMe) << part;
    }
    // Two taps and two openings, so neither tap opened the page twice.
    EXPECT_EQ(personInfo.opened.size(), 2u);
}

}  // namespace
