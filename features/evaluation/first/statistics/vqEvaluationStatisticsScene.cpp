/*
 * Shows evaluation scores as a list for one level at a time: a teacher's classes, a class's
 * pupils, a school's grades, a grade's classes or a pupil summary. The first onEnter() settles the
 * level and the items, LoadLevel() sends the request, and the reply handlers store records and add
 * a row for each. The id in a row's layoutSubOrder ties it to its record for taps, sorting and
 * score updates. The sort and item drop-downs rework the loaded rows through ApplyScores(), while
 * a new period asks for the pupils again. On return from a pupil's screen that pupil's state and
 * score can be asked again.
 */
#include "features/evaluation/first/statistics/vqEvaluationStatisticsScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CSchoolInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/evaluation/first/admin/vqEvaluationAdminScene.h"
#include "features/evaluation/first/children/vqEvaluationChildrenScene.h"
#include "features/evaluation/first/common/vqEvaluationItems.h"
#include "features/evaluation/first/common/vqEvaluationRequest.h"
#include "features/evaluation/first/common/vqEvaluationScoreBar.h"
#include "features/evaluation/first/home/vqEvaluationPersonalScene.h"
#include "features/evaluation/first/statistics/vqEvaluationDropDown.h"
#include "features/evaluation/first/term/vqEvaluationSelectScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqSessionInfoServices.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>

using namespace cocos2d;

namespace {

constexpr int kTeacherRole = 3;
constexpr int kTeacherMode = 3;
constexpr int kViewerMode = 0;
// The tab numbers double as the tags of the check buttons; the button of tab n is tabs[n - 1].
constexpr int kSortTab = 1;
constexpr int kItemTab = 2;
constexpr int kPeriodTab = 3;
constexpr int kBarColumns = 6;

CUserLoginInfo* LoginUser() {
    return vqApp::GetLoginUserInfo();
}

void SetText(CLCBase* parent, const char* name, const std::string& text) {
    if (auto* label = parent ? FindChildAs<CLCText>(parent, name) : nullptr)
        label->SetText(text.c_str());
}

std::string TextOf(CLCBase* parent, const char* name) {
    auto* label = parent ? FindChildAs<CLCText>(parent, name) : nullptr;
    return label ? label->GetDisplayText() : "";
}

void Show(CLCBase* parent, const char* name, bool shown) {
    if (CLCBase* child = parent ? parent->FindByName(name) : nullptr)
        child->setVisible(shown);
}

// Builds a numbered text key: "@btntxt_common_grade%d" with 3 looks up "@btntxt_common_grade3". A
// key must fit in 47 characters, as snprintf cuts off the rest.
std::string TextOfKey(const char* format, int value) {
    char key[48];
    std::snprintf(key, sizeof key, format, value);
    return GetRscString(key, "");
}

// Rows sort by their key; equal keys keep the order of the records' ids in both directions, which qsort
// alone would not.
int CompareAscending(CCNode** a, CCNode** b) {
    // ApplyRowScores() puts the score or the reply position in layoutOrder, and AddRow() puts the
    // record id in layoutSubOrder.
    const CLCBase* x = CLCBase::AsControl(*a);
    const CLCBase* y = CLCBase::AsControl(*b);
    if (!x || !y)
        return 0;
    if (x->layoutOrder != y->layoutOrder)
        return x->layoutOrder < y->layoutOrder ? -1 : 1;
    return x->layoutSubOrder < y->layoutSubOrder ? -1 : (x->layoutSubOrder > y->layoutSubOrder ? 1 : 0);
}

int CompareDescending(CCNode** a, CCNode** b) {
    const CLCBase* x = CLCBase::AsControl(*a);
    const CLCBase* y = CLCBase::AsControl(*b);
    if (!x || !y)
        return 0;
    // Just the first key is reversed. Scores 90, 70 and 70 with ids 5, 9 and 2 come out as ids 5,
    // 2, 9 here and as 2, 9, 5 in ascending order.
    if (x->layoutOrder != y->layoutOrder)
        return x->layoutOrder > y->layoutOrder ? -1 : 1;
    return x->layoutSubOrder < y->layoutSubOrder ? -1 : (x->layoutSubOrder > y->layoutSubOrder ? 1 : 0);
}

template <class Stat>
const Stat* FindStat(const std::vector<Stat>& stats, int id) {
    auto found = std::find_if(stats.begin(), stats.end(), [id](const Stat& stat) { return stat.id == id; });
    // Points into the vector, so the result must not be kept past a change of that vector.
    return found == stats.end() ? nullptr : &*found;
}

}  // namespace

