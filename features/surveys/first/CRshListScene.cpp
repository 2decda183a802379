/*
 * Gives the result screens their shared life cycle and the helpers that fill their list. A derived
 * screen takes the parameters and builds the list before it is entered; the first entry then calls
 * OnFirstEnter, while every entry publishes the list again. Rows are appended with rising order
 * numbers, and FinishList sorts and lays them out, so it has to follow the last Append. Saving,
 * messages and the no-data check are static and need no screen.
 */
#include "features/surveys/first/CRshListScene.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "features/surveys/first/CRSHBase.h"
#include "features/surveys/first/CResearchBaseInfo.h"
#include "features/surveys/first/CRshCond.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/layers/vqTouchState.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCTitle.h"

#include <algorithm>
#include <cmath>

using namespace cocos2d;

namespace {

constexpr int kListZOrder = 100;
constexpr ccColor3B kKindBackground = {215, 245, 215};
constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kBackground = {230, 230, 230};
constexpr ccColor3B kTeal = {3, 157, 149};
constexpr ccColor3B kBlack = {0, 0, 0};
// The one save result that brings up a message here; a cancelled save is only reported to the
// caller.
constexpr int kWriteFailed = -1;
constexpr int kNoData = 101;

}  // namespace

CRshListScene::~CRshListScene() {
    // Requests are cancelled before the record and the condition are released, while the screen's
    // members are still intact.
    vqApp::CancelRequestsOf(this);
    CC_SAFE_RELEASE(record);
    CC_SAFE_RELEASE(condition);
}

bool CRshListScene::TakeParams() {
    auto* given = dynamic_cast<CResearchBaseInfo*>(static_cast<CCObject*>(GetGlobalParam("ResearchInfo")));
    // This cast is unchecked, unlike the one above, so "RshCond" must hold a CRshCond pointer.
    auto* placed = static_cast<CRshCond*>(GetGlobalParam("RshCond"));
    // Leaves before anything is retained, so both members stay null and the destructor has nothing
    // to release.
    if (!given || !placed)
        return false;
    record = given;
    record->retain();
    condition = CRshCond::create();
    // create() returns an autoreleased object; without this retain the condition would go with the
    // current pool.
    condition->retain();
    // Working on a copy lets this screen fix or change levels without altering the condition of
    // the screen that opened it.
    condition->CopyFrom(placed);
    return true;
}

bool CRshListScene::InitList(bool spaced) {
    list = CListView::create();
    // Whole units and at least 1, so the gap never vanishes on a small design scale: 0.4 gives 1,
    // 1.3 gives 2.
    const float spacing = spaced ? std::trunc(std::max(1.0f, 2 * Scale())) : 0;
    if (!list || !list->InitWithViewSize(mainSize, CListView::kDirectionVertical, spacing))
        return false;
    list->setPosition(mainPosition);
    addChild(list, kListZOrder);
    // The gaps between rows and the screen below a short list show this grey, not the window's black.
    setColor(kBackground);
    setOpacity(255);
    return true;
}

void CRshListScene::onEnter() {
    CCommonScene::onEnter();
    // Repeated at each entry because another list screen may have put its own list here in the
    // meantime.
    SetGlobalParam("curlistview", list);
    // A scene is entered again when one pushed above it is popped; the flag keeps the first-entry
    // work from running twice.
    if (entered)
        return;
    entered = true;
    OnFirstEnter();
}

void CRshListScene::UpdateContentRect() {
    // The list's own origin in world coordinates, since the touch area is kept globally and not
    // relative to the scene.
    const CCPoint origin = list->convertToWorldSpace(CCPointZero);
    g_touchArea = CCRect(origin.x, origin.y, list->getViewSize().width, list->getViewSize().height);
    g_touchAreaEnabled = true;
}

CVQHttpClient* CRshListScene::Client() {
    return vqApp::GetApiSvr() ? vqApp::GetApiSvr()->GetApiSocket() : nullptr;
}

float CRshListScene::Scale() const {
    return GetScreenStateServices().GetDesignScale();
}

float CRshListScene::TextSize() const {
    return 35 * Scale();
}

bool CRshListScene::IsNoData(int status, vqHttpResponse* response) {
    vqJson* body = status == 200 && response ? response->getJson() : nullptr;
    // A missing "result" reads as -1 and so does not count as no data; neither does a status other
    // than 200.
    return body && body->getInt("result", -1) == kNoData;
}

void CRshListScene::ShowMessage(const char* key) {
    ShowTouchClearMsgBox(GetMsgString(key, ""), CTouchClearMsg::kOk, nullptr, nullptr, kWhite, kTeal);
}

void CRshListScene::ShowWaiting() {
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWhite, kBlack);
}

int CRshListScene::SaveDocument(const char* name, const std::string& text, std::string* path) {
    std::string error;
    const int saved =
        GetPlatformInterface().SaveDocumentAs(name, text.data(), static_cast<int>(text.size()), &error, path);
    // The platform's own error text is preferred, and the general message stands in when it gives
    // none.
    if (saved == kWriteFailed)
        ShowTouchClearMsgBox(error.empty() ? GetMsgString("@msg_rsh_save_failed", "") : error.c_str(),
                             CTouchClearMsg::kOk, nullptr, nullptr, kWhite, kTeal);
    return saved;
}

CLCEdit* CRshListScene::ReadOnlyEdit(const std::string& text, float size) {
    CLCEdit* edit = CLCEdit::create();
    // Only the first character decides: "<b>x" is taken as markup, "a<b" as plain text. The empty
    // test guards the access to it.
    if (!text.empty() && text[0] == '<')
        edit->SetContent(text.c_str());
    else
        edit->SetPlainText(text);
    edit->inputEnabled = false;
    edit->fontSize = size;
    return edit;
}

void CRshListScene::Append(CLCBase* control, bool sized) {
    // The running number is the sort key FinishList relies on to keep rows in the order they were
    // appended.
    control->SetLayoutOrder(0, layoutPosition++, 0);
    if (!sized)
        control->SetLayoutWidth(list->getViewSize().width);
    list->AddNode(control);
}

void CRshListScene::ClearList() {
    list->RemoveAllCells();
    // Restarted with the empty list, so refilled rows are numbered from 0 again.
    layoutPosition = 0;
}

void CRshListScene::FinishList(bool toTop) {
    // Sorting precedes the layout, which places the rows, and scrolling comes last so that it
    // works on the new positions.
    list->SortCells(CompareControlOrder);
    list->Relayout(0);
    if (toTop)
        list->ScrollToBeginning(false);
}

void CRshListScene::AppendKindTitle(vqJson* question, const std::string& suffix) {
    CLCTitle* kind = CLCTitle::create();
    const std::string key =
        GetQuestionKindName(question->getInt("question_type", 0), question->getInt("content_type", 0));
    // A question without a known kind name still gets its band, showing just the suffix.
    const std::string name = key.empty() ? std::string() : GetRscString(key.c_str(), "");
    // Looked up here: a suffix after the key would defeat the title's own look-up.
    kind->SetTitle((name + suffix).c_str(), list->getViewSize().width);
    kind->layerColor = kKindBackground;
    Append(kind);
}

void CRshListScene::AppendSpacer(const ccColor3B& colour) {
    CLCColorEmpty* spacer = CLCColorEmpty::create();
    spacer->Init(40 * Scale(), colour, list->getViewSize().width);
    Append(spacer);
}
