#pragma once

#include "app/public/vqChatServices.h"

class vqImServiceObject;

// The chat's service for the application: the session's IM service, its unread count and the shell's
// notices sent through it. The conversation, contacts and session screens come with the chat screens;
// until then the operations that open them keep their answers of "no chat".
class vqChatFeature : public vqChatServices {
public:
    ~vqChatFeature() override;

    bool StartImService(const char* host, int port) override;
    void StopImService() override;
    int GetUnreadChatCount() override;
    bool SendChatMessage(CJsonMsg* message) override;

    // The running service, null between sessions.
    vqImServiceObject* service() const { return m_service; }

private:
    vqImServiceObject* m_service = nullptr;
};
