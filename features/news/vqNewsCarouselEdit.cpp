/*
 * Each edit checks its bounds first and leaves the list alone when it refuses; after a change
 * Renumber runs, so that every item's index again matches its place before Text() writes the list.
 */
#include "features/news/vqNewsCarouselEdit.h"

#include <utility>

vqNewsCarouselEdit::vqNewsCarouselEdit(const std::string& text)
    : m_items(vqNewsCarouselItem::ParseText(text)) {}

bool vqNewsCarouselEdit::Add(vqNewsCarouselItem item) {
    if (IsFull())
        return false;
    m_items.insert(m_items.begin(), std::move(item));
    Renumber();
    return true;
}

bool vqNewsCarouselEdit::MoveUp(int index) {
    if (!Holds(index) || index == 0)
        return false;
    std::swap(m_items[index - 1], m_items[index]);
    Renumber();
    return true;
}

bool vqNewsCarouselEdit::MoveDown(int index) {
    // The second test catches -1: index + 1 is then 0, which Holds accepts when there are items.
    if (!Holds(index + 1) || index < 0)
        return false;
    std::swap(m_items[index], m_items[index + 1]);
    Renumber();
    return true;
}

bool vqNewsCarouselEdit::Remove(int index) {
    if (!Holds(index))
        return false;
    m_items.erase(m_items.begin() + index);
    Renumber();
    return true;
}

void vqNewsCarouselEdit::Renumber() {
    for (size_t i = 0; i < m_items.size(); ++i)
        m_items[i].index = static_cast<int>(i);
}
