/*
 * Shows the wrong-question book in one of several modes: a class screen with a questions or
 * publish tab beside a students tab, or one student's screen. The constructor restores the saved
 * filters, init() builds the layout and filter bar for the mode, and the first onEnter() starts
 * the requests. Taps on tabs, filters and the list's end change currentTab, sortMode, filters,
 * query and page, and then request data or redraw. The destructor writes the filters back to the
 * user's settings.
 */
#include "features/homework/wrongbook/vqHWWrongScene.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/core/ccMacros.h"
#include "features/homework/common/vqStudentObject.h"
#include "features/homework/record/vqHomeworkStat.h"
#include "ui/widgets/popups/CGradeMenubar.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/vqLayerScenes.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>

using namespace cocos2d;

namespace {

constexpr ccColor3B kChosenTab{254, 101, 83};
constexpr ccColor3B kOtherTab{0, 0, 0};
constexpr ccColor3B kOtherSortTab{141, 141, 146};
constexpr int kPageStatistics = 14;
constexpr int kStudentPageStatistics = 13;

// Carries a small number through the void* of an event; OnButtonEvent() compares against the same
// conversion.
void* AsUserData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

}  // namespace

// When init() fails, release() runs the destructor on a half-built screen, which is why members
// are tested for null there.
vqHWWrongScene* vqHWWrongScene::create(int mode, bool readOnly) {
    auto* screen = new vqHWWrongScene(mode, readOnly);
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// The filters are loaded before the date range is derived, so the first query already uses the
// stored date choice. CCArray::create() returns an autoreleased array; the retains here are
// matched in the destructor.
vqHWWrongScene::vqHWWrongScene(int mode, bool readOnly) : mode(mode), readOnly(readOnly) {
    filters.Load(GetSettingsDocumentServices().GetUserSettingsDocument());
    filters.DateRange(&query.beginDay, &query.endDay);
    classRecords = CCArray::create();
    classRecords->retain();
    students = CCArray::create();
    students->retain();
}

vqHWWrongScene::~vqHWWrongScene() {
    vqSettingsDocumentServices& settings = GetSettingsDocumentServices();
    if (vqJson* document = settings.GetUserSettingsDocument()) {
        filters.Save(document);
        settings.SaveUserSettingsDocument();
    }
    // The child nodes are destroyed by the base class after this body, so the list could otherwise
    // still call a delegate that is already gone.
    if (list && list->listView)
        list->listView->SetDelegate(nullptr);
    // These panels may be outside the node tree at this point; each release gives up the reference
    // Keep() handed over.
    for (CLCBase* kept : {selectionBar, studentHeader, emptyTemplate, studentTemplate, summaryTemplate,
                          keyAnswerTemplate, ownAnswerTemplate, masteryTemplate})
        CC_SAFE_RELEASE(kept);
    CC_SAFE_RELEASE(filterBar);
    CC_SAFE_RELEASE(student);
    CC_SAFE_RELEASE(classRecords);
    CC_SAFE_RELEASE(students);
}

// The order matters: the class modes take studentHeader, made by BuildStudentsLayout(), as the
// filter bar's frame, and the student mode takes filterStrip from BindList(). A missing widget
// makes the whole screen fail here, so later code can use the required ones without testing them.
bool vqHWWrongScene::init() {
    if (!CEasyScene::init() || mode < kCheckMode || mode > kStudentMode)
        return false;
    pageAppId = kAppId;
    pageSubId = mode == kStudentMode ? kStudentPageStatistics : kPageStatistics;
    pageDesc = GetRscString(mode == kStudentMode ? "@hwstat_page_wrong_student" : "@hwstat_page_wrong", "");
    if (mode == kStudentMode) {
        student = vqStudentObject::createFromJson(nullptr);
        student->retain();
    }
    const bool built =
        mode == kStudentMode ? BuildStudentLayout() : BuildClassLayout() && BuildStudentsLayout();
    if (!built || !BuildFilterBar(mode == kStudentMode ? filterStrip : studentHeader)) {
        CCLog("wrong-question book: a layout lacks its widgets");
        return false;
    }
    return true;
}

// onEnter() runs again when a scene pushed on top is popped; the courses are requested the first
// time only.
void vqHWWrongScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (first)
        RequestCourses();
}

// Takes the widget out of its layout and hands the caller a reference to release, so that it
// survives without a parent.
CLCBase* vqHWWrongScene::Keep(CLCBase* parent, const char* name) {
    CLCBase* found = FindChildAs<CLCBase>(parent, name);
    return found ? CLCBase::TakeOut(found) : nullptr;
}

