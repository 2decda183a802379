/*
 * Holds one person's counters and turns them into what the page shows: a cover node, five
 * statistics tiles and a list of count rows. The page sets the ids, fills the counters from
 * replies and then calls RebuildRows, which refreshes the tile labels, updates the row texts and
 * puts the rows back into the list. Row controls are kept in this object's slots between rebuilds,
 * while the tile labels belong to the page and show whichever person was written last. A counter
 * of -1 runs through all of this as "not known" and is shown as dashes.
 */
#include "features/blogs/self/CBlogCoverFlowUserInfo.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCSprite.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqValueFormats.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/controls/CStdButtonNode.h"

#include <algorithm>
#include <climits>
#include <new>

using namespace cocos2d;

namespace {

constexpr const char* kFont = "宋体";
constexpr ccColor3B kDark{33, 33, 33};
constexpr ccColor3B kGrey{128, 128, 128};
constexpr ccColor3B kBand{240, 240, 240};

struct TileLook {
    const char* icon;
};
constexpr TileLook kTiles[5] = {{"ui/blog/redflower1.png"},
                                {"ui/blog/recommand1.png"},
                                {"ui/blog/visit1.png"},
                                {"ui/blog/interest1.png"},
                                {"ui/blog/fans1.png"}};

float Scale() {
    return GetScreenStateServices().GetDesignScale();
}

bool ValidKind(int kind) {
    return kind >= CBlogCoverFlowUserInfo::kFlowers && kind <= CBlogCoverFlowUserInfo::kFans;
}

// User id 0 never counts as the own user, even if the login record also holds 0.
bool IsOwnUser(int userId) {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user && userId != 0 && user->m_nUserID == userId;
}

std::string AreaName(int id) {
    CAreaInfo* area = id != 0 ? GetSessionDataServices().GetArea(id) : nullptr;
    return area ? area->m_strName : std::string();
}

// The row's icon in front of its caption; the caption is made again at every build.
void PutIconBeforeCaption(CLCText* row, const char* icon) {
    // The picture takes over the caption's anchor and position, then the caption moves right. With
    // a caption 40 high the icon is 40 high and the caption shifts by 50. Since the shift is added
    // to the present position, this must run once per Build, not twice on the same caption.
    CCLabelTTF* caption = row->captionLabel;
    CCSprite* picture = caption ? CCSprite::create(icon) : nullptr;
    if (!picture || picture->getContentSize().height <= 0 || !caption->getParent())
        return;
    const float side = caption->getContentSize().height * caption->getScaleY();
    picture->setScale(side / picture->getContentSize().height);
    picture->setAnchorPoint(caption->getAnchorPoint());
    picture->setPosition(caption->getPosition());
    caption->getParent()->addChild(picture);
    caption->setPositionX(caption->getPositionX() + side * 1.25f);
}

}  // namespace

CBlogCoverFlowUserInfo* CBlogCoverFlowUserInfo::create() {
    auto* entry = new (std::nothrow) CBlogCoverFlowUserInfo();
    if (!entry)
        return nullptr;
    if (!entry->init()) {
        delete entry;
        return nullptr;
    }
    entry->autorelease();
    return entry;
}

