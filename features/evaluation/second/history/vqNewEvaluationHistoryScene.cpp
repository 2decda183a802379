/*
 * Shows a pupil's evaluation history as a tabbed list. SetUp loads the layout and takes the row
 * shapes out as templates; the first onEnter then sends the request for the current tab. A reply
 * handler clears the list, clones a template per element and stores in layoutOrder the id or role
 * that a later tap needs. The tab index is the shared state: requests are built from it, and
 * replies are checked against it because the user may have switched in between. Tapping a row or
 * one of its areas pushes the history between the pupil and that side.
 */
#include "features/evaluation/second/history/vqNewEvaluationHistoryScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/evaluation/second/history/vqNewEvaHistoryFromScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;

namespace {

// Kept in an area's layoutSubOrder, so that OnPartTapped can tell a tap on the scores from a tap
// on the comments.
enum Part { kScores = 1, kComments = 2 };

// A null row or a row without that label is passed over, so callers need not check the layout for
// optional labels.
void SetLabel(CLCBase* row, const char* name, const std::string& text) {
    if (auto* label = row ? FindChildAs<CLCText>(row, name) : nullptr)
        label->SetText(text.c_str());
}

std::string Times(int count) {
    std::string text;
    FormatRscString(&text, "@eva_times", count);
    return text;
}

// Gives null for a null node and for a node of another kind, which lets the reply loops skip such
// elements instead of failing the whole list.
vqJson* ObjectOf(vqJsonNode* node) {
    return node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
}

int SignedInUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

CCScene* HistoryBetween(int kind, int role, int pupil, int other) {
    return vqNewEvaHistoryFromScene::scene(kind, role, pupil, other);
}

}  // namespace

// The signed-in user is the default owner of the history. SetUserId replaces him and has to be
// called before the first onEnter, which sends the request.
vqNewEvaluationHistoryScene::vqNewEvaluationHistoryScene() : userId(SignedInUserId()) {}

vqNewEvaluationHistoryScene::~vqNewEvaluationHistoryScene() {
    // The templates are held by this scene and not by the layout, so their references are given up
    // here. After a SetUp that stopped early some are still null, which the macro accepts.
    for (CLCBase* templ : {evaluatorRow, spareRow, scoreRow, commentRow})
        CC_SAFE_RELEASE(templ);
}

