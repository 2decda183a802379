#pragma once

#include "features/teachtool/board/objects/CTTDrawObjectBase.h"

namespace cocos2d {
class CCLabelTTF;
}

// A one-letter angle label placed with one tap. Each new label takes the next capital of a process-wide
// counter (after "Z" comes "A"); the board sets the counter back to "A" when the tool is chosen.
class CTTDrawObjectAngleNo : public CTTDrawObjectBase {
public:
    static CTTDrawObjectAngleNo* create();
    static void ResetLetterCounter();

    CTTDrawObjectAngleNo();
    ~CTTDrawObjectAngleNo() override;

    bool CopyFrom(const CTTDrawObjectBase& other) override;
    bool WriteKindJson(vqJson* json, cocos2d::CCArray* resources) override;
    bool ReadKindJson(vqJson* json, float sx, float sy) override;
    bool OnTouchBegan(float x, float y) override;
    bool FinishCreate() override;
    bool UpdateCenter() override;
    bool BuildShape() override;
    bool HitTest(cocos2d::CCPoint world) override;
    size_t MinRecordPoints() const override { return 4; }

    char letter;

private:
    cocos2d::CCLabelTTF* label = nullptr;
};
