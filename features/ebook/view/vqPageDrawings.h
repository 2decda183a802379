#pragma once

#include <vector>

class vqJson;

// The drawings document in one form for every layout: each stroke and object sits at its page's column
// (x = page index × page width + x on the page) and its height on that page, measured from the page's foot,
// with "pw" and "ph" the page size it was drawn at. The paged board writes that form as it stands; the
// column's board stacks the pages from the top and is converted on the way in and out.
// In the column each page is as high as its picture needs: a position on a page of another height is kept
// as the same share of the page, in units of pageHeight.
struct vqPageDrawings {
    vqPageDrawings(float width, float height, int count)
        : pageWidth(width), pageHeight(height), pages(count) {}

    float pageWidth = 0;
    float pageHeight = 0;
    int pages = 0;

    // Each page's height in the column, from the first; kept only when some page differs from pageHeight.
    void SetPageHeights(const std::vector<float>& heights);

    // A board record written over the column becomes the page form.
    void ColumnToPages(vqJson* record) const;
    // A record in the page form (also its scroll-layout "list") as the column's board reads it, for a
    // board of that view size: positions and "vw"/"vh" in the record's own units, so that the board's own
    // scaling lands them on the same page.
    void PagesToColumn(vqJson* record, float viewWidth, float viewHeight) const;
    // Notes the page size on a record the paged board wrote.
    void MarkPageSize(vqJson* record) const;
    // A record in the page form as a paged board of that view size reads it.
    void PagesToPaged(vqJson* record, float viewWidth, float viewHeight) const;

private:
    float Top(int page) const;
    float Height(int page) const;
    float Column() const;
    // Of the page's foot, from the column's foot.
    float Foot(int page) const { return Column() - Top(page) - Height(page); }
    // The page at that depth from the column's top, within the pages even far outside (or not a number).
    int PageAtDepth(float depth) const;

    // Each page's top from the column's top and the column's height last; empty while all are pageHeight.
    std::vector<float> m_tops;
};
