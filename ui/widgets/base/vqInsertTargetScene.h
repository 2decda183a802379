#pragma once

#include <string>

namespace cocos2d {
class CCObject;
}
class CInsertObjectDelegate;
class CLCBase;

// The content-editing face of a screen: its pickers and recorders, which hand what they got to the
// screen's current insert delegate, and the page fetch of a pasted web address. The screen framework
// gives its screens this face; a control finds it on its owner screen.
class vqInsertTargetScene {
public:
    enum class Action {
        TakePhoto,
        InsertImage,
        PickImage,
        RecordVoice,
        PickMp3,
        PickAnyFile,
        ShareLink,
        // The screen's alternative camera, single-picture picker and forwarded-picture picker.
        TakePhotoAlt,
        PickFileStorage,
        PickImageForwarder,
        // A menu entry without an action of its own: the delegate's cancel.
        DelegateAction,
    };
    virtual ~vqInsertTargetScene() = default;

    // Runs the action of a tapped menu entry; owner is the control when the action needs it, else null.
    virtual void OnInsertAction(Action action, cocos2d::CCObject* sender, CLCBase* owner) = 0;
    // Where picked and recorded objects go from now on (null: nowhere), and how the pickers behave.
    virtual void SetInsertDelegate(CInsertObjectDelegate* delegate) = 0;
    virtual void SetPickMode(int mode) = 0;
    // The extensions the next document pick offers, joined by ';' ("" for any file).
    virtual void SetFileFilter(const std::string& /*filter*/) {}
    // The option the next voice recording runs with.
    virtual void SetRecordOption(int /*option*/) {}
    // Fetches the page of the address (never with the user's credentials) and hands a link card to the
    // insert delegate; false when the fetch cannot start.
    virtual bool FetchWebPageInfo(const char* url) = 0;
    // The two values the uploads of the screen's controls carry (the app and its sub-id).
    virtual int GetUploadValueA() { return 0; }
    virtual int GetUploadValueB() { return 0; }
};
