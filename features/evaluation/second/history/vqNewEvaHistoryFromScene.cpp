/*
 * Shows the monthly evaluation history one person has given a pupil, as comments (kind 1) or as
 * scores (other kinds). The first entry builds a header and a summary in the panel for that kind,
 * then sends one request whose reply handler clones a template row for each month. A row's tag is
 * its only link to its data: score rows carry the month, comment rows an index into the kept
 * reply. The tap handlers read that tag to push the next screen. The panel and summary must exist
 * before a reply is handled, so the header is built before the request goes out.
 */
#include "features/evaluation/second/history/vqNewEvaHistoryFromScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/evaluation/second/comments/vqNewCommentDetailScene.h"
#include "features/evaluation/second/data/stNewEvaluationParam.h"
#include "features/evaluation/second/details/vqNewTeacherEvaluationDetailsScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <climits>
#include <string>

using namespace cocos2d;

namespace {

CLCText* LabelOf(CLCBase* row, const char* name) {
    return row ? FindChildAs<CLCText>(row, name) : nullptr;
}

void SetLabel(CLCBase* row, const char* name, const std::string& text) {
    if (CLCText* label = LabelOf(row, name))
        label->SetText(text.c_str());
}

// The picture and the name are looked up separately, so a row that lacks one of them still shows
// the other.
void ShowPerson(CLCBase* row, const char* logo, const char* name, int userId) {
    if (auto* image = row ? FindChildAs<CLCImage>(row, logo) : nullptr)
        image->SetUserLogo(userId, false);
    if (CLCText* label = LabelOf(row, name))
        label->SetNickName(userId, false, "%s");
}

// A version packs year and month as year * 100 + month: 202403 gives 2024 and 3.
std::string MonthText(int version) {
    std::string text;
    FormatRscString(&text, "@evaluation_month", version / 100, version % 100);
    return text;
}

std::string Times(int count) {
    std::string text;
    FormatRscString(&text, "@eva_times", count);
    return text;
}

// Null for a missing node as well as for one of another kind, so callers need a single check per
// element.
vqJson* ObjectOf(vqJsonNode* node) {
    return node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
}

// Removes the row from the list so that it can serve as a template for clones. The screen owns
// what this returns and releases it in its destructor.
CLCBase* TakeRow(CLCListView* list, const char* name) {
    CLCBase* row = list ? list->FindRow(name) : nullptr;
    return row ? CLCBase::TakeOut(row) : nullptr;
}

// A month whose evaluation can be opened: a year above 0 and a month from 1 to 12.
bool OpensMonth(int version) {
    // Both parts are tested: 202413 fails on month 13, and 12 fails because its year is 0.
    return version / 100 > 0 && version % 100 >= 1 && version % 100 <= 12;
}

}  // namespace

vqNewEvaHistoryFromScene::vqNewEvaHistoryFromScene(int k, int r, int pupil, int other)
    : kind(k), role(r), pupilId(pupil), otherUserId(other) {}

vqNewEvaHistoryFromScene::~vqNewEvaHistoryFromScene() {
    // A template whose row SetUp did not find is null, which CC_SAFE_RELEASE skips.
    for (CLCBase* templ : {pairHeader, scoreSummary, scoreRow, singleHeader, commentSummary, commentRow})
        CC_SAFE_RELEASE(templ);
}

