/*
 * Draws one reading-blog cell in two passes. MakeParts creates the labels, icons, cover and count
 * bar and fits their widths; Arrange then adds up their heights, creates the white background
 * layer and places every part on it. Parts carries the nodes between the passes, and a null member
 * means that the cell has no such part. All distances derive from g, which is 40 design units
 * times the screen scale, and its half h.
 */
#include "features/blogs/reading/vqBookBlogCellLayout.h"

#include "base/vqDateTime.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "features/blogs/list/CBlogListSplitter.h"
#include "features/blogs/list/vqBlogCellLayout.h"
#include "features/blogs/reading/CBookBlogInfo.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/common/CVQLabelTTF.h"
#include "ui/common/vqLabelFitting.h"
#include "ui/widgets/controls/vqCountBar.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"
#include "ui/widgets/nodes/vqNodeRow.h"

#include <algorithm>
#include <string>

using namespace cocos2d;

namespace {

// Texts longer than this are cut before they are laid out.
constexpr size_t kMaxText = 4000;

// Cuts by bytes and not by characters. The width is kept at 1 or more, because the callers
// subtract margins and neighbours and may arrive at zero or less.
CVQLabelTTF* OneLine(const std::string& text, bool bold, float size, float width, const ccColor3B& colour) {
    CVQLabelTTF* label = CreateEllipsisLabel(text.substr(0, kMaxText).c_str(), bold, size, std::max(1.0f, width));
    if (label) {
        label->setColor(colour);
        label->setAnchorPoint(ccp(0, 0));
    }
    return label;
}

void Place(CCNode* parent, CCNode* node, float x, float y) {
    // Optional parts may be null, so Arrange can place every part without checking it first.
    if (!node)
        return;
    node->setPosition(ccp(x, y));
    parent->addChild(node);
}

struct Parts {
    CVQLabelTTF* views = nullptr;
    CCSprite* recommend = nullptr;
    CCSprite* flower = nullptr;
    CVQLabelTTF* headline = nullptr;
    CDownloadImageNode* cover = nullptr;
    CVQLabelTTF* summary = nullptr;
    CCNode* counts = nullptr;
    CVQLabelTTF* bottom = nullptr;
    CCNode* strip = nullptr;
};

// The room the view count and the marks take on the headline's line.
float MarksRoom(const Parts& parts, float g, float h) {
    // With g = 40, h = 20, a view count 50 wide and one icon 30 wide, the room is 50 + 20 + 30 =
    // 100, plus 40 to keep the headline away, so 140. With no marks it is 0 and the headline gets
    // the full line.
    float room = vqShownWidth(parts.views);
    for (CCNode* icon : {static_cast<CCNode*>(parts.recommend), static_cast<CCNode*>(parts.flower)})
        if (icon)
            room += (room > 0.001f ? h : 0) + vqShownWidth(icon);
    return room > 0.001f ? room + g : room;
}

bool MakeParts(CBookBlogInfo* blog, float width, float s, Parts* parts) {
    const float g = 40 * s;
    const float h = g / 2;
    const std::string views = vqBlogCellLayout::ViewCountText(blog->cnt_view);
    if (!views.empty())
        parts->views = vqBlogCellLayout::MakeLabel(views, 30 * s, 0, false, {97, 97, 97});
    if (blog->tag & CBlogInfo::kRecommended)
        parts->recommend = vqBlogCellLayout::MakeIcon("images/ico/recommand.png", 30 * s);
    if (blog->is_award)
        parts->flower = vqBlogCellLayout::MakeIcon("images/ico/redflower.png", 30 * s);
    // The marks are made before this line because the headline may only use what they leave over.
    // In a cell 1000 wide with 140 taken by marks, it gets 1000 - 80 - 140 = 780.
    parts->headline = OneLine(blog->Headline(), true, 40 * s, width - 2 * g - MarksRoom(*parts, g, h), {60, 60, 60});
    float textWidth = width - 2 * g;
    int pictureWidth = 0;
    int pictureHeight = 0;
    const std::string image = blog->CoverImage(&pictureWidth, &pictureHeight);
    if (!image.empty()) {
        // With width 1000 and g = 40 the cover is 320 wide and about 213 high, and the summary
        // gets 920 - 360 = 560. Margins, summary, gap and cover then add up to 1000 again.
        const float coverWidth = (width - g) / 3;
        parts->cover = vqBlogCellLayout::MakeCover(image, coverWidth, coverWidth * 2 / 3, pictureWidth, pictureHeight);
        if (!parts->cover)
            return false;
        textWidth -= coverWidth + g;
    }
    const std::string summary = blog->Summary();
    if (!summary.empty())
        parts->summary = vqBlogCellLayout::MakeLabel(summary, 35 * s, std::max(1.0f, textWidth), false, {97, 97, 97});
    vqCountBarItems items;
    items.comments = blog->comment_cnt;
    items.collects = blog->cnt_collect;
    items.likes = blog->thumb_cnt;
    items.collected = blog->is_collect;
    items.liked = blog->is_good;
    items.fontSize = 30 * s;
    items.colour = {126, 126, 126};
    parts->counts = CreateCountBar(items);
    // The count bar, like a cover that the blog names, is required: without it the cell is not
    // built. A missing summary, view count or mark is accepted.
    if (!parts->counts)
        return false;
    char date[64] = "";
    const int64_t shown = blog->ShownTime();
    vq_format_short_date_time(date, &shown);
    const std::string book = blog->BookName();
    const std::string bottom = book.empty() ? std::string(date) : std::string(date) + " " + book;
    // The counts are made first, since this line is cut to what they leave: the three gaps are the
    // left margin, the space between the two, and the right margin.
    parts->bottom = OneLine(bottom, true, 30 * s, width - 3 * g - vqShownWidth(parts->counts), {126, 126, 126});
    parts->strip = CBlogListSplitter::CreateStrip(width, 1);
    return parts->headline && parts->bottom;
}

CCLayerColor* Arrange(CBookBlogInfo* blog, const Parts& parts, float width, float s) {
    const float g = 40 * s;
    const float h = g / 2;
    const float headline = vqShownHeight(parts.headline);
    const float block = std::max(vqShownHeight(parts.summary), vqShownHeight(parts.cover));
    const float row = std::max(vqShownHeight(parts.bottom), vqShownHeight(parts.counts));
    const float strip = vqShownHeight(parts.strip);
    // The height is summed from top to bottom, while positions are measured from the bottom. A
    // headline of 50, a block of 200, a row of 40 and a strip of 1 give 451 with g = 40, which
    // puts the headline at y = 361. The two gaps around the block stay even when there is neither
    // summary nor cover.
    const float total = g + headline + g + block + g + row + g + strip;
    CCLayerColor* layer = CCLayerColor::create(ccc4(255, 255, 255, 255), width, total);
    const float lineY = total - g - headline;
    Place(layer, parts.headline, g, lineY);
    // Marks are placed from the right edge inwards, starting with the view count. In a cell 1000
    // wide, a count of 50 lands at x = 910 and an icon of 30 at x = 860. The spacing must match
    // MarksRoom, or the headline would run into them.
    float right = width - g;
    for (CCNode* node : {static_cast<CCNode*>(parts.views), static_cast<CCNode*>(parts.flower),
                         static_cast<CCNode*>(parts.recommend)}) {
        if (!node)
            continue;
        right -= vqShownWidth(node);
        Place(layer, node, right, lineY);
        right -= h;
    }
    const float top = total - 2 * g - headline;
    Place(layer, parts.summary, g, top - vqShownHeight(parts.summary));
    Place(layer, parts.cover, width - g - vqShownWidth(parts.cover), top - vqShownHeight(parts.cover));
    const float rowY = strip + g;
    Place(layer, parts.bottom, g, rowY + (row - vqShownHeight(parts.bottom)) / 2);
    Place(layer, parts.counts, width - g - vqShownWidth(parts.counts), rowY + (row - vqShownHeight(parts.counts)) / 2);
    Place(layer, parts.strip, 0, 0);
    if (blog->tag & CBlogInfo::kDeletedByManager)
        vqBlogCellLayout::StampDeleted(layer, total, s);
    return layer;
}

}  // namespace

bool vqBookBlogCellLayout::Build(CBookBlogInfo* blog) {
    if (!blog)
        return false;
    const float s = GetScreenStateServices().GetDesignScale();
    // Falls back to the layout width when no content width is set; without a positive width there
    // is nothing to lay out and the build fails.
    const float width = blog->contentWidth > 0 ? blog->contentWidth : blog->layoutWidth;
    Parts parts;
    if (width <= 0 || !MakeParts(blog, width, s, &parts))
        return false;
    CCLayerColor* layer = Arrange(blog, parts, width, s);
    blog->setUserData(blog);
    blog->addChild(layer);
    blog->contentNode = layer;
    return true;
}
