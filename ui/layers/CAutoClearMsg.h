#pragma once

#include "engine/core/CCLabelTTF.h"
#include "runtime/CVQEvent.h"
#include "ui/layers/CCLayerRound.h"

#include <cstdint>

// A toast: a line of text in a filled rounded box that fades out over its duration, optionally drifting
// off one edge, then removes itself and fires event 1 once. It never takes touches.
class CAutoClearMsg : public CCLayerRound, public CVQEvent {
public:
    CREATE_FUNC(CAutoClearMsg);
    bool init() override;

    // direction: 0 stays, 1 left, 2 up, 3 right, 4 down, any other towards (0, 0). False for an empty text.
    bool ShowMsg(const char* text, int direction, float seconds, cocos2d::ccColor3B textColor,
                 cocos2d::ccColor3B bgColor);
    void visit() override;

    // Where the box's bottom-left corner ends for a direction, with box size and scene size.
    static cocos2d::CCPoint EndPosition(int direction, const cocos2d::CCSize& box,
                                        const cocos2d::CCSize& scene);

private:
    void OnFadeOutDone();
    void Finish();

    float m_fDuration = 0;
    cocos2d::CCLabelTTF* m_pLabel = nullptr;  // a child
    int64_t m_startMs = 0;
    bool m_bFinished = false;
};

bool ShowAutoClearToast(const char* text, int direction, float seconds, cocos2d::ccColor3B textColor,
                        cocos2d::ccColor3B bgColor);
