/*
 * One screen serves many lists: the mode picks one panel of a shared layout, the title, the
 * request and what a tapped row opens. scene() stores the mode and values after create(), so the
 * work that depends on them waits for the first onEnter, which runs KeepPanel, ShowTitle and
 * RequestData in that order. The reply handlers clone the template rows that KeepPanel took out
 * and tag each with a number. OnRowTapped reads that number back, as an id or an index depending
 * on the mode, and often pushes the same screen again in a deeper mode.
 */
#include "features/evaluation/second/lists/vqNewEvaluationItemListScene.h"

#include "app/public/vqAppClients.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCScene.h"
#include "features/classmgr/public/vqClassMgrTeacherClasses.h"
#include "features/evaluation/second/common/vqNewEvaluationHelper.h"
#include "features/evaluation/second/common/vqNewEvaluationRows.h"
#include "features/evaluation/second/data/vqEvaHelperDataMgr.h"
#include "features/evaluation/second/data/vqEvaTermInfo.h"
#include "features/evaluation/second/home/vqNewEvaluationPersonalScene.h"
#include "features/evaluation/second/report/vqNewEvaluationPersonReportScene.h"
#include "features/evaluation/second/scores/vqNewEvaluationRecentStudentScoreListScene.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"

#include <algorithm>

using namespace cocos2d;
using namespace vqNewEvaluationRows;

namespace {

// The order matters: PanelIndexForMode returns positions in this array, and the row names in
// KeepPanel follow the same order.
const char* const kPanels[] = {"banji01", "xues_jd", "tongj", "xues_fs", "ti_nj", "njbj", "banj02"};
// Sort key for a class whose number is 0, larger than any usual class number, so that it lands at
// the end.
constexpr int kUnnumbered = 100000;

// Carries a small number through the client's user data pointer. The step over intptr_t matches
// the pointer's width, and FromData in the statistics part reverses it.
void* AsData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

}  // namespace

// Gives back the references this list holds: the template rows, the terms retained in TakeTerms,
// the records retained in scene() or RequestClassMgrRecords, and the teacher's classes. Pointers
// that were never set are null and are skipped by the macro.
vqNewEvaluationItemListScene::~vqNewEvaluationItemListScene() {
    for (CLCBase* templ : templates)
        CC_SAFE_RELEASE(templ);
    for (vqEvaTermInfo* term : terms)
        term->release();
    CC_SAFE_RELEASE(values.gradeStatistics);
    CC_SAFE_RELEASE(values.schoolGrades);
    CC_SAFE_RELEASE(teacherClasses);
}

