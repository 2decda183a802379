#pragma once

#include "features/teachtool/board/objects/CTTDrawObjectBase.h"

#include <string>

namespace cocos2d {
class CCSprite;
}

// A picture on the board: its corners are its handles and it scales without changing its proportions.
// The picture is stored once: the reference it was read with, or the one its first write stored, serves
// every later write, so saves neither re-encode it nor lose it.
class CTTDrawObjectSprite : public CTTDrawObjectBase {
public:
    CTTDrawObjectSprite();
    ~CTTDrawObjectSprite() override;

    // fit: scaled down to 0.6 of the area when larger.
    bool InitWithNode(cocos2d::CCSprite* node, bool fit, const cocos2d::CCSize& area);

    bool CopyFrom(const CTTDrawObjectBase& other) override;
    bool WriteKindJson(vqJson* json, cocos2d::CCArray* resources) override;
    bool ReadKindJson(vqJson* json, float sx, float sy) override;
    void Scale(float f) override;
    bool FinishCreate() override { return false; }
    bool UpdateCenter() override;
    bool BuildShape() override;
    bool HitTest(cocos2d::CCPoint world) override;
    void MoveVertex(cocos2d::CCPoint local) override;
    size_t MinRecordPoints() const override { return 4; }

    cocos2d::CCSprite* sprite = nullptr;
    // The stored picture's reference; empty until stored.
    std::string resource;

private:
    void TakeSprite(cocos2d::CCSprite* node);
    void SetCorners(float width, float height);
};

class CTTDrawObjectImage : public CTTDrawObjectSprite {
public:
    static CTTDrawObjectImage* create();
};
