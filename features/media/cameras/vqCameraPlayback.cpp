/*
 * Decides whether a camera's video or its error message is seen, with the record's openError as
 * the switch. Failed fills it, and the next Show puts it in the panel and clears it, so that the
 * Show after that tries the address again.
 */
#include "features/media/cameras/vqCameraPlayback.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "features/media/cameras/vqVideoControlRecords.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCText.h"

#include <cmath>

namespace vqCameraPlayback {

namespace {

// The control's size in the window's pixels.
cocos2d::CCSize ShownPixels(const CLCVideo* video) {
    // Scaled up and rounded up so that no shown pixel is lost: 333 points at scale 1.5 are 499.5,
    // so 500. Without a view the scale counts as 1.
    const cocos2d::CCSize points = video->getContentSize();
    const cocos2d::CCEGLView* view = cocos2d::CCDirector::sharedDirector()->getOpenGLView();
    const float scaleX = view && view->getScaleX() > 0 ? view->getScaleX() : 1;
    const float scaleY = view && view->getScaleY() > 0 ? view->getScaleY() : 1;
    return cocos2d::CCSize(std::ceil(points.width * scaleX), std::ceil(points.height * scaleY));
}

}  // namespace

void Show(CLCVideo* video, CLCBase* messagePanel, CVideoControlCameraInfo* camera,
          const std::string& address) {
    if (!camera->openError.empty()) {
        video->Stop();
        CLCVideo::RemoveFromVideoList(video);
        video->setVisible(false);
        messagePanel->setVisible(true);
        SetMessage(messagePanel, camera->openError);
        camera->openError.clear();
        return;
    }
    messagePanel->setVisible(false);
    video->setVisible(true);
    video->SetMuted(!camera->soundOn);
    // A camera sends more than a small control shows: no more is decoded than is seen.
    const cocos2d::CCSize shown = ShownPixels(video);
    video->SetMostShown(static_cast<int>(shown.width), static_cast<int>(shown.height),
                        CLCVideo::kFramesPerSecond);
    // The nested Show goes no deeper: Failed has just set openError, so it takes the message
    // branch above and returns.
    if (!video->OpenVideo(address.c_str(), true, true, 30, 80)) {
        Failed(video, camera);
        Show(video, messagePanel, camera, address);
    }
}

void Failed(CLCVideo* video, CVideoControlCameraInfo* camera) {
    // Never empty, or the next show would open the failing address at once again.
    camera->openError = GetRscString("@videocontrol_video_open_err", "videocontrol_video_open_err");
    video->Stop();
    CLCVideo::RemoveFromVideoList(video);
}

void FirstPicture(CLCVideo* video, const CVideoControlCameraInfo* camera) {
    if (!camera->soundOn)
        video->SetMuted(true);
}

void SetMessage(CLCBase* messagePanel, const std::string& text) {
    // A panel without that label, or with another kind of control under the name, keeps its text
    // unchanged.
    if (auto* label = dynamic_cast<CLCText*>(messagePanel->FindByName("describe01")))
        label->SetText(text.c_str());
}

}  // namespace vqCameraPlayback
