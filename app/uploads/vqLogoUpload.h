#pragma once

#include "app/public/vqCallBackParam.h"
#include "engine/core/CCObject.h"

#include <string>

class CUploadTask;

// The answer to a page that asked for an avatar upload: (flag, userData, JSON text) on the page's call
// object; flag 1 means the call failed.
typedef void (cocos2d::CCObject::*SEL_vqJsAnswer)(int flag, void* userData, const char* json);
#define jsanswer_selector(_SELECTOR) (SEL_vqJsAnswer)(&_SELECTOR)

// One upload of a user's picture or a group's logo: the picture becomes the cached copy of
// "userlogo:<id>" or "grouplogo:<id>", which an upload task stores. A screen hears of the end through a
// completion record, a page through a JSON answer {"result", "msg"}. The upload keeps itself alive until
// its task ends. UI thread.
class vqLogoUpload : public cocos2d::CCObject {
public:
    // Results a page is answered with.
    enum PageResult {
        kPageStored = 0,
        kPageUnreadable = 2,
        kPageTooLarge = 3,
        kPageWriteFailed = 4,
        kPageUploadFailed = 5
    };

    // The record fires once in every case: 0 when stored, -1 otherwise. False when nothing was started.
    static bool StartForScreen(int id, bool isGroup, const std::string& picture, _vqCallBackParam* record);
    // A user's picture for a page; the page is answered once in every case.
    static bool StartForPage(int userId, const std::string& picture, cocos2d::CCObject* jsCall,
                             SEL_vqJsAnswer answer, void* userData);
    // Answers a page with a result and its message.
    static void AnswerPage(cocos2d::CCObject* jsCall, SEL_vqJsAnswer answer, void* userData, int result);

    ~vqLogoUpload() override;

private:
    vqLogoUpload(int id, bool isGroup) : m_nId(id), m_bGroup(isGroup) {}
    // Writes the picture and starts its task; false when it could not start (the end is reported).
    bool Start(const std::string& picture);
    bool OnTaskEvent(int state, void* progress, void* task, void* userData);
    // The server and the controls showing the picture hear that it changed.
    void TellPictureChanged();
    // Reports the end to the screen or the page, once.
    void Finish(int pageResult);

    int m_nId;
    bool m_bGroup;
    CUploadTask* m_pTask = nullptr;  // retained
    // A screen's upload.
    _vqCallBackParam* m_pRecord = nullptr;
    // A page's upload.
    cocos2d::CCObject* m_pJsCall = nullptr;  // retained
    SEL_vqJsAnswer m_pAnswer = nullptr;
    void* m_pUserData = nullptr;
    bool m_bFinished = false;
};
