/*
 * Draws the content of a blog's list cell in one of two looks, the card or the compact row. Build
 * picks the Look, MakeParts creates the labels, icons and pictures, and Arrange measures them,
 * adds up the height and places them on a white layer that becomes the cell's contentNode. Making
 * comes before placing because the height depends on every part's size, and because a failure then
 * leaves no half-filled cell. All nodes are anchored at their lower left corner and y grows
 * upwards, so Arrange works down from the total height.
 */
#include "features/blogs/list/vqBlogCellLayout.h"

#include "app/public/CAreaInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqDateTime.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "features/blogs/list/CBlogListSplitter.h"
#include "features/blogs/records/CBlogInfo.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValueFormats.h"
#include "ui/common/CVQLabelTTF.h"
#include "ui/common/vqLabelFitting.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/vqCountBar.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"
#include "ui/widgets/nodes/vqNodeRow.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kPictureGround{236, 236, 236};
// Texts longer than this are cut before they are laid out.
constexpr size_t kMaxText = 4000;

// The look that differs between the card and the compact row.
struct Look {
    bool card = true;
    // These sizes are the card's at scale 1 and CardLook multiplies them; CompactLook replaces
    // them all with its own.
    float avatar = 96;
    float writerFont = 35;
    float noteFont = 30;
    float titleFont = 40;
    float summaryFont = 35;
    float dateFont = 30;
    ccColor3B writer{43, 43, 43};
    ccColor3B note{102, 102, 102};
    ccColor3B title{43, 43, 43};
    ccColor3B summary{102, 102, 102};
    ccColor3B date{102, 102, 102};
    ccColor3B counts{117, 117, 117};
};

// A width of 0 leaves the text on one line; any other width wraps it. The label can be null, so
// callers check it before use.
CVQLabelTTF* Label(const std::string& text, float size, float width, bool bold, const ccColor3B& colour) {
    CVQLabelTTF* label =
        CVQLabelTTF::create(text.substr(0, kMaxText).c_str(), "SimSun", size, CCSize(width, 0),
                            kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop, bold, false, bold ? 700 : 0);
    if (label) {
        label->setColor(colour);
        label->setAnchorPoint(ccp(0, 0));
    }
    return label;
}

CCSprite* Icon(const char* path, float height) {
    CCSprite* icon = CCSprite::create(path);
    // Scales to the wanted height and keeps the proportions: an image 60 high asked for at 30 gets
    // scale 0.5. The test for 0 avoids a division by zero.
    if (icon && icon->getContentSize().height > 0)
        icon->setScale(height / icon->getContentSize().height);
    if (icon)
        icon->setAnchorPoint(ccp(0, 0));
    return icon;
}

float NamedFontSize(const char* name, float fallback) {
    // The parameter is stored as a pointer to float. A missing one, or one that is not positive,
    // gives way to the fallback.
    auto* size = static_cast<float*>(GetGlobalParam(name));
    return size && *size > 0 ? *size : fallback;
}

Look CompactLook(float s) {
    Look look;
    look.card = false;
    look.avatar = 100 * s;
    // Only the fallback carries the scale; a size found under the name is used just as it is
    // stored.
    look.writerFont = look.noteFont = look.summaryFont = NamedFontSize("UserDefineNoteFontSize", 30 * s);
    look.titleFont = NamedFontSize("UserDefineTitleFontSize", 36 * s);
    look.dateFont = NamedFontSize("UserDefineDateFontSize", 26 * s);
    look.writer = {66, 66, 66};
    look.note = look.summary = {97, 97, 97};
    look.title = {60, 60, 60};
    look.date = look.counts = {126, 126, 126};
    return look;
}

Look CardLook(float s, bool viewed) {
    Look look;
    look.avatar *= s;
    look.writerFont *= s;
    look.noteFont *= s;
    look.titleFont *= s;
    look.summaryFont *= s;
    look.dateFont *= s;
    // A blog already read shows its title in the grey of its summary.
    if (viewed)
        look.title = {102, 102, 102};
    return look;
}

