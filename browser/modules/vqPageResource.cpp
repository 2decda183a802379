/*
 * Turns a page's resource text into a local file name or a running download, with a leading slash
 * sending it down the path branch, which asks the page's context and never downloads.
 */
#include "browser/modules/vqPageResource.h"

#include "browser/bridge/vqAppJsCallObject.h"
#include "browser/vqWebViewContext.h"
#include "runtime/CDownloadTask.h"
#include "runtime/vqResourcePlaceServices.h"

std::string vqPageResource::LocalPath(vqWebViewContext* context, const std::string& res) {
    if (res.empty() || res.find('\0') != std::string::npos) {
        return std::string();
    }
    if (IsPath(res)) {
        return context && context->GetAppJsCallObject()->IsPagePath(res) ? res : std::string();
    }
    vqDownloadPlace place;
    return GetResourcePlaceServices().LocateDownload(res, "", 0, &place) ? place.localPath : std::string();
}

bool vqPageResource::StartDownload(const std::string& res, cocos2d::CCObject* target, SEL_EventHandler handler,
                                   CDownloadTask** task) {
    // The caller's old task goes first, even when the new text turns out to be a path, so *task is
    // null after each false return.
    DropDownload(task);
    if (IsPath(res)) {
        return false;
    }
    CDownloadTask* made = CDownloadTask::create();
    if (!made || !made->Init(res.c_str())) {
        return false;
    }
    made->retain();
    *task = made;
    made->SetHandler(target, handler, nullptr);
    made->Start();
    return true;
}

// The handler is cleared before Cancel, so a state change caused by cancelling does not reach the
// target.
void vqPageResource::DropDownload(CDownloadTask** task) {
    if (!*task) {
        return;
    }
    (*task)->ClearHandler();
    (*task)->Cancel();
    (*task)->release();
    *task = nullptr;
}
