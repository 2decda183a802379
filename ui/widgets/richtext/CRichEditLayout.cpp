/*
 * Places every item of the editor, then keeps the display, the caret and the touch registrations
 * in step with those places. Relayout wraps each line with y growing downwards, flips the results
 * to an origin at the bottom left, sizes the content and corrects the scroll offset before it
 * shows anything. UpdateVisibleItems then puts the items inside the view on display, and scrolling
 * repeats that step without a new layout. Taps and caret moves read the positions and visual line
 * numbers left by the last layout, so they are only as fresh as that layout. While layoutDone is
 * false, positions are half converted and the display is left alone.
 */
#include "ui/widgets/richtext/CRichEditBase.h"
#include "ui/widgets/richtext/CRichEditWrap.h"

#include "engine/core/CCLayerColor.h"
#include "runtime/CPlatformInterface.h"
#include "ui/layers/CTouchLayerColor.h"
#include "ui/layers/vqTouchState.h"
#include "ui/widgets/CCCursor.h"

#include <algorithm>
#include <cmath>

using namespace cocos2d;

namespace {

constexpr float kContentWidthPad = 2;
constexpr float kScrollThird = 3;

// Pictures and attachment nodes are never marks; the text check also guards the cast.
bool IsMark(CRECIBase* item) {
    return item && item->IsText() && CRichEditBase::IsMarkSymbol(static_cast<CRECIText*>(item)->text);
}

bool IsWordChar(CRECIBase* item) {
    if (!item || !item->IsText())
        return false;
    const std::string& c = static_cast<CRECIText*>(item)->text;
    return CRichEditBase::IsWordChar(c.data(), c.size());
}

bool IsItalicText(CRECIBase* item) {
    return item->IsText() && static_cast<CRECIText*>(item)->italic;
}

// The items of one paragraph as the wrapping sees them.
template <class EndVisualLine>
struct ParagraphItems {
    CRichEditLine* line;
    EndVisualLine end;

    CRECIBase* Item(int i) const { return line->Item(static_cast<unsigned>(i)); }
    int count() const { return line->Count(); }
    float width(int i) const { return Item(i)->size.width; }
    float height(int i) const { return Item(i)->size.height; }
    bool isWord(int i) const { return IsWordChar(Item(i)); }
    // The wrap may ask about the index after the last item, which is no mark.
    bool isMark(int i) const { return i < count() && IsMark(Item(i)); }
    bool isItalic(int i) const { return IsItalicText(Item(i)); }
    void place(int i, float x, const CCSize& cell) {
        CRECIBase* item = Item(i);
        item->position.x = x;
        item->cellSize = cell;
        // A selected item's highlight takes the size of the cell, not of the item, and so has to
        // follow every layout.
        if (item->selectionLayer)
            item->selectionLayer->setContentSize(cell);
    }
    void endVisualLine(int first, int last, float height) { end(first, last, height); }
};

}  // namespace