std::string TimeText(int64_t time, bool card) {
    char text[64] = "";
    // The card shows how long ago, the compact row a short date and time.
    if (card)
        vq_format_relative_time(text, &time, true, false);
    else
        vq_format_short_date_time(text, &time);
    return text;
}

CDownloadImageNode* Picture(const std::string& reference, float width, float height, int pictureWidth,
                            int pictureHeight) {
    CDownloadImageNode* node = CDownloadImageNode::create();
    // Creation and set-up failures both end as null, and it is for the caller to decide whether
    // the cell can do without the picture.
    if (!node || !node->InitWithColour(CCSize(width, height), reference.c_str(), pictureWidth, pictureHeight,
                                       kPictureGround))
        return nullptr;
    // The anchor set next counts for the position only once it is no longer ignored.
    node->ignoreAnchorPointForPosition(false);
    node->setAnchorPoint(ccp(0, 0));
    node->StartTask();
    return node;
}

// Everything of a cell, made before it is placed.
struct Parts {
    // A null member means the cell goes without that part, and Place passes over it.
    CLCImage* avatar = nullptr;
    CVQLabelTTF* writer = nullptr;
    CVQLabelTTF* time = nullptr;
    CDownloadImageNode* label = nullptr;
    CVQLabelTTF* location = nullptr;
    CVQLabelTTF* views = nullptr;
    CCSprite* flower = nullptr;
    CCSprite* recommend = nullptr;
    CDownloadImageNode* cover = nullptr;
    CVQLabelTTF* headline = nullptr;
    CVQLabelTTF* summary = nullptr;
    CCNode* counts = nullptr;
    CCNode* strip = nullptr;
};

