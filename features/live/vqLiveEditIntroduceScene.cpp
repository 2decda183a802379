#include "features/live/vqLiveEditIntroduceScene.h"

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLiveItemInfo.h"
#include "features/live/vqLiveSceneHolding.h"
#include "features/live/vqLiveVisitFlags.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/base/vqUploadBatchServices.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;

namespace vqLiveVideoV2 {
namespace {

// The steps an upload batch reports.
constexpr int kUploadCancelled = 0;
constexpr int kUploadFailed = 2;
constexpr int kUploadFinished = 3;
// Save flags of the content controls.
constexpr int kNoGapFlag = 1;
constexpr int kNoViewerFlag = 2;
const ccColor3B kFailText = {255, 255, 255};
const ccColor3B kFailGround = {80, 80, 80};

}  // namespace

vqLiveEditIntroduceScene::vqLiveEditIntroduceScene(vqLiveData* hub, vqLiveItemInfo* item, int kind)
    : m_pHub(hub), m_pItem(item), m_kind(kind) {
    m_pHub->retain();
}

vqLiveEditIntroduceScene::~vqLiveEditIntroduceScene() {
    RemoveGlobalParam("curlistview");
    CC_SAFE_RELEASE(m_pContent);
    vqDropUploadBatch(&m_pUploads, true);
    m_pHub->release();
}

CCScene* vqLiveEditIntroduceScene::scene(vqLiveData* hub, vqLiveItemInfo* item, int kind) {
    return (!hub || !item) ? nullptr : HoldLiveScreen<vqLiveEditIntroduceScene>(hub, item, kind);
}

bool vqLiveEditIntroduceScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_36"));
    if (!m_pList)
        return false;
    if (auto* back = dynamic_cast<CLCButton*>(FindControl("return")))
        back->event.SetHandler(this, event_selector(vqLiveEditIntroduceScene::onBackClicked), nullptr);
    if (auto* complete = dynamic_cast<CLCButton*>(FindControl("Button_complete")))
        complete->event.SetHandler(this, event_selector(vqLiveEditIntroduceScene::onCompleteClicked),
                                   nullptr);
    initTitles();
    moveToEnd(m_pList->FindByName("Panel_introduce"));
    initOptions();
    if (!initContentEditor())
        return false;
    m_pList->Relayout(0);
    return true;
}

void vqLiveEditIntroduceScene::initTitles() {
    const char* title = nullptr;
    const char* hint = nullptr;
    if (m_kind == kCourse)
        title = "@livevideo_editintroducetype_course";
    else if (m_kind == kMeeting)
        title = "@livevideo_editintroducetype_meeting", hint = "@living_edit_metting_detail";
    else if (m_kind == kTeacher)
        title = "@livevideo_editintroducetype_teacher", hint = "@living_edit_teacher_detail";
    if (auto* top = dynamic_cast<CLCButton*>(FindControl("Button_top_z")); top && title)
        top->SetText(GetRscString(title, ""));
    if (auto* label = dynamic_cast<CLCText*>(m_pList->FindByName("Label_49")); label && hint)
        label->SetText(GetRscString(hint, ""));
}

// The layout's rows go after the content cells' orders are counted from: they keep the top.
void vqLiveEditIntroduceScene::moveToEnd(CLCBase* row) {
    if (!row)
        return;
    const int order = m_pList->GetCellCount();
    row = CLCBase::TakeOut(row);
    row->SetLayoutOrder(order, 0, 0);
    m_pList->AddItem(row, -1);
    row->release();
}

void vqLiveEditIntroduceScene::initOptions() {
    const bool supervising = vqLiveVisitFlags::IsSupervising();
    CLCCheckButton** boxes[] = {&m_noGapBox, &m_noViewerBox};
    const char* rows[] = {"Panel_88", "Panel_88_0"};
    for (int i = 0; i < 2; ++i) {
        CLCBase* row = m_pList->FindByName(rows[i]);
        if (!row)
            continue;
        if (!supervising) {
            CLCBase::TakeOut(row)->release();
            continue;
        }
        *boxes[i] = dynamic_cast<CLCCheckButton*>(row->FindByName("CheckBox_90"));
        if (*boxes[i])
            (*boxes[i])->SetChecked(false);
        moveToEnd(row);
    }
}

bool vqLiveEditIntroduceScene::initContentEditor() {
    m_pContent = CMultiContentEdit::create();
    if (!m_pContent)
        return false;
    m_pContent->retain();
    const std::string& stored = m_kind == kTeacher ? m_pItem->teacherDetail : m_pItem->detail;
    vqJson content;
    const bool parsed = !stored.empty() && content.parse(stored.c_str());
    // Only the user's own drafts may name files of this computer.
    CLCContentOriginScope origin(m_pItem->isDraft ? vqContentOrigin::Own : vqContentOrigin::Outside);
    return m_pContent->Init(kAppId, m_pList->listView, kFirstOrder, parsed ? &content : nullptr, kInsertMask);
}

void vqLiveEditIntroduceScene::onEnter() {
    SetGlobalParam("curlistview", m_pList->listView);
    CEasyScene::onEnter();
}

bool vqLiveEditIntroduceScene::onCompleteClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    uploadAndSave();
    return true;
}

void vqLiveEditIntroduceScene::uploadAndSave() {
    vqDropUploadBatch(&m_pUploads, true);
    vqUploadBatchServices& batches = GetUploadBatchServices();
    m_pUploads = batches.CreateBatch();
    if (!m_pUploads || !m_pContent->CollectUploadFiles(m_pUploads)) {
        vqDropUploadBatch(&m_pUploads, false);
        GetDialogServices().ShowMsgBox("@msg_livevideo_empty_file", nullptr,
                                       kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
        return;
    }
    if (batches.GetFileCount(m_pUploads) == 0) {
        saveContent();
        return;
    }
    batches.StartWithWaitingBox(m_pUploads, this,
                                (SEL_vqUploadStep)(&vqLiveEditIntroduceScene::onUploadEvent));
}

void vqLiveEditIntroduceScene::onUploadEvent(int code, void*) {
    if (code == kUploadCancelled && m_pUploads) {
        GetUploadBatchServices().CancelBatch(m_pUploads);
    } else if (code == kUploadFailed) {
        GetDialogServices().HideWaitingBox();
        ShowTouchClearMsgBox(GetMsgString("@msg_uploadingrscfail"), CTouchClearMsg::kOk, nullptr, nullptr,
                             kFailText, kFailGround);
    } else if (code == kUploadFinished) {
        GetDialogServices().HideWaitingBox();
        saveContent();
    }
}

void vqLiveEditIntroduceScene::saveContent() {
    int flags = 0;
    if (m_noGapBox && m_noGapBox->checked)
        flags |= kNoGapFlag;
    if (m_noViewerBox && m_noViewerBox->checked)
        flags |= kNoViewerFlag;
    CLCBase::SetSaveFlag(flags);
    vqJson content;
    m_pContent->SaveToJson(&content, false);
    CLCBase::SetSaveFlag(0);
    std::string text;
    content.toString(&text);
    (m_kind == kTeacher ? m_pItem->teacherDetail : m_pItem->detail) = text;
    CCDirector::sharedDirector()->popScene();
}

bool vqLiveEditIntroduceScene::onBackClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}

}  // namespace vqLiveVideoV2
