/*
 * Turns a tap on a message into what it opens, choosing by the runtime type of the record's
 * content. Open tries a share link, a video and a plain picture in that order and hands the last
 * two to OpenVideo and OpenPictures; for a picture, Photos builds the viewer's list from the whole
 * conversation. The time of the last opened viewer is shared by all calls, so taps on different
 * messages count against the same interval.
 */
#include "features/chat/screens/vqWeChatMessageOpener.h"

#include "app/public/vqAppFolders.h"
#include "engine/core/CCDirector.h"
#include "features/chat/core/vqIMRecordItemInfo.h"
#include "features/chat/core/vqWeChatContentExtShareInfo.h"
#include "features/chat/core/vqWeChatContentExtVideoInfo.h"
#include "features/chat/core/vqWeChatContentImgInfo.h"
#include "features/chat/screens/vqChatFileRefs.h"
#include "features/chat/screens/vqWeChatMessageCell.h"
#include "features/chat/screens/vqWeChatVideoLayer.h"
#include "ui/common/CImageCellInfo.h"
#include "ui/common/vqAppDispatchServices.h"
#include "ui/common/vqImageViewerServices.h"
#include "ui/common/vqUiClock.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

// The last time the picture viewer was opened (steady milliseconds), for all conversations.
int64_t g_lastViewerMs = -vqWeChatMessageOpener::kViewerIntervalMs;

}  // namespace

// A null record, other content, a picture with another action and a picture without a file are all
// refused, so a caller may cast the content after a true answer.
bool vqWeChatMessageOpener::IsPhoto(vqIMRecordItemInfo* record) {
    auto* picture = record ? dynamic_cast<vqWeChatContentImgInfo*>(record->getContent()) : nullptr;
    return picture && picture->action == vqWeChatContentImgInfo::kPlain && !picture->file.empty();
}

bool vqWeChatMessageOpener::Open(vqIMRecordItemInfo* record, const std::vector<vqIMRecordItemInfo*>& shown,
                                 int me) {
    vqWeChatContentBaseInfor* content = record ? record->getContent() : nullptr;
    if (auto* share = dynamic_cast<vqWeChatContentExtShareInfo*>(content)) {
        // A share without a link opens nothing, yet the tap counts as handled.
        if (!share->link.empty())
            GetAppDispatchServices().RunMessageUri(share->link);
        return true;
    }
    if (dynamic_cast<vqWeChatContentExtVideoInfo*>(content))
        return OpenVideo(record);
    if (IsPhoto(record))
        return OpenPictures(record, shown, me);
    return false;
}

bool vqWeChatMessageOpener::OpenVideo(vqIMRecordItemInfo* record) {
    auto* video = static_cast<vqWeChatContentExtVideoInfo*>(record->getContent());
    vqWeChatVideoLayer::Input input;
    input.video = video->video;
    input.preview = video->preview;
    input.durationSeconds = video->durationSeconds;
    input.width = video->width;
    input.height = video->height;
    if (CCScene* layer = vqWeChatVideoLayer::scene(input))
        CCDirector::sharedDirector()->pushScene(layer);
    return true;
}

std::vector<CImageCellInfo*> vqWeChatMessageOpener::Photos(const std::vector<vqIMRecordItemInfo*>& shown,
                                                           int me, const vqIMRecordItemInfo* tapped,
                                                           size_t* start) {
    std::vector<CImageCellInfo*> cells;
    *start = SIZE_MAX;
    const std::string downloads = vqApp::GetDownloadDir();
    for (vqIMRecordItemInfo* record : shown) {
        if (!IsPhoto(record))
            continue;
        auto* picture = static_cast<vqWeChatContentImgInfo*>(record->getContent());
        const bool local =
            vqChatFileRefs::MayUseLocalFile(*record, record->m_nFrom == me, picture->file, downloads);
        // A received message never shows a file of this computer.
        if (!local && vqChatFileRefs::IsLocalPath(picture->file))
            continue;
        // The index is taken before the cell is added and counts kept pictures only: with a photo,
        // a text and then the tapped photo, start becomes 1, not 2.
        if (record == tapped)
            *start = cells.size();
        CImageCellInfo* cell = CImageCellInfo::create();
        cell->path = picture->file;
        cell->remote = !local;
        // A negative side becomes 0 and an oversized one kMaxSide.
        cell->width = std::clamp(picture->width, 0, vqWeChatMessageCell::kMaxSide);
        cell->height = std::clamp(picture->height, 0, vqWeChatMessageCell::kMaxSide);
        cells.push_back(cell);
    }
    return cells;
}

bool vqWeChatMessageOpener::OpenPictures(vqIMRecordItemInfo* record,
                                         const std::vector<vqIMRecordItemInfo*>& shown, int me) {
    const int64_t now = UiSteadyMs();
    // The initial value of -1000 lets the first tap through even at clock 0, as 0 + 1000 is not
    // below 1000.
    if (now - g_lastViewerMs < kViewerIntervalMs)
        return true;
    vqImageViewerRequest request;
    request.cells = Photos(shown, me, record, &request.start);
    // A tapped picture that Photos left out has start SIZE_MAX, and this test also covers an empty
    // list. Returning before the time is stored keeps such a tap from holding up the next one.
    if (request.start >= request.cells.size())
        return true;
    g_lastViewerMs = now;
    GetImageViewerServices().ShowImageViewer(request);
    return true;
}
