#pragma once

#include "engine/core/CCNode.h"
#include "engine/core/CCSprite.h"

// A local picture fitted into the node's size: shown at once when its texture is cached, otherwise read
// and reduced on a worker first. A node let go before the worker answers is never shown into: it leaves
// the worker, which ends by itself.
class CReduceImageThread;

class CAsyncImageNode : public cocos2d::CCNode {
public:
    static CAsyncImageNode* create();
    ~CAsyncImageNode() override;

    bool SetImage(cocos2d::CCSprite* sprite);
    bool Load(const char* path, int mediaId, const cocos2d::CCSize& size);

    cocos2d::CCSprite* GetSprite() const { return m_pSprite; }
    int GetFittedWidth() const { return m_nWidth; }
    int GetFittedHeight() const { return m_nHeight; }

private:
    bool OnReduced(int id, void* picture, void* sender, void* userData);
    void StartReduction(const char* path);
    void ForgetThread();

    cocos2d::CCSprite* m_pSprite = nullptr;  // a child
    int m_nWidth = 0;
    int m_nHeight = 0;
    CReduceImageThread* m_pThread = nullptr;  // the worker's own reference
};
