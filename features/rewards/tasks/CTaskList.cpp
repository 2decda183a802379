/*
 * Runs the task centre screen: it asks for the task list once, builds the rows and lets the user
 * open a task or collect its award. The index in m_tasks ties the steps together, as the row's
 * tag, as the user data of the state and collect requests and as the place in m_collecting, so the
 * tasks must keep their order once rows exist. Tasks that arrive as kUnknown get a second request
 * for their state. A tap passes through OnListEvent to TapState or TapRow, and a confirmed
 * collection updates the status, the icon and the user's assets.
 */
#include "features/rewards/tasks/CTaskList.h"

#include "app/public/CResourceRef.h"
#include "app/public/vqAppDispatch.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "engine/core/actions/CCActionComposite.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdio>

using namespace cocos2d;

namespace {

constexpr int kSpinnerTag = 31;
constexpr int kCoinZ = 110;

const char* StatePicture(int status) {
    switch (status) {
    case CTaskInfo::kNotFinished:
        return CTaskList::kStatePictures[1];
    case CTaskInfo::kUncollected:
        return CTaskList::kStatePictures[2];
    case CTaskInfo::kCollected:
        return CTaskList::kStatePictures[3];
    default:
        return CTaskList::kStatePictures[0];
    }
}

// Converting to the part's own space undoes its position, scale and rotation, so the test also
// holds while the icon spins. The edges count as inside: a part 40 wide is hit at x 40 and missed
// at 41.
bool Touches(CCNode* part, const CCPoint& location) {
    if (part == nullptr)
        return false;
    const CCPoint at = part->convertToNodeSpace(location);
    const CCSize size = part->getContentSize();
    return at.x >= 0 && at.y >= 0 && at.x <= size.width && at.y <= size.height;
}

void SetText(CLCBase* row, const char* name, const std::string& text) {
    if (auto* label = FindChildAs<CLCText>(row, name))
        label->SetText(text.c_str());
}

}  // namespace

CCScene* CTaskList::scene() {
    CTaskList* screen = create();
    return screen ? SceneHolding(screen) : nullptr;
}

CTaskList::CTaskList() = default;

CTaskList::~CTaskList() {
    // Requests carry this screen as their target, so they are cancelled before it goes; a later
    // reply would call a destroyed object.
    GetApiServerServices().CancelRequestsOf(this);
    if (m_bWaiting)
        GetDialogServices().HideWaitingBox();
    if (m_pRow)
        m_pRow->release();
}

bool CTaskList::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    pageAppId = kAppId;
    auto* list = dynamic_cast<CLCListView*>(FindControl("ListView_tasks"));
    // The layout's own row is taken out to serve as the template that makeRow clones. It is stored
    // before the checks below, so the destructor releases it even when init fails.
    m_pRow = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Panel_task")));
    if (!list || !list->listView || !m_pRow)
        return false;
    m_pList = list->listView;
    list->event.SetHandler(this, event_selector(CTaskList::OnListEvent), nullptr);
    if (auto* back = dynamic_cast<CLCButton*>(FindControl("Return")))
        back->event.SetHandler(this, event_selector(CTaskList::OnReturn), nullptr);
    return true;
}

void CTaskList::onEnter() {
    // The engine calls onEnter again when a scene pushed on top is popped. Without this flag the
    // list would be requested again and its rows appended a second time.
    const bool first = !m_bEntered;
    m_bEntered = true;
    CEasyScene::onEnter();
    if (first)
        requestTasks();
}

void CTaskList::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}

bool CTaskList::OnReturn(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        keyBackClicked();
    return true;
}

void CTaskList::requestTasks() {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (client == nullptr ||
        !client->Request("/task/route.ashx?method=GetTask", this, httpresponse_selector(CTaskList::onTasksReply), nullptr))
        return;
    m_bWaiting = true;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
}