// The usual cocos2d pattern: new gives one reference, which is dropped at once when init fails and
// otherwise left to the autorelease pool. A caller that wants to keep the screen must retain it or
// add it to a parent.
vqNewEvaluationItemListScene* vqNewEvaluationItemListScene::create() {
    auto* screen = new vqNewEvaluationItemListScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// Tests the range only. Modes that list nothing pass too; they get a panel but send no request.
bool vqNewEvaluationItemListScene::IsListed(int mode) {
    return mode >= 0 && mode <= 18;
}

// The mode is checked before anything is created. Role, mode, school and values are set after init
// has run, so init must not read them.
CCScene* vqNewEvaluationItemListScene::scene(int role, int mode, int school, const vqNewEvaluationListValues& values) {
    if (!IsListed(mode))
        return nullptr;
    vqNewEvaluationItemListScene* screen = create();
    if (!screen)
        return nullptr;
    screen->role = role;
    screen->mode = mode;
    screen->schoolId = school;
    // This copies the record pointers without taking a reference, hence the retains below. Without
    // them the destructor would release objects that the previous list still owns.
    screen->values = values;
    // The school's grades stay with the list for its lifetime.
    CC_SAFE_RETAIN(screen->values.gradeStatistics);
    CC_SAFE_RETAIN(screen->values.schoolGrades);
    return CEasyScene::SceneHolding(screen);
}

// Does only what is the same for every mode: the layout and the back button. A layout without the
// title bar is refused here, so ShowTitle can look the bar up again without a check.
bool vqNewEvaluationItemListScene::init() {
    if (!CNewEvaluationBaseScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* top = Root()->FindByName("ding");
    if (!top)
        return false;
    BindPopSceneOnClick(top->FindByName("back"));
    return true;
}

// Several modes share a panel, so the mode number is not always the panel number. Mode 8 gives 4
// and mode 17 gives 3, while modes 0 to 6 fall to the default and use their own number. The result
// must stay within 0 to 6 for kPanels and for the names in KeepPanel.
int vqNewEvaluationItemListScene::PanelIndexForMode() const {
    switch (mode) {
        case 7:
        case 8:
            return 4;
        case 9:
        case 18:
            return 6;
        case 10:
            return 5;
        case 11:
        case 12:
            return 1;
        case 13:
        case 14:
        case 15:
        case 16:
            return 2;
        case 17:
            return 3;
        default:
            return mode;
    }
}

// The panel is chosen and the data requested on the first enter only. Coming back from a pushed
// screen keeps the rows and the scroll position.
void vqNewEvaluationItemListScene::onEnter() {
    // Asked before the base class's onEnter runs, so that the answer describes the state before
    // this enter.
    const bool first = IsFirstEnter();
    const bool kept = first && KeepPanel();
    CNewEvaluationBaseScene::onEnter();
    if (!kept)
        return;
    ShowTitle();
    RequestData();
}

// Leaves the mode's panel as the list, removes the other six and takes out the rows that serve as
// templates. It returns false when the panel or its first template is missing, and then no title
// is set and nothing is requested.
bool vqNewEvaluationItemListScene::KeepPanel() {
    const int kept = PanelIndexForMode();
    for (int i = 0; i < 7; ++i) {
        auto* panel = FindChildAs<CLCListView>(Root(), kPanels[i]);
        if (i == kept)
            list = panel;
        else if (panel)
            panel->removeFromParent();
    }
    if (!list)
        return false;
    list->event.SetHandler(this, event_selector(vqNewEvaluationItemListScene::OnListEvent), nullptr);
    // Panel 1 holds more than one kind of row, and the two modes that list children or pupils need
    // the one with a picture and a name.
    const bool childRows = mode == 11 || mode == 12;
    const char* names[7][2] = {{"bj", nullptr},  {childRows ? "xs_xs" : "g1", nullptr}, {"tj", "tj_0"},
                               {"xstj", "xstj_0"}, {"g1", nullptr}, {"g1", nullptr}, {"bj", nullptr}};
    // Taking out the templates must come before the clean-up below, which removes rows with the
    // same names: "g1" and "xs_xs" are templates in some panels and leftovers in others. A panel
    // with one template leaves the second null, and the completion rows then fall back to the
    // first.
    for (int t = 0; t < 2; ++t)
        if (CLCBase* row = names[kept][t] ? list->FindRow(names[kept][t]) : nullptr)
            templates[t] = CLCBase::TakeOut(row);
    // Rows the screen never shows.
    for (const char* name : {"xs_jz", "xs_js", "xs_w", "xs_xs", "g1"})
        if (CLCBase* row = list->FindRow(name))
            row->removeFromParent();
    // Hiding the parts on the template hides them in each row cloned from it later.
    if (mode == 18 && templates[0]) {
        Hide(templates[0], "hong");
        Hide(templates[0], "lv");
    }
    Relayout(true);
    return templates[0] != nullptr;
}

// The title is set once, from the values passed to scene() and not from a reply. Modes without a
// case keep the text of the layout.
void vqNewEvaluationItemListScene::ShowTitle() {
    CLCBase* top = Root()->FindByName("ding");
    switch (mode) {
        case 0:
            SetText(top, "txt", values.gradeTitle);
            break;
        case 11:
            SetText(top, "txt", vqNewEvaluationHelper::GetTitleText());
            break;
        case 12:
        case 17:
            // Both lists belong to one class, so its name is the title, looked up by the class id.
            SetGroupName(top, "txt", values.classId);
            break;
        case 14:
            SetText(top, "txt", MonthTitle(values.version));
            break;
        case 15:
        case 16:
            SetText(top, "txt", GetRscString("@eva_summary_statics_cap", ""));
            break;
        case 18:
            SetText(top, "txt", GetRscString("@eva_report_table", ""));
            break;
        case 4: {
            std::string title;
            // Role 2 gets the family template's title, every other role the teacher's.
            FormatRscString(&title, role == 2 ? "@eva_family_template_label" : "@eva_teacher_template_label", "");
            SetText(top, "txt", title);
            break;
        }
        case 7:
        case 8:
        case 10:
            SetText(top, "txt", GetRscString("@eva_report_table_download", ""));
            break;
        case 9:
            SetText(top, "txt", values.className + " " + GetRscString("@eva_report_table_download", ""));
            break;
        default:
            break;
    }
}

// Each listing mode starts one request here, and its reply handler builds the rows. Mode 15 goes
// on with further requests, one grade at a time, and mode 18 follows its terms with a request for
// the exam counts.
void vqNewEvaluationItemListScene::RequestData() {
    const std::string school = std::to_string(schoolId);
    const std::string version = std::to_string(values.version);
    switch (mode) {
        case 0:
            Get("/evaluation2/History/GetGradeClassJoin?schoolid=" + school + "&grade=" + std::to_string(values.grade),
                httpresponse_selector(vqNewEvaluationItemListScene::OnGradeClassJoinReply));
            break;
        case 11:
            Get("/evaluation2/History/GetP2StuAppraise?parentid=" + std::to_string(SignedInUserId()),
                httpresponse_selector(vqNewEvaluationItemListScene::OnChildrenReply));
            break;
        case 12:
            Get("/evaluation2/History/GetC2StuAppraise?classid=" + std::to_string(values.classId),
                httpresponse_selector(vqNewEvaluationItemListScene::OnChildrenReply));
            break;
        case 14:
            Get("/evaluation2/History/GetSchoolFinishStatic?schoolid=" + school + "&version=" + version,
                httpresponse_selector(vqNewEvaluationItemListScene::OnSchoolFinishReply));
            break;
        case 15:
            // Needs the school's grades in values.gradeStatistics, which a tap in mode 14 hands
            // over. Without them nothing is requested and the "show next" entry is switched off.
            FetchNextGrade();
            break;
        case 16:
            Get("/evaluation2/History/GetTechClassFinishStatic?schoolid=" + school +
                    "&teacherid=" + std::to_string(SignedInUserId()) + "&version=" + version,
                httpresponse_selector(vqNewEvaluationItemListScene::OnTeacherClassFinishReply));
            break;
        case 17:
            Get("/evaluation2/History/GetStudentFinishStatic?schoolid=" + school +
                    "&classid=" + std::to_string(values.classId) + "&version=" + version,
                httpresponse_selector(vqNewEvaluationItemListScene::OnStudentFinishReply));
            break;
        case 18:
            Get("/evaluation2/Term/GetStuTerms?studentid=" + std::to_string(values.param.studentId),
                httpresponse_selector(vqNewEvaluationItemListScene::OnStudentTermsReply));
            break;
        case 9:
            Get("/evaluation2/Term/GetClassTerms?classid=" + std::to_string(values.classId),
                httpresponse_selector(vqNewEvaluationItemListScene::OnClassTermsReply));
            break;
        case 4:
        case 7:
        case 8:
        case 10:
            RequestClassMgrRecords();
            break;
        default:
            break;
    }
}

// The value comes back to the handler as its user data; only the grade requests of mode 15 use it.
// The waiting sign is shown only once the request has really started, since no reply would follow
// otherwise.
bool vqNewEvaluationItemListScene::Get(const std::string& path, SEL_HttpResponse handler, int value) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client || !client->Request(path.c_str(), this, handler, AsData(value)))
        return false;
    ShowWaiting();
    return true;
}