vqNewEvaluationHistoryScene* vqNewEvaluationHistoryScene::create() {
    auto* screen = new vqNewEvaluationHistoryScene();
    // Until autorelease the new object has the single reference from new, so release on this path
    // destroys it.
    if (!screen->init() || !screen->SetUp()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool vqNewEvaluationHistoryScene::SetUp() {
    if (!LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* back = static_cast<CLCBase*>(rootControl)->FindByName("back");
    if (!back)
        return false;
    BindPopSceneOnClick(back);
    return SetupControls();
}

bool vqNewEvaluationHistoryScene::SetupControls() {
    auto* root = static_cast<CLCBase*>(rootControl);
    CLCBase* bar = root->FindByName("xuex");
    CLCBase* panel = root->FindByName("pingj");
    list = FindChildAs<CLCListView>(root, "ziwo");
    // The later code uses the list and the tab buttons without checking them, so a layout lacking
    // one of them must fail here.
    if (!bar || !panel || !list)
        return false;
    // The order gives the tab index: 0 teachers, 1 parents, 2 the pupil himself. RequestHistory
    // and the tap handlers rely on it.
    const char* names[] = {"jiaos", "jiaz", "ziwo1"};
    for (int i = 0; i < 3; ++i) {
        tabs[i] = FindChildAs<CLCCheckButton>(bar, names[i]);
        if (!tabs[i])
            return false;
        tabs[i]->manualCheck = true;
        tabs[i]->SetChecked(i == 0);
        // The index travels as the handler's user data, and OnTabButton casts it back.
        tabs[i]->event.SetHandler(this, event_selector(vqNewEvaluationHistoryScene::OnTabButton),
                                  reinterpret_cast<void*>(static_cast<intptr_t>(i)));
    }
    CLCBase* lie = panel->FindByName("lie");
    // The name "jiaz" is also that of a tab button, so this one is looked up under the panel and
    // not under the root.
    CLCBase* spare = panel->FindByName("jiaz");
    CLCBase* fen = list->FindRow("fen");
    CLCBase* yu = list->FindRow("yu");
    if (!lie || !spare || !fen || !yu)
        return false;
    evaluatorRow = CLCBase::TakeOut(lie);
    spareRow = CLCBase::TakeOut(spare);
    // The panel goes only after its two row shapes have been taken out, as they would otherwise
    // leave with it.
    panel->removeFromParent();
    scoreRow = CLCBase::TakeOut(fen);
    commentRow = CLCBase::TakeOut(yu);
    return evaluatorRow && spareRow && scoreRow && commentRow;
}

// Only the first enter loads anything. Coming back from a pushed history scene keeps the tab and
// the rows as they were.
void vqNewEvaluationHistoryScene::onEnter() {
    const bool first = IsFirstEnter();
    if (first) {
        if (userId == 0)
            userId = SignedInUserId();
        // Only his own history tells the pupil's class by the signed-in user's zones.
        if (classId == 0 && userId == SignedInUserId()) {
            // The loop runs to the end, so with several zones of the class form the last one gives
            // the class id. With none it stays 0 and the class info is not requested.
            for (CGroupInfo* zone : GetSessionDataServices().GetZoneList()) {
                if (zone && zone->m_nModeForm == kClassForm)
                    classId = zone->m_nZoneId;
            }
        }
        RequestHistory();
    }
    CEasyScene::onEnter();
}

void vqNewEvaluationHistoryScene::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}

bool vqNewEvaluationHistoryScene::OnTabButton(int id, void* p1, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    SelectTab(dynamic_cast<CLCCheckButton*>(static_cast<CCObject*>(p1)),
              static_cast<int>(reinterpret_cast<intptr_t>(userData)));
    return true;
}

// Moves the check mark, empties the list and loads the new tab. The tab must change before
// RequestHistory, which reads it to choose the address and the role.
void vqNewEvaluationHistoryScene::SelectTab(CLCCheckButton* button, int index) {
    if (index < 0 || index > 2)
        return;
    (button ? button : tabs[index])->SetChecked(true);
    // A tap on the current tab only sets its check mark again; the rows stay and nothing is sent.
    if (index == tab)
        return;
    tabs[tab]->SetChecked(false);
    ClearList();
    tab = index;
    RequestHistory();
}

// The rows vector holds plain pointers to rows of the list, so both are emptied together.
// Otherwise OnClassInfoReply could walk over rows that are gone.
void vqNewEvaluationHistoryScene::ClearList() {
    list->listView->RemoveAllCells();
    rows.clear();
}

// Clones the template, which stays unchanged for the next row, and enters the clone in both the
// list and the rows vector. Returns null, with nothing added, when the clone fails.
CLCBase* vqNewEvaluationHistoryScene::AddRow(CLCBase* templ) {
    CLCBase* row = CLCBase::Clone(templ);
    if (!row)
        return nullptr;
    row->setVisible(true);
    list->AddItem(row, -1);
    rows.push_back(row);
    return row;
}

void vqNewEvaluationHistoryScene::Relayout() {
    list->listView->Reload();
    list->listView->ScrollToBeginning(false);
}

// Tab 2 asks for the pupil's own totals by user id. The other two share one address and differ in
// the role sent: 3 for tab 0, 2 for tab 1.
void vqNewEvaluationHistoryScene::RequestHistory() {
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    if (!client)
        return;
    bool sent = false;
    if (tab == 2) {
        const std::string path = "/evaluation2/History/SelfHistoryTotal?userid=" + std::to_string(userId);
        sent = client->Request(path.c_str(), this, httpresponse_selector(vqNewEvaluationHistoryScene::OnSelfHistoryReply),
                               nullptr);
    } else {
        vqHttpParams params;
        params.add("role", std::to_string(tab == 0 ? 3 : 2).c_str());
        params.add("touser", std::to_string(userId).c_str());
        // The tab goes along as user data, because both evaluator tabs use the same handler and it
        // must know which of them a reply belongs to.
        sent = client->PostForm("/evaluation2/History/HistoryTotal", this,
                                httpresponse_selector(vqNewEvaluationHistoryScene::OnHistoryReply),
                                reinterpret_cast<void*>(static_cast<intptr_t>(tab)), true, &params);
    }
    // The waiting box depends on the request having gone out, since without one no reply would
    // follow.
    if (sent)
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
}

void vqNewEvaluationHistoryScene::OnHistoryReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    // A reply of a tab left meanwhile is not shown.
    if (!reply || static_cast<int>(reinterpret_cast<intptr_t>(userData)) != tab)
        return;
    // Going from tab 0 to 1 and back can bring two replies for tab 0, and both pass the check
    // above. Clearing here makes the second replace the first instead of doubling the rows.
    ClearList();
    std::vector<vqJsonNode*>* elements = reply->getArray("data");
    for (size_t i = 0; elements && i < elements->size() && rows.size() < kMaxRows; ++i) {
        vqJson* element = ObjectOf((*elements)[i]);
        if (!element)
            continue;
        const int evaluator = element->getInt("user", 0);
        CLCBase* row = AddRow(evaluatorRow);
        if (!row)
            continue;
        // The order field carries the evaluator's user id, which OnClassInfoReply compares with
        // the head teacher's.
        row->layoutOrder = evaluator;
        if (auto* logo = FindChildAs<CLCImage>(row, "toux"))
            logo->SetUserLogo(evaluator, false);
        // The badge stays hidden until the class info names the head teacher.
        if (CLCBase* badge = row->FindByName("ban"))
            badge->setVisible(false);
        if (auto* name = FindChildAs<CLCText>(row, "nj"))
            name->SetNickName(evaluator, false, "%s");
        const struct {
            const char* name;
            int part;
            int count;
        } parts[] = {{"dafen", kScores, element->getInt("appraise_cou", 0)},
                     {"pingl", kComments, element->getInt("coment_cou", 0)}};
        for (const auto& part : parts) {
            CLCBase* area = row->FindByName(part.name);
            if (!area)
                continue;
            // The touch handler receives the area and not the row, so the area needs its own copy
            // of the evaluator's id.
            area->layoutOrder = evaluator;
            area->layoutSubOrder = part.part;
            std::string count;
            FormatRscString(&count, "@hw_wrong_minsubmit", part.count);
            SetLabel(area, "bl", count);
            if (part.part == kScores)
                SetLabel(area, "shu", std::to_string(element->getInt("appraise_sco", 0)));
            area->setTouchEnabled(true);
            area->AddTouchNode(area, this, touchnode_selector(vqNewEvaluationHistoryScene::OnPartTapped), false);
        }
    }
    Relayout();
    // Asked for only after the rows exist, because the reply marks rows already in the list.
    // Parents have no such badge to show.
    if (tab == 0 && classId != 0)
        RequestClassInfo(classId);
}

void vqNewEvaluationHistoryScene::RequestClassInfo(int zoneId) {
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    vqHttpParams params;
    params.add("zone_id", std::to_string(zoneId).c_str());
    if (client && client->PostForm("/platform/class/getclassinfo", this,
                                   httpresponse_selector(vqNewEvaluationHistoryScene::OnClassInfoReply), nullptr, true,
                                   &params))
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
}

// Shows the badge on the row of the class's head teacher. If the reply fails or the tab has
// changed, the rows are left as they are.
void vqNewEvaluationHistoryScene::OnClassInfoReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    GetDialogServices().HideWaitingBox();
    vqJson* info = reply ? reply->getObjectPath("data", "class_info", false) : nullptr;
    if (!info || tab != 0)
        return;
    const int head = info->getInt("headmaster_user_id", 0);
    for (CLCBase* row : rows) {
        // An element without a user has id 0, and so has a class without a head teacher. The test
        // against 0 keeps those two from matching.
        if (row->layoutOrder == head && head != 0)
            if (CLCBase* badge = row->FindByName("ban"))
                badge->setVisible(true);
    }
}

