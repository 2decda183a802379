/*
 * Turns touches into strokes and strokes into stamps or cleared rectangles. A touch appends a
 * point to the current stroke, then RenderPen or RenderEraser handles the points not yet rendered
 * and calls the virtual canvas operations. A finished stroke moves to m_pStrokes; Undo and Redo
 * shift entries between that list and m_pRedo, and Redraw replays the list through the same two
 * render methods. These read colour, width and eraser size from the painter, so nothing is drawn
 * without one. After LoadJson the bounds stay fixed and drawing is shifted so that their lower
 * corner becomes the origin.
 */
#include "ui/drawing/board/CDrawPanelBase.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCSprite.h"
#include "ui/drawing/board/CDrawLine.h"

#include <algorithm>
#include <cmath>

using cocos2d::CCPoint;

namespace {

// Equals the starting value of m_min. While m_min.x still holds it no stamp has set the bounds,
// and SaveJson refuses.
constexpr float kNeverStamped = 100000000;
// An eraser move never clears more rectangles than this, however long a received segment is.
constexpr int kMaxEraseSteps = 20000;

CDrawLine* StrokeAt(cocos2d::CCArray* list, unsigned index) {
    return static_cast<CDrawLine*>(list->objectAtIndex(index));
}

// Stored bounds are numbers from a file: anything not finite counts as 0.
float FiniteOrZero(float value) {
    return std::isfinite(value) ? value : 0.0f;
}

}  // namespace

CDrawPanelBase::CDrawPanelBase() : m_pStrokes(cocos2d::CCArray::create()), m_pRedo(cocos2d::CCArray::create()) {
    m_pStrokes->retain();
    m_pRedo->retain();
}

CDrawPanelBase::~CDrawPanelBase() {
    SetCurrent(nullptr);
    m_pStrokes->release();
    m_pRedo->release();
}

void CDrawPanelBase::SetCurrent(CDrawLine* stroke) {
    // Retained before the old one is released, so passing the current stroke again cannot destroy
    // it.
    CC_SAFE_RETAIN(stroke);
    CC_SAFE_RELEASE(m_pCurrent);
    m_pCurrent = stroke;
}

bool CDrawPanelBase::SetSize(const cocos2d::CCSize& size) {
    m_size = size;
    SetCurrent(nullptr);
    return true;
}

void CDrawPanelBase::Clear() {
    m_pStrokes->removeAllObjects();
    m_pRedo->removeAllObjects();
    SetCurrent(nullptr);
    ReleaseCanvas();
    m_bDirty = false;
}

bool CDrawPanelBase::TouchBegan(float x, float y) {
    if (!m_pPainter)
        return false;
    // Without a smoother RenderPen makes a new one and starts counting samples from 0. The zero
    // stamp count makes the first sample a stamp of its own, not the end of a line from the
    // previous stroke.
    m_pSmoother.reset();
    m_bDrawing = true;
    m_nStamps = 0;
    m_bFinishing = false;
    // A stroke whose touch never ended is kept once it has shape; a stub of a few points is continued.
    if (m_pCurrent && m_pCurrent->PointCount() > 3) {
        m_pStrokes->addObject(m_pCurrent);
        SetCurrent(nullptr);
    }
    AddPoint(x, y);
    m_pPainter->m_nMode == CDrawPainter::kEraser ? RenderEraser() : RenderPen();
    return true;
}

void CDrawPanelBase::TouchMoved(float x, float y) {
    if (!m_pPainter)
        return;
    AddPoint(x, y);
    m_pPainter->m_nMode == CDrawPainter::kEraser ? RenderEraser() : RenderPen();
}

void CDrawPanelBase::TouchEnded(float x, float y) {
    if (!m_pCurrent || !m_pPainter)
        return;
    AddPoint(x, y);
    m_bDrawing = false;
    // Set before RenderPen, which then hands the last point to the smoother's Finish instead of
    // adding it as one more input.
    m_bFinishing = true;
    if (m_pPainter->m_nMode != CDrawPainter::kEraser)
        RenderPen();
    // The flag goes up with the first stamp or erasure and stays up until Clear, so a panel that
    // was never drawn on keeps no stroke.
    if (m_bDirty)
        CommitCurrent();
    SetCurrent(nullptr);
}