// Clones a template, tags the row's touch area and adds the row to the list. It returns null when
// there is no template or the clone fails, so callers that go on to use the row's children check
// it first.
CLCBase* vqNewEvaluationItemListScene::AddRow(CLCBase* templ, int value, bool tappable) {
    CLCBase* row = templ ? CLCBase::Clone(templ) : nullptr;
    if (!row)
        return nullptr;
    row->setVisible(true);
    CLCBase* area = row->FindByName(mode == 0 ? "beij" : "dit");
    // When the named area is missing, the row itself takes the tag and the touches.
    if (!area)
        area = row;
    // The tag is the only link from a row to its data, and OnRowTapped receives this same node.
    // Its meaning depends on the mode: a class id, a user id or an index into one of the vectors.
    area->setTag(value);
    if (tappable) {
        area->setTouchEnabled(true);
        area->AddTouchNode(area, this, touchnode_selector(vqNewEvaluationItemListScene::OnRowTapped), false);
    }
    list->AddItem(row, -1);
    return row;
}

// Adding rows does not call this by itself, so a handler calls it once after its last row. With
// toTop the list starts again at its beginning; without it the reader stays where he was, which
// paging needs.
void vqNewEvaluationItemListScene::Relayout(bool toTop) {
    if (toTop) {
        list->listView->Reload();
        list->listView->ScrollToBeginning(false);
    } else {
        list->listView->ReloadKeepPosition();
    }
}