// Works in two passes. The first wraps the lines from the top down and finds the caret; the second
// can run only when the total height is known, and turns every y into a distance from the bottom.
// Content size, offset, caret and display follow in that order, as each uses the one before.
void CRichEditBase::Relayout(bool scrollToCaret) {
    // Changing the offset below can lead to scrollViewDidScroll, which must not show items from a
    // layout in progress.
    layoutDone = false;
    ++m_nLayouts;
    const CCSize view = getViewSize();
    const float W = view.width;
    float y = 0;
    float widest = 0;
    int visual = 0;
    bool caretFound = false;
    CCPoint caret(0, 0);
    float caretHeight = defaultFontSize;
    int caretVisual = 0;

    // Gives the items of [first, end) the current bottom and visual line number. If the caret
    // stands before one of them, it takes that item's left edge and the line's height; later calls
    // leave it alone.
    auto finishVisualLine = [&](CRichEditLine* line, int first, int end, int lineIndex, float height) {
        for (int i = first; i < end; ++i) {
            CRECIBase* item = line->Item(static_cast<unsigned>(i));
            item->position.y = y;
            item->visualLine = visual;
            if (lineIndex == m_caretLine && i == m_caretIndex && !caretFound) {
                caret = CCPoint(item->position.x, y);
                caretHeight = height;
                caretVisual = visual;
                caretFound = true;
            }
        }
    };

    const CRichEditWrapSpacing spacing{W,    charSpacing,        lineSpacing,  defaultFontSize,
                                       wrap, squeezePunctuation, italicOverlap};
    for (int l = 0; l < GetLineCount(); ++l) {
        CRichEditLine* line = GetLine(l);
        line->top = y;
        const int count = line->Count();
        auto endVisualLine = [&, l](int first, int last, float height) {
            finishVisualLine(line, first, last, l, height);
            // Counts visual lines the wrap closes by itself. The last one of each paragraph is
            // finished outside this callback and counted at the end of the loop.
            ++visual;
        };
        ParagraphItems<decltype(endVisualLine)> items{line, endVisualLine};
        const CRichEditWrapEnd layout = WrapRichEditParagraph(items, spacing, y);
        widest = std::max(widest, layout.widest);
        // The last visual line: its items centred in its height, the whole of it centred when the line is.
        y += layout.height;
        // layout.x is where the last visual line ends. In a view 300 wide with the line ending at
        // 200, a centred line moves right by 50.
        const float c = line->centred ? (W - layout.x) * 0.5f : 0;
        finishVisualLine(line, layout.start, count, l, layout.height);
        for (int i = layout.start; i < count; ++i) {
            CRECIBase* item = line->Item(static_cast<unsigned>(i));
            item->position.y = y - (layout.height - item->size.height) * 0.5f;
            item->position.x += c;
        }
        // A caret after the last item, or in an empty line, has no item to take its place from and
        // stands at the end of the visual line. The shift is included here, whereas a caret found
        // before an item was recorded without it and gets it in the other branch.
        if (l == m_caretLine && !caretFound && m_caretIndex >= count) {
            caret = CCPoint(layout.x + c, y);
            caretHeight = layout.height;
            caretVisual = visual;
            caretFound = true;
        } else if (l == m_caretLine && caretFound && caretVisual == visual) {
            caret.x += c;
        }
        y += lineSpacing;
        // The paragraph factor changes the gap only between two lines that both hold items. With
        // factor 1.5 and spacing 6, that gap is 9 instead of 6.
        if (count > 0 && l + 1 < GetLineCount() && GetLine(l + 1)->Count() > 0)
            y += (paragraphSpacingFactor - 1) * lineSpacing;
        ++visual;
    }

    // Kept before H is raised to the view height, so GetTextHeight reports the lines alone.
    m_textHeight = y;
    float H = y;
    float top = 0;
    if (view.height > H) {
        if (centreVertically)
            top = (view.height - H) * 0.5f;
        H = view.height;
    }
    float width = charSpacing + kContentWidthPad + widest;
    float left = 0;
    if (W > width) {
        if (centreHorizontally)
            left = (W - width) * 0.5f;
        width = W;
    }
    // The flip to an origin at the bottom left: with H 500 and top 0, a y of 120 becomes 380.
    // line->top is converted too, because MoveCaretToPoint uses it to hit empty lines.
    for (CCObject* object : *m_lines) {
        auto* line = static_cast<CRichEditLine*>(object);
        line->top = H - top - line->top;
        for (CCObject* entry : *line) {
            auto* item = static_cast<CRECIBase*>(entry);
            item->position = CCPoint(item->position.x + left, H - top - item->position.y);
        }
    }
    if (!caretFound)
        caretHeight = defaultFontSize;
    caret = CCPoint(caret.x + left, H - top - caret.y);

    const float oldHeight = getContentSize().height;
    CCPoint offset = getContentOffset();
    setContentSize(CCSize(width, H));
    // The content is anchored at its bottom, so added height would push the text on show upwards.
    // Growing from 500 to 560 lowers the offset by 60 and the same text stays in view.
    if (H != oldHeight)
        offset.y -= H - oldHeight;
    offset.x = width <= view.width ? 0 : std::min(0.0f, std::max(offset.x, view.width - width));
    // The offset runs from view minus content up to 0. For a view of 300 and content of 500, -200
    // shows the top and 0 the bottom; content that fits gets 0.
    offset.y = H <= view.height ? 0 : std::min(0.0f, std::max(offset.y, view.height - H));
    setContentOffset(offset, false);

    m_caretPosition = caret;
    // Only the height comes from the layout; the width belongs to the cursor node and is read in
    // UpdateCursor.
    m_caretSize = CCSize(m_caretSize.width, caretHeight);
    m_caretVisualLine = caretVisual;
    // Needs the new caret place and content size, and starts from the corrected offset.
    if (scrollToCaret)
        ScrollToCaret();
    UpdateCursor();
    // Must be set before UpdateVisibleItems, which does nothing while it is false.
    layoutDone = true;
    UpdateVisibleItems();
    OnLayoutChanged();
}

