#pragma once

#include "ui/widgets/popups/CBottomListView.h"

#include <string>
#include <vector>

class CLCText;

// A panel along the left edge of a book view, as high as the view: a title, rows (separated by thin
// lines) of which those with a value are tapped to fire kEventRow with it, and a close row at the foot.
// Tapping outside or the back key closes it with 1001, as every pop-up does.
class CBookSidePanel : public CBottomListView {
public:
    static constexpr int kEventRow = 1005;
    static constexpr int kEventCloseRow = 2;
    static constexpr int kRowPriority = -203;

    // The view's rectangle in the running scene; the panel takes a third of its width.
    static CBookSidePanel* create(const cocos2d::CCRect& view, const char* title);
    ~CBookSidePanel() override;

    // A row of the text (bold); with a value of 0 or more it is tapped, and the note stands on its right.
    CLCText* AddRow(const std::string& text, float size, const std::string& note, int value);
    bool Show() override;
    bool BuildContent() override;
    // The values of the tappable rows, top to bottom.
    std::vector<int> RowValues() const;
    CLCText* RowOf(int value) const;
    cocos2d::CCNode* GetCloseIcon() const { return m_pCloseIcon; }

private:
    CBookSidePanel() = default;
    bool Init(const cocos2d::CCRect& view, const char* title);
    void AddSeparator();
    void FillToViewHeight();
    bool OnRowEvent(int id, void* p1, void* p2, void* userData);
    void OnCloseTouched(cocos2d::CCNode* node, int phase);

    float m_fScale = 1;
    std::vector<CLCText*> m_rows;  // retained
    cocos2d::CCNode* m_pCloseRow = nullptr;
    cocos2d::CCNode* m_pCloseIcon = nullptr;
};
