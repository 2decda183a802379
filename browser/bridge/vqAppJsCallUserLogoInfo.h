#pragma once

#include "engine/core/CCObject.h"

#include <string>

class vqAppJsCallObject;

// A page's change of its user's logo while the application object uploads the picture: the answer goes to
// the page under its callback once, while the web view is there. Holds the worker until then.
class vqAppJsCallUserLogoInfo : public cocos2d::CCObject {
public:
    // False, and the page not answered, when the upload neither started nor answered (the file is no
    // picture, or nobody uploads).
    static bool Start(vqAppJsCallObject* worker, int userId, const std::string& picture, const std::string& callback);
    ~vqAppJsCallUserLogoInfo() override;

    void OnUserLogoChanged(int flag, void* userData, const char* json);

private:
    vqAppJsCallUserLogoInfo(vqAppJsCallObject* worker, std::string callback);

    vqAppJsCallObject* m_pWorker;  // retained
    std::string m_strCallback;
    bool m_bAnswered = false;
};
