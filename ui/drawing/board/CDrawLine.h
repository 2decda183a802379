#pragma once

#include "engine/core/CCArray.h"
#include "engine/core/CCGeometry.h"
#include "engine/core/CCObject.h"
#include "engine/core/ccTypes.h"

#include <string>
#include <vector>

class vqJson;

// One captured point of a stroke. The point part is where it is drawn: the raw coordinates times the scale.
class CDrawPoint : public cocos2d::CCPoint {
public:
    CDrawPoint() = default;
    CDrawPoint(float rawX, float rawY, float time, float scale)
        : m_fRawX(rawX), m_fRawY(rawY), m_fTime(time) {
        SetScale(scale);
    }
    // Sets the cumulative scale and moves the drawn position with it.
    void SetScale(float scale) {
        m_fScale = scale;
        x = m_fRawX * scale;
        y = m_fRawY * scale;
    }

    float m_fRawX = 0;
    float m_fRawY = 0;
    float m_fTime = 0;
    float m_fScale = 1;
};

// A stroke: a polyline of timed points with the pen's colour and width. The same record carries the two
// eraser paths, told apart by the eraser size's width w: w <= 0.1 pen stroke, below 10000 an area eraser
// that clears a w x h rectangle along its path, 10000 or more a stroke eraser that keeps the strokes it
// removed.
class CDrawLine : public cocos2d::CCObject {
public:
    static constexpr float kStrokeEraserWidth = 10000;
    // Reading a stored or received stroke stops here, so a huge "pts" text cannot grow a stroke without end.
    static constexpr unsigned kMaxPoints = 200000;

    static CDrawLine* create();
    static CDrawLine* create(const cocos2d::ccColor3B& colour, float width, const cocos2d::CCSize& eraserSize);
    CDrawLine();
    ~CDrawLine() override;

    bool IsPen() const { return m_eraserSize.width <= 0.1f; }
    bool IsAreaEraser() const { return !IsPen() && !IsStrokeEraser(); }
    bool IsStrokeEraser() const { return m_eraserSize.width >= kStrokeEraserWidth; }

    void AddPoint(float x, float y, int time);
    void Scale(float factor);
    // The renderers' walk: the next pair of points not yet consumed, the first pair being points 0 and 1.
    bool NextSegment(CDrawPoint* previous, CDrawPoint* current);
    // Whether the eraser segment a-b crosses the stroke or passes within width x 30 of it.
    bool IntersectsSegment(const cocos2d::CCPoint& a, const cocos2d::CCPoint& b) const;

    bool ToJson(vqJson* json) const;
    // True when at least one point was read.
    bool FromJson(float xFactor, float yFactor, vqJson* json);

    unsigned PointCount() const {
        DecodePendingPoints();
        return static_cast<unsigned>(m_points.size());
    }
    const CDrawPoint* PointAt(unsigned index) const {
        DecodePendingPoints();
        return &m_points[index];
    }
    // Made on first use: most lines are pen strokes, which never hold any.
    cocos2d::CCArray* ErasedStrokes();

    bool m_bErased = false;
    int m_nSavedIndex = 0;
    float m_fWidth = 0;
    cocos2d::ccColor3B m_colour;
    // Stored as "a" only below 255, so opaque strokes read as they always did.
    unsigned char m_opacity = 255;
    cocos2d::CCSize m_eraserSize;
    int m_nRenderCursor = 0;

private:
    void DecodePendingPoints() const {
        if (m_pending.waiting)
            DecodePending();
    }
    void DecodePending() const;

    // Points are values: a board file holds hundreds of thousands of them.
    mutable std::vector<CDrawPoint> m_points;
    // A read stroke keeps its first point and the rest of its "pts" text until its points are first needed:
    // most strokes of a large board lie off screen, and decoding them was most of reading a board.
    struct PendingPoints {
        bool waiting = false;
        bool withScale = true;
        float xFactor = 1;
        float yFactor = 1;
        CDrawPoint first;
        std::string rest;
    };
    mutable PendingPoints m_pending;
    cocos2d::CCArray* m_pErased = nullptr;  // retained
};
