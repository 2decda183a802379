#pragma once

#include "ui/layers/CTouchLayer.h"

#include <vector>

class CBookInfo;
class CBookListScene;

// One row of the book list's grid: each book's cover in its frame over its subject, grade and publisher,
// with a check box when the list lets the user pick books. Taps, long presses and check box touches go to
// the list.
class CLCBookRow : public CTouchLayer {
public:
    // The list's row events.
    enum Event { kBookTapped = 2001, kBookLongPressed = 2002, kCheckTouched = 3001 };
    static constexpr const char* kChecked = "images/checkbox/xlpress.png";
    static constexpr const char* kUnchecked = "images/checkbox/xlnormal.png";

    static CLCBookRow* create(CBookListScene* owner, float width, float scale, float fontSize);
    ~CLCBookRow() override;

    void SetBooks(const std::vector<CBookInfo*>& books, int perRow);
    bool Layout();
    // Shows each book's selection mark again.
    void RefreshChecks();
    const std::vector<CBookInfo*>& GetBooks() const { return m_books; }
    cocos2d::CCNode* CoverOf(const CBookInfo* book) const;
    cocos2d::CCNode* CheckOf(const CBookInfo* book) const;

private:
    CLCBookRow() = default;
    cocos2d::CCNode* MakeCover(CBookInfo* book, float width);
    cocos2d::CCNode* MakeCheck(CBookInfo* book, float coverScale);
    void OnCoverTouched(cocos2d::CCNode* node, int phase);
    void OnCheckTouched(cocos2d::CCNode* node, int phase);

    CBookListScene* m_pOwner = nullptr;  // not held: the list owns the row
    std::vector<CBookInfo*> m_books;     // retained
    std::vector<cocos2d::CCNode*> m_covers;
    std::vector<cocos2d::CCNode*> m_checks;
    int m_nPerRow = 1;
    float m_fWidth = 0;
    float m_fScale = 1;
    float m_fFontSize = 30;
};
