#pragma once

#include "app/public/vqFeatureRegistration.h"
#include "features/chat/vqChatFeature.h"
#include "runtime/vqServiceSlot.h"

// The chat feature while it is registered: the session's connection to the IM server.
class vqChatRegistration : public vqFeatureRegistration {
public:
    vqChatRegistration() : vqFeatureRegistration("chat") {}

private:
    vqRegisteredProvider<vqChatFeature, vqChatServices> m_chat;
};