CCNode* CBlogCoverFlowUserInfo::BuildCoverNode() {
    const float s = Scale();
    // Comes to 240 by 312 design units, the same item size the page gives the carousel; change
    // both together.
    const CCSize size(300 * 0.8f * s, (90 * 0.8f + 240) * s);
    CCLayer* layer = CCLayer::create();
    if (!layer)
        return nullptr;
    layer->setContentSize(size);
    // The carousel centres its items by their anchor.
    layer->ignoreAnchorPointForPosition(false);
    // The user object is how the page gets from a cover back to its person. The node retains it,
    // so the entry lives at least as long as its cover.
    layer->setUserObject(this);
    const std::string name = GetNameServices().GetDisplayName(user_id, false, true, nullptr);
    if (CCNode* button = MakeStdButtonNode(300, name.c_str(), kDark, 5, 0.8f * s)) {
        button->ignoreAnchorPointForPosition(false);
        button->setAnchorPoint(ccp(0.5f, 0));
        button->setPosition(ccp(size.width / 2, 20 * s));
        layer->addChild(button);
    }
    if (CLCImage* avatar = CLCImage::create()) {
        avatar->InitWithRect(CCSize(180 * s, 180 * s), CCPointZero, ccc3(240, 240, 240));
        avatar->SetUserLogo(user_id, false);
        // The id itself is stored in the pointer, so there is nothing to free and it must not be
        // dereferenced.
        avatar->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(user_id)));
        avatar->Build();
        // Placed by its lower left corner: its top 10 units below the node's.
        avatar->setPosition(ccp((size.width - 180 * s) / 2, size.height - 10 * s - 180 * s));
        layer->addChild(avatar);
    }
    return layer;
}

// Builds the tile and hands its label to the page's slot for that kind, replacing the label held
// there. A null result means a kind outside 1..5, no label set, or a failed creation; a missing
// picture only leaves the tile without its icon.
CCNode* CBlogCoverFlowUserInfo::MakeCounterTile(int kind, vqBlogCounterLabels* labels) {
    if (!ValidKind(kind) || !labels)
        return nullptr;
    const float s = Scale();
    CCLayer* tile = CCLayer::create();
    CCLabelTTF* label = CCLabelTTF::create(TileText(kUnknown).c_str(), kFont, 35 * s);
    if (!tile || !label)
        return nullptr;
    tile->setContentSize(CCSize(110 * s, 250 * s));
    if (CCSprite* icon = CCSprite::create(kTiles[kind - 1].icon)) {
        const CCSize picture = icon->getContentSize();
        if (picture.width > 0 && picture.height > 0) {
            // Each axis is scaled on its own, so any picture fills a 110 by 110 square, even if
            // that distorts it.
            icon->setScaleX(110 * s / picture.width);
            icon->setScaleY(110 * s / picture.height);
        }
        icon->setPosition(ccp(55 * s, 165 * s));
        tile->addChild(icon);
    }
    label->setColor(ccc3(0, 0, 0));
    // The label is placed by its centre, so adding half its height keeps its lower edge at 30
    // units.
    label->setPosition(ccp(55 * s, 30 * s + label->getContentSize().height / 2));
    tile->addChild(label);
    labels->labels[kind - 1].reset(label);
    // The label was created with the dashes for an unknown count; this puts in the present
    // counter. It works through the slot, so the slot has to be filled first.
    UpdateCounter(kind, labels);
    return tile;
}

void CBlogCoverFlowUserInfo::UpdateCounter(int kind, vqBlogCounterLabels* labels) const {
    CCLabelTTF* label = ValidKind(kind) && labels ? labels->labels[kind - 1].get() : nullptr;
    if (!label)
        return;
    const std::string text = TileText(Count(kind));
    // Counters are refreshed at every rebuild, so an unchanged text is left alone.
    if (text != label->getString())
        label->setString(text.c_str());
}

int CBlogCoverFlowUserInfo::Count(int kind) const {
    switch (kind) {
        case kFlowers:
            return cnt_rh;
        case kRecommended:
            return cnt_rec;
        case kVisits:
            return cnt_view;
        case kFollows:
            return cnt_follow;
        case kFans:
            return cnt_fan;
        default:
            return kUnknown;
    }
}

void CBlogCoverFlowUserInfo::ResetCounts() {
    for (int* count : {&cnt_rh, &cnt_rec, &cnt_view, &cnt_follow, &cnt_fan, &cnt_pub, &cnt_prv, &cnt_fav,
                       &school_count, &county_count, &city_count, &province_count})
        *count = kUnknown;
    // Also brings the vector back to the length of class_ids, as the two are matched by index.
    class_counts.assign(class_ids.size(), kUnknown);
}

