#pragma once

#include "engine/core/CCObject.h"
#include "runtime/vqEventIds.h"

// What an upload batch tells the screen that owns its waiting box: (code, userData).
typedef void (cocos2d::CCObject::*SEL_vqUploadBoxCallback)(int code, void* userData);
#define uploadbox_selector(_SELECTOR) (SEL_vqUploadBoxCallback)(&_SELECTOR)

// The box an upload batch shows while it runs: the uploading text, a bar of the percent stored so far and
// a Cancel button. The program counts as busy while the box exists. The owner holds one reference; an open
// message box holds another until it closes. UI thread.
class vqUploadWaitingBox : public cocos2d::CCObject {
public:
    enum Code { kCancelled = 0, kStarted = 1, kFailed = 2, kFinished = 3 };
    static constexpr int kCancelButton = vqAnswers::kCancel;

    // Not autoreleased: the reference is the caller's. showBox: the message box shows too.
    static vqUploadWaitingBox* create(cocos2d::CCObject* scene, SEL_vqUploadBoxCallback callback,
                                      void* userData, bool showBox);
    ~vqUploadWaitingBox() override;

    // callback(code, userData) on the scene, unless the box is its last holder.
    void Notify(int code);
    void SetProgress(int percent);
    // Closes the message box without an answer.
    void Close();
    bool IsShown() const { return m_bShown; }

private:
    vqUploadWaitingBox(cocos2d::CCObject* scene, SEL_vqUploadBoxCallback callback, void* userData);
    // The Cancel button (or the box closed by the user).
    void OnButton(int eventId, int buttonId, void* box, void* sender);

    cocos2d::CCObject* m_pScene;  // retained
    SEL_vqUploadBoxCallback m_pCallback;
    void* m_pUserData;
    bool m_bShown = false;
    int m_nPercent = -1;
};
