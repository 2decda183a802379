#pragma once

#include "app/public/vqChatServices.h"

#include <cstdint>
#include <string>

class vqImServiceObject;
class vqWeChatScene;

// The chat's service for the application: the session's IM service, its unread count, the shell's
// notices sent through it, the chat tab and the doors into a conversation.
class vqChatFeature : public vqChatServices {
public:
    ~vqChatFeature() override;

    bool StartImService(const char* host, int port) override;
    void StopImService() override;
    int GetUnreadChatCount() override;
    bool SendChatMessage(CJsonMsg* message) override;
    bool SendTextToUser(int userId, const std::string& text) override;
    bool OpenChatBySessionId(int sessionId, bool replace, int popCount) override;
    bool OpenChatWithUser(int userId) override;
    bool OpenMutedMembers(int zoneId) override;
    bool OpenGroupChatSearch(int zoneId) override;
    bool OpenGroupChatFiles(int zoneId) override;
    // The user left the group: its row leaves the chat tab, the session stays.
    bool OpenGroupSession(int zoneId) override;
    cocos2d::CCScene* CreateChatHomeScene() override;
    // A link shared from another feature: the forward screen, pushed.
    bool OpenForwardScreen(vqJson* share) override;
    CVQEvent* GetWeChatBindingEvent() override;
    bool RequestWeChatSubscribePage() override;
    bool RequestWeChatUnbind() override;
    void OnWeChatSubscribeAnswer(const std::string& answer) override;

    // The running service, null between sessions.
    vqImServiceObject* service() const { return m_service; }
    // Takes a service started elsewhere (tests, the crash driver), retained; null lets it go.
    void adoptService(vqImServiceObject* service);

    // The session the conversation screens work on; the openers set it before they push one.
    void SetCurrentSessionKey(const std::string& key) { m_strCurrentSessionKey = key; }
    std::string GetCurrentSessionKey() override { return m_strCurrentSessionKey; }
    // The chat tab's screen while it lives (not retained: the home tabs keep it).
    void SetHomeScreen(vqWeChatScene* screen) { m_homeScreen = screen; }
    vqWeChatScene* GetHomeScreen() const { return m_homeScreen; }
    // A found message the conversation of its session shows at its next entry (only the last one given
    // counts); taking it empties the slot.
    struct OpenAt {
        std::string sessionKey;
        std::string cbId;
        int64_t time = 0;
    };
    void SetOpenAtRecord(const OpenAt& at) { m_openAt = at; }
    OpenAt TakeOpenAtRecord(const std::string& sessionKey);

private:
    vqImServiceObject* m_service = nullptr;
    std::string m_strCurrentSessionKey;
    vqWeChatScene* m_homeScreen = nullptr;
    OpenAt m_openAt;
};

// The registered chat feature, null while another provider (or none) serves the chat.
vqChatFeature* GetChatFeature();