// The first line is at the top of the content, so content of 500 in a view of 300 needs the offset
// -200.
void CRichEditBase::ScrollToStart() {
    const float over = getContentSize().height - getViewSize().height;
    setContentOffset(CCPoint(0, over > 0 ? -over : 0), false);
}

// Moves the content no further than needed vertically, and not at all in a direction where it fits
// the view.
void CRichEditBase::ScrollToCaret() {
    const CCSize view = getViewSize();
    const CCSize content = getContentSize();
    CCPoint offset = getContentOffset();
    const float bottom = m_caretPosition.y;
    const float topEdge = m_caretPosition.y + m_caretSize.height;
    if (content.height > view.height) {
        // A caret from 400 to 420 at offset -50 reaches 370 in a view of 300, so the offset
        // becomes -120. The bottom is tested second and so wins when the caret is taller than the
        // view.
        if (topEdge + offset.y > view.height)
            offset.y = view.height - topEdge;
        if (bottom + offset.y < 0)
            offset.y = -bottom;
    }
    if (content.width > view.width) {
        const float x = m_caretPosition.x;
        const float right = x + m_caretSize.width + charSpacing + kContentWidthPad;
        if (x + offset.x < 0) {
            offset.x = -x;
        } else if (right + offset.x > view.width) {
            // Past the right edge the view jumps rather than creeps. In a view 300 wide with right
            // at 520, the left edge becomes 420, so the caret ends a third of the way in and
            // typing has room before the next jump.
            float leftEdge = std::min(x, right - view.width / kScrollThird);
            if (right - leftEdge > view.width)
                leftEdge = std::min(x, right - view.width);
            offset.x = -leftEdge;
        }
    }
    setContentOffset(offset, false);
}

void CRichEditBase::UpdateCursor() {
    if (!m_pCursor)
        return;
    m_caretSize.width = m_pCursor->getContentSize().width;
    m_pCursor->setContentSize(m_caretSize);
    m_pCursor->setPosition(m_caretPosition);
    // The input method is told the caret's top left corner in world coordinates, and only while
    // the caret is on display in an editable view.
    if (editable && m_pCursor->getParent()) {
        const CCPoint world = getContainer()->convertToWorldSpace(
            CCPoint(m_caretPosition.x, m_caretPosition.y + m_caretSize.height));
        GetPlatformInterface().SetImeCompositionPos(static_cast<int>(world.x), static_cast<int>(world.y), false);
    }
}

void CRichEditBase::scrollViewDidScroll(cocos2d::extension::CCScrollView* view) {
    CEventScrollView::scrollViewDidScroll(view);
    if (layoutDone && getContentSize().height > getViewSize().height)
        UpdateVisibleItems();
}

// The flag records whether the node is in the touch layer, so a second call has no effect. It is
// cleared even when there is no touch layer.
void CRichEditBase::UnregisterNode(CCNode* node, bool* registered) {
    if (*registered && m_pTouchLayer)
        m_pTouchLayer->RemoveTouchNode(node);
    *registered = false;
}

