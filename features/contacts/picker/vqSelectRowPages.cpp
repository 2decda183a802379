/*
 * Hands out the candidates page by page, remembering between calls how far it got and which letter
 * came last.
 */
#include "features/contacts/picker/vqSelectRowPages.h"

#include <algorithm>
#include <utility>

void vqSelectRowPages::Reset(std::vector<Candidate> candidates, Kind kind, bool headings) {
    m_candidates = std::move(candidates);
    m_kind = kind;
    m_bHeadings = headings;
    m_nShown = 0;
    m_cLastLetter = 0;
}

std::vector<vqSelectRowPages::Row> vqSelectRowPages::NextPage() {
    std::vector<Row> rows;
    // With 45 candidates the pages hold 20, 20 and 5, then none.
    const size_t end = std::min(m_candidates.size(), m_nShown + kRowsPerPage);
    for (; m_nShown < end; ++m_nShown) {
        const Candidate& candidate = m_candidates[m_nShown];
        // Only a change of letter is noticed, so candidates must come grouped by letter to avoid
        // repeated headings.
        if (m_bHeadings && candidate.letter != m_cLastLetter) {
            m_cLastLetter = candidate.letter;
            rows.push_back({kLetterHeading, candidate.letter, std::string(1, candidate.letter), false});
        }
        rows.push_back({m_kind, candidate.id, candidate.name, m_nShown + 1 == m_candidates.size()});
    }
    return rows;
}
