#pragma once

#include "ui/widgets/base/CLCBase.h"

// Shows one node that its owner hands it inside the common build (caption, gaps, card).
class CLCLayoutHolder : public CLCBase {
public:
    static constexpr int kTypeCode = 201;

    CREATE_FUNC(CLCLayoutHolder);
    CLCLayoutHolder();
    ~CLCLayoutHolder() override;

    void SetHeldNode(cocos2d::CCNode* node);
    cocos2d::CCNode* GetHeldNode() const { return m_pHeldNode; }
    bool BuildContent() override;

private:
    cocos2d::CCNode* m_pHeldNode = nullptr;  // retained
};
