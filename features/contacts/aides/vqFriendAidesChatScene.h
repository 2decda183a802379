#pragma once

#include "ui/scene/CEasyScene.h"

#include <vector>

namespace cocos2d {
class CCScene;
namespace ui {
class Label;
class Widget;
}  // namespace ui
}  // namespace cocos2d
class CLCBase;
class CLCEdit;

// The group send's compose screen: its receivers (those of a past send, or those just picked) and an
// input with a send button. A send delivers the text once to every receiver in the one-to-one chat with
// the user and adds the send to the history.
class vqFriendAidesChatScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/FriendList/qf.json";
    enum Mode { kSendAgain = 1, kPicked = 2 };

    static vqFriendAidesChatScene* create();
    // The receivers of the history entry at that place of the file's list (none when it is gone).
    static cocos2d::CCScene* SceneForEntry(int index);
    static cocos2d::CCScene* SceneForPicked(const std::vector<int>& userIds);

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;
    void OnSendClicked();

    int Mode() const { return m_nMode; }
    const std::vector<int>& Receivers() const { return m_receivers; }
    CLCEdit* Edit() const { return m_pEdit; }
    CLCBase* SendButton() const { return m_pSend; }
    bool HasSent() const { return m_bSent; }

private:
    vqFriendAidesChatScene() = default;

    void SetReceivers(const std::vector<int>& userIds);
    void ShowReceivers();
    bool Deliver(const std::string& text);
    bool OnInputEvent(int id, void* p1, void* p2, void* userData);
    bool OnSendEvent(int id, void* p1, void* p2, void* userData);
    void OnBackTouched(cocos2d::CCObject* sender, int type);

    int m_nMode = kPicked;
    std::vector<int> m_receivers;
    CLCEdit* m_pEdit = nullptr;
    CLCBase* m_pSend = nullptr;
    bool m_bSent = false;
};