// Binds what the class and the student layout have in common: the close button, the list and the
// panel for an empty list.
bool vqHWWrongScene::BindList() {
    auto* root = CLCBase::AsControl(rootControl);
    auto* close = FindChildAs<CLCButton>(root, "Button_3");
    CLCBase* placeholder = FindChildAs<CLCBase>(root, "ListView_5_0");
    list = FindChildAs<CLCListView>(root, "ListView_22");
    if (!close || !placeholder || !list || !list->listView)
        return false;
    close->event.SetHandler(this, event_selector(vqHWWrongScene::OnButtonEvent), AsUserData(0));
    // An empty layout takes over the placeholder's size and position, and in student mode gives
    // the filter bar its frame.
    filterStrip = CLCLayout::create();
    filterStrip->setContentSize(placeholder->getContentSize());
    filterStrip->setPosition(placeholder->getPosition());
    placeholder->getParent()->addChild(filterStrip);
    placeholder->removeFromParentAndCleanup(true);
    list->listView->spacing = 0;
    list->listView->EnableShowNext(true);
    list->listView->SetDelegate(this);
    list->event.SetHandler(this, event_selector(vqHWWrongScene::OnListEvent), nullptr);
    // Remembered once, because SwitchTab() shrinks the list for the selection bar; starting from
    // the current height would shrink it further with each switch.
    fullListHeight = list->GetViewSize().height;
    emptyTemplate = Keep(root, "Panel_19");
    return emptyTemplate != nullptr;
}

bool vqHWWrongScene::BuildClassLayout() {
    if (!LoadLayoutAsControls(kClassLayout) || !BindList())
        return false;
    auto* root = CLCBase::AsControl(rootControl);
    tabBar = FindChildAs<CLCBase>(root, "Panel_64");
    CLCBase* questionsTab = FindChildAs<CLCBase>(tabBar, "Panel_41_2");
    CLCBase* studentsTab = FindChildAs<CLCBase>(tabBar, "Panel_41_2_3");
    selectionBar = Keep(root, "Panel_81_0");
    auto* publish = FindChildAs<CLCButton>(selectionBar, "Button_82");
    if (!questionsTab || !studentsTab || !publish || !FindChildAs<CLCText>(selectionBar, "Label_19_0_0"))
        return false;
    // The same panel is the questions tab or the publish tab depending on the mode, so a class
    // screen never has both.
    AddTabTouch(questionsTab, mode == kCheckMode ? kQuestionsTab : kPublishTab);
    AddTabTouch(studentsTab, kStudentsTab);
    publish->event.SetHandler(this, event_selector(vqHWWrongScene::OnButtonEvent), AsUserData(1));
    ShowSelectedCount();
    return true;
}

// From this second layout just the row template and the sort header are kept. Both sort panels
// contain a "CheckBox_85", so each box is looked up below its own panel.
bool vqHWWrongScene::BuildStudentsLayout() {
    auto* tree = CLCBase::AsControl(LoadLayoutControlTree(kStudentsLayout));
    studentTemplate = Keep(FindChildAs<CLCBase>(tree, "ListView_22"), "Panel_18_1");
    studentHeader = Keep(tree, "Panel_64_0");
    CLCBase* byName = FindChildAs<CLCBase>(studentHeader, "Panel_41_2");
    CLCBase* byRate = FindChildAs<CLCBase>(studentHeader, "Panel_41_3");
    auto* nameBox = FindChildAs<CLCCheckButton>(byName, "CheckBox_85");
    auto* rateBox = FindChildAs<CLCCheckButton>(byRate, "CheckBox_85");
    if (!studentTemplate || !byName || !byRate || !nameBox || !rateBox)
        return false;
    AddTabTouch(byName, kByName);
    AddTabTouch(byRate, kByRate);
    nameBox->SetChecked(nameAscending);
    rateBox->SetChecked(rateAscending);
    return true;
}

bool vqHWWrongScene::BuildStudentLayout() {
    if (!LoadLayoutAsControls(kStudentLayout) || !BindList())
        return false;
    auto* root = CLCBase::AsControl(rootControl);
    studentTemplate = Keep(root, "Panel_18_1");
    keyAnswerTemplate = Keep(root, "Panel_85_0_1");
    ownAnswerTemplate = Keep(root, "Panel_85_0");
    masteryTemplate = Keep(root, "Panel_73");
    // These panels are taken out so that they do not show, and let go at once; a layout without
    // them is still accepted.
    for (const char* unused : {"Panel_169_0", "Panel_169", "Panel_52"}) {
        if (CLCBase* spare = Keep(root, unused))
            spare->release();
    }
    return studentTemplate && keyAnswerTemplate && ownAnswerTemplate && masteryTemplate;
}

