/*
 * Shows a pupil's evaluation months and, for a tapped month, what has been submitted and what is
 * still open. Two lists share the screen: ShowList swaps them, and detailShown tells which is up
 * and whether a reply may still be drawn. OnConfigsReply leads to BuildMonthRows; a tap on a month
 * sends a second request that ends in BuildDescriptionRows, whose buttons push the evaluation
 * screens. onEnter asks again on return, while keyBackClicked rebuilds the months from the kept
 * reply.
 */
#include "features/evaluation/second/months/vqNewEvaluationListScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/evaluation/second/data/stNewEvaluationParam.h"
#include "features/evaluation/second/details/vqNewTeacherEvaluationDetailsScene.h"
#include "features/evaluation/second/remark/vqNewSelfEvaluationScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;

namespace {

// Indexes monthTemplates, so the order must match the names in TakeTemplates.
enum MonthTemplate { kFinished, kLate, kClosed, kToDo };
// Indexes detailTemplates in pairs: open at the even index, done at the odd one after it.
enum DetailTemplate { kParentsOpen, kParentsDone, kTeachersOpen, kTeachersDone, kCommentOpen, kCommentDone };

vqJson* ObjectOf(vqJsonNode* node) {
    return node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
}

CLCText* LabelOf(CLCBase* row, const char* name) {
    return row ? FindChildAs<CLCText>(row, name) : nullptr;
}

void SetLabel(CLCBase* row, const char* name, const std::string& text) {
    if (CLCText* label = LabelOf(row, name))
        label->SetText(text.c_str());
}

void Hide(CLCBase* row, const char* name) {
    if (CLCBase* node = row ? row->FindByName(name) : nullptr)
        node->setVisible(false);
}

std::string MonthText(int month) {
    std::string text;
    // A month is one number, year * 100 + month: 202403 gives 2024 and 3.
    FormatRscString(&text, "@evaluation_month", month / 100, month % 100);
    return text;
}

void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

int FromData(void* data) {
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

int SignedInUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

}  // namespace

vqNewEvaluationListScene::vqNewEvaluationListScene(int r, int student, int school, int g)
    : role(r), studentId(student), schoolId(school), grade(g) {}

vqNewEvaluationListScene::~vqNewEvaluationListScene() {
    // The templates were taken out of their lists and are held here; slots left null by a failed
    // TakeTemplates are passed over.
    for (CLCBase* templ : monthTemplates)
        CC_SAFE_RELEASE(templ);
    for (CLCBase* templ : detailTemplates)
        CC_SAFE_RELEASE(templ);
}

vqNewEvaluationListScene* vqNewEvaluationListScene::create(int r, int student, int school, int g) {
    auto* screen = new vqNewEvaluationListScene(r, student, school, g);
    if (!screen->init() || !screen->SetUp()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqNewEvaluationListScene::scene(int r, int student, int school, int g) {
    vqNewEvaluationListScene* screen = create(r, student, school, g);
    return screen ? CEasyScene::SceneHolding(screen) : nullptr;
}

bool vqNewEvaluationListScene::SetUp() {
    if (!LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* root = Root();
    monthList = FindChildAs<CLCListView>(root, "pingj_lb");
    detailList = FindChildAs<CLCListView>(root, "pingj_xs");
    CLCBase* back = root->FindByName("back");
    if (!monthList || !detailList || !back || !LabelOf(root, "txt"))
        return false;
    back->event.SetHandler(this, event_selector(vqNewEvaluationListScene::OnBackButton), nullptr);
    return TakeTemplates();
}

bool vqNewEvaluationListScene::TakeTemplates() {
    const char* months[] = {"xs_yf", "xs_bj", "xs_bjw", "xs_pj", "bujiao01", "bujiao02"};
    const char* details[] = {"xs_jzw", "xs_jzy", "xs_lsw", "xs_lsy", "xs_pyw", "xs_pyy"};
    for (int i = 0; i < 6; ++i) {
        CLCBase* month = monthList->FindRow(months[i]);
        CLCBase* detail = detailList->FindRow(details[i]);
        // Outside the lists the templates survive RemoveAllCells, and the rows shown are clones of
        // them. Both slots are filled before the test so that the destructor releases whatever was
        // taken.
        monthTemplates[i] = month ? CLCBase::TakeOut(month) : nullptr;
        detailTemplates[i] = detail ? CLCBase::TakeOut(detail) : nullptr;
        if (!monthTemplates[i] || !detailTemplates[i])
            return false;
    }
    return true;
}

void vqNewEvaluationListScene::ShowPupilName() {
    if (CLCText* title = LabelOf(Root(), "txt"))
        title->SetNickName(studentId, false, "%s");
}

void vqNewEvaluationListScene::onEnter() {
    const bool first = IsFirstEnter();
    CNewEvaluationBaseScene::onEnter();
    if (first) {
        // A student id of 0 stands for the signed-in user and has to be settled before the title
        // and the requests use it.
        if (studentId == 0)
            studentId = SignedInUserId();
        ShowPupilName();
        ShowList(false);
        RequestConfigs();
        return;
    }
    // Back from an evaluation or a comment: what was submitted shows as done.
    if (!detailShown) {
        RequestConfigs();
        return;
    }
    // The old rows must go before asking again, since BuildDescriptionRows appends to what is
    // there.
    detailList->listView->RemoveAllCells();
    rows.clear();
    RequestAnsweredDescription(shownMonth);
}

bool vqNewEvaluationListScene::Request(const std::string& path, SEL_HttpResponse handler, void* userData) {
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    // False without a client or when it refuses the request; no waiting box is shown then.
    if (!client || !client->Request(path.c_str(), this, handler, userData))
        return false;
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
    return true;
}

void vqNewEvaluationListScene::RequestConfigs() {
    Request("/evaluation2/Config/GetConfigs?schoolid=" + std::to_string(schoolId) + "&studentid=" +
                std::to_string(studentId),
            httpresponse_selector(vqNewEvaluationListScene::OnConfigsReply), nullptr);
}

void vqNewEvaluationListScene::OnConfigsReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    // Dropped while a month is open, because BuildMonthRows would switch the user back to the
    // month list.
    if (!reply || detailShown)
        return;
    keptConfigs.reset(reply->clone());
    BuildMonthRows(keptConfigs.get());
}

void vqNewEvaluationListScene::ShowList(bool detail) {
    detailShown = detail;
    monthList->setVisible(!detail);
    detailList->setVisible(detail);
    // Touch follows visibility, so the hidden list cannot take taps meant for the other.
    monthList->setTouchEnabled(!detail);
    detailList->setTouchEnabled(detail);
}

CLCBase* vqNewEvaluationListScene::AddRow(CLCListView* list, CLCBase* templ) {
    CLCBase* row = CLCBase::Clone(templ);
    if (!row)
        return nullptr;
    row->setVisible(true);
    list->AddItem(row, -1);
    // Month rows answer to a touch on the row itself; detail rows are worked through the buttons
    // that their builders connect.
    if (list == monthList) {
        row->setTouchEnabled(true);
        row->AddTouchNode(row, this, touchnode_selector(vqNewEvaluationListScene::OnMonthTouch), false);
    }
    rows.push_back(row);
    return row;
}

void vqNewEvaluationListScene::BuildMonthRows(vqJson* reply) {
    if (!reply)
        return;
    // Comes before the data test, so a reply without data still brings the month list back, with
    // its old rows.
    ShowList(false);
    vqJson* data = reply->getObject("data", false);
    if (!data)
        return;
    // Cells and rows are emptied together: rows holds bare pointers to the cells, and its size
    // limits how many months are added below.
    monthList->listView->RemoveAllCells();
    rows.clear();
    lateComment = data->getBool("can_stu_editcomment", false);
    serverMonth = data->getInt("servertime", 0);
    // Whether a past month left unfinished gets the late template. For the pupil this is the
    // comment flag, the same one kept in lateComment.
    const bool late = role == 1   ? lateComment
                      : role == 2 ? data->getBool("can_par_invalid", false)
                                  : data->getBool("can_tec_invalid", false);
    std::vector<vqJsonNode*>* configs = data->getArray("configs");
    // A role outside 1 to 3 gets an empty list. Nodes that are not objects are skipped and do not
    // count towards the limit.
    for (size_t i = 0; role >= 1 && role <= 3 && configs && i < configs->size() && rows.size() < kMaxMonths; ++i) {
        vqJson* config = ObjectOf((*configs)[i]);
        if (!config)
            continue;
        const int month = config->getInt("appraiseDate", 0);
        const bool finished = config->getBool("isFinished", false);
        int kind = kClosed;
        int tag = 0;
        std::string state;
        bool hasState = false;
        // Year and month in one number compare in calendar order, 202312 before 202401. With
        // serverMonth 202405, the month 202406 has not begun and is closed and inert for each
        // role.
        if (serverMonth < month) {
            state = GetRscString("@eva_self_unstart", "");
            hasState = true;
            tag = kInert;
        } else if (serverMonth == month && role == 1) {
            // In the pupil's current month tag stays 0, finished or not, so the template's own
            // value decides whether the row opens.
            kind = finished ? kClosed : kToDo;
            if (finished) {
                state = GetRscString("@eva_self_finish", "");
                hasState = true;
            }
        } else if (serverMonth == month) {
            // For parents and teachers it is the other way round: the current month opens once
            // isFinished is set, and until then it is inert and labelled as unfinished.
            kind = finished ? kToDo : kClosed;
            tag = finished ? kOpens : kInert;
            if (!finished) {
                state = GetRscString("@eva_student_unfinish", "");
                hasState = true;
            }
        } else if (finished) {
            kind = kFinished;
            state = std::to_string(config->getInt("score", 0));
            hasState = true;
            tag = kOpens;
        } else {
            // With serverMonth 202405, an unfinished 202404 gets the late template if the role's
            // flag allows it; otherwise it is closed, inert and without a state text. Finished, it
            // would show its score and open.
            kind = late ? kLate : kClosed;
            tag = late ? 0 : kInert;
        }
        CLCBase* row = AddRow(monthList, monthTemplates[kind]);
        if (!row)
            continue;
        if (hasState)
            SetLabel(row, "zf", state);
        SetLabel(row, "shijian", MonthText(month));
        // The row itself carries its month and tag, where OnMonthTapped reads them back.
        row->layoutOrder = month;
        // The template's own value stays for rows that open by their template.
        row->layoutSubOrder = tag != 0 ? tag : monthTemplates[kind]->layoutSubOrder;
    }
    monthList->listView->Reload();
    monthList->listView->ScrollToBeginning(false);
}

void vqNewEvaluationListScene::OnMonthTouch(CCNode* node, int phase) {
    if (phase == 2)
        OnMonthTapped(dynamic_cast<CLCBase*>(node));
}

void vqNewEvaluationListScene::OnMonthTapped(CLCBase* row) {
    if (!row || row->layoutSubOrder == kInert || detailShown)
        return;
    const int month = row->layoutOrder;
    // The list changes at once, but the title and shownMonth wait for the reply, to which the
    // month travels as user data. If the request fails, the detail list stays empty until the user
    // goes back.
    ShowList(true);
    detailList->listView->RemoveAllCells();
    rows.clear();
    RequestAnsweredDescription(month);
}

void vqNewEvaluationListScene::RequestAnsweredDescription(int month) {
    Request("/evaluation2/Question/GetStuAnsweredDescription?studentid=" + std::to_string(studentId) +
                "&version=" + std::to_string(month) + "&schoolid=" + std::to_string(schoolId),
            httpresponse_selector(vqNewEvaluationListScene::OnAnsweredDescriptionReply), AsData(month));
}

void vqNewEvaluationListScene::OnAnsweredDescriptionReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    // A detail that came after the user went back is not shown.
    if (!reply || !detailShown)
        return;
    // Set before the rows are built, because the screens opened from them take their year and
    // month from it.
    shownMonth = FromData(userData);
    SetLabel(Root(), "txt", MonthText(shownMonth));
    keptDescription.reset(reply->clone());
    BuildDescriptionRows(keptDescription.get());
}

// done picks the template, viewable tells whether there is an evaluation to open, and waiting
// turns the button into a notice. For a parent who may not submit yet and has not, done and
// waiting are true and viewable is false: the button reads as unfinished and takes no touch, and
// "dit" is hidden.
void vqNewEvaluationListScene::AddDetailRow(bool done, bool viewable, bool waiting, CLCBase* doneTemplate,
                                            CLCBase* openTemplate, int tag) {
    CLCBase* row = AddRow(detailList, done ? doneTemplate : openTemplate);
    if (!row)
        return;
    Hide(row, "t2");
    Hide(row, "zf");
    CLCBase* button = row->FindByName("t4");
    CLCBase* view = row->FindByName("dit");
    if (!done) {
        // Nothing has been submitted that could be viewed, so the button is the only way on; its
        // tag tells OpenDetails whose evaluation to start.
        if (view)
            view->setVisible(false);
        if (button)
            button->event.SetHandler(this, event_selector(vqNewEvaluationListScene::OnEvaluateTapped), AsData(tag));
        return;
    }
    if (waiting) {
        if (auto* label = dynamic_cast<CLCButton*>(button))
            label->SetText(GetRscString("@eva_student_unfinish", ""));
        if (button)
            button->setTouchEnabled(false);
    }
    // Runs after the waiting step, so a submitted evaluation wins over the notice: the button
    // disappears and "dit" opens the evaluation.
    if (view && viewable) {
        if (button)
            button->setVisible(false);
        view->event.SetHandler(this, event_selector(vqNewEvaluationListScene::OnViewTapped), AsData(tag));
    } else if (view) {
        view->setVisible(false);
    }
}

void vqNewEvaluationListScene::BuildDescriptionRows(vqJson* reply) {
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data)
        return;
    const auto flag = [data](const char* key) { return data->getBool(key, false); };
    if (flag("hasParentConfig") && (role == 1 || role == 2)) {
        // Waiting concerns only a parent looking at the parents' row; the pupil sees plain done or
        // open. It also forces done, because the open template would offer an evaluation that
        // cannot be submitted.
        const bool waiting = role == 2 && !flag("canParentSubmit");
        AddDetailRow(waiting || flag("parentSubmit"), flag("parentSubmit"), waiting, detailTemplates[kParentsDone],
                     detailTemplates[kParentsOpen], 2);
    }
    if (flag("hasTeacherConfig") && (role == 1 || role == 3)) {
        const bool waiting = role == 3 && !flag("canTeacherSubmit");
        AddDetailRow(waiting || flag("teacherSubmit"), flag("teacherSubmit"), waiting, detailTemplates[kTeachersDone],
                     detailTemplates[kTeachersOpen], 3);
    }
    if (role == 1) {
        const bool done = flag("commentSubmit");
        CLCBase* row = AddRow(detailList, detailTemplates[done ? kCommentDone : kCommentOpen]);
        // AddRow may have returned null; Hide accepts that, and the lookups below test the row
        // themselves.
        Hide(row, "dit");
        Hide(row, "t2");
        Hide(row, "zf");
        // A done comment makes button null and leads to the branch that switches its touch off, so
        // a submitted comment cannot be started again from here.
        if (CLCBase* button = row && !done ? row->FindByName("t4") : nullptr)
            button->event.SetHandler(this, event_selector(vqNewEvaluationListScene::OnSelfCommentTapped), nullptr);
        else if (row)
            if (CLCBase* doneButton = row->FindByName("t4"))
                doneButton->setTouchEnabled(false);
    }
    detailList->listView->Reload();
    detailList->listView->ScrollToBeginning(false);
}

namespace {

// The details mode of a screen role: evaluating, or viewing a submitted evaluation.
int DetailsMode(int role, bool evaluate) {
    // Role 2 evaluates in mode 2 and views in mode 5; a role outside 1 to 3 counts as 1.
    const int base = role >= 1 && role <= 3 ? role : 1;
    return evaluate ? base : base + 3;
}

}  // namespace

void vqNewEvaluationListScene::OpenDetails(int tag, bool evaluate) {
    stNewEvaluationParam param;
    param.schoolId = schoolId;
    param.grade = grade;
    param.studentId = studentId;
    // On the pupil's screen the appraiser is the pupil shown; for parents and teachers it is the
    // signed-in account.
    param.appraiserId = role == 1 ? studentId : SignedInUserId();
    param.year = shownMonth / 100;
    param.month = shownMonth % 100;
    // The tag says whose evaluation is opened, the mode who is looking: a pupil viewing the
    // teachers' row gets mode 4 with role 3.
    param.role = tag == 2 ? 2 : 3;
    auto* details = vqNewTeacherEvaluationDetailsScene::create(DetailsMode(role, evaluate), &param);
    if (details)
        CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(details));
}

