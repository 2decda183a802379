#pragma once

#include "app/public/vqCallBackParam.h"
#include "app/uploads/vqLogoUpload.h"
#include "engine/core/CCObject.h"
#include "runtime/vqLogoListeners.h"

#include <functional>
#include <string>
#include <utility>

class CVQHttpClient;
class vqClientReports;

// Uploads of user pictures and group logos, the server's notice that one changed, and the picture
// controls showing the signed-in user's own picture. It reaches the API client and the signed-in user
// through what its owner hands it. UI thread.
class vqLogoNotices {
public:
    struct Host {
        // The API server's shared client; null without one.
        std::function<CVQHttpClient*()> apiClient;
        // The signed-in user's id; false while nobody is signed in.
        std::function<bool(int* userId)> signedInUser;
        // What the "too large" box belongs to.
        cocos2d::CCObject* boxOwner = nullptr;
    };

    vqLogoNotices(Host host, vqClientReports& reports) : m_host(std::move(host)), m_reports(reports) {}

    // The local copy of the "imfile" resource with that id.
    static std::string GetImFileLocalPath(const char* id);
    // Tells the server that a user's picture (id 0: the own) or a group's logo changed.
    void NotifyLogoChanged(int id, bool isGroup);
    // A new picture of a user or a group, at most 511 pixels wide and high and 512 KB: too large is said in a
    // box; callback(result, id) on the scene later, 0 when stored and -1 otherwise. False when nothing
    // started (an unreadable file or one that is no picture says nothing).
    bool UploadAvatar(int id, bool isGroup, const char* imagePath, int width, int height,
                      cocos2d::CCObject* scene, SEL_vqCallBack callback);
    bool UploadLogoData(int id, bool isGroup, const std::string& picture, cocos2d::CCObject* scene,
                        SEL_vqCallBack callback);
    // A page's upload of a user's picture, answered with {"result", "msg"}: 0 stored, 2 unreadable or no
    // picture, 3 too large, 4 not written, 5 not uploaded.
    bool UploadAvatarFromJs(int userId, const char* imagePath, cocos2d::CCObject* jsCall,
                            SEL_vqJsAnswer answer, void* userData);
    // Picture controls showing the own picture; they are told again when it changed.
    void AddLogoListener(cocos2d::CCObject* image, SEL_vqUserLogo showLogo) {
        m_logoListeners.Add(image, showLogo);
    }
    void RemoveLogoListener(cocos2d::CCObject* image) { m_logoListeners.Remove(image); }
    void RefreshOwnLogoImages();

private:
    void ShowLogoTooLarge();
    void ReportAvatarAction(int userId);

    Host m_host;
    vqClientReports& m_reports;
    vqLogoListeners m_logoListeners;
};
