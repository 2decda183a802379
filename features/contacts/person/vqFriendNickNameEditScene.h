#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>

namespace cocos2d {
class CCScene;
}
class CLCEdit;
class vqHttpResponse;

// The remark editor of one friend: one edit, a save and a close button. A saved remark updates the friend,
// marks the contact list for reload and sets "IsRename" for the person page below, then the editor goes.
class vqFriendNickNameEditScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/MySetup/my_modify_nickname.json";
    static constexpr int kMaxRemark = 10;

    static vqFriendNickNameEditScene* create();
    // The editor of the friend's remark in a scene of its own; null when it cannot be made.
    static cocos2d::CCScene* SceneFor(int userId);

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    bool OnSaveClicked(int id, void* p1, void* p2, void* userData);
    bool OnCloseClicked(int id, void* p1, void* p2, void* userData);
    void OnSaveReply(int status, vqHttpResponse* response, void* userData);

    int m_nUserId = 0;
    std::string m_strRemark;

    CLCEdit* GetEdit() const { return m_pEdit; }

private:
    vqFriendNickNameEditScene() = default;
    void Leave();

    CLCEdit* m_pEdit = nullptr;
    bool m_bEntered = false;
    bool m_bSaving = false;
};
