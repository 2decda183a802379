#pragma once

#include "app/public/vqLoginClientHolder.h"
#include "ui/widgets/base/CLCBase.h"

class CLCButton;
class CLCEdit;
class CLCText;
class vqHttpResponse;

namespace vqLiveVideoV2 {

// The modal panel in which the author of a meeting proves that the account's mobile number is his before
// the meeting is published: it shows the number (the login name), sends a code to it by SMS, counts down
// before another may be asked for and checks the typed code with the lesson server. It fires 0 on its
// event once the code was accepted, 1 when cancelled, and removes itself either way.
class vqLiveSMSCheck : public CLCBase {
public:
    // The layout and the lesson path of a design of the live lessons.
    struct Design {
        const char* layout;
        const char* lessonPath;
    };
    static const Design kSecondDesign;
    static const Design kFirstDesign;
    enum Outcome { kAccepted = 0, kCancelled = 1 };
    static constexpr int kCountdownSeconds = 60;
    static constexpr int kPanelTouchPriority = -50;
    static constexpr int kButtonTouchPriority = -160;

    // Null when the layout cannot be read.
    static vqLiveSMSCheck* create(const Design& design = kSecondDesign);
    ~vqLiveSMSCheck() override;

    void update(float dt) override;
    float countdown() const { return m_fCountdown; }

    bool onCancelClicked(int id, void* sender, void* data, void* userData);
    bool onCheckClicked(int id, void* sender, void* data, void* userData);
    bool onSendCodeClicked(int id, void* sender, void* data, void* userData);
    void onCheckReply(int status, vqHttpResponse* response, void* userData);
    void onSendCodeReply(int status, vqHttpResponse* response, void* userData);

private:
    explicit vqLiveSMSCheck(const Design& design) : m_design(design) {}
    bool setUp();
    void bindButton(const char* name, SEL_EventHandler handler);
    // Fires the outcome, then leaves the screen.
    void finish(Outcome outcome);
    void showSendTitle(int seconds);

    Design m_design;
    vqLoginClientHolder m_login;
    CLCBase* m_pPanel = nullptr;
    CLCText* m_pPhone = nullptr;
    CLCEdit* m_pCode = nullptr;
    CLCButton* m_pSend = nullptr;
    float m_fCountdown = -1;
    // A code asked for and not answered yet: another tap would send a second one.
    bool m_bSending = false;
};

}  // namespace vqLiveVideoV2
