#pragma once

#include "features/teachtool/board/objects/CTTDrawObjectBase.h"

// Objects held together so that they move, rotate, scale, copy and save as one; their positions are
// relative to the group. Groups nest at most kMaxDepth levels, which grouping never exceeds, so every
// saved board reads back whole.
class CTTDrawObjectGroup : public CTTDrawObjectBase {
public:
    static constexpr int kMaxDepth = 16;

    static CTTDrawObjectGroup* create();
    CTTDrawObjectGroup();
    ~CTTDrawObjectGroup() override;

    // False (and nothing changed) when a member would make the group deeper than kMaxDepth.
    bool SetMembers(cocos2d::CCArray* objects, const cocos2d::CCSize& size);
    void ReleaseMembers();
    // 1 for a group of plain objects, one more per level of groups inside.
    int Depth() const;

    bool CopyFrom(const CTTDrawObjectBase& other) override;
    bool WriteKindJson(vqJson* json, cocos2d::CCArray* resources) override;
    bool ReadKindJson(vqJson* json, float sx, float sy) override;
    void Scale(float f) override;
    bool FinishCreate() override { return false; }
    bool UpdateCenter() override;
    bool BuildShape() override;
    bool HitTest(cocos2d::CCPoint world) override;
    size_t MinRecordPoints() const override { return 4; }

    cocos2d::CCArray* members = nullptr;

private:
    void AddMember(CTTDrawObjectBase* member);
    void SetCorners(const cocos2d::CCSize& size);
};

// True when the world point lies in the object's content rectangle, edges included.
bool IsInContent(CTTDrawObjectBase& object, const cocos2d::CCPoint& world);
