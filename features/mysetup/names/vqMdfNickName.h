#pragma once

#include "features/mysetup/names/vqAccountNameEditor.h"

namespace cocos2d {
class CCScene;
}

// The signed-in user's display name. Pupils and parents only look at it; others rename themselves under
// the nickname rule, never with the application's name in it.
class vqMdfNickName : public vqAccountNameEditor {
public:
    static constexpr const char* kLayout = "ui/MySetup/my_modify_nickname.json";
    static constexpr int kMostChars = 10;
    static constexpr int kRenamedEvent = 1000;

    static vqMdfNickName* create();
    static cocos2d::CCScene* scene();
    bool init() override;

    void onRenameReply(int status, vqHttpResponse* response, void* userData);

private:
    vqMdfNickName() = default;
    void Submit() override;
    void showReadOnly();
};
