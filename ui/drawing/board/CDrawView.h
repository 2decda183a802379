#pragma once

#include "engine/core/CCLayerColor.h"
#include "runtime/CVQEvent.h"
#include "ui/drawing/board/CDrawRecord.h"

#include <cstdint>

namespace cocos2d {
class CCArray;
}
class CDrawBoard;
class CDrawPainter;
class CNetStream;

// One finger on a drawing view.
class CTouchBeginInfo : public cocos2d::CCObject {
public:
    static CTouchBeginInfo* create(int id, int64_t time, const cocos2d::CCPoint& location);

    int m_nTouchId = 0;
    int64_t m_nTime = 0;
    cocos2d::CCPoint m_start;
    cocos2d::CCPoint m_current;
    bool m_bEnded = false;
};

// What the touch events 4001 to 4003 carry: the record about to be written.
struct CDrawTouchRecord {
    int painterId;
    int time;
    float x, y;
};

// The drawing surface features place on their screens. Every touch becomes a record of its drawing stream,
// and the view draws only by applying the records it reads back each frame, so live drawing, a reloaded
// page and a stream received from a peer all take one road. It keeps pages (boards) and painters by id and
// tells its owner about touches and gestures through events 4001 to 4013.
class CDrawView : public cocos2d::CCLayerColor, public CVQEvent {
public:
    enum Event {
        kBeforeTouchBegan = 4001,
        kBeforeTouchMoved = 4002,
        kBeforeTouchEnded = 4003,
        kTouchBegins = 4004,
        kSingleTouchMoves = 4005,
        kTouchEndedApplied = 4006,
        kSecondFinger = 4007,
        kFingerMoves = 4009,
        kAllFingersUp = 4010,
        kGestureBegins = 4011,
        kGestureMoves = 4012,
        kGestureEnds = 4013,
    };
    static constexpr int kOwnPainterId = 1;
    // A frame applies records for at most this long, so a long received stream is caught up over frames.
    static constexpr int64_t kReplayBudgetMs = 50;

    static CDrawView* create();
    ~CDrawView() override;

    // The stream is kept, not owned; null makes one of the view's own. False when page 0 cannot be made.
    bool InitWithStream(CNetStream* stream, const cocos2d::CCSize& recordedSize);
    void SetViewSize(const cocos2d::CCSize& size);
    virtual void Reset();
    bool AddPage();
    bool SelectPage(int index);
    void EnableDrawing();
    // Applies the records that are there, within the frame's budget.
    void Replay(float dt = 0);

    // Record writers: they only append; a record takes effect when the replay applies it.
    void WriteWidth(float width);
    void WriteColour(const cocos2d::ccColor3B& colour);
    void WriteMode(int mode);
    void WriteSize(float size);
    void WriteOpacity(int opacity);
    void WriteTouch(int kind, int painterId, int time, float x, float y);
    void WriteClearRect(const cocos2d::CCPoint& corner1, const cocos2d::CCPoint& corner2);

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    CNetStream* GetStream() const { return m_pStream; }
    bool IsStopped() const { return m_bStopped; }
    int GetPageCount() const;
    int GetPageIndex() const { return m_nPageIndex; }
    CDrawBoard* GetPage(int index) const;
    CDrawBoard* GetCurrentBoard() const { return m_pCurrentBoard; }
    CDrawPainter* GetPainter(int id) const;
    CDrawPainter* GetCurrentPainter() const { return m_pCurrentPainter; }
    CDrawPainter* GetOwnPainter() const { return m_pOwnPainter; }
    const cocos2d::CCSize& GetRecordedSize() const { return m_recordedSize; }
    bool IsGestureActive() const { return m_bGestureActive; }

    cocos2d::ccColor3B m_ownPenColour;
    float m_fOwnPenSize = 8.0f;
    bool m_bPanelsTouchEnabled = true;

private:
    enum class Applied { Yes, Refused, Skipped, End };
    Applied Apply(const CDrawRecord& record);
    Applied ApplySetting(const CDrawRecord& record);
    Applied ApplyImage(const CDrawRecord& record);
    Applied ApplyTouch(const CDrawRecord& record);
    bool SelectPainter(int id);
    void DefinePainter(const CDrawRecord& record);
    int64_t Now() const;
    cocos2d::CCPoint ToRecorded(const cocos2d::CCPoint& location) const;
    cocos2d::CCPoint ToView(float x, float y) const;
    void EndTouch(cocos2d::CCTouch* touch);
    void ClearPages();

    cocos2d::CCSize m_recordedSize;
    bool m_bStopped = false;
    bool m_bOwnsStream = false;
    CNetStream* m_pStream = nullptr;
    int64_t m_nStartTime = 0;
    cocos2d::CCArray* m_pActiveTouches = nullptr;
    bool m_bGestureActive = false;
    int64_t m_nLastGestureEnd = 0;
    int m_nPageIndex = 0;
    CDrawBoard* m_pCurrentBoard = nullptr;  // one of the pages
    cocos2d::CCArray* m_pPages = nullptr;
    CDrawPainter* m_pCurrentPainter = nullptr;  // one of the painters
    cocos2d::CCArray* m_pPainters = nullptr;
    int m_nOwnPainterId = -1;
    CDrawPainter* m_pOwnPainter = nullptr;  // one of the painters
};
