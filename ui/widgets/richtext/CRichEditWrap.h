#pragma once

#include "engine/core/CCGeometry.h"

#include <algorithm>

// How a paragraph of a rich-text editor wraps into visual lines: words of letters move down whole, mark
// symbols are squeezed onto the end of a full line. Shared by the editor and the label that draws plain
// text as one picture, so that a text lies the same in both.
struct CRichEditWrapSpacing {
    float width = 0;  // the view's width
    float charSpacing = 0;
    float lineSpacing = 0;
    float emptyLineHeight = 0;
    bool wrap = true;
    bool squeezePunctuation = true;
    float italicOverlap = 0;
};

// The paragraph's last visual line, which the caller finishes.
struct CRichEditWrapEnd {
    float x = 0;       // where a next item would go
    float height = 0;  // its height
    int start = 0;     // its first item
    float widest = 0;  // the right edge of the widest visual line
};

// Items answers count(), width(i), height(i), isWord(i), isMark(i) (false past the end), isItalic(i),
// place(i, x, cellSize) for each item placed, and endVisualLine(start, end, height) for each visual line
// that wraps, while y (downwards from the content's top) stands at its bottom. y ends at the top of the
// last visual line, which the caller finishes.
template <class Items>
CRichEditWrapEnd WrapRichEditParagraph(Items& items, const CRichEditWrapSpacing& s, float& y) {
    // How far into the next item the layout lets a squeezed visual line run before it wraps.
    constexpr float kSqueezedOverflow = 0.25f;
    constexpr float kSqueezeLimit = 0.75f;
    float t = s.charSpacing;  // the gap after each item
    float x = 0, h = 0;
    float J = 0;  // the gaps placed on the visual line
    int start = 0, n = 0;
    bool squeezed = false;
    float widest = 0;
    auto restart = [&](float gap) {
        t = gap;
        x = h = J = 0;
        n = 0;
    };
    auto wrapBefore = [&](int i) {
        if (h == 0)
            h = s.emptyLineHeight;
        y += h;
        items.endVisualLine(start, i, h);
        y += s.lineSpacing;
        restart(s.charSpacing);
        squeezed = false;
        start = i;
    };
    // Where a visual line that overflows at item i breaks: before the word i belongs to, unless that word
    // starts the visual line (it is cut then, as it cannot fit anyway).
    auto wordBreak = [&](int i) {
        if (!items.isWord(i) || !items.isWord(i - 1))
            return i;
        int first = i - 1;
        while (first > start && items.isWord(first - 1))
            --first;
        return first > start ? first : i;
    };
    const int count = items.count();
    for (int i = 0; i < count; ++i) {
        const float w = items.width(i);
        const float over = x + w - s.width;
        if (i != start && s.wrap && over > (squeezed ? kSqueezedOverflow * w : 0)) {
            if (const int word = wordBreak(i); word != i) {
                // The word moves down whole: its characters are laid out again on the next line.
                wrapBefore(word);
                i = word - 1;
                continue;
            }
            bool squeeze = false;
            const bool mark = items.isMark(i);
            if (s.squeezePunctuation && !squeezed) {
                squeezed = over < kSqueezeLimit * w;
                squeeze = mark || squeezed;
            }
            if (squeeze) {
                const bool nextMark = items.isMark(i + 1);
                bool justify = J <= w;
                float gaps = static_cast<float>(n);
                float room = J;
                if (!justify) {
                    if (mark && nextMark) {
                        const float nextWidth = items.width(i + 1);
                        justify = nextWidth + w > room;
                        if (!justify)
                            room -= nextWidth, gaps += 1;
                    } else if (!mark) {
                        justify = nextMark;
                    }
                }
                float gap = t;
                if (!justify && gaps > 0)
                    gap = (s.width - x + room - t - w) / gaps;
                else if (justify && n > 1)
                    gap = (s.width - x + J) / static_cast<float>(n - 1);
                restart(gap);
                squeezed = true;
                i = start - 1;
                continue;
            }
            // Wrap: the finished visual line sits on its bottom.
            wrapBefore(i);
        }
        h = std::max(h, items.height(i));
        if (i > start && items.isItalic(i) && items.isItalic(i - 1))
            x -= s.italicOverlap * items.width(i - 1);
        const float itemX = x;
        x += w;
        widest = std::max(widest, x);
        x += t;
        J += t;
        n += 1;
        items.place(i, itemX, cocos2d::CCSize(w + t, h));
    }
    if (h == 0)
        h = s.emptyLineHeight;
    return CRichEditWrapEnd{x, h, start, widest};
}
