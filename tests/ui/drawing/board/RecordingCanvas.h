/*
 * Stands in for a real drawing surface: stamps, erased rectangles and cleared rectangles are
 * appended to public vectors, and nothing is rasterised. A test drives the panel through
 * CDrawPanelBase, whose protected hooks land here, and then compares the records.
 */
#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/CCSprite.h"
#include "ui/drawing/board/CDrawPanelBase.h"

#include <vector>

namespace board_test {

// A drawing panel whose canvas only records what it was asked to draw.
class RecordingCanvas : public cocos2d::CCObject, public CDrawPanelBase {
public:
    struct Stamp {
        cocos2d::CCPoint point;
        float scale;
        cocos2d::ccColor3B colour;
    };
    struct Rect {
        float x, y, width, height;
    };

    static RecordingCanvas* create() {
        auto* canvas = new RecordingCanvas();
        canvas->autorelease();
        return canvas;
    }
    CDrawPanelBase* CreateSame() override { return create(); }
    void ClearRect(float x1, float y1, float x2, float y2) override { cleared.push_back({x1, y1, x2, y2}); }

    std::vector<Stamp> stamps;
    std::vector<Rect> erased;
    std::vector<Rect> cleared;
    int releases = 0;
    // Stamp runs and erase runs share this count, since BeginStamps and BeginErase both raise it.
    int batches = 0;
    bool canvasAvailable = true;

protected:
    void ReleaseCanvas() override { ++releases; }
    bool EnsureCanvas() override { return canvasAvailable; }
    void BeginStamps() override { ++batches; }
    void EndStamps() override {}
    void StampSprite(cocos2d::CCSprite* sprite, const cocos2d::CCPoint& point) override {
        // Scale and colour are copied out now, so a sprite reused for the next stamp does not
        // change this record.
        stamps.push_back({point, sprite->getScale(), sprite->getColor()});
    }
    void BeginErase() override { ++batches; }
    void EndErase() override {}
    void EraseRect(float x, float y, float width, float height) override { erased.push_back({x, y, width, height}); }
};

}  // namespace board_test
