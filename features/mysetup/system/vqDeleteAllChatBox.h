#pragma once

#include "engine/core/CCObject.h"

// The system settings page's "delete all chat records" box ("Button_58"). In the parent program OK
// empties the chat record store; in the student program, which keeps no records, the box only closes.
class vqDeleteAllChatBox : public cocos2d::CCObject {
public:
    static constexpr int kOkButton = 1000;
    static constexpr int kCancelButton = 1001;

    static vqDeleteAllChatBox* create();
    void Show();

private:
    vqDeleteAllChatBox() = default;
    void OnDeleteAllChatClosed(int eventId, int buttonId, void* box, void* sender);
};
