/*
 * Builds a layer with an answer lying beneath a drawing view that has the cover painted on it, and
 * fades the cover away once enough has been rubbed off. InitCover does the building and must
 * follow create, which gives an empty layer. Each frame visit looks at the reveal flag and at the
 * length of the stroke stream; when either calls for it, StartReveal swaps the live view for a
 * sprite of its canvas. From then on visit lowers the sprite's opacity by the time passed.
 */
#include "features/classroom/dictation/CCoveredLayer.h"

#include "engine/core/CCEGLView.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "runtime/CNetStream.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/common/vqUiClock.h"
#include "ui/drawing/board/CDrawBoard.h"
#include "ui/drawing/board/CDrawPanel.h"
#include "ui/drawing/board/CDrawView.h"
#include "ui/drawing/pixels/CRenderTextureEx.h"

#include <algorithm>
#include <cstring>

using namespace cocos2d;

namespace {

CCoveredLayer* g_current = nullptr;

constexpr unsigned char kEraseMode[] = {0x07, 0x01, 0x17, 0, 0, 0, 0, 0x01};
constexpr unsigned char kPenSizeHead[] = {0x0A, 0x01, 0x19, 0, 0, 0, 0};

// The pen-size record: the head, then the size as a big-endian single-precision float.
void appendPenSize(CNetStream& stream, float size) {
    uint32_t bits = 0;
    // Copying the bytes is the defined way to read a float's bits, and the shifts give the same
    // order on any host. A size of 30 has the bits 0x41F00000 and is written as 41 F0 00 00.
    std::memcpy(&bits, &size, sizeof bits);
    const unsigned char value[] = {static_cast<unsigned char>(bits >> 24),
                                   static_cast<unsigned char>(bits >> 16),
                                   static_cast<unsigned char>(bits >> 8), static_cast<unsigned char>(bits)};
    stream.Append(kPenSizeHead, sizeof kPenSizeHead);
    stream.Append(value, sizeof value);
}

// Null as soon as one link of the chain is missing, so callers need a single test.
CRenderTextureEx* canvasOf(CDrawView* view) {
    CDrawBoard* board = view ? view->GetCurrentBoard() : nullptr;
    CDrawPanel* panel = board ? board->GetDrawPanel() : nullptr;
    return panel ? panel->MakeCanvas() : nullptr;
}

}  // namespace

CCoveredLayer* CCoveredLayer::create() {
    auto* layer = new CCoveredLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CCoveredLayer* CCoveredLayer::Current() {
    return g_current;
}

CCoveredLayer::CCoveredLayer() {
    g_current = this;
}

CCoveredLayer::~CCoveredLayer() {
    // A newer cover may already have taken the place: the dictation screen builds its next cover
    // while the old header is still alive.
    if (g_current == this)
        g_current = nullptr;
    delete m_pStream;
}

bool CCoveredLayer::InitCover(CCNode* answer, CCNode* cover, const ccColor3B& colour) {
    const float s = GetScreenStateServices().GetDesignScale();
    const float m = 20 * s;
    // The larger of the two nodes plus a margin of two m on each side: at scale 1, widths of 400
    // and 300 give 480. The width is then held to that of the frame.
    float width = std::max(answer->getContentSize().width, cover->getContentSize().width) + 4 * m;
    const float height = std::max(answer->getContentSize().height, cover->getContentSize().height) + 4 * m;
    if (CCEGLView* view = CCEGLView::sharedOpenGLView())
        width = std::min(width, view->getFrameSize().width);
    const CCSize size(width, height);
    setContentSize(size);
    // Layers place their corner, not their anchor, unless told otherwise.
    answer->ignoreAnchorPointForPosition(false);
    answer->setAnchorPoint(CCPoint(0.5f, 0.5f));
    answer->setPosition(CCPoint(width / 2, height / 2));
    addChild(answer, -1);

    if (!m_pStream)
        m_pStream = new CNetStream();
    m_pStream->SetReadPos(0);
    CDrawView* view = CDrawView::create();
    if (!view)
        return false;
    view->SetViewSize(size);
    if (!view->InitWithStream(m_pStream, size))
        return false;
    view->EnableDrawing();
    // These two records, 19 bytes together, go into the same stream whose length visit compares
    // with kRevealBytes.
    m_pStream->Append(kEraseMode, sizeof kEraseMode);
    appendPenSize(*m_pStream, 30 * s);
    view->setAnchorPoint(CCPoint(0, 0));
    view->setPosition(CCPoint(0, 0));
    view->setTouchPriority(-2);
    view->setTouchEnabled(true);

    // Never joins the scene tree. It is visited once between begin and end below, which turns the
    // colour and the cover node into canvas pixels that the eraser can take away.
    CCLayerColor* picture = CCLayerColor::create(ccc4(colour.r, colour.g, colour.b, 255), width, height);
    cover->ignoreAnchorPointForPosition(false);
    cover->setAnchorPoint(CCPoint(0.5f, 0.5f));
    cover->setPosition(CCPoint(width / 2, height / 2));
    picture->addChild(cover);
    if (CRenderTextureEx* canvas = canvasOf(view)) {
        if (auto* sprite = dynamic_cast<CCSprite*>(cover); sprite && sprite->getTexture())
            sprite->getTexture()->setAliasTexParameters();
        canvas->begin();
        picture->visit();
        canvas->end();
    }
    addChild(view, 10);
    m_pDrawView = view;
    return true;
}

// The sprite is made from the canvas before the view is removed, so it shows what the teacher had
// left of the cover.
void CCoveredLayer::StartReveal() {
    CRenderTextureEx* canvas = canvasOf(m_pDrawView);
    m_pRevealSprite = canvas ? CreateSpriteFromRenderTexture(canvas) : nullptr;
    // An empty sprite stands in when there is no picture, because visit takes a non-null sprite to
    // mean that the reveal has begun.
    if (!m_pRevealSprite)
        m_pRevealSprite = CCSprite::create();
    m_pRevealSprite->setAnchorPoint(CCPoint(0, 0));
    addChild(m_pRevealSprite, 10);
    m_pDrawView->removeFromParentAndCleanup(true);
    m_pDrawView = nullptr;
    m_nRevealStart = UiSteadyMs();
}

void CCoveredLayer::visit() {
    if (!m_pRevealSprite && m_pDrawView && m_pStream &&
        (reveal || static_cast<unsigned>(m_pStream->GetLength()) > kRevealBytes))
        StartReveal();
    if (m_pRevealSprite) {
        const int64_t t = UiSteadyMs() - m_nRevealStart;
        // After 500 ms the opacity is 255 - 127 = 128. From kFadeMs on it is set to 0 outright, as
        // the formula would go below zero and wrap in the byte.
        if (t < kFadeMs)
            m_pRevealSprite->setOpacity(static_cast<GLubyte>(255 - t * 255 / kFadeMs));
        else
            m_pRevealSprite->setOpacity(0);
    }
    CCLayer::visit();
}
