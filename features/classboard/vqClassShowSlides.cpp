#include "features/classboard/vqClassShowSlides.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <algorithm>

void vqClassShowSlides::Load(vqJson* section) {
    m_slides.clear();
    m_nCurrent = 0;
    std::vector<vqJsonNode*>* list = section ? section->getArray("slides") : nullptr;
    if (!list)
        return;
    for (vqJsonNode* element : *list) {
        vqJson* entry = element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        const char* image = entry ? entry->getString("image", "") : nullptr;
        if (!image || !*image)
            continue;
        vqClassShowSlide slide;
        slide.image = image;
        slide.seconds = std::max(1, entry->getInt("seconds", 1));
        slide.state = vqClassShowSlide::kReady;
        slide.valid = true;
        m_slides.push_back(std::move(slide));
    }
}

bool vqClassShowSlides::Select(bool advance, int64_t now) {
    if (m_nCurrent >= m_slides.size())
        m_nCurrent = 0;
    if (m_slides.empty())
        return false;
    vqClassShowSlide& current = m_slides[m_nCurrent];
    if (current.IsReady()) {
        if (!advance)
            return true;
        if (current.shownAt == 0) {
            current.shownAt = now;
            return true;
        }
        if (now - current.shownAt < current.seconds)
            return false;
        current.shownAt = 0;
    }
    return SelectNext(now);
}

bool vqClassShowSlides::SelectNext(int64_t now) {
    // After the current one first, then from the start; the current one itself does not count.
    const size_t count = m_slides.size();
    for (size_t step = 1; step < count; ++step) {
        const size_t index = (m_nCurrent + step) % count;
        if (m_slides[index].IsReady()) {
            m_nCurrent = index;
            m_slides[index].shownAt = now;
            return true;
        }
    }
    return false;
}

const char* vqClassShowSlides::CurrentImage() const {
    if (m_nCurrent >= m_slides.size() || !m_slides[m_nCurrent].IsReady())
        return nullptr;
    return m_slides[m_nCurrent].image.c_str();
}
