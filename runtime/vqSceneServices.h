#pragma once

#include "runtime/vqServiceSlot.h"

namespace cocos2d {
class CCNode;
class CCObject;
}  // namespace cocos2d
class vqJson;

// The scene framework's services to the layers below it.
class vqSceneServices {
public:
    static constexpr const char* kServiceName = "vqSceneServices";
    virtual ~vqSceneServices() = default;
    // The MsgStrings key of a network error code ("error_unknown" for codes it does not know, the usual
    // HTTP error statuses among them).
    virtual const char* GetNetErrorKey(int /*code*/) { return "error_unknown"; }
    // Opens the page of that path on the platform's public site in a web window with the title; false
    // when it cannot be shown.
    virtual bool OpenPublicPage(const char* /*path*/, const char* /*title*/) { return false; }
    // Opens that page of the public site itself in a web window with its header bar and no title.
    virtual bool OpenPublicDocument(const char* /*path*/) { return false; }
    // Pushes the picture view scene with that one picture; false when there is none to show it.
    virtual bool ShowPicture(const char* /*path*/) { return false; }
    // Pushes the music picker screen, which fills the control published as the global parameter
    // "BGMusic" while the screen is made; false when there is none to show.
    virtual bool OpenMusicPicker() { return false; }
    // Pushes the full-screen video screen, which takes over the player of the video control published as
    // the global parameter "Video" while the screen is made; false when there is none to show.
    virtual bool OpenVideoFullScreen() { return false; }
    // Pushes the video play screen, which plays the video item published as the global parameter
    // "VideoJson" (a vqJson) while the screen is made; false when there is none to show.
    virtual bool OpenVideoPlayScreen() { return false; }
    // The running screen's back, as its top bar's back button gives it.
    virtual void BackOnRunningScene() {}
    // Opens the content-item editor on a copy of the item, or on a new item of newType when the item is
    // null, cropping photos to clipRatio when above 0.01. The run (one reference, the caller's) is asked
    // whether it ended and for its result; null when nothing opened.
    virtual cocos2d::CCObject* OpenItemEditor(vqJson* /*item*/, int /*newType*/, float /*clipRatio*/) {
        return nullptr;
    }
    virtual bool IsItemEditDone(cocos2d::CCObject* /*run*/) { return true; }
    // The edited item, kept by the run; null when the user gave up.
    virtual vqJson* GetItemEditResult(cocos2d::CCObject* /*run*/) { return nullptr; }
    // The page app id and parameter of a node that is a screen; false for any other node.
    virtual bool GetPageIds(cocos2d::CCNode* /*node*/, int* /*appId*/, int* /*param*/) { return false; }
};

inline vqSceneServices& GetSceneServices() {
    return vqServiceSlot<vqSceneServices>::get();
}
