#pragma once

#include "features/mysetup/msgcenter/vqMsgCenterListScene.h"

#include <string>

class CLCEdit;

// The answer to a comment of the message centre: one edit of at most 200 characters with its counter; the
// answer goes to the content's app, which posts it.
class vqMsgCenterListScene::ReplyScene : public vqPoppingPage {
public:
    static constexpr const char* kLayout = "ui/MsgCenter/comment.json";
    static constexpr int kMaxLength = 200;
    static constexpr int kMinLength = 4;

    static ReplyScene* create();
    static cocos2d::CCScene* scene(int appId, int commentA, int commentB, int fromUser, const std::string& contentId,
                                   const std::string& nickname, const std::string& messageText);

    bool init() override;
    void onEnter() override;
    void setReplyTarget(int appId, int commentA, int commentB, int fromUser, const std::string& contentId,
                        const std::string& nickname, const std::string& messageText);

    bool onTextChanged(int id, void* p1, void* p2, void* userData);
    bool onSendClicked(int id, void* p1, void* p2, void* userData);
    // The box of a failed hand-over: closing it leaves the page too.
    void onFailureClosed(int eventId, int buttonId, void* box, void* sender);

private:
    ReplyScene() = default;
    void showCount(int count);

    int m_nAppId = 0;
    std::string m_strContentId;
    int m_nCommentA = 0;
    int m_nCommentB = 0;
    int m_nFromUser = 0;
    std::string m_strNickname;
    std::string m_strMessageText;
    CLCEdit* m_pEdit = nullptr;
};