void CTaskList::onTasksReply(int status, vqHttpResponse* response, void*) {
    // The box is taken down before the reply is checked, so a failed request does not leave it
    // standing. Clearing the flag keeps the destructor from hiding it twice.
    if (m_bWaiting) {
        m_bWaiting = false;
        GetDialogServices().HideWaitingBox();
    }
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    if (reply == nullptr)
        return;
    std::vector<vqJsonNode*>* items = reply->getArray("data");
    for (vqJsonNode* node : items ? *items : std::vector<vqJsonNode*>()) {
        if (m_tasks.size() >= kMaxTasks)
            break;
        CTaskInfo task;
        // The kind is tested before getObject is called. A status of 0 is a known one and is kept
        // to be asked for later, while a status such as 7 drops the task.
        if (node && node->kind == vqJsonNode::kObject && task.initFromJson(node->getObject()) &&
            CTaskInfo::IsKnownStatus(task.status))
            m_tasks.push_back(std::move(task));
    }
    // Kept as long as m_tasks, since TapState and OnCollectReply check an index against m_tasks
    // alone before using it here.
    m_collecting.assign(m_tasks.size(), false);
    for (size_t i = 0; i < m_tasks.size(); ++i)
        if (CLCBase* row = makeRow(i))
            m_pList->AddNode(row);
    if (m_tasks.empty()) {
        GetDialogServices().ShowMsgBox(GetMsgString("@tasklist_notask", ""), "", kMsgBoxExclamationIcon, this,
                                       msgbox_selector(CTaskList::OnNoTaskAnswer));
        return;
    }
    m_pList->Relayout(0);
    m_pList->ScrollToBeginning(false);
    // The rows pop in once laid out: the list measures them at their full height.
    for (int i = 0; i < m_pList->GetCellCount(); ++i) {
        if (CCNode* row = m_pList->GetNodeAt(i)) {
            row->setScaleY(0);
            row->runAction(CCScaleTo::create(kPopInSeconds, 1, 1));
        }
    }
    // Asked only after the rows are in the list, so that a reply finds its row through rowOf.
    for (size_t i = 0; i < m_tasks.size(); ++i)
        if (m_tasks[i].status == CTaskInfo::kUnknown)
            requestTaskState(i);
}

void CTaskList::OnNoTaskAnswer(int, int, void*, void*) {
    keyBackClicked();
}

// Icons are outside references: a local path or another program's file is not shown.
CLCBase* CTaskList::makeRow(size_t index) {
    CLCBase* row = CLCBase::Clone(m_pRow);
    if (row == nullptr)
        return nullptr;
    const CTaskInfo& task = m_tasks[index];
    row->setVisible(true);
    // The tag holds the task's index, which rowOf and OnListEvent read back to get from row to
    // task.
    row->setTag(static_cast<int>(index));
    SetText(row, "Label_name", task.name);
    SetText(row, "Label_award", task.AwardLine());
    if (task.note.empty()) {
        if (CLCBase* note = row->FindByName("Label_note"))
            note->setVisible(false);
    } else {
        SetText(row, "Label_note", task.note);
    }
    const CResourceRef icon(task.icon.c_str(), CResourceRef::Origin::Outside);
    if (auto* picture = FindChildAs<CLCImage>(row, "Image_icon"); picture && !icon.IsEmpty())
        picture->SetImageURL(icon.ToString().c_str());
    showStateOn(row, task.status);
    return row;
}

void CTaskList::showStateOn(CLCBase* row, int status) {
    auto* state = FindChildAs<CLCImage>(row, "Image_state");
    if (state == nullptr)
        return;
    // Stopping the spin leaves the icon at whatever angle it had reached, so the rotation is reset
    // before the new picture is shown.
    state->stopActionByTag(kSpinnerTag);
    state->setRotation(0);
    state->SetImageFile(StatePicture(status));
    if (status == CTaskInfo::kUnknown) {
        CCAction* spin = CCRepeatForever::create(CCRotateBy::create(kSpinSeconds, 360));
        spin->setTag(kSpinnerTag);
        state->runAction(spin);
    }
}

// Searches by tag because cell and index can differ: if the row for task 1 could not be made, task
// 2 sits in cell 1. Returns null for a task without a row.
CLCBase* CTaskList::rowOf(size_t index) const {
    for (int i = 0; i < m_pList->GetCellCount(); ++i) {
        CLCBase* row = CLCBase::AsControl(m_pList->GetNodeAt(i));
        if (row && row->getTag() == static_cast<int>(index))
            return row;
    }
    return nullptr;
}

void CTaskList::requestTaskState(size_t index) {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    char url[96];
    std::snprintf(url, sizeof url, "/task/route.ashx?method=TaskLoop&task_id=%d", m_tasks[index].taskId);
    if (client)
        client->Request(url, this, httpresponse_selector(CTaskList::OnTaskStateReply), Tag(index));
}

// A state other than the row's task's, or a negative one, changes nothing: the spinner stays.
void CTaskList::OnTaskStateReply(int status, vqHttpResponse* response, void* userData) {
    const size_t index = FromTag(userData);
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, false);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    // Listed tasks have a nonzero id, so a reply lacking "task_id" reads as 0 and never matches.
    if (data == nullptr || index >= m_tasks.size() || data->getInt64("task_id", 0) != m_tasks[index].taskId)
        return;
    const int64_t state = data->getInt64("status", -1);
    // The value is capped before the cast because a wide one could wrap into a known status:
    // 4294967296 would become 0, but capped to 1000 it is refused.
    if (state < 0 || !CTaskInfo::IsKnownStatus(static_cast<int>(std::min<int64_t>(state, 1000))))
        return;
    // An answer of 0 is stored as kNotFinished; kept as kUnknown, it would leave the icon
    // spinning.
    m_tasks[index].status = state == 0 ? CTaskInfo::kNotFinished : static_cast<int>(state);
    showState(index);
}

