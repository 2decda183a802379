// The viewable pictures of a control and the resource download it waits on before playing.
#include "engine/core/CCArray.h"
#include "runtime/CDownloadTask.h"
#include "runtime/vqUrlKinds.h"
#include "ui/common/CImageCellInfo.h"
#include "ui/common/vqImageViewerServices.h"
#include "ui/common/vqImageViewerTool.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/layers/CWaitMsg.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/vqDownloadImageNode.h"

using namespace cocos2d;

namespace {

const ccColor3B kMessageTextColor{255, 255, 255};
const ccColor3B kMessageBackColor{3, 157, 149};

// The list comes in by reference, so the first cell creates the array in the caller's own member.
// create() returns an autoreleased array, and the retain keeps it alive after the pool drains.
void KeepCell(CCArray*& list, CImageCellInfo* cell) {
    if (!list) {
        list = CCArray::create();
        list->retain();
    }
    list->addObject(cell);
}

}  // namespace

bool CLCBase::AddViewableImage(vqDownloadImageNode* node, const char* link, void* userData) {
    if (!node)
        return false;
    // The float size is cut to whole units below: a picture 120.9 wide is recorded as 120.
    CCSize size = node->GetPictureSize();
    ImageRecord record;
    record.path = node->GetLocalPath();
    record.width = static_cast<int>(size.width);
    record.height = static_cast<int>(size.height);
    // A std::string cannot be built from a null pointer, so a null link becomes the empty string,
    // which registration reads as "no link".
    record.link = link ? link : "";
    record.userData = userData;
    return RegisterViewableImage(node, record, linkImagesB);
}

bool CLCBase::AddViewableImageRecord(CCNode* node, const ImageRecord& record) {
    return RegisterViewableImage(node, record, linkImagesA);
}

// A cell with a link goes into the given list and one without goes to the viewer. With viewable
// false, a record without a link is refused before anything is created, while one with a link is
// still registered.
bool CLCBase::RegisterViewableImage(CCNode* node, const ImageRecord& record, CCArray*& linkList) {
    if (!node || (!viewable && record.link.empty()))
        return false;
    CImageCellInfo* cell = CImageCellInfo::create();
    cell->path = record.path;
    cell->width = record.width;
    cell->height = record.height;
    cell->owner = this;
    cell->link = record.link;
    cell->userData = record.userData;
    // The viewer is made even for a linked picture, because OnImageTouch gives up without one
    // before it looks at the link.
    if (!imageViewer) {
        imageViewer = vqImageViewerTool::create();
        imageViewer->retain();
        ownsImageViewer = true;
    }
    // The node retains the cell as its user object, and OnImageTouch gets it back from there.
    node->setUserObject(cell);
    if (!cell->link.empty())
        KeepCell(linkList, cell);
    else
        imageViewer->AddImage(cell);
    AddTouchNode(node, this, touchnode_selector(CLCBase::OnImageTouch), false);
    return true;
}

void CLCBase::OnImageTouch(CCNode* node, int phase) {
    if (phase == kTouchNodeLongPress)
        FireWithOrder(kEventItemLongPress);
    if (phase != 2)
        return;
    // A true result from the event ends the tap here, so neither the link nor the viewer opens.
    if (event.Fire(kEventImageTouch, this, node))
        return;
    if (!openViewerOnImageTap || !imageViewer)
        return;
    // A node may carry a user object of another type; the cast then gives null and the tap is
    // ignored.
    auto* cell = dynamic_cast<CImageCellInfo*>(node->getUserObject());
    if (!cell)
        return;
    if (!cell->link.empty()) {
        // Content names the link: only kinds of address the program may open are run.
        if (IsOpenableUrl(cell->link.c_str()))
            GetImageViewerServices().RunImageLink(cell->link);
        return;
    }
    imageViewer->Show(cell->path);
}

void CLCBase::DropDownloadTask() {
    if (!downloadTask)
        return;
    // The member is cleared before Cancel, so a report arriving meanwhile fails the check in
    // OnResourceDownloaded. The local pointer keeps the task reachable until its reference is
    // released last.
    CDownloadTask* task = downloadTask;
    downloadTask = nullptr;
    task->ClearHandler();
    task->Cancel();
    task->release();
}

bool CLCBase::OnResourceDownloaded(int state, void* /*p1*/, void* task, void* /*userData*/) {
    // Only the task now waited on counts; a late report from a dropped or replaced one changes
    // nothing.
    if (!downloadTask || task != downloadTask)
        return true;
    if (state == CBackgroundTask::kDone) {
        HideWaitingBox();
        // The finished task goes before TogglePlay, since dropping afterwards would cancel any new
        // download that TogglePlay had stored in the member.
        DropDownloadTask();
        TogglePlay();
    } else if (state == CBackgroundTask::kFailed) {
        HideWaitingBox();
        ShowControlMessage("@rsc_download_failed");
        DropDownloadTask();
    }
    return true;
}

void CLCBase::ShowControlMessage(const char* text) {
    ShowControlQuestion(text, CTouchClearMsg::kOk, nullptr, nullptr);
}

void CLCBase::ShowControlQuestion(const char* text, int buttons, CCObject* target, SEL_EventHandler handler) {
    ShowTouchClearMsgBox(text, buttons, target, handler, kMessageTextColor, kMessageBackColor);
}