vqEvaluationStatisticsScene* vqEvaluationStatisticsScene::create() {
    auto* screen = new vqEvaluationStatisticsScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqEvaluationStatisticsScene::scene(bool loadItems, int level, int p0, int p1, int p2, const std::string& name) {
    vqEvaluationStatisticsScene* screen = create();
    if (!screen)
        return nullptr;
    // The braces fill Params by position, and there the name comes before p2, unlike in this
    // method's own arguments.
    screen->SetParams({loadItems, level, p0, p1, name, p2});
    return CEasyScene::SceneHolding(screen);
}

vqEvaluationStatisticsScene::~vqEvaluationStatisticsScene() {
    // The drop-down's handlers hold a bare pointer to this screen. Remove() cuts the layer's
    // callbacks first, so they cannot run on a destroyed screen even if something else still holds
    // the drop-down.
    if (dropDown)
        dropDown->Remove();
    CC_SAFE_RELEASE(dropDown);
    // Some of these are null when init() stopped early, which the macro allows.
    for (CLCBase* templ : {barsTemplate, cellTemplate, summaryPupilTemplate, pupilTemplate, dropDownTemplate})
        CC_SAFE_RELEASE(templ);
}

void vqEvaluationStatisticsScene::SetParams(const Params& params) {
    loadItems = params.loadItems;
    level = params.level;
    // The meaning of p0 to p2 depends on the level: for a class's pupils p0 is the class,
    // otherwise p0 is the school, p1 the grade and, in the pupil summary, p2 the class. The
    // remaining levels ignore them and get the school from the session in onEnter().
    if (level == kClassPupils) {
        classId = params.p0;
    } else if (level == kGradeClasses || level == kPupilSummary) {
        schoolId = params.p0;
        grade = params.p1;
        name = params.name;
        if (level == kPupilSummary)
            classId = params.p2;
    }
}

bool vqEvaluationStatisticsScene::init() {
    if (!CEvaluationBaseScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* root = Root();
    list = FindChildAs<CLCListView>(root, "ListView_68");
    CLCBase* tabPanel = root->FindByName("Panel_tap");
    if (!list || !tabPanel)
        return false;
    const char* tabNames[] = {"CheckBox_tap01", "CheckBox_tap02", "CheckBox_tap03"};
    for (int i = 0; i < 3; ++i) {
        tabs[i] = FindChildAs<CLCCheckButton>(tabPanel, tabNames[i]);
        if (!tabs[i])
            return false;
        tabs[i]->setTag(i + 1);
        // The tick is set from code, in OpenDropDown(), UncheckTabs() and the tap handlers, so
        // that it follows the drop-down.
        tabs[i]->manualCheck = true;
        tabs[i]->event.SetHandler(this,
                                  i + 1 == kPeriodTab ? event_selector(vqEvaluationStatisticsScene::OnPeriodTab)
                                                      : event_selector(vqEvaluationStatisticsScene::OnTabTapped),
                                  nullptr);
    }
    // The sample rows leave the list and serve as patterns for clones. From here on the destructor
    // releases them, also when init() fails further down.
    barsTemplate = CLCBase::TakeOut(list->FindRow("Panel_m1"));
    summaryPupilTemplate = CLCBase::TakeOut(list->FindRow("Panel_m3"));
    pupilTemplate = CLCBase::TakeOut(list->FindRow("Panel_m4"));
    CLCBase* separator = list->FindRow("Panel_fengge");
    dropDownTemplate = CLCBase::TakeOut(root->FindByName("Panel_188"));
    // The bar cell is taken out of the row pattern, so a cloned row starts without bars and
    // AddBarsRow() adds one per score.
    cellTemplate = barsTemplate ? CLCBase::TakeOut(barsTemplate->FindByName("Panel_63")) : nullptr;
    if (!barsTemplate || !summaryPupilTemplate || !pupilTemplate || !separator || !dropDownTemplate || !cellTemplate)
        return false;
    // The separator serves as a measure: a height of 20 gives a spacing of 10. It has to be read
    // before the separator is removed.
    list->listView->spacing = separator->getContentSize().height * 0.5f;
    separator->removeFromParent();
    if (CLCBase* unused = list->FindRow("Panel_m2"))
        unused->removeFromParent();
    BindPopSceneOnClick(root->FindByName("Button_3"));
    return true;
}

void vqEvaluationStatisticsScene::onEnter() {
    const bool first = IsFirstEnter();
    CEvaluationBaseScene::onEnter();
    if (!first) {
        // OnPeriodChosen() clears this flag, so coming back from the period picker does not ask
        // for a pupil's status.
        if (refreshOnReturn)
            RefreshPendingStudent();
        return;
    }
    CUserLoginInfo* user = LoginUser();
    // A screen opened with level 0 becomes the class list for a teacher; without a logged-in user
    // the level stays as given.
    if (level == 0 && user && user->m_nUserRole == kTeacherRole)
        level = kTeacherClasses;
    if (level == kTeacherClasses || level == kSchoolGrades) {
        CSchoolInfo* school = GetSessionDataServices().GetSchoolRecord();
        // The deeper levels got their school from SetParams(). Without a school record the id is
        // 0, and LoadLevel() then sends no request for the grades.
        schoolId = school ? school->m_nZoneId : 0;
    }
    UpdateHeader();
    // With loadItems set, the level has to wait for the items and is loaded from OnItemsLoaded().
    // Otherwise the stored items are read and the level is loaded at once.
    if (loadItems) {
        if (vqEvaluationItems::RequestEvaluationItems(this, httpresponse_selector(vqEvaluationStatisticsScene::OnItemsLoaded)))
            ++pendingReplies;
        return;
    }
    vqEvaluationItems::LoadEvaluationItems(&items);
    LoadLevel();
}

bool vqEvaluationStatisticsScene::Get(const std::string& path, SEL_HttpResponse handler, void* userData) {
    if (!EvaluationGet(this, path, handler, userData))
        return false;
    // Counts requests that were really started; the reply handlers take one off again, whether the
    // reply is good or not.
    ++pendingReplies;
    return true;
}

void vqEvaluationStatisticsScene::UpdateHeader() {
    CLCBase* header = Root()->FindByName("Image_1");
    auto* title = header ? FindChildAs<CLCText>(header, "Label_6") : nullptr;
    if (title) {
        if (level == kGradeClasses)
            title->SetText(name.c_str());
        else if (level == kClassPupils || level == kPupilSummary)
            title->SetNickName(classId, true, "%s");
        else
            title->SetText(GetRscString("@evaluation_app_name", ""));
    }
    SetupHeaderButton();
    // The pupil levels keep the three tabs where the layout puts them; the other levels have no
    // period to choose and spread two tabs.
    if (level != kClassPupils && level != kPupilSummary)
        PlaceTabs();
    Finish();
}

void vqEvaluationStatisticsScene::SetupHeaderButton() {
    CLCBase* header = Root()->FindByName("Image_1");
    auto* button = header ? FindChildAs<CLCButton>(header, "Button_child") : nullptr;
    if (!button)
        return;
    const bool hasChildren = GetSessionInfoServices().GetBoundChildCount() >= 1;
    // A teacher with a bound child gets the children button. A teacher without one falls through
    // to the next test, which hides the button.
    if (level == kTeacherClasses && hasChildren) {
        button->event.SetHandler(this, event_selector(vqEvaluationStatisticsScene::OnChildrenButton), nullptr);
        return;
    }
    // Past this point the level is the school's grades, opened with loadItems set.
    if (level != kSchoolGrades || !loadItems) {
        button->setVisible(false);
        return;
    }
    if (!hasChildren) {
        button->SetText(GetRscString("@evaluation_btn_admin", ""));
        button->event.SetHandler(this, event_selector(vqEvaluationStatisticsScene::OnAdminButton), nullptr);
        return;
    }
    button->event.SetHandler(this, event_selector(vqEvaluationStatisticsScene::OnChildrenButton), nullptr);
    // Someone who also has children gets two buttons. The copy is made while the button still
    // stands at its old place; the button then moves left by its own width, for example from x 600
    // to 500 with a width of 100.
    auto* admin = dynamic_cast<CLCButton*>(CLCBase::Clone(button));
    if (!admin)
        return;
    admin->name = "Button_admin";
    admin->SetText(GetRscString("@evaluation_btn_admin", ""));
    admin->event.SetHandler(this, event_selector(vqEvaluationStatisticsScene::OnAdminButton), nullptr);
    header->addChild(admin);
    button->setPositionX(button->getPositionX() - button->getContentSize().width);
}

void vqEvaluationStatisticsScene::PlaceTabs() {
    const float width = list->getContentSize().width;
    // Puts a tab a little left of the quarter point: with a list 640 wide and a tab 90 wide, x is
    // 160 - 60 = 100. The second tab does the same from three quarters.
    tabs[0]->setPositionX(width * 0.25f - tabs[0]->getContentSize().width * 2 / 3);
    tabs[1]->setPositionX(width * 0.75f - tabs[1]->getContentSize().width * 2 / 3);
    tabs[2]->setVisible(false);
    // Disabled as well as hidden, so that the period tab cannot be used on these levels.
    tabs[2]->SetEnabled(false);
}

void vqEvaluationStatisticsScene::OnItemsLoaded(int status, vqHttpResponse* response, void*) {
    --pendingReplies;
    // Without a usable reply the level is not loaded either, and the list stays empty.
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply)
        return;
    vqEvaluationItems::StoreEvaluationItems(reply);
    // The items are read back from the store, as on the path without a request; clearing first
    // keeps old entries from mixing with the new ones.
    items.clear();
    vqEvaluationItems::LoadEvaluationItems(&items);
    LoadLevel();
}

void vqEvaluationStatisticsScene::LoadLevel() {
    switch (level) {
        case kTeacherClasses:
            Get("/evaluation/class/list", httpresponse_selector(vqEvaluationStatisticsScene::OnClassesReply));
            break;
        case kClassPupils:
            // Zeros stand for the current period, the same values that OnPeriodChosen() labels as
            // now.
            RequestPupils(0, 0, 0);
            break;
        case kSchoolGrades:
            if (schoolId != 0)
                Get("/evaluation/summary/grade?schoolid=" + std::to_string(schoolId),
                    httpresponse_selector(vqEvaluationStatisticsScene::OnGradesReply));
            break;
        case kGradeClasses:
            // Both ids are part of the query, so without either one no request goes out.
            if (schoolId != 0 && grade != 0)
                Get("/evaluation/summary/class?schoolid=" + std::to_string(schoolId) + "&grade=" + std::to_string(grade),
                    httpresponse_selector(vqEvaluationStatisticsScene::OnClassesReply));
            break;
        case kPupilSummary:
            RequestPupils(grade, 0, 0);
            break;
        default:
            break;
    }
}

void vqEvaluationStatisticsScene::RequestPupils(int periodGrade, int term, int year) {
    const std::string period = "&term=" + std::to_string(term) + "&year=" + std::to_string(year);
    // Both addresses answer to the same handler, and the level decides which row pattern is used
    // there. Class 12 in the current period asks for "classid=12&grade=0&term=0&year=0".
    if (level == kClassPupils)
        Get("/evaluation/student/list?classid=" + std::to_string(classId) + "&grade=" + std::to_string(periodGrade) +
                period,
            httpresponse_selector(vqEvaluationStatisticsScene::OnPupilsReply));
    else
        Get("/evaluation/summary/student?schoolid=" + std::to_string(schoolId) + "&grade=" +
                std::to_string(periodGrade) + "&classid=" + std::to_string(classId) + period,
            httpresponse_selector(vqEvaluationStatisticsScene::OnPupilsReply));
}

vqJson* vqEvaluationStatisticsScene::CheckedReply(int status, vqHttpResponse* response) {
    // Taken off before the check, so a failed reply does not leave the count too high.
    --pendingReplies;
    return CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
}

void vqEvaluationStatisticsScene::OnClassesReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckedReply(status, response);
    if (!reply)
        return;
    std::vector<vqJson*> elements;
    // A reply without the array means no classes for a teacher: list and tabs make way for a
    // notice, which is created once. An empty array does not come here and just leaves the list
    // empty.
    if (!vqEvaluationStats::DataObjects(reply, &elements)) {
        if (level == kTeacherClasses) {
            list->setVisible(false);
            ShowPanel(Root()->FindByName("Panel_tap"), false);
            if (!noClassText)
                noClassText = AddCentredNotice("@evaluation_no_class");
        }
        return;
    }
    for (vqJson* element : elements) {
        stEvaluationClassStat stat = vqEvaluationStats::ReadClass(element);
        // The grade asked for takes the place of the one in the reply.
        if (level == kGradeClasses)
            stat.grade = grade;
        classStats.push_back(stat);
        // The empty name is not used, because a class row shows the name found by its id.
        AddBarsRow(stat.id, "", true, stat.itemScores);
    }
    Finish();
}

