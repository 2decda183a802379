#pragma once

class CBookBlogInfo;

// The one look of a reading-blog cell, drawn in code: headline with its marks, summary and cover, the
// counts, and the date with the book's name. Sets the cell's content node; false when a part cannot be made.
class vqBookBlogCellLayout {
public:
    static bool Build(CBookBlogInfo* blog);
};
