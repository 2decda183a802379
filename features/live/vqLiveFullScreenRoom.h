#pragma once

namespace vqLiveVideoV2 {

class vqLiveFullScreenScene;

// What the full-screen player asks of the room that lends it its video control and control bar. Both
// designs' rooms answer it, so that one player serves both.
class vqLiveFullScreenRoom {
public:
    // The player took the video and the bar and is on the screen.
    virtual void enterFullScreen(vqLiveFullScreenScene* player) = 0;
    // The player goes: the room no longer points at it.
    virtual void forgetFullScreen(vqLiveFullScreenScene* player) = 0;
    // The picture starts again where the video control now is (the room or the player).
    virtual void playOnStage() = 0;
    // The picture stops and nothing of the playback runs until it is on a screen again.
    virtual void leaveStage() = 0;
    // One frame of what plays (retries, chat, viewer count, bullet comments), run by the player while the
    // room is off the screen.
    virtual void runPlayback(float dt) = 0;
    // The control bar's full-screen buttons and the back key in full screen.
    virtual void onFullScreenButton() = 0;

protected:
    ~vqLiveFullScreenRoom() = default;
};

}  // namespace vqLiveVideoV2
