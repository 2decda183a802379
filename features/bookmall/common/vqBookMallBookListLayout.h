#pragma once

class CLCBase;

// What the found, kept and seen books' pages take from the cart layout they share: the book row, the
// empty row, the floating cart and the cart's editing row, held until the page goes. The cart's own rows
// leave the layout's list (left there, they would show among the books) and the tab bar leaves the page
// (hidden, its buttons would still take the lowest row's taps).
class vqBookMallBookListLayout {
public:
    vqBookMallBookListLayout() = default;
    ~vqBookMallBookListLayout();
    vqBookMallBookListLayout(const vqBookMallBookListLayout&) = delete;
    vqBookMallBookListLayout& operator=(const vqBookMallBookListLayout&) = delete;

    // False when the layout lacks one of the three templates.
    bool Take(CLCBase* root);

    CLCBase* row = nullptr;
    CLCBase* emptyRow = nullptr;
    CLCBase* cartTemplate = nullptr;
    CLCBase* editRow = nullptr;  // the cart's row in editing mode; the favourites' edit mode measures it
};