void CDrawPanelBase::CommitCurrent() {
    // A stroke eraser that took nothing away is not listed, otherwise it would cost an undo step
    // without effect.
    if (!m_pCurrent->IsStrokeEraser() || m_pCurrent->ErasedStrokes()->count() > 0)
        m_pStrokes->addObject(m_pCurrent);
}

void CDrawPanelBase::AddPoint(float x, float y) {
    if (!m_pCurrent) {
        const bool eraser = m_pPainter->m_nMode == CDrawPainter::kEraser;
        // The stroke takes colour, width and eraser size from the painter at its first point;
        // Redraw later puts these back into the painter to repeat the stroke.
        SetCurrent(CDrawLine::create(m_pPainter->m_colour, m_pPainter->m_fWidth,
                                     eraser ? m_pPainter->m_eraserSize : cocos2d::CCSize(0, 0)));
        if (!eraser)
            m_pCurrent->m_opacity = m_pPainter->m_opacity;
    }
    m_pCurrent->AddPoint(x, y, m_pPainter->m_nTime);
}

unsigned char CDrawPanelBase::Opacity() const {
    // The stroke in progress decides, else the newest pen stroke. Erasers are passed over, and a
    // panel without pen strokes is opaque.
    if (m_pCurrent && m_pCurrent->IsPen())
        return m_pCurrent->m_opacity;
    for (unsigned i = m_pStrokes->count(); i-- > 0;) {
        if (CDrawLine* stroke = StrokeAt(m_pStrokes, i); stroke->IsPen())
            return stroke->m_opacity;
    }
    return 255;
}

// Changes the lists only; the canvas shows the result after a Redraw. The entry joins the redo
// list before it leaves the strokes, so one list holds a reference at every moment.
bool CDrawPanelBase::Undo() {
    if (m_pStrokes->count() == 0)
        return false;
    CDrawLine* last = StrokeAt(m_pStrokes, m_pStrokes->count() - 1);
    m_pRedo->addObject(last);
    m_pStrokes->removeLastObject();
    if (last->IsStrokeEraser()) {
        cocos2d::CCArray* erased = last->ErasedStrokes();
        // Say A, B, C loses A and then B: both are saved with index 0, since B had moved up. Going
        // backwards, B returns at 0 and then A at 0, which gives A, B, C again. The index is
        // clamped to the list's present length.
        for (unsigned i = erased->count(); i-- > 0;) {
            CDrawLine* stroke = StrokeAt(erased, i);
            const unsigned at = std::min<unsigned>(std::max(stroke->m_nSavedIndex, 0), m_pStrokes->count());
            m_pStrokes->insertObject(stroke, at);
        }
    }
    return true;
}

// With nothing to redo it still returns true, unlike Undo. A stroke eraser first takes its strokes
// out again and is then listed itself.
bool CDrawPanelBase::Redo() {
    if (m_pRedo->count() == 0)
        return true;
    CDrawLine* entry = StrokeAt(m_pRedo, m_pRedo->count() - 1);
    if (entry->IsStrokeEraser())
        m_pStrokes->removeObjectsInArray(entry->ErasedStrokes());
    m_pStrokes->addObject(entry);
    m_pRedo->removeLastObject();
    return true;
}

void CDrawPanelBase::Scale(float factor) {
    m_size = m_size * factor;
    m_min = m_min * factor;
    m_max = m_max * factor;
    // Undone strokes are scaled as well, so that a later redo fits the new size. The canvas is
    // dropped and needs a Redraw.
    for (cocos2d::CCArray* list : {m_pStrokes, m_pRedo})
        for (unsigned i = 0; i < list->count(); ++i)
            StrokeAt(list, i)->Scale(factor);
    ReleaseCanvas();
}