// Returns false when the avatar, writer, time, headline or count bar cannot be made, or when the
// blog has a cover and its node fails. The remaining parts are optional and stay null.
bool MakeParts(CBlogInfo* blog, const Look& look, float width, float s, Parts* parts) {
    const float g = 40 * s;
    const float h = g / 2;
    parts->avatar = CLCImage::create();
    if (!parts->avatar)
        return false;
    parts->avatar->InitWithRect(CCSize(look.avatar, look.avatar), CCPointZero, kPictureGround);
    parts->avatar->SetUserLogo(blog->user_id, false);
    // The name shown is also stored in the blog, as is the location text further down.
    blog->author_name = GetNameServices().GetDisplayName(blog->user_id, false, true, nullptr);
    parts->writer = Label(blog->author_name, look.writerFont, 0, false, look.writer);
    parts->time = Label(TimeText(blog->ShownTime(), look.card), look.dateFont, 0, false, look.date);
    if (!parts->writer || !parts->time)
        return false;
    if (look.card && !blog->label_image.empty()) {
        // The writer's label is as high as the time beside it and 3.5 times as wide: a height of
        // 30 gives 105 by 30.
        const float side = vqShownHeight(parts->time);
        parts->label = Picture(blog->label_image, 3.5f * side, side, 0, 0);
    }
    const std::string views = vqBlogCellLayout::ViewCountText(blog->cnt_view);
    if (!views.empty())
        parts->views = Label(views, look.noteFont, 0, false, look.note);
    if (blog->is_award)
        parts->flower = Icon("images/ico/redflower.png", look.noteFont);
    if (blog->tag & CBlogInfo::kRecommended)
        parts->recommend = Icon("images/ico/recommand.png", look.noteFont);
    if (look.card) {
        blog->location_text = vqBlogCellLayout::LocationText(blog);
        // Works out what the marks on the second line leave for the location. At width 1080, scale
        // 1 and avatar 96 it starts at 904; a view count 100 wide takes 140 with its gap, leaving
        // 764, and a flower 30 wide takes 50 more, leaving 714.
        float room = width - (look.avatar + 2 * g);
        for (CCNode* node : {static_cast<CCNode*>(parts->views), static_cast<CCNode*>(parts->flower),
                             static_cast<CCNode*>(parts->recommend)})
            if (node)
                room -= vqShownWidth(node) + (node == parts->views ? g : h);
        if (!blog->location_text.empty()) {
            parts->location = Label(blog->location_text, look.noteFont, 0, false, look.note);
            // The plain label is made first to measure it; only one too wide is replaced by a
            // shortened text. With no room at all the plain one stays.
            if (parts->location && vqShownWidth(parts->location) > room && room > 0)
                parts->location = CreateEllipsisLabel(blog->location_text.substr(0, kMaxText).c_str(), false,
                                                      look.noteFont, room);
            if (parts->location) {
                // The shortened label does not come from Label, so colour and anchor are set here
                // for both.
                parts->location->setColor(look.note);
                parts->location->setAnchorPoint(ccp(0, 0));
            }
        }
    }
    // At width 1080 and scale 1 the card has 1000 for its text and the compact row 860, as the
    // latter's text starts to the right of the avatar.
    float textWidth = look.card ? width - 2 * g : width - g - look.avatar - 2 * g;
    int pictureWidth = 0;
    int pictureHeight = 0;
    const std::string image = blog->CoverImage(&pictureWidth, &pictureHeight);
    if (!image.empty()) {
        // The cover is a third of the width less one gap, in the proportion 3 to 2: width 1080
        // gives about 347 by 231, and the card's text shrinks from 1000 to about 613.
        const float coverWidth = (width - g) / 3;
        parts->cover = Picture(image, coverWidth, coverWidth * 2 / 3, pictureWidth, pictureHeight);
        if (!parts->cover)
            return false;
        // Headline and summary both give way to the cover, since it stands beside them at the
        // right edge.
        textWidth -= coverWidth + g;
    }
    // In a very narrow cell the cover could leave nothing or less, and a width of 0 would turn
    // wrapping off instead of keeping the text narrow.
    textWidth = std::max(1.0f, textWidth);
    const std::string headline = blog->Headline();
    if (look.card) {
        // The card's headline wraps onto as many lines as it needs; the compact one is shortened
        // by CreateEllipsisLabel, which again needs colour and anchor set afterwards.
        parts->headline = Label(headline, look.titleFont, textWidth, true, look.title);
    } else {
        parts->headline =
            CreateEllipsisLabel(headline.substr(0, kMaxText).c_str(), true, look.titleFont, textWidth);
        if (parts->headline) {
            parts->headline->setColor(look.title);
            parts->headline->setAnchorPoint(ccp(0, 0));
        }
    }
    const std::string summary = blog->Summary();
    if (!summary.empty())
        parts->summary = Label(summary, look.summaryFont, textWidth, false, look.summary);
    vqCountBarItems items;
    // The comment item is left out when the writer closed the comments.
    items.comment = (blog->tag & CBlogInfo::kCommentsClosed) == 0;
    items.comments = blog->comment_cnt;
    items.collects = blog->cnt_collect;
    items.likes = blog->thumb_cnt;
    items.collected = blog->is_collect;
    items.liked = blog->is_good;
    items.fontSize = look.noteFont;
    items.colour = look.counts;
    parts->counts = CreateCountBar(items);
    parts->strip = CBlogListSplitter::CreateStrip(width, look.card ? 1 : 2);
    return parts->headline && parts->counts;
}

void Place(CCNode* parent, CCNode* node, float x, float y) {
    // Lets Arrange hand over optional parts without testing each of them.
    if (!node)
        return;
    node->setPosition(ccp(x, y));
    parent->addChild(node);
}