// Gives an empty result before a panel is chosen. Cells that are not CLCBase nodes are skipped, so
// the count can be lower than the cell count.
std::vector<CLCBase*> vqNewEvaluationItemListScene::GetRows() const {
    std::vector<CLCBase*> rows;
    for (int i = 0; list && i < list->listView->GetCellCount(); ++i)
        if (auto* row = dynamic_cast<CLCBase*>(list->listView->GetNodeAt(i)))
            rows.push_back(row);
    return rows;
}

// Collects all lines first, because the rows can be created only after sorting. A failed reply
// leaves no data, and the list then stays empty.
void vqNewEvaluationItemListScene::OnGradeClassJoinReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    for (vqJsonNode* node : data ? *data : std::vector<vqJsonNode*>{}) {
        vqJson* element = ObjectOf(node);
        if (!element || classLines.size() == kMaxRows)
            continue;
        stEvaJoinStatic line;
        line.id = element->getInt("classid", 0);
        line.count = CountOf(element, "joinnum");
        line.total = CountOf(element, "stunum");
        line.percent = vqNewEvaluationHelper::Percent(line.total, line.count);
        line.classNumber = CountOf(element, "classno");
        classLines.push_back(line);
    }
    // By class number, classes without one last.
    std::stable_sort(classLines.begin(), classLines.end(), [](const stEvaJoinStatic& a, const stEvaJoinStatic& b) {
        return (a.classNumber ? a.classNumber : kUnnumbered) < (b.classNumber ? b.classNumber : kUnnumbered);
    });
    for (const stEvaJoinStatic& line : classLines) {
        // The row carries the class id for the score list. A class without pupils is shown but
        // cannot be tapped.
        CLCBase* row = AddRow(templates[0], line.id, line.total != 0);
        SetGroupName(row, "nj", line.id);
        SetText(row, "shu", std::to_string(line.total));
        SetText(row, "t1", GetRscString("@eva_student_cap", ""));
        ShowJoinBar(row, line.count, line.total);
    }
    Relayout(true);
}

// Serves a parent's children and a class's pupils, whose elements have the same fields. The pupils
// are read from "data" when it is an array and otherwise from the "list" inside it.
void vqNewEvaluationItemListScene::OnChildrenReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    // The class's reply may carry its pupils under "data"."list" with the latest month.
    if (vqJson* object = reply && !data ? reply->getObject("data", false) : nullptr)
        data = object->getArray("list");
    for (vqJsonNode* node : data ? *data : std::vector<vqJsonNode*>{}) {
        vqJson* element = ObjectOf(node);
        if (!element || children.size() == kMaxRows)
            continue;
        stChildEvaInfo child;
        child.userId = element->getInt("userid", 0);
        child.userName = element->getString("username", "");
        child.appraisalCount = element->getInt("appraise_cou", 0);
        child.appraisalScore = element->getInt("appraise_sco", 0);
        // Taken before the push, so the first child gets 0 and the index equals its place in
        // children.
        child.listIndex = static_cast<int>(children.size());
        children.push_back(child);
        CreateChildRow(child);
    }
    Relayout(true);
}