// The bar becomes a child of the screen, not of the strip, so a strip that has a parent has its
// position converted to world space. A strip taken out by Keep() has none, and its own position is
// used.
bool vqHWWrongScene::BuildFilterBar(CLCBase* strip) {
    if (!strip)
        return false;
    filterBar = CGradeMenubar::create(strip->getContentSize().width);
    if (!filterBar)
        return false;
    filterBar->retain();
    const CCPoint at = strip->getParent() ? strip->getParent()->convertToWorldSpace(strip->getPosition())
                                          : strip->getPosition();
    // The last rectangle is the area below the bar, from the bottom of the screen up to the strip:
    // with the strip at y 700 it is 700 high.
    filterBar->SetFrame(at, strip->getContentSize(), CCRect(at.x, 0, strip->getContentSize().width, at.y));
    filterBar->SetItemCount(3);
    const std::vector<std::string> dates = vqWrongFilters::DateTexts();
    filterBar->ShowItemOptions(kDateItem, dates, filters.dateFilter);
    filterBar->SetItemHandler(kDateItem, this, gradechosen_selector(vqHWWrongScene::OnDateFilterChanged), 0);
    const std::string allSubjects = GetRscString("@hw_menu_all_subjects", "");
    // Until the courses are known the menu holds a single entry, index 0, which stands for all
    // subjects.
    filterBar->ShowItemOptions(kSubjectItem, {allSubjects}, 0);
    filterBar->SetItemHandler(kSubjectItem, this,
                              gradechosen_selector(vqHWWrongScene::OnSubjectFilterChanged), 0);
    // The third menu filters by mastery for one student and by correct rate for a class; the two
    // choices are kept in separate fields, so neither mode overwrites the other's.
    if (mode == kStudentMode) {
        filterBar->ShowItemOptions(kThirdItem, vqWrongFilters::MasteryTexts(), filters.wrongFilter);
        filterBar->SetItemHandler(kThirdItem, this,
                                  gradechosen_selector(vqHWWrongScene::OnWrongFilterChanged), 0);
    } else {
        filterBar->ShowItemOptions(kThirdItem, vqWrongFilters::RateTexts(), filters.correctFilter);
        filterBar->SetItemHandler(kThirdItem, this,
                                  gradechosen_selector(vqHWWrongScene::OnCorrectFilterChanged), 0);
    }
    addChild(filterBar, 10);
    return true;
}

// The tag is what OnTabTouched() later passes to TouchTab(), so it must be one of the tab or sort
// constants.
void vqHWWrongScene::AddTabTouch(CLCBase* panel, int tag) {
    panel->setTag(tag);
    auto* owner = CLCBase::AsControl(panel->getParent());
    if (owner)
        owner->AddTouchNode(panel, this, touchnode_selector(vqHWWrongScene::OnTabTouched), false);
}

// Tabs.

void vqHWWrongScene::OnTabTouched(CCNode* node, int phase) {
    if (phase == kTouchNodeTapped && node)
        TouchTab(node->getTag());
}

// MarkTab() comes first because it flips the sort direction, which has to be settled before the
// students are shown. The student mode has no tabs and ignores the call.
void vqHWWrongScene::TouchTab(int tag) {
    if (tag < kQuestionsTab || tag > kByRate || mode == kStudentMode)
        return;
    MarkTab(tag);
    // On the first visit no sorting is chosen yet, so sorting by name is set before the tab itself
    // opens.
    if (tag == kStudentsTab && sortMode == 0)
        SwitchTab(kByName);
    SwitchTab(tag);
}

// Works on the sort header for kByName and above, otherwise on the tab bar; both groups have a
// "Panel_41_2", so the search must start at the right one.
void vqHWWrongScene::MarkTab(int tag) {
    const bool sortTab = tag >= kByName;
    CLCBase* group = sortTab ? studentHeader : tabBar;
    const char* names[] = {"Panel_41_2", sortTab ? "Panel_41_3" : "Panel_41_2_3"};
    for (int i = 0; i < 2; ++i) {
        CLCBase* panel = FindChildAs<CLCBase>(group, names[i]);
        if (!panel)
            continue;
        const bool touched = panel->getTag() == tag;
        if (auto* label = FindChildAs<CLCText>(panel, "Label_42"))
            label->SetTextColor(touched ? kChosenTab : sortTab ? kOtherSortTab : kOtherTab);
        auto* box = FindChildAs<CLCCheckButton>(panel, "CheckBox_85");
        if (touched && box) {
            // The box shows the direction the list is now sorted in.
            bool& ascending = i == 0 ? nameAscending : rateAscending;
            // The direction flips with every tap, also when the list was sorted by the other
            // column: a name order that was ascending comes back descending after a detour to the
            // rate.
            ascending = !ascending;
            box->SetChecked(ascending);
        }
    }
}

