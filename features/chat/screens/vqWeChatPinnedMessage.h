#pragma once

#include "engine/core/CCObject.h"

#include <string>

namespace cocos2d {
class CCLabelTTF;
class CCNode;
}  // namespace cocos2d
class CLCBase;
class CLCListView;
class vqHttpResponse;

// The pinned text of a group conversation: read from the server on entry, set and cleared by managers,
// shown in the panel between the title bar and the message list, which gives up the panel's height.
class vqWeChatPinnedMessage : public cocos2d::CCObject {
public:
    static constexpr const char* kPath = "/rest/chat/top.ashx";
    enum Act { kSet = 1, kRead = 2 };

    struct Parts {
        CLCBase* panel = nullptr;  // "Panel_pack_up"
        cocos2d::CCNode* topBar = nullptr;
        CLCListView* messages = nullptr;
        float fontSize = 18;
    };
    // False when the panel lacks its text list or background.
    bool bind(const Parts& parts, int zoneId);
    // Managers see the unpin button; it reports to the screen, which calls unpin.
    void setCanManage(bool canManage) { m_bCanManage = canManage; }
    // Shows what is known, else asks the server.
    void onEntry();
    // The screen goes: a reply on its way is dropped, as the panel and the list go with it.
    void unbind();
    // Pins a text message: shown at once and sent.
    void pin(const std::string& text);
    void unpin();
    const std::string& text() const { return m_strText; }
    bool isShown() const;
    CLCBase* panel() const { return m_pPanel; }
    cocos2d::CCLabelTTF* label() const { return m_pLabel; }

    void OnReply(int status, vqHttpResponse* response, void* userData);

private:
    bool request(int act, const std::string& text);
    void show(const std::string& text);
    void hide();
    // The panel takes this much of the message list's height (0 to give it all back).
    void takeFromList(float height);

    CLCBase* m_pPanel = nullptr;
    CLCListView* m_pTextList = nullptr;
    CLCBase* m_pBackground = nullptr;
    CLCBase* m_pCaption = nullptr;
    CLCBase* m_pUnpin = nullptr;
    cocos2d::CCNode* m_pTopBar = nullptr;
    CLCListView* m_pMessages = nullptr;
    cocos2d::CCLabelTTF* m_pLabel = nullptr;  // a child of the text list
    float m_fFontSize = 18;
    float m_fTextMax = 0;
    float m_fPanelBase = 0;
    // What the shown panel took from the message list's height.
    float m_fTaken = 0;
    int m_nZoneId = 0;
    bool m_bCanManage = false;
    std::string m_strText;
};
