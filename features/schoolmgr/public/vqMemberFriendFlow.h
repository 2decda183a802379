#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/CCRetained.h"

#include <functional>
#include <string>

namespace cocos2d {
class CCNode;
}
class CLCBase;
class CLCEdit;
class vqHttpResponse;

// The add-friend of a person's row on the management lists: an open request of that person is accepted at
// once; otherwise the friend pop-up asks for a short message and sends the request. One request at a
// time, under the waiting box. The page retains the flow and detaches it before it goes. UI thread only.
class vqMemberFriendFlow : public cocos2d::CCObject {
public:
    static constexpr const char* kLayout = "ui/FriendList/popupbox.json";
    static constexpr int kMaxRemark = 30;

    // The flow with its pop-up made for the page, hidden; null when the layout cannot be read. accepted, when
    // set, runs once the friend list was read again after an acceptance.
    static vqMemberFriendFlow* create(cocos2d::CCNode* page, std::function<void()> accepted);
    ~vqMemberFriendFlow() override;

    // Accepts the user's open request or shows the pop-up for him; false when nothing was done.
    bool Ask(int userId);
    void Close();
    void Detach();
    bool IsOpen() const;
    bool IsBusy() const { return m_bBusy; }
    CLCBase* GetPanel() const { return m_pPanel.get(); }

private:
    vqMemberFriendFlow() = default;
    bool Build(cocos2d::CCNode* page);
    bool OnButton(int id, void* p1, void* p2, void* userData);
    bool Accept(int askId, int tag);
    void OnAcceptReply(int status, vqHttpResponse* response, void* userData);
    void OnFriendListRead(int result, int userData);
    void Send();
    void OnRequestsRead(int result, int userData);
    void SendRequest(bool related, const std::string& remark);
    void OnRequestReply(int status, vqHttpResponse* response, void* userData);
    void ShowWaiting();
    void Done();

    cocos2d::CCNode* m_pPage = nullptr;
    cocos2d::CCRetained<CLCBase> m_pPanel;
    CLCEdit* m_pEdit = nullptr;
    std::function<void()> m_accepted;
    int m_nTarget = 0;
    bool m_bBusy = false;
    bool m_bDetached = false;
};
