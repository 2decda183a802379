/*
 * Turns the chants laid out on a book's pages into the list of audio stretches to play. Build
 * walks the pages in book order and hands each chant in range to Add, which merges it into an
 * earlier stretch or keeps it apart. Neither empties m_items, so a caller that wants a fresh list
 * clears it first.
 */
#include "features/ebook/view/vqChantPlaylist.h"

#include "features/ebook/book/CBookInfo.h"
#include "features/ebook/book/CBookKPInfo.h"
#include "features/ebook/book/CBookPageInfo.h"
#include "features/ebook/book/CPageFixRscKinds.h"

#include <algorithm>
#include <utility>

// Climbs from the page's chapter until there is no grandparent, so the result sits directly below
// the root.
CBookKPInfo* vqChantPlaylist::UnitOfPage(const CBookInfo* book, int pageNo) {
    CBookKPInfo* node = book ? book->FindChapterByPage(pageNo) : nullptr;
    if (!node || !node->parent)
        return nullptr;
    while (node->parent && node->parent->parent)
        node = node->parent;
    return node;
}

void vqChantPlaylist::Build(const CBookInfo* book, const CPageFixRscChant* from, const CPageFixRscChant* to,
                            bool segmentMode) {
    m_bSegmentMode = segmentMode;
    if (!book || !from)
        return;
    bool started = false;
    const CBookKPInfo* unit = nullptr;
    for (const CBookPageInfo* page : book->GetPages()) {
        for (const CPageFixRscBase* rsc : page->GetFixRsc()) {
            if (rsc->GetType() != CPageFixRscBase::kChant)
                continue;
            const auto* chant = static_cast<const CPageFixRscChant*>(rsc);
            if (!started) {
                // Meeting `to` first means the two came in reverse book order; after the swap this
                // same chant starts the range.
                if (to && chant == to && chant != from)
                    std::swap(from, to);
                if (chant != from)
                    continue;
                started = true;
                if (!to)
                    unit = UnitOfPage(book, page->no);
            } else if (!to) {
                if (UnitOfPage(book, page->no) != unit)
                    return;
                // When the audio file changes, the former one plays to its end; in segment mode
                // Add does not see to this.
                if (!m_items.empty() && m_items.back().audio != chant->rsc)
                    m_items.back().end = 0;
            }
            Add(chant);
            if (chant == to)
                return;
        }
    }
}

void vqChantPlaylist::Add(const CPageFixRscChant* chant) {
    if (!m_bSegmentMode) {
        auto same = std::find_if(m_items.begin(), m_items.end(),
                                 [chant](const CVoicePlayInfo& item) { return item.audio == chant->rsc; });
        if (same != m_items.end()) {
            // With 5 to 9 stored, a chant from 9 to 14 gives 5 to 14, and one starting at 3 is
            // dropped.
            if (same->start > chant->start)
                return;
            if (chant->end == 0)
                same->end = 0;
            else if (same->end != 0)
                same->end = std::max(same->end, chant->end);
            return;
        }
        if (!m_items.empty())
            m_items.back().end = 0;
    }
    m_items.push_back(CVoicePlayInfo{chant->rsc, chant->start, chant->end});
}
