#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>

namespace cocos2d {
class CCScene;
}
class CURI;
class vqHttpResponse;

// Asks the signed-in user to confirm a login QR code scanned for another device; confirming lets the
// platform sign that device's session in with this account. The code is a credential: it never reaches
// a log or trace. UI thread only.
class vqQRLoginScene : public CEasyScene {
public:
    static constexpr int kAppId = 1015;
    // Longer codes are refused before anything is sent.
    static constexpr size_t kMaxCodeLength = 1024;

    CREATE_FUNC(vqQRLoginScene);
    // A scene holding a new screen for the URI's "qr_code"; the dispatcher pushes it.
    static cocos2d::CCScene* scene(CURI* uri);

    bool init() override;
    void onEnter() override;

    void SetCode(const std::string& code) { m_strCode = code; }
    // False when nothing was sent (no API client, or a code that is refused).
    bool Confirm();
    void OnAuthReply(int status, vqHttpResponse* response, void* userData);
    bool OnButton(int id, void* p1, void* p2, void* userData);
    // The OK of a closing box.
    void OnClosingBox(int eventId, int buttonId, void* box, void* sender);

private:
    void ShowAndClose(const char* text);
    void Close();

    std::string m_strCode;
};