// Adds an item at most once until UnregisterNode clears its flag, and only while the editor is on
// the running scene.
void CRichEditBase::RegisterItem(CRECIBase* item) {
    if (!m_pTouchLayer || item->touchRegistered || !item->IsTouchable() || !isRunning())
        return;
    m_pTouchLayer->AddTouchNode(item->sprite, this, touchnode_selector(CRichEditBase::OnItemTouched), false);
    item->touchRegistered = true;
}

void CRichEditBase::DropLineLayers() {
    for (CCObject* object : *m_lineLayers) {
        auto* layer = static_cast<CRichEditLineLayer*>(object);
        // Each layer leaves the touch layer before it is taken apart. Its children are removed as
        // well, so that their sprites can be added to a new layer.
        UnregisterNode(layer, &layer->touchRegistered);
        layer->removeAllChildren();
        layer->removeFromParent();
    }
    m_lineLayers->removeAllObjects();
}

// Off the scene nothing is shown or touched: entering it places the items once, where a list measuring
// its rows would otherwise place them after every step of filling each edit.
void CRichEditBase::UpdateVisibleItems() {
    if (!layoutDone || !isRunning())
        return;
    const CCSize view = getViewSize();
    const CCPoint offset = getContentOffset();
    // The view expressed in content coordinates: offset -200 with a view 300 high covers y from
    // 200 to 500.
    const CCRect visible(-offset.x, -offset.y, view.width, view.height);
    DropLineLayers();
    CCNode* container = getContainer();
    for (CCObject* object : *m_lines) {
        std::vector<CRECIBase*> texts;
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        for (CCObject* entry : *static_cast<CRichEditLine*>(object)) {
            auto* item = static_cast<CRECIBase*>(entry);
            if (!item->sprite)
                continue;
            const CCPoint& p = item->position;
            const bool outside = p.x >= visible.getMaxX() || p.x + item->size.width < visible.getMinX() ||
                                 p.y > visible.getMaxY() || p.y + item->size.height < visible.getMinY();
            if (outside) {
                // Items already off display and unregistered are skipped, so scrolling a long text
                // does no needless work on them.
                if (item->IsShown() || item->touchRegistered) {
                    UnregisterNode(item->sprite, &item->touchRegistered);
                    item->TakeOffDisplay();
                }
                continue;
            }
            // Characters are not added to the container themselves. Those of one CRichEditLine,
            // over all its visual lines in view, are collected with their bounding box and share
            // one layer made below.
            if (item->IsText()) {
                item->TakeOffDisplay();
                if (texts.empty())
                    minX = p.x, minY = p.y, maxX = p.x + item->cellSize.width, maxY = p.y + item->size.height;
                minX = std::min(minX, p.x);
                minY = std::min(minY, p.y);
                maxX = std::max(maxX, p.x + item->cellSize.width);
                maxY = std::max(maxY, p.y + std::max(item->size.height, item->cellSize.height));
                texts.push_back(item);
                continue;
            }
            // Pictures and nodes go straight into the container at their content position and
            // register for touches themselves. Their selection layer goes behind them with order
            // -1.
            item->sprite->setPosition(p);
            if (!item->sprite->getParent())
                container->addChild(item->sprite);
            RegisterItem(item);
            if (item->selectionLayer) {
                item->selectionLayer->setPosition(p);
                if (!item->selectionLayer->getParent())
                    container->addChild(item->selectionLayer, -1);
            }
        }
        if (texts.empty())
            continue;
        CRichEditLineLayer* layer = CRichEditLineLayer::create();
        layer->setContentSize(CCSize(maxX - minX, maxY - minY));
        layer->setPosition(CCPoint(minX, minY));
        for (CRECIBase* item : texts) {
            // Children are placed relative to the layer's corner: an item at x 130 in a layer
            // starting at 100 gets 30.
            const CCPoint at(item->position.x - minX, item->position.y - minY);
            item->sprite->setPosition(at);
            layer->addChild(item->sprite);
            if (item->selectionLayer) {
                item->selectionLayer->setPosition(at);
                layer->addChild(item->selectionLayer, -1);
            }
            layer->hasLinks = layer->hasLinks || item->IsTouchable();
        }
        m_lineLayers->addObject(layer);
        container->addChild(layer);
        // One registration serves all the links of the layer; OnTap works out from the location
        // which character was hit.
        if (m_pTouchLayer && layer->hasLinks && isRunning()) {
            m_pTouchLayer->AddTouchNode(layer, this, touchnode_selector(CRichEditBase::OnItemTouched), false);
            layer->touchRegistered = true;
        }
    }
    if (m_pCursor && m_pCursor->getParent())
        UpdateCursor();
}