void vqNewEvaluationHistoryScene::OnSelfHistoryReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply || tab != 2)
        return;
    ClearList();
    vqJson* data = reply->getObject("data", false);
    std::vector<vqJsonNode*>* totals = data ? data->getArray("historytotal") : nullptr;
    // Walks the totals from last to first. The index is unsigned, so it counts from the size down
    // to 1 and reads i - 1: three totals are read as 2, 1, 0.
    for (size_t i = totals ? totals->size() : 0; i > 0 && rows.size() < kMaxRows; --i) {
        vqJson* total = ObjectOf((*totals)[i - 1]);
        if (!total)
            continue;
        CLCBase* row = AddRow(scoreRow);
        if (!row)
            continue;
        const int role = total->getInt("role", 0);
        SetLabel(row, "t2", Times(total->getInt("appraise_cou", 0)));
        SetLabel(row, "t4", std::to_string(total->getInt("appraise_sco", 0)));
        // Role 2 gets the family wording; for other roles the text from the layout stays.
        if (role == 2)
            SetLabel(row, "t1", GetRscString("@eva_family_scores", ""));
        row->layoutOrder = role;
        row->setTouchEnabled(true);
        row->AddTouchNode(row, this, touchnode_selector(vqNewEvaluationHistoryScene::OnSelfRowTapped), false);
    }
    // The comment row is added after the scores even when the reply has no data, and then shows a
    // count of 0.
    if (CLCBase* comments = AddRow(commentRow)) {
        SetLabel(comments, "t2", Times(data ? data->getInt("coment_cou", 0) : 0));
        // Key 1 is the comment kind in OnSelfRowTapped, while the score rows carry their role as
        // key.
        comments->layoutOrder = 1;
        comments->setTouchEnabled(true);
        comments->AddTouchNode(comments, this, touchnode_selector(vqNewEvaluationHistoryScene::OnSelfRowTapped), false);
    }
    Relayout();
}

