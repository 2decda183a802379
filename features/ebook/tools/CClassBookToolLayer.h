#pragma once

#include "features/ebook/tools/vqClassBookToolState.h"
#include "runtime/CVQEvent.h"
#include "ui/layers/CTouchLayerColor.h"

#include <cstddef>
#include <vector>

class CBookInfo;
class CClassBookToolButton;

// The class book's drawing tool bar: mouse, pen with its colours, line widths and highlighters, rubbers,
// board colours and, for textbook administrators, the editing commands. A tap fires the button's id with
// the button as first value; the choices persist in the user's settings ("classtool").
class CClassBookToolLayer : public CTouchLayerColor, public CVQEvent {
public:
    static CClassBookToolLayer* create();
    ~CClassBookToolLayer() override;

    // Builds the bar afresh; board colours only withBoard.
    bool InitWithBook(cocos2d::CCSize size, CBookInfo* book, bool withBoard);
    CClassBookToolButton* FindButton(int id) const;
    bool IsMouseSelected() const { return m_state.IsSelected(1); }
    // The tool selected: 1 mouse, 2 pen, 3 rubber.
    int CurrentTool() const;
    // A tap on the button, or the scene switching tools from its menu.
    void OnToolButton(CClassBookToolButton* button);
    bool GetDrawInfo(vqClassBookDrawInfo* out) const { return m_state.GetDrawInfo(out); }
    // The stored board colour.
    static cocos2d::ccColor3B GetBoardColor();
    cocos2d::CCNode* GetBar() const { return m_pBar; }

private:
    CClassBookToolLayer() = default;
    // Appends the button at x, centred unless a row's y is given; a null button (a missing image) is skipped.
    void Place(CClassBookToolButton* button, float y = -1);
    void AddSeparator();
    // Two rows of buttons, columns wide, from the ids in order.
    void AddGrid(const std::vector<CClassBookToolButton*>& buttons, int columns);
    void AddBoardColours();
    void AddEditingTools();
    void OnButtonTouch(cocos2d::CCNode* node, int phase);
    void ShowSelections();
    float RowY(bool upper, float buttonHeight) const;
    // Moves the groups into as many rows of the bar's height as the book's width asks for; the bar's size.
    cocos2d::CCSize WrapIntoRows(cocos2d::CCSize size);

    // Where a group after a separator begins: its first child of the bar (the separator) and its x.
    struct Group {
        size_t child;
        float x;
    };

    CBookInfo* m_pBook = nullptr;  // retained
    bool m_bBoard = false;
    cocos2d::CCLayer* m_pBar = nullptr;
    std::vector<CClassBookToolButton*> m_buttons;
    float m_fGap = 10;
    float m_fX = 0;
    std::vector<Group> m_groups;
    vqClassBookToolState m_state;
};
