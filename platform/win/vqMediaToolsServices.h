#pragma once

#include "platform/win/CCopyFromScreen.h"
#include "platform/win/CTakeHomework.h"
#include "platform/win/CToolWindow.h"
#include "platform/win/ff/FFVideo.h"
#include "runtime/vqServiceSlot.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace cocos2d {
class CCObject;
class CCScene;
}  // namespace cocos2d

// What the platform layer and the shell ask of the media playback and desktop tools subsystem. Until it
// registers its provider, no tool can be made (null), connectivity lines go nowhere and the video
// monitoring screen cannot open.
class vqMediaToolsServices {
public:
    static constexpr const char* kServiceName = "vqMediaToolsServices";
    virtual ~vqMediaToolsServices() = default;

    virtual std::unique_ptr<ff::FFVideo> CreateVideo() { return nullptr; }
    virtual std::unique_ptr<CCopyFromScreen> CreateCopyFromScreen() { return nullptr; }
    virtual std::unique_ptr<CTakeHomework> CreateTakeHomework() { return nullptr; }
    virtual std::unique_ptr<CToolWindow> CreateToolWindow() { return nullptr; }
    // One line of the network diagnosis for "connectivity.log"; the writer adds the time stamp.
    virtual void WriteConnectivityLine(std::string /*text*/) {}
    // The video monitoring screen: a new scene, not yet pushed, or null.
    virtual cocos2d::CCScene* CreateVideoControlHomeScene(cocos2d::CCObject* /*target*/,
                                                          const std::string& /*deviceList*/, int /*mode*/,
                                                          const std::string& /*param*/) {
        return nullptr;
    }
    // Re-encodes a video with the transcoder program in the background; its progress and end come back as
    // return buffers of type 5000 under requestId. False, with nothing started, when there is no
    // transcoder; the caller then transcodes another way. arguments follow the program's name.
    virtual bool StartVideoTransfer(const std::string& /*sourcePath*/,
                                    const std::vector<std::string>& /*arguments*/, int /*requestId*/) {
        return false;
    }
    // Runs the transcoder program with arguments (those after its name) while the calling thread waits;
    // callback hears kind 1 before it starts (a non-zero answer starts nothing), kind 3 with the fraction
    // done once the input's duration is known (a non-zero answer stops it), kind 4 when it failed or was
    // stopped, then kind 2. 0 when it ran, -1 for too many arguments, -2 while another transcode runs, -3
    // when there is no transcoder; callback hears nothing then.
    virtual int RunTranscodeCommand(const std::vector<std::string>& /*arguments*/,
                                    const std::function<int(int kind, float value)>& /*callback*/) {
        return -3;
    }
    // Any thread: stops the transcode under way or about to start, which then ends as a stopped one.
    virtual void StopTranscodeCommand() {}
    // UI thread: takes the media settings (the transcoder program, the sound device, the live read-ahead)
    // for work that runs on other threads, which cannot read them there.
    virtual void ApplyMediaSettings() {}
};

inline vqMediaToolsServices& GetMediaToolsServices() {
    return vqServiceSlot<vqMediaToolsServices>::get();
}

inline void WriteConnectivityLine(std::string text) {
    GetMediaToolsServices().WriteConnectivityLine(std::move(text));
}

// The video monitoring screen's factory, as the app dispatcher calls it.
class vqVideoControlHomeScene {
public:
    static cocos2d::CCScene* scene(cocos2d::CCObject* target, const std::string& deviceList, int mode,
                                   const std::string& param) {
        return GetMediaToolsServices().CreateVideoControlHomeScene(target, deviceList, mode, param);
    }
};
