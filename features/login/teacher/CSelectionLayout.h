#pragma once

#include "ui/widgets/base/CLCLayout.h"

#include <cstdint>
#include <string>
#include <vector>

class CEasyScene;
class CLCListView;

// One entry of a selection list; initials are the upper-case pinyin initials of the name.
struct CSelectItem {
    int32_t id = 0;
    std::string name;
    std::string initials;
};

// Hears which entry of a selection list was tapped.
class CSelectLayoutDelegate {
public:
    virtual ~CSelectLayoutDelegate() = default;
    virtual void OnItemSelected(int id, const std::string* name, cocos2d::CCNode* cell) = 0;
};

// An alphabetical list of areas or schools: entries sorted by their initials under one header per letter,
// and an index bar of the letters at its right edge that scrolls a letter's header into view. Entries
// whose initials do not begin with a letter (digits, signs, characters without a pinyin initial) come
// first, without a header.
class CSelectionLayout : public CLCLayout {
public:
    // Height of one index letter, times the vertical design scale.
    static constexpr float kLetterHeight = 60;
    CREATE_FUNC(CSelectionLayout);
    ~CSelectionLayout() override;

    // Takes the screen's row template "Button_Friend" and header template "Panel_48" out of its layout
    // and lays the list out at the position and size; false when a template is missing.
    bool Setup(CEasyScene* screen, float indexWidth, CSelectLayoutDelegate* delegate,
               const cocos2d::CCPoint& position, const cocos2d::CCSize& size);
    std::vector<CSelectItem>& Items() { return m_items; }
    // Shows the items again, sorted; the owner calls it after it replaced them.
    void Rebuild();
    void AddIndexLetter(char letter);
    // Compares the initials byte by byte as signed characters; on a common prefix the shorter comes first.
    static bool CompareSelectItems(const CSelectItem& a, const CSelectItem& b);

    CLCListView* GetList() const { return m_pList; }
    CLCLayout* GetIndexBar() const { return m_pIndexBar; }
    const std::vector<CLCBase*>& GetRows() const { return m_rows; }
    const std::vector<CLCBase*>& GetHeaders() const { return m_headers; }
    const std::vector<CLCBase*>& GetIndexLetters() const { return m_letters; }
    // The tap of a row, as the user makes it; index below 0 or beyond the items does nothing.
    void SelectItem(CLCBase* cell, int index);
    // A press or move on the index bar at a point of the window.
    void TouchIndexAt(const cocos2d::CCPoint& worldPoint);

private:
    void OnIndexTouch(cocos2d::CCNode* node, int phase);
    void OnItemTouch(cocos2d::CCNode* node, int phase);
    void AddHeader(char letter);
    void AddRow(size_t index);
    std::string LetterPicture(char letter) const;
    void ClearList();

    CSelectLayoutDelegate* m_pDelegate = nullptr;
    CLCListView* m_pList = nullptr;     // a child
    CLCLayout* m_pIndexBar = nullptr;   // a child
    CLCBase* m_pRowTemplate = nullptr;  // retained, as the header template
    CLCBase* m_pHeaderTemplate = nullptr;
    std::vector<CSelectItem> m_items;
    std::vector<CLCBase*> m_rows;
    std::vector<char> m_rowLetters;
    std::vector<CLCBase*> m_headers;
    std::vector<char> m_headerLetters;
    std::vector<CLCBase*> m_letters;
    std::string m_strLetterFolder;
};