// Serves item sprites and line layers alike, so the node is ignored and the last touch location
// decides.
void CRichEditBase::OnItemTouched(CCNode*, int phase) {
    if (phase == kTouchNodeTapped)
        OnTap(g_lastTouchLocation);
}

void CRichEditBase::SetTouchLayer(CTouchLayerColor* layer) {
    if (layer == m_pTouchLayer)
        return;
    // Registrations must be removed while m_pTouchLayer still points to the old layer, since
    // UnregisterNode uses it. UpdateVisibleItems then registers what is in view with the new one,
    // if there is one.
    if (m_pTouchLayer) {
        for (CCObject* object : *m_lines)
            for (CCObject* entry : *static_cast<CRichEditLine*>(object)) {
                auto* item = static_cast<CRECIBase*>(entry);
                if (item->sprite)
                    UnregisterNode(item->sprite, &item->touchRegistered);
            }
        for (CCObject* object : *m_lineLayers)
            UnregisterNode(static_cast<CRichEditLineLayer*>(object),
                           &static_cast<CRichEditLineLayer*>(object)->touchRegistered);
    }
    m_pTouchLayer = layer;
    if (layoutDone)
        UpdateVisibleItems();
}

// In an editable view a tap drops the selection, moves the caret and counts as handled wherever it
// lands. In a read-only view the first shown item under the point decides, and the result is false
// if that item is not touchable or did not open.
bool CRichEditBase::OnTap(const CCPoint& world) {
    const CCPoint point = getContainer()->convertToNodeSpace(world);
    if (editable) {
        ClearSelection();
        // MoveCaretToPoint subtracts the scroll offset itself, so it gets the point in the view's
        // coordinates, not the container's.
        return MoveCaretToPoint(convertToNodeSpace(world)), true;
    }
    for (CCObject* object : *m_lines)
        for (CCObject* entry : *static_cast<CRichEditLine*>(object)) {
            auto* item = static_cast<CRECIBase*>(entry);
            const CCPoint& p = item->position;
            // The hit area includes the gap to the right of the item and the gap below it, so a
            // tap between two characters of a link still finds one.
            if (!item->IsShown() || point.x < p.x || point.x > p.x + item->size.width + charSpacing ||
                point.y < p.y - lineSpacing || point.y > p.y + item->size.height)
                continue;
            CCPoint inside = point;
            return item->IsTouchable() && OpenItem(item, &inside);
        }
    return false;
}

// Takes a point in view coordinates. A point that matches no line leaves the caret where it is and
// still returns true.
bool CRichEditBase::MoveCaretToPoint(const CCPoint& point) {
    if (m_lines->count() == 0)
        return SetCaret(0, 0);
    const CCPoint p = point - getContentOffset();
    for (int l = 0; l < GetLineCount(); ++l) {
        CRichEditLine* line = GetLine(l);
        if (line->Count() == 0) {
            // An empty line has no items to test, so it is hit in a band of one default font size
            // below its top.
            if (p.y <= line->top && p.y >= line->top - defaultFontSize)
                return SetCaret(l, 0);
            continue;
        }
        for (int i = 0; i < line->Count(); ++i) {
            CRECIBase* item = line->Item(static_cast<unsigned>(i));
            if (p.y < item->position.y - lineSpacing || p.y > item->position.y + item->cellSize.height)
                continue;
            if (p.x >= item->position.x && p.x <= item->position.x + item->size.width + charSpacing)
                return SetCaret(l, i);
            // Right of the paragraph's last item the caret goes after it. Right of an earlier
            // visual line it goes before that line's last item, because the next index already
            // belongs to the line below.
            if (i + 1 == line->Count())
                return SetCaret(l, line->Count());
            if (line->Item(static_cast<unsigned>(i + 1))->visualLine != item->visualLine)
                return SetCaret(l, i);
        }
    }
    return true;
}