bool vqNewEvaluationListScene::OnEvaluateTapped(int id, void*, void*, void* userData) {
    if (id == vqEvents::kClicked)
        OpenDetails(FromData(userData), true);
    return true;
}

bool vqNewEvaluationListScene::OnViewTapped(int id, void*, void*, void* userData) {
    if (id == vqEvents::kClicked)
        OpenDetails(FromData(userData), false);
    return true;
}

bool vqNewEvaluationListScene::OnSelfCommentTapped(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    // The own comment carries role 1; its body says 0, as every comment of the pupil about himself.
    stNewEvaluationParam param;
    param.schoolId = schoolId;
    param.grade = grade;
    param.studentId = studentId;
    param.appraiserId = role == 1 ? studentId : SignedInUserId();
    param.year = shownMonth / 100;
    param.month = shownMonth % 100;
    param.role = 1;
    // Only role 1 gets the row with this button, so the mode is 1 here. Nothing is pushed when the
    // scene is null.
    if (CCScene* next = vqNewSelfEvaluationScene::scene(nullptr, DetailsMode(role, true), param))
        CCDirector::sharedDirector()->pushScene(next);
    return true;
}

bool vqNewEvaluationListScene::OnBackButton(int id, void*, void*, void*) {
    // The button takes the same path as the back key, so both close an open month before they
    // leave the screen.
    if (id == vqEvents::kClicked)
        keyBackClicked();
    return true;
}

void vqNewEvaluationListScene::keyBackClicked() {
    if (!detailShown) {
        CCDirector::sharedDirector()->popScene();
        return;
    }
    // The title names the pupil again, whoever is looking.
    ShowPupilName();
    shownMonth = 0;
    detailList->listView->RemoveAllCells();
    // Redraws the months without a new request. BuildMonthRows also swaps the lists but returns at
    // once on null, hence the separate ShowList below for when no configuration has arrived.
    BuildMonthRows(keptConfigs.get());
    if (!keptConfigs)
        ShowList(false);
}