int CBlogCoverFlowUserInfo::ReadCount(vqJson* data, const char* name) {
    vqJsonNode* node = data ? data->findNode(name, false) : nullptr;
    if (!node)
        return kUnknown;
    int64_t value = 0;
    if (node->kind == vqJsonNode::kInt || node->kind == vqJsonNode::kInt64)
        value = node->value.i64;
    else if (node->kind == vqJsonNode::kDouble || node->kind == vqJsonNode::kFloat)
        value = node->value.d >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int64_t>(node->value.d);
    else
        return kUnknown;
    if (value < 0)
        return kUnknown;
    return static_cast<int>(std::min<int64_t>(value, INT_MAX));
}

// With no data each counter read here becomes kUnknown, so an empty reply erases older values. For
// anyone but the owner the private and favourites counts are left as they were.
void CBlogCoverFlowUserInfo::TakeUserSummary(vqJson* data, bool owner) {
    cnt_rh = ReadCount(data, "cnt_rh");
    cnt_rec = ReadCount(data, "cnt_rec");
    cnt_view = ReadCount(data, "cnt_view");
    cnt_pub = ReadCount(data, "cnt_pub");
    cnt_follow = ReadCount(data, "cnt_follow");
    cnt_fan = ReadCount(data, "cnt_fan");
    if (!owner)
        return;
    const int deleted = ReadCount(data, "cnt_del");
    // The owner's public figure includes the deleted ones: 10 and 2 give 12. The sum is made in 64
    // bits so that it can't overflow before the cap, and an unknown part is not added, since -1
    // would lower the figure.
    if (cnt_pub != kUnknown && deleted != kUnknown)
        cnt_pub = static_cast<int>(std::min<int64_t>(int64_t{cnt_pub} + deleted, INT_MAX));
    cnt_prv = ReadCount(data, "cnt_prv");
    cnt_fav = ReadCount(data, "cnt_fav");
}

std::string CBlogCoverFlowUserInfo::TileText(int count) {
    return count < 0 ? "---" : FormatLargeCount(count);
}

std::string CBlogCoverFlowUserInfo::RowText(int count) {
    return count < 0 ? "-" : FormatLargeCount(count);
}

// Creates the row on first use and afterwards only changes its text. The name is used at creation
// only, so a filled slot keeps its first caption.
void CBlogCoverFlowUserInfo::SetEntryText(CCRetained<CLCText>* slot, const std::string& name, const char* icon,
                                          int count) {
    const std::string text = RowText(count);
    if (CLCText* row = slot->get()) {
        // Equal text means no Build, so the icon and the shifted caption are still in place.
        if (row->text == text)
            return;
        row->SetDynamicText(text.c_str());
        row->Build();
        PutIconBeforeCaption(row, icon);
        return;
    }
    const float s = Scale();
    CLCText* row = CLCText::create();
    if (!row)
        return;
    row->layerColor = ccc3(255, 255, 255);
    row->InitText(text.c_str(), 40 * s, 2, kDark, 0);
    row->SetCaption(name.c_str(), false, 40 * s, kGrey);
    row->Build();
    PutIconBeforeCaption(row, icon);
    slot->reset(row);
}

// Takes the old rows out, refreshes tiles and texts, then adds the rows again in fresh order. The
// row controls survive the removal because their slots retain them; the bands between them are
// made anew each time.
void CBlogCoverFlowUserInfo::RebuildRows(CListView* page, vqBlogCounterLabels* labels,
                                         std::vector<CCNode*>* rowsShown) {
    if (!page)
        return;
    for (CCNode* node : *rowsShown)
        page->RemoveNode(node);
    // The list holds plain pointers, and the removed bands have no other holder here, so no
    // pointer may stay behind.
    rowsShown->clear();
    for (int kind = kFlowers; kind <= kFans; ++kind)
        UpdateCounter(kind, labels);
    // Must come before AddRows, which skips slots that are still empty.
    SetRowTexts();
    AddRows(page, rowsShown);
    page->SortCells(CompareControlOrder);
    page->Relayout(0);
}