bool CDrawPanelBase::SaveJson(vqJson* json) {
    if (!json || !m_pPainter || m_pStrokes->count() == 0 || m_min.x == kNeverStamped)
        return false;
    for (unsigned i = 0; i < m_pStrokes->count(); ++i) {
        CDrawLine* stroke = StrokeAt(m_pStrokes, i);
        // Strokes taken by a stroke eraser have already left the list, so the eraser has nothing
        // to add to the saved picture. Area erasers are saved, because the strokes under them are
        // still whole.
        if (stroke->IsStrokeEraser())
            continue;
        auto* line = new vqJson();
        stroke->ToJson(line);
        json->appendObjectToArray("lines", line, true);
    }
    json->setFloat("x1", m_min.x);
    json->setFloat("y1", m_min.y);
    json->setFloat("x2", m_max.x);
    json->setFloat("y2", m_max.y);
    return true;
}

bool CDrawPanelBase::LoadJson(vqJson* json, float xFactor, float yFactor) {
    // Rendering reads its settings from a painter, so a panel without one gets its own.
    if (!m_pPainter)
        SetPainter(CDrawPainter::create());
    m_bOffsetMode = true;
    std::vector<vqJsonNode*>* lines = json ? json->getArray("lines") : nullptr;
    if (!lines)
        return false;
    bool kept = false;
    for (vqJsonNode* node : *lines) {
        CDrawLine* stroke = CDrawLine::create();
        // A line that cannot be read is skipped; loading fails only when no line is kept.
        if (stroke->FromJson(xFactor, yFactor, node->getObject())) {
            m_pStrokes->addObject(stroke);
            kept = true;
        }
    }
    if (!kept)
        return false;
    m_min = CCPoint(FiniteOrZero(json->getFloat("x1", 0) * xFactor), FiniteOrZero(json->getFloat("y1", 0) * yFactor));
    m_max = CCPoint(FiniteOrZero(json->getFloat("x2", 0) * xFactor), FiniteOrZero(json->getFloat("y2", 0) * yFactor));
    // The panel becomes as large as the bounds: corners (100, 50) and (300, 150) give 200 by 100,
    // and a stamp at (120, 60) is drawn at (20, 10).
    return SetSize(cocos2d::CCSize(m_max.x - m_min.x, m_max.y - m_min.y));
}

// Copies by saving and loading, so the copy has the strokes but no redo list, is cut to the drawn
// bounds and needs a Redraw to show. Null when there is nothing to save.
CDrawPanelBase* CDrawPanelBase::Clone() {
    vqJson saved;
    if (!SaveJson(&saved))
        return nullptr;
    CDrawPanelBase* copy = CreateSame();
    if (!copy || !copy->LoadJson(&saved, 1.0f, 1.0f))
        return nullptr;
    return copy;
}

void CDrawPanelBase::Redraw() {
    if (!m_pPainter)
        return;
    ReleaseCanvas();
    CDrawLine* aside = m_pCurrent;
    // SetCurrent releases the stroke in progress when the first replayed one takes its place; this
    // reference keeps it until it is put back.
    CC_SAFE_RETAIN(aside);
    const bool finishing = m_bFinishing;
    for (unsigned i = 0; i < m_pStrokes->count(); ++i) {
        CDrawLine* stroke = StrokeAt(m_pStrokes, i);
        if (stroke->IsStrokeEraser())
            continue;
        SetCurrent(stroke);
        // Starts the stroke again from its first point; otherwise the points already rendered
        // would be skipped.
        stroke->m_nRenderCursor = 0;
        m_nStamps = 0;
        if (stroke->IsAreaEraser()) {
            m_pPainter->m_eraserSize = stroke->m_eraserSize;
            RenderEraser();
        } else {
            m_pPainter->m_fWidth = stroke->m_fWidth;
            m_pPainter->m_colour = stroke->m_colour;
            m_pSmoother.reset();
            // The stroke is complete, so its last point must finish the smoothing in this same
            // pass.
            m_bFinishing = true;
            RenderPen();
        }
    }
    SetCurrent(aside);
    CC_SAFE_RELEASE(aside);
    m_bFinishing = finishing;
}

