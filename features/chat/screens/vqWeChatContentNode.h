#pragma once

#include "engine/core/CCNode.h"
#include "features/chat/screens/IWeChatContent.h"

namespace cocos2d {
class CCLabelTTF;
}

// The base of the bubble nodes: the state mark beside the bubble (a wait sign while running, a red
// mark after a failure, nothing when done), the resource callback and its one-frame-late report. A
// tap on a failed bubble reports a retry.
class vqWeChatContentNode : public cocos2d::CCNode, public IWeChatContent {
public:
    ~vqWeChatContentNode() override;

    void onResourceState(int state) override;
    int resourceState() const override { return m_nState; }
    void setResourceCallback(cocos2d::CCObject* target, ResourceCallback callback, const std::string& key) override;
    void onTapped() override;
    // The mark sits on this side of the bubble.
    void setMarkOnLeft(bool left) { m_bMarkOnLeft = left; }
    cocos2d::CCLabelTTF* stateMark() const { return m_pMark; }

protected:
    // Reports the code to the owner on the next frame.
    void reportSoon(int code);

private:
    void deliverReport(float dt);
    void placeMark();

    int m_nState = kDone;
    int m_nPendingCode = -1;
    bool m_bMarkOnLeft = true;
    cocos2d::CCLabelTTF* m_pMark = nullptr;
    cocos2d::CCObject* m_pTarget = nullptr;
    ResourceCallback m_callback = nullptr;
    std::string m_strKey;
};