// Lays the parts out from the top on a white layer of the cell's width.
CCLayerColor* Arrange(CBlogInfo* blog, const Look& look, const Parts& parts, float width, float s) {
    const float g = 40 * s;
    const float h = g / 2;
    // The card's header holds two lines beside the avatar, so it is as high as the taller of the
    // avatar and those lines; the compact header has only the writer's line.
    const float writerLine = vqShownHeight(parts.writer) + h + vqShownHeight(parts.time);
    const float header = std::max(look.avatar, look.card ? writerLine : vqShownHeight(parts.writer));
    const float secondLine = look.card ? std::max({vqShownHeight(parts.location), vqShownHeight(parts.views),
                                                   vqShownHeight(parts.flower), vqShownHeight(parts.recommend)})
                                       : 0;
    // The text and the cover stand side by side, so the taller of them decides.
    const float textBlock = std::max(vqShownHeight(parts.headline) + (parts.summary ? h + vqShownHeight(parts.summary) : 0),
                                     vqShownHeight(parts.cover));
    // In the compact row the time shares the bottom line with the counts, in the card it stands
    // next to the writer.
    const float bottomRow =
        look.card ? vqShownHeight(parts.counts) : std::max(vqShownHeight(parts.counts), vqShownHeight(parts.time));
    const float stripHeight = vqShownHeight(parts.strip);
    // The card's second line lies within its header, under the writer's.
    const float total = g + header + (!look.card && secondLine > 0 ? h + secondLine : 0) + g + textBlock + g +
                        bottomRow + g + (look.card ? stripHeight : 0) + (look.card ? 0 : stripHeight);
    CCLayerColor* layer = CCLayerColor::create(ccc4(255, 255, 255, 255), width, total);
    // The compact strip lies at the top edge, so its content starts below it; the card's lies at y
    // 0 and does not move the start. A card with header 96, text 230, counts 30, strip 26 and four
    // gaps of 40 is 542 high and starts at 502.
    float top = total - (look.card ? 0 : stripHeight) - g;
    if (!look.card)
        Place(layer, parts.strip, 0, total - stripHeight);
    const float textX = look.card ? g : 2 * g + look.avatar;
    Place(layer, parts.avatar, g, top - look.avatar);
    const float writerX = g + look.avatar + h;
    const float writerY = top - vqShownHeight(parts.writer);
    Place(layer, parts.writer, writerX, writerY);
    if (look.card) {
        const float timeX = writerX + vqShownWidth(parts.writer) + h;
        Place(layer, parts.time, timeX, writerY);
        Place(layer, parts.label, timeX + vqShownWidth(parts.time) + h, writerY);
    }
    // The view count and the marks stand at the right end of the writer's line (compact) or the second.
    float markY = look.card ? writerY - h - secondLine : writerY;
    // The marks are set from the right edge inwards: at width 1080 a view count 100 wide stands at
    // 940, and after a gap of 20 a flower 30 wide stands at 890. An absent mark takes no room.
    float right = width - g;
    for (CCNode* node : {static_cast<CCNode*>(parts.views), static_cast<CCNode*>(parts.flower),
                         static_cast<CCNode*>(parts.recommend)}) {
        if (!node)
            continue;
        right -= vqShownWidth(node);
        Place(layer, node, right, markY);
        right -= h;
    }
    if (look.card)
        Place(layer, parts.location, writerX, markY);
    // From here top is the upper edge of the text block. The same step after that block leads to
    // the bottom row, so these steps must match the terms of total.
    top -= header + g;
    Place(layer, parts.headline, textX, top - vqShownHeight(parts.headline));
    // The summary hangs below the headline, however many lines that one took.
    if (parts.summary)
        Place(layer, parts.summary, textX, top - vqShownHeight(parts.headline) - h - vqShownHeight(parts.summary));
    if (parts.cover)
        Place(layer, parts.cover, look.card ? width - g - vqShownWidth(parts.cover) : width - g - vqShownWidth(parts.cover),
              top - vqShownHeight(parts.cover));
    top -= textBlock + g;
    const float rowY = top - bottomRow;
    // Counts and time are centred in the row: with heights 30 and 36 the row is 36 high and the
    // counts are raised by 3.
    Place(layer, parts.counts, width - g - vqShownWidth(parts.counts),
          rowY + (bottomRow - vqShownHeight(parts.counts)) / 2);
    if (!look.card)
        Place(layer, parts.time, textX, rowY + (bottomRow - vqShownHeight(parts.time)) / 2);
    if (look.card)
        Place(layer, parts.strip, 0, 0);
    // Added last, so the stamp is drawn over the other parts.
    if (blog->tag & CBlogInfo::kDeletedByManager)
        vqBlogCellLayout::StampDeleted(layer, total, s);
    return layer;
}

