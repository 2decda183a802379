/*
 * Builds the blog cell for a search hit and opens the blog behind a cell.
 */
#include "features/blogs/public/vqBlogCells.h"

#include "features/blogs/records/CBlogInfo.h"

namespace vqBlogs {

cocos2d::CCNode* MakeSearchCell(vqJson* hit, float width) {
    CBlogInfo* cell = CBlogInfo::create();
    if (!cell || !cell->ParseSearchJson(hit))
        return nullptr;
    cell->layout_style = 1;
    cell->show_own_area = false;
    cell->time_kind = 1;
    cell->SetLayoutWidth(width);
    return cell;
}

bool OpenCell(cocos2d::CCNode* cell) {
    // The cast gives null for a null node as well as for a node of another kind; both return
    // false.
    auto* blog = dynamic_cast<CBlogInfo*>(cell);
    if (!blog)
        return false;
    blog->remove_pending = false;
    blog->ShowBlog();
    return true;
}

}  // namespace vqBlogs
