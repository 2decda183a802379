#pragma once

#include "engine/core/ccTypes.h"

#include <set>

class vqJson;

// How a stroke drawn now in the class book looks.
struct vqClassBookDrawInfo {
    enum Tool { kMouse = 1, kPen = 2, kRubber = 3 };
    enum Flags { kToolOnly = 1, kColour = 2, kWidth = 4, kRubberSize = 8 };
    int tool = 0;
    int flags = 0;
    cocos2d::ccColor3B colour = {0, 0, 0};
    int width = 8;
    int opacity = 255;
    int rubberSize = 8;
};

// The choices of the class book's drawing tool bar: which buttons are selected (mouse 1, pen 2, rubber 3,
// colours 10 to 13, line widths 20 to 25, highlighters 30 to 32, rubber sizes 40 to 42, board colours 70
// to 72) and what a tap on a button selects with it. The current choices are kept in the user's
// settings ("classtool").
class vqClassBookToolState {
public:
    // Reads the stored choices; a value outside its range reads as its default.
    void Load(vqJson* classtool);
    void Save(vqJson* classtool) const;
    // A tap on the button: true when the scene is to hear of it.
    bool OnToolButton(int id);
    // False while nothing is selected.
    bool GetDrawInfo(vqClassBookDrawInfo* out) const;
    cocos2d::ccColor3B GetBoardColor() const;
    // The colour of a pen colour, highlighter or board colour button; black for another id.
    static cocos2d::ccColor3B ColourOf(int id);
    bool IsSelected(int id) const { return m_selected.count(id) != 0; }

    int colourId = 10;
    int lineId = 22;
    int highlighterId = 30;
    int rubberId = 41;
    int boardId = 70;
    bool useHighlighter = false;

private:
    void ReadSelections();
    void UnselectAll();

    std::set<int> m_selected = {1};
};
