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

    void onReply(int status, vqHttpResponse* response, void* userData);

private:
    bool m_bSending = false;
    std::function<void(Outcome)> m_done;
};