// The row's key serves as the kind of history to open; a key outside 1 to 3, such as the 0 of a
// total without a role, opens kind 2. The pupil's own side is role 1 with no other user, hence the
// 0.
void vqNewEvaluationHistoryScene::OnSelfRowTapped(CCNode* node, int phase) {
    auto* row = phase == 2 ? dynamic_cast<CLCBase*>(node) : nullptr;
    if (!row)
        return;
    const int key = row->layoutOrder;
    if (CCScene* next = HistoryBetween(key >= 1 && key <= 3 ? key : 2, 1, userId, 0))
        CCDirector::sharedDirector()->pushScene(next);
}

// Opens the history with the tapped evaluator. On the teachers' tab the scores give kind 3 with
// role 3 and the comments kind 1 with role 3; on the parents' tab the role is 2. Tab 2 has no such
// areas.
void vqNewEvaluationHistoryScene::OnPartTapped(CCNode* node, int phase) {
    auto* area = phase == 2 ? dynamic_cast<CLCBase*>(node) : nullptr;
    if (!area || tab > 1)
        return;
    const int role = tab == 0 ? 3 : 2;
    const int kind = area->layoutSubOrder == kScores ? role : 1;
    if (CCScene* next = HistoryBetween(kind, role, userId, area->layoutOrder))
        CCDirector::sharedDirector()->pushScene(next);
}