void CDrawPanelBase::RenderPen() {
    if (!m_pCurrent)
        return;
    if (!m_pSmoother) {
        m_pSmoother = std::make_unique<CPenSmoother>(CPenSmoother::Create());
        m_nSamplesStamped = 0;
    }
    const unsigned count = m_pCurrent->PointCount();
    for (unsigned i = static_cast<unsigned>(std::max(m_pCurrent->m_nRenderCursor, 0)); i < count; ++i) {
        const CDrawPoint* point = m_pCurrent->PointAt(i);
        if (m_bFinishing && i + 1 == count)
            m_pSmoother->Finish(point->x, point->y);
        else
            m_pSmoother->AddInputPoint(point->x, point->y, static_cast<int64_t>(point->m_fTime));
    }
    m_pCurrent->m_nRenderCursor = static_cast<int>(count);
    const std::vector<CPenSmoother::Sample>& samples = m_pSmoother->samples;
    // When there is no canvas or pen the sample count stays as it is, so the waiting samples are
    // stamped by a later call.
    if (samples.size() <= m_nSamplesStamped || !EnsureCanvas())
        return;
    cocos2d::CCSprite* pen = m_pPainter->PenSprite();
    if (!pen)
        return;
    // The nominal stamp size, at least 2, which keeps the upper limit t above the lower limit of
    // the clamp below. With d = 10, pressure 0.4 gives size 10, while 0.6 gives 15 and is cut to
    // 13.
    const float d = std::max(2.0f, pen->getContentSize().width * m_pPainter->m_fWidth);
    const float t = 1.3f * d;
    std::vector<float> xs, ys, sizes;
    auto stamp = [&](float x, float y, float size) {
        xs.push_back(x);
        ys.push_back(y);
        sizes.push_back(size);
        m_lastStamp = CCPoint(x, y);
        m_fLastStampSize = size;
        ++m_nStamps;
    };
    for (; m_nSamplesStamped < samples.size(); ++m_nSamplesStamped) {
        const CPenSmoother::Sample& sample = samples[m_nSamplesStamped];
        const float v = std::clamp(sample.pressure * d * 2.5f, 2.0f, t);
        if (m_nStamps == 0) {
            stamp(sample.x, sample.y, v);
            continue;
        }
        // Copies, because stamp overwrites both members while the segment is still being divided.
        const CCPoint from = m_lastStamp, to(sample.x, sample.y);
        const float size0 = m_fLastStampSize, dist = from.getDistance(to);
        float travelled = 0, size = size0;
        for (;;) {
            // Stamps lie half their size apart at size 2 and about a third from size 3.7 up. From
            // x 0 to a sample at 9 with size 6, they fall near 2, 4, 6 and 8; the next segment
            // starts at 8, so the rest of the way is not lost.
            const float next = travelled + std::max(0.3333f, 0.5f - (size - 2) / 10) * size;
            const float k = next / dist;
            // Written as a negation so that a NaN ends the loop too; a distance of 0 makes k
            // infinite and ends it as well.
            if (!(k < 1))
                break;
            size = size0 + k * (v - size0);
            stamp(from.x + k * (to.x - from.x), from.y + k * (to.y - from.y), size);
            travelled = next;
        }
    }
    if (xs.empty())
        return;
    BeginStamps();
    StampPolyline(xs, ys, sizes);
    EndStamps();
    m_bDirty = true;
}

void CDrawPanelBase::StampPolyline(const std::vector<float>& xs, const std::vector<float>& ys,
                                   const std::vector<float>& sizes) {
    cocos2d::CCSprite* pen = m_pPainter->PenSprite();
    if (!pen)
        return;
    pen->setColor(m_pPainter->m_colour);
    const cocos2d::CCSize image = pen->getContentSize();
    for (size_t i = 0; i < xs.size(); ++i) {
        // A stamp of size 16 from an image 64 wide is drawn at scale 0.25. With variable width
        // off, the painter's width is the scale itself.
        const float scale = m_pPainter->m_bVariableWidth && image.width > 0 ? sizes[i] / image.width : m_pPainter->m_fWidth;
        pen->setScale(scale);
        CCPoint position(xs[i], ys[i]);
        if (m_bOffsetMode)
            position = position - m_min;
        StampSprite(pen, position);
        if (!m_bOffsetMode) {
            const float w = image.width * scale, h = image.height * scale;
            // The bounds grow by the stamp's full width and height on each side, though it reaches
            // only half as far: a stamp 10 wide at x 50 covers 40 to 60 here.
            m_min = CCPoint(std::min(m_min.x, xs[i] - w), std::min(m_min.y, ys[i] - h));
            m_max = CCPoint(std::max(m_max.x, xs[i] + w), std::max(m_max.y, ys[i] + h));
        }
    }
}

