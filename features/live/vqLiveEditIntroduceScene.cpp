/*
 * Edits a lesson's or teacher's introduction and stores it as JSON text in the record. Completing
 * collects the content's local files into an upload batch; with none to send it saves at once,
 * otherwise onUploadEvent saves when the batch reports that it has finished. A failed or cancelled
 * upload leaves the screen open and the record unchanged. The kind decides which of the record's
 * two texts is loaded and later replaced. One batch is held at a time, and a new attempt drops the
 * one before it.
 */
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

// Uses the hub without a test, so callers should come through scene(), which refuses a null hub or
// record. The record must outlive this screen, as only the hub is retained.
vqLiveEditIntroduceScene::vqLiveEditIntroduceScene(vqLiveData* hub, vqLiveItemInfo* item, int kind)
    : vqLiveEditIntroduceBase(kind), m_pHub(hub), m_pItem(item) {
    m_pHub->retain();
}

vqLiveEditIntroduceScene::~vqLiveEditIntroduceScene() {
    vqDropUploadBatch(&m_pUploads, true);
    m_pHub->release();
}

CCScene* vqLiveEditIntroduceScene::scene(vqLiveData* hub, vqLiveItemInfo* item, int kind) {
    return (!hub || !item) ? nullptr : HoldLiveScreen<vqLiveEditIntroduceScene>(hub, item, kind);
}

bool vqLiveEditIntroduceScene::init() {
    if (!initFrame(kLayout))
        return false;
    initOptions();
    // saveContent makes the same choice by kind. The two must agree, or one text would be loaded
    // and the other overwritten.
    const std::string& stored = kind() == kTeacher ? m_pItem->teacherDetail : m_pItem->detail;
    return initContent(stored, m_pItem->isDraft, kInsertMask);
}

void vqLiveEditIntroduceScene::initOptions() {
    const bool supervising = vqLiveVisitFlags::IsSupervising();
    CLCCheckButton** boxes[] = {&m_noGapBox, &m_noViewerBox};
    const char* rows[] = {"Panel_88", "Panel_88_0"};
    for (int i = 0; i < 2; ++i) {
        CLCBase* row = list()->FindByName(rows[i]);
        if (!row)
            continue;
        if (!supervising) {
            // TakeOut passes on a reference, and releasing it lets the row go. The box pointer
            // stays null, which saveContent reads as not ticked.
            CLCBase::TakeOut(row)->release();
            continue;
        }
        *boxes[i] = dynamic_cast<CLCCheckButton*>(row->FindByName("CheckBox_90"));
        // Both options start unticked on every visit; they are not read back from the stored
        // content.
        if (*boxes[i])
            (*boxes[i])->SetChecked(false);
        // initFrame has already moved the hint row, so the options follow it in the order of the
        // array, still ahead of the content.
        moveToEnd(row);
    }
}

bool vqLiveEditIntroduceScene::onCompleteClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    uploadAndSave();
    return true;
}

void vqLiveEditIntroduceScene::uploadAndSave() {
    // Drops what an earlier attempt left behind, so completing again after a failure starts with a
    // fresh batch.
    vqDropUploadBatch(&m_pUploads, true);
    vqUploadBatchServices& batches = GetUploadBatchServices();
    m_pUploads = batches.CreateBatch();
    if (!m_pUploads || !contentEditor()->CollectUploadFiles(m_pUploads)) {
        // This batch was never started. The editor stays open with its content and the record is
        // not touched.
        vqDropUploadBatch(&m_pUploads, false);
        GetDialogServices().ShowMsgBox("@msg_livevideo_empty_file", nullptr,
                                       kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
        return;
    }
    // An empty batch has nothing to wait for, so the content is saved directly without starting
    // it.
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
        // Only the boxes change here: the content stays in the editor, and tapping complete again
        // repeats the whole upload.
        GetDialogServices().HideWaitingBox();
        ShowTouchClearMsgBox(GetMsgString("@msg_uploadingrscfail"), CTouchClearMsg::kOk, nullptr, nullptr,
                             kFailText, kFailGround);
    } else if (code == kUploadFinished) {
        GetDialogServices().HideWaitingBox();
        saveContent();
    }
}

void vqLiveEditIntroduceScene::saveContent() {
    // The two options combine as bits: no gaps alone gives 1, no viewer alone 2, both 3.
    int flags = 0;
    if (m_noGapBox && m_noGapBox->checked)
        flags |= kNoGapFlag;
    if (m_noViewerBox && m_noViewerBox->checked)
        flags |= kNoViewerFlag;
    // The flag is static and thus shared by all content controls. It must be set before SaveToJson
    // and put back to 0 right after, or later saves elsewhere would carry these options too.
    CLCBase::SetSaveFlag(flags);
    vqJson content;
    contentEditor()->SaveToJson(&content, false);
    CLCBase::SetSaveFlag(0);
    std::string text;
    content.toString(&text);
    (kind() == kTeacher ? m_pItem->teacherDetail : m_pItem->detail) = text;
    CCDirector::sharedDirector()->popScene();
}

}  // namespace vqLiveVideoV2