void vqEvaluationStatisticsScene::OnGradesReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckedReply(status, response);
    std::vector<vqJson*> elements;
    if (!reply || !vqEvaluationStats::DataObjects(reply, &elements))
        return;
    for (vqJson* element : elements) {
        gradeStats.push_back(vqEvaluationStats::ReadGrade(element));
        AddBarsRow(gradeStats.back().id, gradeStats.back().name, false, gradeStats.back().itemScores);
    }
    Finish();
}

void vqEvaluationStatisticsScene::OnPupilsReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckedReply(status, response);
    std::vector<vqJson*> elements;
    if (!reply || !vqEvaluationStats::DataObjects(reply, &elements))
        return;
    for (vqJson* element : elements) {
        studentStats.push_back(vqEvaluationStats::ReadStudent(element));
        // The record is passed by reference from the vector and is read during the call alone, so
        // later growth of the vector does no harm.
        AddPupilRow(studentStats.back());
    }
    Finish();
}

CLCBase* vqEvaluationStatisticsScene::AddRow(CLCBase* templ, int id) {
    CLCBase* row = CLCBase::Clone(templ);
    if (!row)
        return nullptr;
    row->setVisible(true);
    // This id is what RowScore(), OnRowTapped() and the status and score replies use to match row
    // and record.
    row->layoutSubOrder = id;
    // Holds the row's place in the reply: the count before the row is added gives 0, 1, 2 and so
    // on. ApplyRowScores() sorts by it to restore the reply order.
    row->keepTopDistance = list->GetCellCount();
    // The row itself is the handler's data; the button is inside that row, so the pointer is good
    // whenever the button can be tapped.
    if (auto* button = FindChildAs<CLCButton>(row, "Button_158"))
        button->event.SetHandler(this, event_selector(vqEvaluationStatisticsScene::OnRowTapped), row);
    return row;
}

