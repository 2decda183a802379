#pragma once

#include <string>

class CLCBase;
class CLCVideo;
class CVideoControlCameraInfo;

// How a camera plays in a video control beside its message panel, the same in the home and the
// full-screen scene.
namespace vqCameraPlayback {

// The camera live at that address, muted from the open on when its sound is off; or its open error shown
// once in the message panel in place of the video (the next show opens it again).
void Show(CLCVideo* video, CLCBase* messagePanel, CVideoControlCameraInfo* camera,
          const std::string& address);
// The video did not open: stopped, with the error kept for the next show.
void Failed(CLCVideo* video, CVideoControlCameraInfo* camera);
// The first picture is up: a camera without sound is muted again, should anything have unmuted it.
void FirstPicture(CLCVideo* video, const CVideoControlCameraInfo* camera);
void SetMessage(CLCBase* messagePanel, const std::string& text);

}  // namespace vqCameraPlayback
