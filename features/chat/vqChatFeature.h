#pragma once

#include "app/public/vqChatServices.h"

class vqImServiceObject;

// The chat's service for the application: the session's IM service. The conversation, contacts and
// session screens come with the chat screens; until then the other operations keep their answers of
// "no chat".
class vqChatFeature : public vqChatServices {
public:
    ~vqChatFeature() override;

    bool StartImService(const char* host, int port) override;
    void StopImService() override;

private:
    vqImServiceObject* m_service = nullptr;
};