void vqEvaluationStatisticsScene::AddBarsRow(int id, const std::string& gradeName, bool classRow,
                                             const std::vector<stEvaluationItemScore>& scores) {
    CLCBase* row = AddRow(barsTemplate, id);
    auto* button = row ? FindChildAs<CLCButton>(row, "Button_158") : nullptr;
    // The bars hang on this button and its width sets their spacing, so a row without it is not
    // added.
    if (!button)
        return;
    if (auto* label = FindChildAs<CLCText>(row, "Label_59")) {
        if (classRow)
            label->SetNickName(id, true, "%s");
        else
            label->SetText(gradeName.c_str());
    }
    Show(row, "Label_5", scores.empty());
    const CCPoint origin = cellTemplate->getPosition();
    // Leaves the same margin on both sides: a button 620 wide with the first bar at x 10 gives
    // (620 - 20) / 6 = 100, so the bars stand at 10, 110, 210 and so on.
    const float step = (button->getContentSize().width - 2 * origin.x) / kBarColumns;
    for (size_t i = 0; i < scores.size(); ++i) {
        CLCBase* cell = CLCBase::Clone(cellTemplate);
        if (!cell)
            continue;
        cell->setVisible(true);
        cell->setPosition(CCPoint(origin.x + static_cast<float>(i) * step, origin.y));
        cell->layoutOrder = scores[i].id;
        FillEvaluationScoreBar(scores[i].name, cell, static_cast<float>(scores[i].total),
                               static_cast<float>(scores[i].score));
        button->addChild(cell);
    }
    // A new row shows the sum over its items (filter 0), whatever the item tab says.
    SetText(row, "Label_61", std::to_string(vqEvaluationStats::ScoreOf(scores, 0)));
    list->AddItem(row, -1);
}

