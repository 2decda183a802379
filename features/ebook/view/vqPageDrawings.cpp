/*
 * Converts a board's drawings record between the stacked column and the row of pages. Both
 * directions find the page of each item, then move it between the page's place in the column and
 * its slot in the row. SetPageHeights fills m_tops for columns with unequal pages, and the private
 * helpers work from pageHeight while it is empty. Records are changed in place, so converting one
 * twice in the same direction can move its items again.
 */
#include "features/ebook/view/vqPageDrawings.h"

#include "base/vqJson.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr const char* kGroups[] = {"draws", "objects"};

void ForEachPlaced(vqJson* record, const std::function<void(vqJson*)>& visit) {
    for (const char* group : kGroups) {
        std::vector<vqJsonNode*>* items = record->getArray(group);
        for (size_t i = 0; items && i < items->size(); ++i) {
            vqJsonNode* node = (*items)[i];
            if (node && node->kind == vqJsonNode::kObject)
                visit(node->getObject());
        }
    }
}

// The page of a column position counted in pages, within the pages even for a position far outside (or
// not a number).
int PageIndex(float column, int pages) {
    // Written as a negation so that NaN also ends on page 0.
    if (!(column > 0))
        return 0;
    // The limit is applied before the cast, since a float beyond int's range has no defined
    // conversion: with 3 pages, 7.4 gives 2.
    return static_cast<int>(std::min(std::trunc(column), static_cast<float>(pages - 1)));
}

bool Usable(float side) {
    return std::isfinite(side) && side >= 0.1f;
}

// Heights this close to the common one count as equal.
constexpr float kSameHeight = 0.01f;

}  // namespace

void vqPageDrawings::SetPageHeights(const std::vector<float>& heights) {
    // Cleared first, so heights that are refused or all equal leave the uniform layout.
    m_tops.clear();
    if (pages <= 0 || heights.size() != static_cast<size_t>(pages) || !Usable(pageHeight))
        return;
    const bool equal = std::all_of(heights.begin(), heights.end(),
                                   [this](float h) { return std::fabs(h - pageHeight) < kSameHeight; });
    if (equal || !std::all_of(heights.begin(), heights.end(), Usable))
        return;
    // One entry more than pages: heights 100, 150 and 100 give tops 0, 100, 250 and 350, and
    // Height takes the difference of neighbours.
    m_tops.reserve(heights.size() + 1);
    float top = 0;
    for (float height : heights) {
        m_tops.push_back(top);
        top += height;
    }
    m_tops.push_back(top);
}

float vqPageDrawings::Top(int page) const {
    return m_tops.empty() ? static_cast<float>(page) * pageHeight : m_tops[static_cast<size_t>(page)];
}

float vqPageDrawings::Height(int page) const {
    return m_tops.empty() ? pageHeight
                          : m_tops[static_cast<size_t>(page) + 1] - m_tops[static_cast<size_t>(page)];
}

float vqPageDrawings::Column() const {
    return m_tops.empty() ? static_cast<float>(pages) * pageHeight : m_tops.back();
}

int vqPageDrawings::PageAtDepth(float depth) const {
    if (m_tops.empty())
        return PageIndex(depth / pageHeight, pages);
    if (!(depth > 0))
        return 0;
    // The closing column height is left out of the search, so a depth past the foot gives the last
    // page. With tops 0, 100 and 250, depth 100 already belongs to page 1.
    const auto last = m_tops.begin() + pages;
    return static_cast<int>(std::upper_bound(m_tops.begin(), last, depth) - m_tops.begin()) - 1;
}

