#pragma once

#include "engine/core/CCRetained.h"
#include "ui/widgets/base/CLCBase.h"

class CMoocType;

// A section's header: the type's name in its colour (the recommended courses without a type) and an "all"
// label, whose tap fires kAll with the title as first parameter.
class CMoocTypeTitle : public CLCBase {
public:
    static constexpr int kAll = 0;

    static CMoocTypeTitle* create();

    // The type (held) or none, and the title's width.
    void SetType(CMoocType* type, float width);
    CMoocType* GetType() const { return m_type.get(); }
    bool BuildContent() override;
    void OnAllTouch(cocos2d::CCNode* node, int phase);

private:
    cocos2d::CCRetained<CMoocType> m_type;
};