void vqEvaluationStatisticsScene::AddPupilRow(const stEvaluationStudentStat& student) {
    // The two pupil patterns name their children differently, so this flag picks the logo, name
    // and score labels as well as the pattern.
    const bool summary = level == kPupilSummary;
    CLCBase* row = AddRow(summary ? summaryPupilTemplate : pupilTemplate, student.id);
    if (!row)
        return;
    if (auto* logo = FindChildAs<CLCImage>(row, summary ? "Image_user1" : "Image_user"))
        logo->SetUserLogo(student.id, false);
    if (auto* label = FindChildAs<CLCText>(row, summary ? "Label_75" : "Label_username"))
        label->SetNickName(student.id, false, "%s");
    SetText(row, summary ? "Label_77" : "Label_166", std::to_string(vqEvaluationStats::ScoreOf(student, 0)));
    // The summary rows have no state panels to fill.
    if (!summary)
        ShowPupilState(row, student);
    list->AddItem(row, -1);
}

void vqEvaluationStatisticsScene::ShowPupilState(CLCBase* row, const stEvaluationStudentStat& student) {
    CLCBase* waiting = row->FindByName("Panel_119");
    CLCBase* state = row->FindByName("Panel_119_0");
    // One panel is for a pupil whose evaluation has not begun and shows the days left; the other
    // is for the steps after that.
    if (waiting)
        waiting->setVisible(!student.isBegin);
    if (state)
        state->setVisible(student.isBegin);
    if (!student.isBegin) {
        SetText(waiting, "Label_120", std::to_string(student.leftDays));
        return;
    }
    // These defaults mean that the pupil is done and the teacher's turn has come. A missing self
    // evaluation is tested first and wins even if evaluated is set.
    const char* first = "@evaluation_student_finish_evaluate";
    const char* second = "@evaluation_teacher_2_evaluate";
    if (!student.selfEvaluated) {
        first = "@evaluation_teacher_let_student_evaluate";
        second = "@evaluation_student_start_evaluate";
    } else if (student.evaluated) {
        first = "@evaluation_finish_evaluate";
        second = "";
    }
    SetText(state, "Label_118", GetRscString(first, ""));
    // An empty second text is written too, because OnStatusReply() calls this on a row that may
    // still show the earlier step.
    SetText(state, "Label_120", *second ? GetRscString(second, "") : "");
}

void vqEvaluationStatisticsScene::Finish() {
    // Called after rows were added or sorted: the list is laid out again and goes back to its
    // start.
    list->listView->Reload();
    list->listView->ScrollToBeginning(false);
}

std::vector<CLCBase*> vqEvaluationStatisticsScene::GetRows() const {
    std::vector<CLCBase*> rows;
    for (int i = 0; i < list->GetCellCount(); ++i)
        if (CLCBase* row = CLCBase::AsControl(list->GetItemAt(i)))
            rows.push_back(row);
    return rows;
}

