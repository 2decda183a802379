#pragma once

#include "engine/core/CCObject.h"
#include "features/contacts/vqDetachedPanel.h"

#include <string>

namespace cocos2d {
class CCNode;
}
class CLCBase;
class CLCEdit;
class vqHttpResponse;

// The friend-request pop-up of the contact screens: a short message to a user ("i_am"), sent as a friend
// request with "button_send_out". The message goes out without any blank; the friend notice follows only
// once the server accepted the request, the friend list is read again when the other user had asked
// first, and the contact list reloads when next shown. From the send until the answer (the read of the
// request list that may come first included) a waiting box covers the screen: one request per send.
class vqFriendRequestPopup : public cocos2d::CCObject {
public:
    static constexpr const char* kLayout = "ui/FriendList/popupbox.json";
    static constexpr int kMaxMessage = 30;
    // How the request goes out when the request list had to be read first.
    enum class AfterRead { Get, PostForm };

    // The pop-up, hidden, over the screen; null when its layout cannot be read. The screen retains it and
    // detaches it before it goes.
    static vqFriendRequestPopup* create(cocos2d::CCNode* screen, AfterRead afterRead);

    // Shows the pop-up with an empty message for a request to the user.
    void Open(int userId);
    void Close();
    bool IsOpen() const;
    bool IsBusy() const { return m_bBusy; }
    CLCBase* GetPanel() const { return m_pPanel; }
    void Detach();

private:
    vqFriendRequestPopup() = default;
    bool Build(cocos2d::CCNode* screen);
    bool OnButton(int id, void* p1, void* p2, void* userData);
    void Send();
    void OnRequestsRead(int result, int userData);
    void SendBeg(bool asked, AfterRead how);
    void OnReply(int status, vqHttpResponse* response, void* userData);

    AfterRead m_afterRead = AfterRead::Get;
    CLCBase* m_pPanel = nullptr;
    vqDetachedPanel m_shown;
    CLCEdit* m_pEdit = nullptr;
    int m_nUserId = 0;
    std::string m_strMessage;
    bool m_bBusy = false;
    bool m_bDetached = false;
};