void vqPageDrawings::ColumnToPages(vqJson* record) const {
    if (!record || pages <= 0 || !Usable(pageHeight))
        return;
    const float column = Column();
    ForEachPlaced(record, [&](vqJson* item) {
        const float y = item->getFloat("y", 0);
        // An item's y counts up from the column's foot, depth down from its top. With heights 100,
        // 150 and 100 and a pageHeight of 100, y 175 has depth 175, page 1 and foot 100, so it
        // becomes (175 - 100) * 100 / 150 = 50.
        const int page = PageAtDepth(column - y);
        item->setFloat("x", static_cast<float>(page) * pageWidth + item->getFloat("x", 0));
        item->setFloat("y", (y - Foot(page)) * pageHeight / Height(page));
    });
    // The column's content offset, as the column of the page at the top of the view.
    const float cx = -record->getFloat("ox", 0);
    const float cy = -record->getFloat("oy", 0);
    const int top = PageAtDepth(-cy);
    const float below = static_cast<float>(pages - 1 - top) + (column + cy - Foot(top)) / Height(top);
    record->setFloat("ox", std::trunc(below) * pageWidth - cx);
    record->setFloat("oy", 0);
    record->setFloat("w", static_cast<float>(pages) * pageWidth);
    record->setFloat("h", pageHeight);
    record->setFloat("vw", 2 * pageWidth);
    record->setFloat("vh", pageHeight);
    MarkPageSize(record);
}

void vqPageDrawings::PagesToColumn(vqJson* record, float viewWidth, float viewHeight) const {
    if (!record || pages <= 0 || !Usable(pageWidth) || !Usable(pageHeight))
        return;
    // A record without a page size falls back on its view, taken as two pages wide and one high,
    // as ColumnToPages writes it.
    const float storedWidth = record->getFloat("pw", record->getFloat("vw", 0) / 2);
    const float storedHeight = record->getFloat("ph", record->getFloat("vh", 0));
    if (!Usable(storedWidth) || !Usable(storedHeight)) {
        record->setFloat("vw", 0);
        return;
    }
    // The column's own form of one stroke each is the same as the pages' "draws".
    if (std::vector<vqJsonNode*>* list = record->getArray("list")) {
        // Copied ahead of the conversion below, which visits only "draws" and "objects".
        for (vqJsonNode* node : *list) {
            if (node && node->kind == vqJsonNode::kObject)
                record->appendObjectToArray("draws", node->getObject()->clone(), true);
        }
        record->remove("list", true);
    }
    // The board scales the record by pageHeight / storedHeight; a page of another height takes its share.
    ForEachPlaced(record, [&](vqJson* item) {
        const float x = item->getFloat("x", 0);
        // The inverse of ColumnToPages in stored units: at a stored size of 80 by 100, x 90 gives
        // page 1 and x 10, and y 50 goes back to 50 * 150 / 100 + 100 = 175.
        const int page = PageIndex(x / storedWidth, pages);
        item->setFloat("x", x - static_cast<float>(page) * storedWidth);
        item->setFloat(
            "y", item->getFloat("y", 0) * Height(page) / pageHeight + Foot(page) / pageHeight * storedHeight);
    });
    record->setFloat("vw", viewWidth * storedWidth / pageWidth);
    record->setFloat("vh", viewHeight * storedHeight / pageHeight);
}

void vqPageDrawings::MarkPageSize(vqJson* record) const {
    if (!record)
        return;
    record->setFloat("pw", pageWidth);
    record->setFloat("ph", pageHeight);
}

void vqPageDrawings::PagesToPaged(vqJson* record, float viewWidth, float viewHeight) const {
    if (!record || !Usable(pageWidth) || !Usable(pageHeight))
        return;
    const float storedWidth = record->getFloat("pw", 0);
    const float storedHeight = record->getFloat("ph", 0);
    // A record without a page size was written by a paged board of this view.
    if (!Usable(storedWidth) || !Usable(storedHeight))
        return;
    // Positions already have the paged form, so only the view size is put into the record's units.
    record->setFloat("vw", viewWidth * storedWidth / pageWidth);
    record->setFloat("vh", viewHeight * storedHeight / pageHeight);
}
