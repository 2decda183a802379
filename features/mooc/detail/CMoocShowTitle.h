#pragma once

#include "engine/core/CCRetained.h"
#include "ui/widgets/base/CLCBase.h"

class CMoocInfo;

// The course detail's title row: the title, the abstract and the price badge, whose tap fires kBuy while
// the course is for sale to this user.
class CMoocShowTitle : public CLCBase {
public:
    static constexpr int kBuy = 2001;

    static CMoocShowTitle* create();
    void SetCourse(CMoocInfo* course, float width);
    bool BuildContent() override;
    void OnBadgeTouch(cocos2d::CCNode* node, int phase);
    // The badge's text: bought, free or the price.
    std::string PriceText() const;

private:
    cocos2d::CCRetained<CMoocInfo> m_course;
};