vqNewEvaHistoryFromScene* vqNewEvaHistoryFromScene::create(int kind, int role, int pupilId, int otherUserId) {
    auto* screen = new vqNewEvaHistoryFromScene(kind, role, pupilId, otherUserId);
    // On failure the release drops the reference from new, which destroys the half-built screen.
    // On success that reference goes to the autorelease pool, so the caller has to retain the
    // screen or place it in a scene.
    if (!screen->init() || !screen->SetUp()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqNewEvaHistoryFromScene::scene(int kind, int role, int pupilId, int otherUserId) {
    vqNewEvaHistoryFromScene* screen = create(kind, role, pupilId, otherUserId);
    return screen ? CEasyScene::SceneHolding(screen) : nullptr;
}

// Takes the templates out of both panels whatever the kind, and leaves both panels hidden until
// BuildHeader shows one. One missing panel, button or template makes create return null, so later
// code uses these members without checks.
bool vqNewEvaHistoryFromScene::SetUp() {
    if (!LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* root = Root();
    scorePanel = FindChildAs<CLCListView>(root, "dafen");
    commentPanel = FindChildAs<CLCListView>(root, "pingy");
    CLCBase* back = root->FindByName("back");
    if (!scorePanel || !commentPanel || !back)
        return false;
    BindPopSceneOnClick(back);
    pairHeader = TakeRow(scorePanel, "duix");
    scoreSummary = TakeRow(scorePanel, "tongj");
    scoreRow = TakeRow(scorePanel, "z1");
    singleHeader = TakeRow(scorePanel, "danr");
    commentSummary = TakeRow(commentPanel, "tongj");
    commentRow = TakeRow(commentPanel, "py01");
    scorePanel->setVisible(false);
    commentPanel->setVisible(false);
    return pairHeader && scoreSummary && scoreRow && singleHeader && commentSummary && commentRow;
}

void vqNewEvaHistoryFromScene::onEnter() {
    const bool first = IsFirstEnter();
    CNewEvaluationBaseScene::onEnter();
    // Coming back from a pushed screen enters this one again. Building again then would add a
    // second header and repeat the request.
    if (!first)
        return;
    // A pupil id of 0 stands for the logged-in user. It is resolved here because both the header
    // and the request use it.
    if (pupilId == 0) {
        CUserLoginInfo* user = vqApp::GetLoginUserInfo();
        pupilId = user ? user->m_nUserID : 0;
    }
    BuildHeader();
    RequestHistory();
}

// Clones into the current panel, so BuildHeader must have chosen one. The result is null when
// cloning fails, and callers have to allow for that.
CLCBase* vqNewEvaHistoryFromScene::AddRow(CLCBase* templ) {
    CLCBase* row = CLCBase::Clone(templ);
    if (!row)
        return nullptr;
    row->setVisible(true);
    panel->AddItem(row, -1);
    return row;
}

// AddRow does not lay out the list itself, so every batch of added rows ends with one call to
// this.
void vqNewEvaHistoryFromScene::Relayout() {
    panel->listView->Reload();
    panel->listView->ScrollToBeginning(false);
}

void vqNewEvaHistoryFromScene::BuildHeader() {
    // The kind decides first, and the role matters only for comments: kind 2 with role 1 still
    // gets the family scores title.
    const char* title = kind == 3 ? "@eva_school_scores" : kind == 2 ? "@eva_family_scores"
                        : role == 1 ? "@eva_self_comment" : role == 2 ? "@eva_family_comment" : "@eva_teacher_comment";
    SetLabel(Root(), "txt", GetRscString(title, ""));
    // Must come before the first AddRow, which adds to this panel.
    panel = kind == 1 ? commentPanel : scorePanel;
    panel->setVisible(true);
    // With role 1 the pupil is also the author, so the header shows one person. Otherwise the
    // author goes into the 01 widgets beside the pupil in the 02 widgets.
    CLCBase* header = AddRow(role == 1 ? singleHeader : pairHeader);
    ShowPerson(header, "toux02", "nm02", pupilId);
    if (role != 1)
        ShowPerson(header, "toux01", "nm01", otherUserId);
    // The summary starts at zero and stays so if no usable reply comes. The handlers overwrite it
    // through this pointer.
    summary = AddRow(kind == 1 ? commentSummary : scoreSummary);
    SetLabel(summary, "t2", Times(0));
    if (kind != 1)
        SetLabel(summary, "t4", "0");
    Relayout();
}

// A role outside 1 to 3 sends nothing and leaves the header with its zero summary.
void vqNewEvaHistoryFromScene::RequestHistory() {
    if (role < 1 || role > 3)
        return;
    const int from = role == 1 ? pupilId : otherUserId;
    std::string path;
    SEL_HttpResponse handler = nullptr;
    if (kind == 1) {
        // The pupil's own role 1 is sent as 0, while 2 and 3 go unchanged. For pupil 7 and other
        // user 9, role 3 asks for from=9, to=7, role=3, and role 1 for from=7, to=7, role=0.
        path = "/evaluation2/History/GetP2PComent?from=" + std::to_string(from) + "&to=" + std::to_string(pupilId) +
               "&role=" + std::to_string(role == 1 ? 0 : role);
        handler = httpresponse_selector(vqNewEvaHistoryFromScene::OnCommentsReply);
    } else {
        path = "/evaluation2/History/GetP2PScore?from=" + std::to_string(from) + "&to=" + std::to_string(pupilId);
        handler = httpresponse_selector(vqNewEvaHistoryFromScene::OnScoresReply);
    }
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    // The waiting box appears only when the client accepted the request.
    if (client && client->Request(path.c_str(), this, handler, nullptr))
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
}

void vqNewEvaHistoryFromScene::OnScoresReply(int status, vqHttpResponse* response, void*) {
    vqJson* checked = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!checked)
        return;
    // The screen keeps its own copy, and elements points into it, so the pointer is good only
    // until reply is replaced.
    reply.reset(checked->clone());
    std::vector<vqJsonNode*>* elements = reply->getArray("data");
    int count = 0;
    int64_t sum = 0;
    // The loop ends once rows holds kMaxRows, so the count and the sum cover just the elements
    // reached by then.
    for (size_t i = 0; elements && i < elements->size() && rows.size() < kMaxRows; ++i) {
        vqJson* element = ObjectOf((*elements)[i]);
        // The element's role is compared with the screen's kind, not with its role: a kind 2
        // screen skips elements of role 3.
        if (!element || element->getInt("role", 0) != kind)
            continue;
        // Counted before the row is made, so an element whose row could not be cloned still enters
        // the count and the sum.
        ++count;
        const int total = element->getInt("total", 0);
        sum += total;
        const int version = element->getInt("version", 0);
        CLCBase* row = AddRow(scoreRow);
        if (!row)
            continue;
        SetLabel(row, "t1", MonthText(version));
        SetLabel(row, "t3", std::to_string(total));
        row->setTag(version);
        // A month that cannot be opened is still listed and summed, but its row takes no touches.
        if (OpensMonth(version)) {
            row->setTouchEnabled(true);
            row->AddTouchNode(row, this, touchnode_selector(vqNewEvaHistoryFromScene::OnScoreRowTapped), false);
        }
        rows.push_back(row);
    }
    SetLabel(summary, "t2", Times(count));
    // The 64-bit sum is limited to the int range for display: two totals of 2000000000 add up to
    // 4000000000 and show as 2147483647.
    SetLabel(summary, "t4", std::to_string(std::clamp<int64_t>(sum, INT_MIN, INT_MAX)));
    Relayout();
}

void vqNewEvaHistoryFromScene::OnCommentsReply(int status, vqHttpResponse* response, void*) {
    vqJson* checked = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!checked)
        return;
    reply.reset(checked->clone());
    std::vector<vqJsonNode*>* elements = reply->getArray("data");
    int count = 0;
    for (size_t i = 0; elements && i < elements->size() && rows.size() < kMaxRows; ++i) {
        vqJson* element = ObjectOf((*elements)[i]);
        if (!element)
            continue;
        ++count;
        CLCBase* row = AddRow(commentRow);
        if (!row)
            continue;
        SetLabel(row, "t1", MonthText(element->getInt("version", 0)));
        if (CLCText* text = LabelOf(row, "t2")) {
            // Only the text in the row is shortened. A tap reads the full content from reply.
            text->SetEllipsisLimit(kCutAfter, "..");
            text->SetText(element->getString("content", ""));
        }
        // The row opens its own element, also when another has the same month.
        row->setTag(static_cast<int>(i));
        row->setTouchEnabled(true);
        row->AddTouchNode(row, this, touchnode_selector(vqNewEvaHistoryFromScene::OnCommentRowTapped), false);
        rows.push_back(row);
    }
    SetLabel(summary, "t2", Times(count));
    Relayout();
}

void vqNewEvaHistoryFromScene::OnScoreRowTapped(CCNode* node, int phase) {
    if (phase != 2 || !node || !OpensMonth(node->getTag()))
        return;
    stNewEvaluationParam param;
    param.studentId = pupilId;
    // The pupil's own side is his own evaluation.
    param.appraiserId = role == 1 ? pupilId : otherUserId;
    // Undoes the packing of the tag: 202403 opens year 2024, month 3.
    param.year = node->getTag() / 100;
    param.month = node->getTag() % 100;
    param.role = kind == 2 ? 2 : 3;
    // Roles 1, 2 and 3 map to the read-only modes 4, 5 and 6 of the details screen, for the pupil,
    // the parents and the teacher.
    const int mode = role == 1 ? 4 : role == 2 ? 5 : 6;
    if (auto* details = vqNewTeacherEvaluationDetailsScene::create(mode, &param))
        CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(details));
}

void vqNewEvaHistoryFromScene::OnCommentRowTapped(CCNode* node, int phase) {
    std::vector<vqJsonNode*>* elements = phase == 2 && node && reply ? reply->getArray("data") : nullptr;
    // The tag is the place in the data array, not among the rows: if element 0 was skipped as no
    // object, the first row has tag 1. A negative tag turns into a huge index and fails the bounds
    // check below.
    const size_t index = node ? static_cast<size_t>(node->getTag()) : 0;
    vqJson* element = elements && index < elements->size() ? ObjectOf((*elements)[index]) : nullptr;
    if (!element)
        return;
    if (CCScene* next = vqNewCommentDetailScene::scene(element->getString("content", ""), pupilId, 0))
        CCDirector::sharedDirector()->pushScene(next);
}