bool Build(CBlogInfo* blog, bool card) {
    const float s = GetScreenStateServices().GetDesignScale();
    // contentWidth wins when it is set. A cell with neither width is not built, because its parts
    // are measured against it.
    const float width = blog->contentWidth > 0 ? blog->contentWidth : blog->layoutWidth;
    const Look look = card ? CardLook(s, blog->viewed) : CompactLook(s);
    Parts parts;
    if (width <= 0 || !MakeParts(blog, look, width, s, &parts))
        return false;
    // Up to here nothing has been added to the cell, so a false result leaves it without new
    // children.
    CCLayerColor* layer = Arrange(blog, look, parts, width, s);
    blog->setUserData(blog);
    blog->addChild(layer);
    blog->contentNode = layer;
    return true;
}

// Picks how precisely to name the place: the area itself in a county's list, otherwise its city,
// or the province for the ids IsMunicipality knows. An unknown area gives an empty text.
std::string AreaName(const CBlogInfo* blog) {
    vqSessionDataServices& session = GetSessionDataServices();
    CAreaInfo* area = blog->area != 0 ? session.GetArea(blog->area) : nullptr;
    if (!area)
        return std::string();
    if (blog->show_own_area)
        return area->m_strName;
    const int province = area->GetProvinceId();
    if (vqBlogCellLayout::IsMunicipality(province)) {
        // Looks up another area only if the blog's own is not already the wanted one; when the
        // lookup finds nothing, the area's own name is used.
        CAreaInfo* named = province == area->m_nId ? area : session.GetArea(province);
        return named ? named->m_strName : area->m_strName;
    }
    const int city = area->GetCityId();
    CAreaInfo* named = city != 0 ? (city == area->m_nId ? area : session.GetArea(city)) : nullptr;
    return named ? named->m_strName : area->m_strName;
}

}  // namespace

// For these ids the province's name stands in place of a city's.
bool vqBlogCellLayout::IsMunicipality(int province) {
    for (int id : {32, 33, 110000, 120000, 310000, 500000})
        if (province == id)
            return true;
    return false;
}

bool vqBlogCellLayout::BuildCard(CBlogInfo* blog) {
    return blog && Build(blog, true);
}

bool vqBlogCellLayout::BuildCompact(CBlogInfo* blog) {
    return blog && Build(blog, false);
}

std::string vqBlogCellLayout::LocationText(const CBlogInfo* blog) {
    // Area, school and class names are joined without a separator, and an id of 0 adds nothing.
    std::string text = AreaName(blog);
    if (blog->school_id != 0)
        text += GetNameServices().GetDisplayName(blog->school_id, true, true, nullptr);
    // A blog with the staff writer bit shows its school but no class.
    if (blog->class_id != 0 && !(blog->tag & CBlogInfo::kStaffWriter))
        text += GetNameServices().GetDisplayName(blog->class_id, true, true, nullptr);
    return text;
}

std::string vqBlogCellLayout::ViewCountText(int views) {
    // An empty text tells MakeParts to make no label, so a blog nobody has read shows no zero.
    if (views == 0)
        return std::string();
    std::string text;
    FormatRscString(&text, "@blog_read", FormatLargeCount(views).c_str());
    return text;
}

CVQLabelTTF* vqBlogCellLayout::MakeLabel(const std::string& text, float size, float width, bool bold,
                                         const ccColor3B& colour) {
    return Label(text, size, width, bold, colour);
}

CCSprite* vqBlogCellLayout::MakeIcon(const char* path, float height) {
    return Icon(path, height);
}

CDownloadImageNode* vqBlogCellLayout::MakeCover(const std::string& reference, float width, float height,
                                                int pictureWidth, int pictureHeight) {
    return Picture(reference, width, height, pictureWidth, pictureHeight);
}

void vqBlogCellLayout::StampDeleted(CCNode* layer, float total, float s) {
    CCSprite* stamp = CCSprite::create("images/ico/deleted.png");
    if (!stamp)
        return;
    // Makes the stamp 128 wide at scale 1 whatever the image's size: an image 256 wide gets f =
    // 0.5. The offsets use f too, which here puts the stamp 150 from the left and 150 from the
    // top.
    const float f = stamp->getContentSize().width > 0 ? 128 * s / stamp->getContentSize().width : 1;
    stamp->setScale(f);
    // Anchored at its upper left corner, so the offset is counted down from the layer's top edge.
    stamp->setAnchorPoint(ccp(0, 1));
    Place(layer, stamp, 300 * f, total - 300 * f);
}