// True when the segment's box, grown by the margin, misses the drawn bounds on at least one side.
bool CDrawPanelBase::OutsideBounds(const CCPoint& from, const CCPoint& to, float margin) const {
    return std::max(from.x, to.x) + margin < m_min.x || std::min(from.x, to.x) - margin > m_max.x ||
           std::max(from.y, to.y) + margin < m_min.y || std::min(from.y, to.y) - margin > m_max.y;
}

void CDrawPanelBase::RenderEraser() {
    if (!m_pCurrent)
        return;
    // A copy, since the Redraw further down changes the painter's eraser size.
    const cocos2d::CCSize size = m_pPainter->m_eraserSize;
    const bool strokeEraser = size.width >= CDrawLine::kStrokeEraserWidth;
    const float margin = strokeEraser ? 2 : std::max(size.width, size.height) / 2;
    bool erasing = false;
    CDrawPoint previous, current;
    while (m_pCurrent->NextSegment(&previous, &current)) {
        if (m_bOffsetMode && OutsideBounds(previous, current, margin))
            continue;
        if (strokeEraser) {
            MarkStrokesAlong(previous, current);
            continue;
        }
        // Opened at the first segment that really clears something, so segments outside the bounds
        // cost no opening of the canvas.
        if (!erasing) {
            if (!EnsureCanvas())
                return;
            BeginErase();
            erasing = true;
        }
        const float distance = previous.getDistance(current);
        const int n = std::min(static_cast<int>(std::isfinite(distance) ? std::floor(distance) : 0), kMaxEraseSteps);
        // Rectangles follow every half unit: a distance of 3.4 gives n = 3 and seven of them, the
        // last 3 units from the start. A distance that is not finite counts as 0.
        for (int i = 0; i <= 2 * n; ++i) {
            // A move of less than a unit clears the rectangle at its start only.
            const float k = n > 0 ? i / (2 * distance) : 0;
            CCPoint point = previous + (current - previous) * k;
            if (m_bOffsetMode)
                point = point - m_min;
            EraseRect(point.x - size.width / 2, point.y - size.height / 2, size.width, size.height);
        }
        m_bDirty = true;
    }
    // Strokes are only marked during the loop and removed here together, so a move over several
    // strokes costs one Redraw.
    if (strokeEraser && RemoveMarkedStrokes())
        Redraw();
    if (erasing)
        EndErase();
}

void CDrawPanelBase::MarkStrokesAlong(const CCPoint& from, const CCPoint& to) {
    for (unsigned i = 0; i < m_pStrokes->count(); ++i) {
        CDrawLine* stroke = StrokeAt(m_pStrokes, i);
        if (stroke->m_bErased || !stroke->IsPen() || !stroke->IntersectsSegment(from, to))
            continue;
        stroke->m_bErased = true;
        m_bDirty = true;
    }
}

bool CDrawPanelBase::RemoveMarkedStrokes() {
    bool removed = false;
    for (unsigned i = 0; i < m_pStrokes->count();) {
        CDrawLine* stroke = StrokeAt(m_pStrokes, i);
        if (!stroke->m_bErased) {
            ++i;
            continue;
        }
        // The index at the moment of removal: undo puts the strokes back in the opposite order, so every
        // stroke returns to its place however many eraser moves took strokes away.
        stroke->m_bErased = false;
        stroke->m_nSavedIndex = static_cast<int>(i);
        // Added to the eraser's list before the removal, so the stroke stays referenced. The index
        // does not advance, as the next stroke slides into this place.
        m_pCurrent->ErasedStrokes()->addObject(stroke);
        m_pStrokes->removeObjectAtIndex(i);
        removed = true;
    }
    return removed;
}
