#pragma once

#include "engine/core/CCRetained.h"
#include "ui/widgets/base/CLCBase.h"

class CMoocInfo;

// The list cell of one course: teacher photo, title and abstract, price badges, teacher, lesson count and
// views; a tap fires kEventItemTouch. While it is drawn it checks its course at most every kCheckSeconds and
// builds again when a shown field changed elsewhere, so every list shows a course's new counts and prices
// within that time.
class CMoocRec : public CLCBase {
public:
    static constexpr float kCheckSeconds = 2.0f;

    static CMoocRec* create();

    // The course (held) and the cell's width; the fingerprint of the course as it is built now.
    bool SetCourse(CMoocInfo* course, float width);
    CMoocInfo* GetCourse() const { return m_course.get(); }
    bool BuildContent() override;
    void visit() override;
    // A tap fires kEventItemTouch with the cell as first parameter.
    void OnCellTouch(cocos2d::CCNode* node, int phase);
    // The price badge of a kind of CMoocInfo::GetPrice; null for a kind without one.
    static cocos2d::CCNode* CreatePriceNode(int kind, int priceCents, float fontSize, bool strikeOut);
    // How many times a cell took a fingerprint of its course; for the speed check.
    static int FingerprintsTaken();

private:
    void checkCourse();
    cocos2d::CCNode* buildInfoRow(float fontSize);

    cocos2d::CCRetained<CMoocInfo> m_course;
    unsigned m_fingerprint = 0;
    float m_sinceCheck = 0;
};