// Tagged with the user id and not the index, since the personal screen is opened by that id.
CLCBase* vqNewEvaluationItemListScene::CreateChildRow(const stChildEvaInfo& child) {
    CLCBase* row = AddRow(templates[0], child.userId, true);
    if (!row)
        return nullptr;
    SetText(row, "name", child.userName);
    if (auto* picture = FindChildAs<CLCImage>(row, "toux"))
        picture->SetUserLogo(child.userId, false);
    std::string times;
    FormatRscString(&times, "@eva_times", child.appraisalCount);
    SetText(row, "cs", times);
    SetText(row, "zf", std::to_string(child.appraisalScore));
    // No reply tells the status of a child's month yet.
    Hide(row, "zt");
    return row;
}

// Acts on phase 2 alone; the other phases of a touch are ignored. The completion lists lead into
// each other: 14 opens 15, 15 and 16 open 17, and 17 opens a pupil's own screen.
void vqNewEvaluationItemListScene::OnRowTapped(CCNode* node, int phase) {
    if (phase != 2 || !node)
        return;
    const int value = node->getTag();
    vqNewEvaluationListValues next;
    // Hands the chosen month on, so that the deeper completion lists ask for the same one.
    next.version = values.version;
    switch (mode) {
        case 0: {
            CCScene* scores = vqNewEvaluationRecentStudentScoreListScene::scene(role, 12, schoolId);
            // The new scene carries its screen as the user object. The class id has to be set
            // before the push, because scene() takes no class.
            if (auto* screen = scores ? dynamic_cast<vqNewEvaluationRecentStudentScoreListScene*>(
                                            scores->getUserObject())
                                      : nullptr)
                screen->SetClassId(value);
            vqNewEvaluationScreens::PushOrTell(scores);
            break;
        }
        case 11:
            vqNewEvaluationScreens::PushOrTell(vqNewEvaluationPersonalScene::scene(false, 2, value));
            break;
        case 12:
        case 17:
            vqNewEvaluationScreens::PushOrTell(
                vqNewEvaluationPersonalScene::scene(false, vqEvaHelperDataMgr::RoleInClass(values.classId), value));
            break;
        case 14:
            // Mode 15 cannot page through the school without these grades. The new list retains
            // them for itself.
            next.gradeStatistics = values.gradeStatistics;
            vqNewEvaluationScreens::PushOrTell(scene(role, 15, schoolId, next));
            break;
        case 15:
        case 16:
            next.classId = value;
            vqNewEvaluationScreens::PushOrTell(scene(role, 17, schoolId, next));
            break;
        case 18:
            OpenReport(value);
            break;
        case 9:
            // The tag is an index into terms here, so it is checked before use. The download
            // screen is reached through an entry that may be unset, and then a null scene is
            // passed on.
            if (value >= 0 && static_cast<size_t>(value) < terms.size()) {
                const vqNewEvaluationScreens& screens = vqNewEvaluationScreens::Get();
                const vqClassMgrClassEntry entry{values.classId, values.className, values.grade};
                vqNewEvaluationScreens::PushOrTell(
                    screens.reportDownload ? screens.reportDownload(schoolId, entry, *terms[value]) : nullptr);
            }
            break;
        case 4:
        case 7:
        case 8:
        case 10:
            OnClassMgrRowTapped(value);
            break;
        default:
            break;
    }
}

// The pupil's parameters and the chosen term are set before the scene is pushed. The term still
// belongs to this list, which holds its own reference.
void vqNewEvaluationItemListScene::OpenReport(int termIndex) {
    if (termIndex < 0 || static_cast<size_t>(termIndex) >= terms.size())
        return;
    CCScene* report = vqNewEvaluationPersonReportScene::scene(schoolId);
    if (auto* screen = report ? dynamic_cast<vqNewEvaluationPersonReportScene*>(report->getUserObject()) : nullptr) {
        screen->SetParam(values.param);
        screen->SetTerm(terms[static_cast<size_t>(termIndex)]);
    }
    vqNewEvaluationScreens::PushOrTell(report);
}

// Only mode 15 loads more rows on demand; the other modes have everything after their first
// replies.
bool vqNewEvaluationItemListScene::OnListEvent(int id, void*, void*, void*) {
    if (mode != 15)
        return true;
    if (id != CListView::kShowNext)
        return false;
    // While a grade is on its way nextGrade has not moved yet, so another request would ask for
    // the same grade twice.
    if (!fetching)
        FetchNextGradePage();
    return true;
}