bool vqEvaluationStatisticsScene::OnRowTapped(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    auto* row = static_cast<CLCBase*>(userData);
    const int recordId = row->layoutSubOrder;
    CCScene* next = nullptr;
    if (level == kSchoolGrades) {
        // The grade's name is read from the row's label and becomes the next screen's title.
        next = scene(false, kGradeClasses, schoolId, recordId, 0, TextOf(row, "Label_59"));
    } else if (level == kTeacherClasses || level == kGradeClasses) {
        CGroupInfo* zone = GetSessionDataServices().FindZone(recordId);
        // In a grade's class list, someone who teaches the class gets the working pupil list and
        // others get the summary. A zone that is not found counts as not teaching.
        const bool teaches = zone && zone->IsTeacherMember(GetSessionDataServices().HasGlobalLobbyPower());
        if (level == kTeacherClasses || teaches)
            next = scene(false, kClassPupils, recordId, 0, 0, "");
        else
            next = scene(false, kPupilSummary, schoolId, grade, recordId, name);
    } else if (level == kClassPupils) {
        const stEvaluationStudentStat* student = StudentOf(recordId);
        // A row without a record opens nothing, though the tap counts as handled.
        if (!student)
            return true;
        // Remembered so that onEnter() can ask for this pupil's status when the user comes back.
        pendingStudentId = recordId;
        next = vqEvaluationPersonalScene::scene(kTeacherMode, recordId);
        // The status already known here is handed over before the scene is pushed; the cast passes
        // over a scene that does not hold this kind of screen.
        if (auto* home = next ? dynamic_cast<vqEvaluationPersonalScene*>(next->getUserObject()) : nullptr)
            home->SetStatus(student->isBegin, student->selfEvaluated, student->evaluated, student->leftDays);
    } else if (level == kPupilSummary) {
        next = vqEvaluationPersonalScene::scene(kViewerMode, recordId);
    }
    if (next)
        CCDirector::sharedDirector()->pushScene(next);
    return true;
}

bool vqEvaluationStatisticsScene::OnChildrenButton(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    // Until the items have been loaded the button does nothing.
    if (!items.empty())
        if (CCScene* children = vqEvaluationChildrenScene::scene())
            CCDirector::sharedDirector()->pushScene(children);
    return true;
}

bool vqEvaluationStatisticsScene::OnAdminButton(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    if (!items.empty() && schoolId != 0)
        if (CCScene* admin = vqEvaluationAdminScene::scene(schoolId))
            CCDirector::sharedDirector()->pushScene(admin);
    return true;
}

bool vqEvaluationStatisticsScene::OnTabTapped(int id, void* p1, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    auto* tab = static_cast<CLCCheckButton*>(p1);
    if (!tab || items.empty())
        return true;
    // A second tap on the open tab closes it. While the list slides out, openTab is still set, so
    // more taps land here and CloseDropDown() ignores them.
    if (openTab == tab->getTag() && dropDown) {
        CloseDropDown();
        tab->SetChecked(false);
        return true;
    }
    OpenDropDown(tab->getTag());
    return true;
}

void vqEvaluationStatisticsScene::OpenDropDown(int tab) {
    if (dropDown) {
        // The old list goes at once and without a slide. Its handlers are not called, so they
        // cannot reset openTab after the new list has set it.
        dropDown->Remove();
        CC_SAFE_RELEASE_NULL(dropDown);
    }
    for (CLCCheckButton* other : tabs)
        other->SetChecked(other->getTag() == tab);
    std::vector<vqEvaluationDropDown::Choice> choices;
    if (tab == kSortTab) {
        // The choices are stacked from the bottom, so the last one, the reply order, stands at the
        // top.
        choices = {{kAscending, GetRscString("@evaluation_sort_esc", "")},
                   {kDescending, GetRscString("@evaluation_sort_desc", "")},
                   {kReplyOrder, GetRscString("@evaluation_sort_def", "")}};
    } else {
        for (const stEvaluationItem& item : items)
            choices.push_back({item.id, item.name});
        // The value 0 is the filter that sums the items, and its entry comes last to stand at the
        // top.
        choices.push_back({0, GetRscString("@evaluation_all_type_scores", "")});
    }
    // The handlers keep a bare pointer and no reference, which avoids a cycle between screen and
    // drop-down; the destructor removes the drop-down in time.
    vqEvaluationStatisticsScene* self = this;
    dropDown = vqEvaluationDropDown::create(
        this, dropDownTemplate, choices,
        [self, tab](int choice, const std::string& text) {
            if (tab == kSortTab)
                self->OnSortChosen(choice, text);
            else
                self->OnItemChosen(choice, text);
        },
        [self] {
            self->CloseDropDown();
            self->UncheckTabs();
        },
        [self] {
            // Runs after the slide has ended. The release may destroy the drop-down that is
            // calling, which works because it calls a copy of this handler.
            self->openTab = 0;
            CC_SAFE_RELEASE_NULL(self->dropDown);
        });
    if (!dropDown)
        return;
    // create() returns an autoreleased object, so the screen takes its own reference here and
    // gives it back in the slid-out handler, OpenDropDown() or the destructor.
    dropDown->retain();
    openTab = tab;
}