void CTaskList::showState(size_t index) {
    if (CLCBase* row = rowOf(index))
        showStateOn(row, m_tasks[index].status);
}

void CTaskList::TapRow(size_t index) {
    if (index < m_tasks.size())
        vqApp::OpenURL(m_tasks[index].detail.c_str(), vqUriOrigin::AppList);
}

// One collection per task at a time: the icon of a task whose collection is on its way sends nothing.
void CTaskList::TapState(size_t index) {
    if (index >= m_tasks.size())
        return;
    // Without an award to collect, the icon acts like the rest of the row and opens the task's
    // link.
    if (m_tasks[index].status != CTaskInfo::kUncollected) {
        TapRow(index);
        return;
    }
    if (m_collecting[index])
        return;
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    char url[96];
    std::snprintf(url, sizeof url, "/task/route.ashx?method=TaskComplete&task_id=%d", m_tasks[index].taskId);
    if (client == nullptr || !client->Request(url, this, httpresponse_selector(CTaskList::OnCollectReply), Tag(index)))
        return;
    // Set only once the request has gone out, so a failed send leaves the icon ready for another
    // tap.
    m_collecting[index] = true;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
}

void CTaskList::OnCollectReply(int status, vqHttpResponse* response, void* userData) {
    GetDialogServices().HideWaitingBox();
    const size_t index = FromTag(userData);
    if (index >= m_tasks.size())
        return;
    // Cleared before the reply is checked, so the user can try again after a failed collection.
    m_collecting[index] = false;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    // The platform confirms by sending back the task's id. A missing "data" reads as 0, which no
    // listed task has, so the status stays kUncollected.
    if (reply == nullptr || reply->getInt64("data", 0) != m_tasks[index].taskId)
        return;
    m_tasks[index].status = CTaskInfo::kCollected;
    playCollectAnimation(index);
    GetSessionDataServices().RefreshUserAssets();
}

// The collected mark lands on the state icon; a coin shower plays over the list for three seconds.
void CTaskList::playCollectAnimation(size_t index) {
    CLCBase* row = rowOf(index);
    CCNode* state = row ? row->FindByName("Image_state") : nullptr;
    if (state == nullptr)
        return;
    // Switches the icon to the collected picture using the status OnCollectReply has just stored,
    // so that status must be set before this call.
    showState(index);
    CCSprite* mark = CCSprite::create(kStatePictures[3]);
    if (mark && state->getParent()) {
        mark->setScale(2);
        mark->setPosition(CCPoint(state->getParent()->getContentSize().width / 2, state->getPositionY() + 20));
        state->getParent()->addChild(mark);
        // Both actions run together: the mark drops onto the icon while shrinking from scale 2 to
        // slightly above the icon's own, 1.1 for an icon at 1. It then stays on the row.
        mark->runAction(CCSpawn::createWithTwoActions(CCMoveTo::create(kPopInSeconds, state->getPosition()),
                                                      CCScaleTo::create(kPopInSeconds, state->getScale() + 0.1f)));
    }
    CCSprite* coins = CCSprite::create("images/task/task_coins.png");
    if (coins == nullptr)
        return;
    const CCSize size = getContentSize();
    coins->setPosition(CCPoint(size.width / 2, size.height / 2));
    addChild(coins, kCoinZ);
    // Removal comes second in the sequence, so the sprite leaves the screen only after it has
    // faded out.
    coins->runAction(CCSequence::createWithTwoActions(CCFadeOut::create(kCoinSeconds), CCRemoveSelf::create()));
}

bool CTaskList::OnListEvent(int id, void* p1, void* p2, void*) {
    if (id != CListView::kRowTapped)
        return false;
    CLCBase* row = CLCBase::AsControl(static_cast<CCObject*>(p1));
    // A node whose tag was never set has -1 and stands for no task; the tap is still reported as
    // handled.
    if (row == nullptr || row->getTag() < 0)
        return true;
    const size_t index = static_cast<size_t>(row->getTag());
    // Only a tap with a known position on the state icon can collect; any other tap on the row
    // opens the task.
    if (p2 && Touches(row->FindByName("Image_state"), *static_cast<CCPoint*>(p2)))
        TapState(index);
    else
        TapRow(index);
    return true;
}
