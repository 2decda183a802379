#pragma once

#include "features/news/vqNewsRecords.h"

#include <string>
#include <vector>

// The pictures of a carousel while an editor changes them, first to last, each item's index its place:
// a new picture goes first, and at most kLargest are added.
class vqNewsCarouselEdit {
public:
    static constexpr size_t kLargest = 5;

    vqNewsCarouselEdit() = default;
    // The items of a carousel text as the service hands it out.
    explicit vqNewsCarouselEdit(const std::string& text);

    const std::vector<vqNewsCarouselItem>& Items() const { return m_items; }
    bool IsFull() const { return m_items.size() >= kLargest; }
    // Puts the item first; false when the carousel is full.
    bool Add(vqNewsCarouselItem item);
    // Each is false when nothing moves: the first up, the last down, an index out of range.
    bool MoveUp(int index);
    bool MoveDown(int index);
    bool Remove(int index);
    // The carousel text to send ("{}" for none).
    std::string Text() const { return vqNewsCarouselItem::MakeText(m_items); }

private:
    bool Holds(int index) const { return index >= 0 && static_cast<size_t>(index) < m_items.size(); }
    void Renumber();

    std::vector<vqNewsCarouselItem> m_items;
};