void vqEvaluationStatisticsScene::CloseDropDown() {
    if (dropDown && !dropDown->IsSlidingOut())
        dropDown->SlideOut();
}

void vqEvaluationStatisticsScene::UncheckTabs() {
    for (CLCCheckButton* tab : tabs)
        tab->SetChecked(false);
}

void vqEvaluationStatisticsScene::OnSortChosen(int choice, const std::string& text) {
    // Done before the comparison, so picking the current choice again also closes the list.
    UncheckTabs();
    CloseDropDown();
    if (choice == sortMode)
        return;
    sortMode = choice;
    SetText(tabs[kSortTab - 1], "Label_8", text);
    ApplyScores();
}

void vqEvaluationStatisticsScene::OnItemChosen(int choice, const std::string& text) {
    UncheckTabs();
    CloseDropDown();
    if (choice == itemFilter)
        return;
    // Has to be set before ApplyScores(), which works out the rows' scores with this filter.
    itemFilter = choice;
    SetText(tabs[kItemTab - 1], "Label_8", text);
    ApplyScores();
    // A score asked again after an evaluation stands only for the item it was asked under.
    for (const stEvaluationStudentStat& student : studentStats)
        if (student.refreshed && student.refreshedFilter != itemFilter)
            RequestScore(student.id);
}

int vqEvaluationStatisticsScene::RowScore(const CLCBase* row) const {
    const int id = row->layoutSubOrder;
    if (level == kClassPupils || level == kPupilSummary) {
        // A row without a matching record counts as 0 and so still takes part in the sorting.
        const stEvaluationStudentStat* student = FindStat(studentStats, id);
        return student ? vqEvaluationStats::ScoreOf(*student, itemFilter) : 0;
    }
    const std::vector<stEvaluationItemScore>* scores = nullptr;
    if (level == kSchoolGrades) {
        if (const stEvaluationGradeStat* stat = FindStat(gradeStats, id))
            scores = &stat->itemScores;
    } else if (const stEvaluationClassStat* stat = FindStat(classStats, id)) {
        scores = &stat->itemScores;
    }
    return scores ? vqEvaluationStats::ScoreOf(*scores, itemFilter) : 0;
}

void vqEvaluationStatisticsScene::ApplyScores() {
    // The levels differ just in their label names; ApplyRowScores() does the work for them.
    if (level == kClassPupils || level == kPupilSummary)
        ApplyStudentScores();
    else
        ApplyClassScores();
}

void vqEvaluationStatisticsScene::ApplyClassScores() {
    ApplyRowScores("Label_60", "Label_61");
}

void vqEvaluationStatisticsScene::ApplyStudentScores() {
    if (level == kClassPupils)
        ApplyRowScores("Label_27", "Label_166");
    else
        ApplyRowScores("Label_76", "Label_77");
}

void vqEvaluationStatisticsScene::ApplyRowScores(const char* itemLabel, const char* scoreLabel) {
    // The item tab already shows the chosen item's name, and the rows take their caption from it.
    const std::string itemText = TextOf(tabs[kItemTab - 1], "Label_8");
    for (CLCBase* row : GetRows()) {
        const int score = RowScore(row);
        // For the reply order the key is the stored place and not the score, while the label below
        // still shows the score.
        row->layoutOrder = sortMode == kReplyOrder ? row->keepTopDistance : score;
        SetText(row, itemLabel, itemText);
        SetText(row, scoreLabel, std::to_string(score));
    }
    // The reply order uses the ascending comparison, since the stored places count up from 0.
    list->listView->SortCells(sortMode == kDescending ? CompareDescending : CompareAscending);
    Finish();
}

stEvaluationStudentStat* vqEvaluationStatisticsScene::StudentOf(int id) {
    auto found = std::find_if(studentStats.begin(), studentStats.end(),
                              [id](const stEvaluationStudentStat& student) { return student.id == id; });
    // Points into studentStats so that callers can change the record; it must not be kept once
    // records are added or cleared.
    return found == studentStats.end() ? nullptr : &*found;
}

bool vqEvaluationStatisticsScene::OnPeriodTab(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    // This tab opens a separate screen and has no open state, so its tick is taken away at once.
    tabs[kPeriodTab - 1]->SetChecked(false);
    if (items.empty() || classId == 0 || (level != kClassPupils && level != kPupilSummary))
        return true;
    // The picker is pushed over this screen, which outlives it.
    vqEvaluationStatisticsScene* self = this;
    if (CCScene* picker = vqEvaluationSelectScene::scene(classId, 0, [self](int, int g, int t, int y) {
            return self->OnPeriodChosen(g, t, y);
        }))
        CCDirector::sharedDirector()->pushScene(picker);
    return true;
}

