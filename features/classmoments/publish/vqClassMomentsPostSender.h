#pragma once

#include "engine/core/CCObject.h"

#include <functional>

class vqHttpResponse;
struct vqClassMomentsPost;

// Sends a new post ("publish_content") under the waiting box and tells the publishing screen how it
// ended; failures are shown to the user here.
class vqClassMomentsPostSender : public cocos2d::CCObject {
public:
    // Published; Lost: no reply came, so the post may exist; Refused: the service said no.
    enum class Outcome { Published, Lost, Refused };

    static vqClassMomentsPostSender* create();
    ~vqClassMomentsPostSender() override;

    // False when the request could not be queued (nothing is told then).
    bool Send(const vqClassMomentsPost& post, std::function<void(Outcome)> done);
    bool IsSending() const { return m_bSending; }
    // After a lost reply the post may exist already: asks the user first and runs `resend` on OK, then
    // answers true; false when nothing was lost and the caller goes on.
    bool AskBeforeResending(std::function<void()> resend);

    void onReply(int status, vqHttpResponse* response, void* userData);
    void onResendAnswer(int eventId, int buttonId, void* box, void* sender);

private:
    bool m_bSending = false;
    bool m_bMayBePublished = false;
    std::function<void(Outcome)> m_done;
    std::function<void()> m_resend;
};