// A sort tag changes only the order and leaves currentTab alone, with a redraw if the students are
// showing. A real tab empties the list, goes back to page 1 and requests its own data.
void vqHWWrongScene::SwitchTab(int tab) {
    if (tab == kByName || tab == kByRate) {
        sortMode = tab;
        if (currentTab == kStudentsTab)
            ShowStudents();
        return;
    }
    currentTab = tab;
    ClearList();
    page = 1;
    if (tab == kStudentsTab) {
        RecordHomeworkStat("hwstat_wrong_student");
        filterBar->setVisible(false);
        // Removed without cleanup, so that the bar can be added again later; the reference from
        // Keep() holds it meanwhile.
        if (selectionBar->getParent())
            selectionBar->removeFromParentAndCleanup(false);
        if (!studentHeader->getParent())
            addChild(studentHeader, 10);
        // The header takes the place of the hidden filter bar.
        studentHeader->setPosition(filterBar->getPosition());
        // The students are not paged, so the list must not ask for a next page.
        SetShowNext(false);
        list->SetViewSize(CCSize(list->GetViewSize().width, fullListHeight));
        list->setPositionY(0);
        RequestClassStudents();
        return;
    }
    RecordHomeworkStat("hwstat_wrong_class");
    if (studentHeader->getParent())
        studentHeader->removeFromParentAndCleanup(false);
    filterBar->setVisible(true);
    const bool publishing = tab == kPublishTab;
    if (publishing && !selectionBar->getParent())
        addChild(selectionBar, 10);
    // The selection bar lies at the bottom and the list gives up exactly its height: with 800 in
    // full and a bar of 90, the list is 710 high and starts at y 90.
    const float barHeight = publishing ? selectionBar->getContentSize().height : 0;
    selectionBar->setPosition(CCPointZero);
    list->SetViewSize(CCSize(list->GetViewSize().width, fullListHeight - barHeight));
    list->setPositionY(barHeight);
    SetShowNext(true);
    list->listView->ScrollToBeginning(false);
    RequestClassItems();
}

// Filters.

bool vqHWWrongScene::OnDateFilterChanged(int index, int) {
    if (index == filters.dateFilter)
        return false;
    filters.dateFilter = index;
    filters.DateRange(&query.beginDay, &query.endDay);
    ReloadQuestions();
    return true;
}

// Index 0 means all subjects and is sent as course -1; from 1 on the index points straight into
// subjects, whose order must therefore match the menu's.
bool vqHWWrongScene::OnSubjectFilterChanged(int index, int) {
    if (index == filters.subjectFilter)
        return false;
    filters.subjectFilter = index;
    if (index <= 0)
        query.course = -1;
    else if (index < static_cast<int>(subjects.size()))
        query.course = subjects[index].id;
    ReloadQuestions();
    return true;
}

// The range is checked before the index is stored, because the destructor saves the stored value
// for the next visit.
bool vqHWWrongScene::OnCorrectFilterChanged(int index, int) {
    if (index == filters.correctFilter || index < 0 || index >= vqWrongFilters::kRateChoices)
        return false;
    filters.correctFilter = index;
    ReloadQuestions();
    return true;
}

bool vqHWWrongScene::OnWrongFilterChanged(int index, int) {
    if (index == filters.wrongFilter || index < 0 || index >= vqWrongFilters::kMasteryChoices)
        return false;
    filters.wrongFilter = index;
    ReloadQuestions();
    return true;
}

// Page and rows must be reset together, or the new filter's results would follow old rows or start
// in the middle. Paging is switched on again because SwitchTab() turns it off for the students.
void vqHWWrongScene::ReloadQuestions() {
    ClearList();
    SetShowNext(true);
    page = 1;
    if (mode == kStudentMode)
        RequestStudentItems();
    else if (currentTab != kStudentsTab)
        RequestClassItems();
}

// The page is advanced before the request, so the first call after a reload asks for page 2. On
// the students tab the event is consumed without a request.
bool vqHWWrongScene::OnListEvent(int id, void*, void*, void*) {
    if (id != CListView::kShowNext)
        return false;
    if (mode == kStudentMode) {
        ++page;
        RequestStudentItems();
    } else if (mode == kCheckMode ? currentTab == kQuestionsTab : currentTab == kPublishTab) {
        ++page;
        RequestClassItems();
    }
    return true;
}

// The back key takes the same path as a tap on the close button.
void vqHWWrongScene::keyBackClicked() {
    OnButtonEvent(CLCButton::kEventClicked, nullptr, nullptr, AsUserData(0));
}

// User data 1 is the publish button; a click with any other value closes the screen.
bool vqHWWrongScene::OnButtonEvent(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    if (userData == AsUserData(1))
        OnPublishClicked();
    else
        vqPopLayer(this);
    return true;
}