bool vqEvaluationStatisticsScene::OnPeriodChosen(int periodGrade, int term, int year) {
    // Grade 3 and term 1 join the texts of "@btntxt_common_grade3" and "@evaluation_time_term1";
    // zero for both gives the text for now.
    const std::string text = periodGrade == 0 && term == 0
                                 ? std::string(GetRscString("@evaluation_now", ""))
                                 : TextOfKey("@btntxt_common_grade%d", periodGrade) +
                                       TextOfKey("@evaluation_time_term%d", term);
    SetText(tabs[kPeriodTab - 1], "Label_8", text);
    // The new rows come with their sums, so the item tab goes back to the matching choice.
    if (itemFilter != 0) {
        itemFilter = 0;
        SetText(tabs[kItemTab - 1], "Label_8", GetRscString("@evaluation_all_type_scores", ""));
    }
    refreshOnReturn = false;
    // Rows and records are cleared together, before the request, so that no row is left pointing
    // to a lost record and the reply does not add to the old period.
    list->listView->RemoveAllCells();
    studentStats.clear();
    RequestPupils(periodGrade, term, year);
    return true;
}

void vqEvaluationStatisticsScene::RefreshPendingStudent() {
    if (pendingStudentId == 0)
        return;
    CUserLoginInfo* user = LoginUser();
    // The pupil's id travels with the request, as another pupil may have been tapped before the
    // reply arrives.
    Get("/evaluation/student/status?studentid=" + std::to_string(pendingStudentId) +
            "&valuatorid=" + std::to_string(user ? user->m_nUserID : 0) + "&role=" + std::to_string(kTeacherRole),
        httpresponse_selector(vqEvaluationStatisticsScene::OnStatusReply),
        reinterpret_cast<void*>(static_cast<intptr_t>(pendingStudentId)));
}

void vqEvaluationStatisticsScene::OnStatusReply(int status, vqHttpResponse* response, void* userData) {
    // This reply is parsed without CheckedReply(), so the count is lowered here.
    --pendingReplies;
    GetDialogServices().HideWaitingBox();
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    const int studentId = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    stEvaluationStudentStat* student = StudentOf(studentId);
    // If the teacher has not finished, pendingStudentId stays set and the next return to this
    // screen can ask again.
    if (!data || !data->getBool("evaluated", false) || !student)
        return;
    // Set before the rows are redrawn, since ShowPupilState() reads it.
    student->evaluated = true;
    RequestScore(studentId);
    for (CLCBase* row : GetRows()) {
        if (row->layoutSubOrder == studentId)
            ShowPupilState(row, *student);
    }
    pendingStudentId = 0;
}

void vqEvaluationStatisticsScene::RequestScore(int studentId) {
    std::string path = "/evaluation/student/score?studentid=" + std::to_string(studentId);
    // With filter 0 the item is left out of the query, which asks for the overall score.
    if (itemFilter != 0)
        path += "&itemid=" + std::to_string(itemFilter);
    // The filter asked under travels with the request: a later choice must not take this score.
    const intptr_t tag = (static_cast<intptr_t>(itemFilter) << 32) | static_cast<uint32_t>(studentId);
    Get(path, httpresponse_selector(vqEvaluationStatisticsScene::OnScoreReply), reinterpret_cast<void*>(tag));
}

void vqEvaluationStatisticsScene::OnScoreReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = CheckedReply(status, response);
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    const intptr_t tag = reinterpret_cast<intptr_t>(userData);
    // Undoes the packing of RequestScore(): the lower half is the pupil, the upper half the
    // filter.
    const int studentId = static_cast<int>(static_cast<uint32_t>(tag & 0xffffffff));
    const int filter = static_cast<int>(tag >> 32);
    stEvaluationStudentStat* student = StudentOf(studentId);
    // The score is taken from the last element of the array; an empty array, or an element that is
    // not a number, leaves the old score in place.
    vqJsonNode* last = data && !data->empty() ? data->back() : nullptr;
    const bool number = last && (last->kind == vqJsonNode::kInt || last->kind == vqJsonNode::kInt64 ||
                                 last->kind == vqJsonNode::kDouble || last->kind == vqJsonNode::kFloat);
    if (!number || !student)
        return;
    // From now on ScoreOf() prefers this score to the item scores, as long as the same filter is
    // chosen.
    student->refreshed = true;
    student->refreshedFilter = filter;
    student->refreshedScore = static_cast<int>(std::clamp<int64_t>(last->getNumberAsInt64(), INT_MIN, INT_MAX));
    // After a change of filter the score is kept in the record but not shown. When it is shown,
    // the text alone changes and the row keeps its place until the next sort.
    if (filter != itemFilter)
        return;
    for (CLCBase* row : GetRows()) {
        if (row->layoutSubOrder == studentId)
            SetText(row, "Label_166", std::to_string(student->refreshedScore));
    }
}
