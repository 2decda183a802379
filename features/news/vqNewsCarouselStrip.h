#pragma once

#include "features/news/vqNewsRecords.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
}
class CLCBase;

// The carousel row at the top of an article list: one picture with its caption at a time, the next one
// every kSeconds; a tap opens the shown item's link as a banner's. The row belongs to the list.
class vqNewsCarouselStrip {
public:
    static constexpr float kSeconds = 5.0f;

    // A new autoreleased row for the carousel text from the template; null for a text without items.
    CLCBase* Build(const std::string& text, const CLCBase* rowTemplate);
    void Forget();
    // Shows the next item (the first after the last); the one item of a single carousel shows again.
    void Advance();
    // Runs the shown item's link; false when there is no carousel.
    bool OpenCurrent() const;
    bool IsRow(const CLCBase* node) const { return node && node == m_pRow; }
    bool IsEmpty() const { return m_items.empty(); }
    size_t Current() const { return m_nCurrent; }

private:
    void Show();

    std::vector<vqNewsCarouselItem> m_items;
    size_t m_nCurrent = 0;
    CLCBase* m_pRow = nullptr;              // the list's
    cocos2d::CCNode* m_pPicture = nullptr;  // the row's
};
