#pragma once

class vqJson;

// The drawings document in one form for every layout: each stroke and object sits at its page's column
// (x = page index × page width + x on the page) and its height on that page, measured from the page's foot,
// with "pw" and "ph" the page size it was drawn at. The paged board writes that form as it stands; the
// column's board stacks the pages from the top and is converted on the way in and out.
struct vqPageDrawings {
    float pageWidth = 0;
    float pageHeight = 0;
    int pages = 0;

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
};
