#pragma once

#include "engine/core/CCLayer.h"
#include "engine/core/ccTypes.h"

#include <cstdint>

class CDrawView;
class CNetStream;
namespace cocos2d {
class CCSprite;
}

// A scratch-off cover over an answer: the teacher rubs the cover away with an eraser, and once enough
// is rubbed off (or the reveal is asked for) the rest fades out within a second. UI thread.
class CCoveredLayer : public cocos2d::CCLayer {
public:
    // Rubbing that has written more than this many bytes of strokes reveals the rest.
    static constexpr unsigned kRevealBytes = 600;
    static constexpr int64_t kFadeMs = 1000;

    static CCoveredLayer* create();
    // The cover made last, while it lives; the phone's reveal goes to it.
    static CCoveredLayer* Current();
    ~CCoveredLayer() override;

    // The answer under a cover of the colour with the cover node on it. False when the eraser cannot be
    // made; the caller then leaves the layer out.
    bool InitCover(cocos2d::CCNode* answer, cocos2d::CCNode* cover, const cocos2d::ccColor3B& colour);
    void visit() override;

    bool reveal = false;
    CDrawView* GetDrawView() const { return m_pDrawView; }
    CNetStream* GetStream() const { return m_pStream; }
    cocos2d::CCSprite* GetRevealSprite() const { return m_pRevealSprite; }

private:
    CCoveredLayer();
    void StartReveal();

    CNetStream* m_pStream = nullptr;  // owned
    CDrawView* m_pDrawView = nullptr;
    cocos2d::CCSprite* m_pRevealSprite = nullptr;
    int64_t m_nRevealStart = 0;
};