int CRichEditBase::CaretVisualLine() const {
    return m_caretVisualLine;
}

// Looks for the item on the target visual line whose left edge is nearest to the caret. With the
// caret at 50 and items at 30, 48 and 66, the second wins; on a tie the earlier one stays.
bool CRichEditBase::MoveCaretToVisualLine(int target, int searchLine) {
    const float caretX = m_caretPosition.x;
    // The caret's own line comes first, as a wrapped paragraph holds several visual lines and the
    // target may be one of them.
    for (int l : {m_caretLine, searchLine}) {
        CRichEditLine* line = GetLine(l);
        if (!line)
            continue;
        int best = -1;
        float distance = 999999;
        for (int i = 0; i < line->Count(); ++i) {
            CRECIBase* item = line->Item(static_cast<unsigned>(i));
            if (item->visualLine != target)
                continue;
            const float d = std::fabs(item->position.x - caretX);
            if (d < distance)
                distance = d, best = i;
        }
        if (best >= 0)
            return SetCaret(l, best);
        // The neighbouring line has no item on the target, as when it is empty, so the caret goes
        // to its start.
        if (l == searchLine && l != m_caretLine)
            return SetCaret(l, 0);
    }
    return true;
}

bool CRichEditBase::MoveCaretUp() {
    const int visual = CaretVisualLine();
    if (visual == 0)
        return true;
    return MoveCaretToVisualLine(visual - 1, m_caretLine - 1);
}

bool CRichEditBase::MoveCaretDown() {
    // Needs no check for the last visual line: no item has the next number and there is no further
    // line, so the caret stays.
    return MoveCaretToVisualLine(CaretVisualLine() + 1, m_caretLine + 1);
}

bool CRichEditBase::MoveCaretLeft() {
    if (m_caretIndex > 0)
        return SetCaret(m_caretLine, m_caretIndex - 1);
    // The step from index 0 to the end of the line before crosses a line break, just as
    // MoveCaretRight crosses it the other way.
    if (m_caretLine > 0)
        return SetCaret(m_caretLine - 1, GetLine(m_caretLine - 1)->Count());
    return true;
}

bool CRichEditBase::MoveCaretRight() {
    CRichEditLine* line = GetLine(m_caretLine);
    if (line && m_caretIndex < line->Count())
        return SetCaret(m_caretLine, m_caretIndex + 1);
    if (m_caretLine + 1 < GetLineCount())
        return SetCaret(m_caretLine + 1, 0);
    return true;
}

bool CRichEditBase::MoveCaretToLineStart() {
    CRichEditLine* line = GetLine(m_caretLine);
    if (!line)
        return SetCaret(m_caretLine, 0);
    int i = std::min(m_caretIndex, line->Count());
    while (i > 0 && line->Item(static_cast<unsigned>(i - 1))->visualLine == m_caretVisualLine)
        --i;
    return SetCaret(m_caretLine, i);
}

bool CRichEditBase::MoveCaretToLineEnd() {
    CRichEditLine* line = GetLine(m_caretLine);
    if (!line)
        return SetCaret(m_caretLine, 0);
    int i = m_caretIndex;
    // Stops at the first index whose item is on another visual line, or at the item count when the
    // paragraph ends first.
    while (i < line->Count() && line->Item(static_cast<unsigned>(i))->visualLine == m_caretVisualLine)
        ++i;
    return SetCaret(m_caretLine, i);
}

bool CRichEditBase::MoveCaretToEnd() {
    const int last = std::max(0, GetLineCount() - 1);
    return SetCaret(last, GetLine(last) ? GetLine(last)->Count() : 0);
}