void CBlogCoverFlowUserInfo::SetRowTexts() {
    SetEntryText(&public_row, "@blog_self_open", "ui/blog/open.png", cnt_pub);
    SetEntryText(&private_row, "@blog_self_private", "ui/blog/private.png", cnt_prv);
    SetEntryText(&favourites_row, "@wrong_range_favorite", "ui/blog/favorite.png", cnt_fav);
    // Classes are matched to rows by index. New places start as empty slots and unknown counts, so
    // the loop below can index both vectors for every class.
    class_rows.resize(class_ids.size());
    class_counts.resize(class_ids.size(), kUnknown);
    for (size_t i = 0; i < class_ids.size(); ++i)
        SetEntryText(&class_rows[i], GetNameServices().GetDisplayName(class_ids[i], true, true, nullptr),
                     "ui/blog/class.png", class_counts[i]);
    SetEntryText(&school_row, "@blog_self_school", "ui/blog/school.png", school_count);
    SetAreaText(&county_row, county, county_count);
    SetAreaText(&city_row, city, city_count);
    SetAreaText(&province_row, province, province_count);
}

void CBlogCoverFlowUserInfo::SetAreaText(CCRetained<CLCText>* slot, int areaId, int count) {
    const std::string name = AreaName(areaId);
    // An area with no id, no record or an empty name gets no row; its slot stays as it was.
    if (!name.empty())
        SetEntryText(slot, name, "ui/blog/city.png", count);
}

// Decides which of the prepared rows are shown. The private and favourites rows are prepared for
// everyone but added only for the signed-in user, and a place with id 0 is left out.
void CBlogCoverFlowUserInfo::AddRows(CListView* page, std::vector<CCNode*>* rowsShown) const {
    // Each row and the band after it take one number apiece: the first row gets 1000, its band
    // 1001, the next row 1002.
    int group = kFirstRowGroup;
    AddEntryRow(page, public_row.get(), kRowPublic, 0, &group, rowsShown);
    if (IsOwnUser(user_id)) {
        AddEntryRow(page, private_row.get(), kRowPrivate, 0, &group, rowsShown);
        AddEntryRow(page, favourites_row.get(), kRowFavourites, 0, &group, rowsShown);
    }
    for (size_t i = 0; i < class_ids.size() && i < class_rows.size(); ++i)
        AddEntryRow(page, class_rows[i].get(), kRowClass, class_ids[i], &group, rowsShown);
    if (school_id != 0)
        AddEntryRow(page, school_row.get(), kRowSchool, school_id, &group, rowsShown);
    if (county != 0)
        AddEntryRow(page, county_row.get(), kRowCounty, county, &group, rowsShown);
    if (city != 0)
        AddEntryRow(page, city_row.get(), kRowCity, city, &group, rowsShown);
    if (province != 0)
        AddEntryRow(page, province_row.get(), kRowProvince, province, &group, rowsShown);
}

void CBlogCoverFlowUserInfo::AddEntryRow(CListView* page, CLCBase* row, int kind, int value, int* group,
                                         std::vector<CCNode*>* rowsShown) {
    if (!row)
        return;
    // The row may still hang under a parent, and a node can have only one. Passing false keeps its
    // actions and schedules.
    row->removeFromParentAndCleanup(false);
    // The page reads the kind and value back from the row when it is tapped, to know which list to
    // open.
    row->SetLayoutOrder((*group)++, kind, value);
    page->AddNode(row);
    rowsShown->push_back(row);
    CLCEmpty* band = CLCEmpty::CreateSeparator(12 * Scale(), kBand);
    if (!band)
        return;
    band->Build();
    // Kind 0 marks the band as nothing to open; the page ignores taps on it.
    band->SetLayoutOrder((*group)++, 0, 0);
    page->AddNode(band);
    rowsShown->push_back(band);
}
