/*
 * Fills the content of a timeline cell: initTimeline sets up the date column and then one body
 * chosen by the post's type, which is a text box, a picture mosaic or a link picture. The bodies
 * read the post's object and look up their template nodes by name, mostly doing without one that
 * is missing. Touched nodes carry their kind as user data for the shared touch handler. The
 * content's size is taken first, because the link body may shrink content and cell before the
 * final layout.
 */
#include "features/moments/cells/vqMomentsCell.h"

#include "base/vqJson.h"
#include "features/moments/cells/vqMomentsCellParts.h"
#include "features/moments/cells/vqMomentsPictureLayout.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/vqDownloadImageNode.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdio>
#include <ctime>
#include <sstream>

using namespace cocos2d;
using namespace vqMomentsCellParts;

namespace {

constexpr const char* kTextEllipsis = "...";

// The month's short name from the text table's list of twelve.
std::string MonthName(int month) {
    // Names are split at white space: with "Jan Feb Mar", month 3 gives "Mar". A missing or too
    // short list falls back to the number, here "3".
    std::istringstream names(GetRscString("@moment_month_names", ""));
    std::string name;
    for (int i = 1; i <= month && names >> name; ++i) {
        if (i == month)
            return name;
    }
    return std::to_string(month);
}

}  // namespace

// A post of any other type shows just its date column and still counts as set up.
bool vqMomentsCell::initTimeline() {
    m_pContent->setVisible(true);
    addChild(m_pContent);
    setContentSize(m_pContent->getContentSize());
    buildDateColumn();
    if (m_nType == vqMomentsPost::kText)
        buildTextBox();
    else if (m_nType == vqMomentsPost::kPictures)
        buildMosaic();
    else if (m_nType == vqMomentsPost::kLink)
        buildLinkPicture();
    m_pContent->SetLayoutOrder(1, 0, 0);
    LayoutChildren(false);
    return true;
}

// The day of the post on the first post of its day only.
void vqMomentsCell::buildDateColumn() {
    // Both labels are hidden on a day's later posts, and m_pDay then stays null.
    auto* day = FindChildAs<CLCText>(m_pContent, "Label_date");
    auto* month = FindChildAs<CLCText>(m_pContent, "Label_month");
    const bool newDay = m_item->getInt("NewDay", 0) != 0;
    for (CLCText* label : {day, month}) {
        if (label)
            label->setVisible(newDay);
    }
    if (!newDay || !day || !month)
        return;
    // The post's time is taken as seconds since 1970 and shown in the device's time zone, so the
    // day can differ between zones.
    const time_t seconds = static_cast<time_t>(m_nTime);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[8];
    std::snprintf(text, sizeof text, "%02d", local.tm_mday);
    day->SetText(text);
    // tm_mon counts from 0, so January needs the added 1.
    month->SetText(MonthName(local.tm_mon + 1).c_str());
    m_pDay = day;
}

void vqMomentsCell::buildTextBox() {
    CLCBase* box = m_pContent->FindByName("Panel_comments");
    if (auto* text = box ? FindChildAs<CLCText>(box, "Label_22") : nullptr) {
        text->SetOverflowEllipsis(true, kTextEllipsis);
        text->SetText(m_object->getString("text", ""));
    }
    if (box) {
        // The user data has to say what the node stands for before a touch can arrive.
        box->setUserData(AsData(kTouchPost));
        m_pContent->AddTouchNode(box, this, touchnode_selector(vqMomentsCell::onWidgetTouch), false);
    }
}

// The first four pictures in the panel, the count of all beside them from two on.
void vqMomentsCell::buildMosaic() {
    m_pictures = ReadMomentsPictures(m_object->getString("images", ""));
    if (auto* text = FindChildAs<CLCText>(m_pContent, "Label_22")) {
        text->SetOverflowEllipsis(true, kTextEllipsis);
        text->SetText(m_object->getString("text", ""));
    }
    m_pCount = FindChildAs<CLCText>(m_pContent, "Label_23");
    // With no picture or just one the label is removed, and the pointer is cleared so that
    // GetPictureCount returns null.
    if (m_pCount && m_pictures.size() < 2) {
        m_pCount->removeFromParent();
        m_pCount = nullptr;
    } else if (m_pCount) {
        char text[128];
        // The table's text is the format and has to take one int; seven pictures with the default
        // "%d" show "7".
        std::snprintf(text, sizeof text, GetRscString("@moment_Image_Count", "%d"),
                      static_cast<int>(m_pictures.size()));
        m_pCount->SetText(text);
    }
    CLCBase* panel = m_pContent->FindByName("Panel_5");
    if (!panel)
        return;
    const CCSize size = panel->getContentSize();
    const std::vector<vqMomentsPictureLayout::Rect> places =
        vqMomentsPictureLayout::MosaicFor(static_cast<int>(m_pictures.size()), size.width, size.height);
    // Each place takes the picture of the same index, so there must never be more places than
    // pictures.
    for (size_t i = 0; i < places.size(); ++i) {
        const vqMomentsPictureLayout::Rect& place = places[i];
        vqDownloadImageNode* node = GetDownloadImageNodeServices().CreateDownloadImageNode();
        // The first failure ends the mosaic, which keeps the tiles without gaps: m_tiles[i] shows
        // m_pictures[i].
        if (!node || !node->InitImage(CCSize(place.width, place.height), m_pictures[i].path, m_pictures[i].width,
                                      m_pictures[i].height, kTileGround))
            break;
        node->StartTask();
        node->setPosition(CCPoint(place.x, place.y));
        // The tag is the picture's index, which tells the tiles apart when one is tapped.
        node->setTag(static_cast<int>(i));
        node->setUserData(AsData(kTouchPicture));
        panel->addChild(node);
        panel->AddTouchNode(node, this, touchnode_selector(vqMomentsCell::onWidgetTouch), false);
        m_tiles.push_back(node);
    }
}

void vqMomentsCell::buildLinkPicture() {
    if (CLCBase* words = m_pContent->FindByName("Panel_zi")) {
        // The row of words goes and its height with it; the date column keeps its distance from the top.
        const float height = words->getContentSize().height;
        words->removeFromParent();
        const CCSize size = m_pContent->getContentSize();
        // Content 200 high with words of 50 shrinks to 150, and a label at y 180 moves to 130,
        // still 20 below the top. The height never goes below zero.
        m_pContent->setContentSize(CCSize(size.width, std::max(0.0f, size.height - height)));
        setContentSize(m_pContent->getContentSize());
        for (const char* name : {"Label_date", "Label_month", "Panel_20"}) {
            if (CLCBase* moved = m_pContent->FindByName(name))
                moved->setPositionY(moved->getPositionY() - height);
        }
    }
    CLCBase* panel = m_pContent->FindByName("Panel_20");
    if (!panel)
        return;
    const std::string picture = m_object->getString("name", "");
    // A link without a picture gets no image node, but its title and the tap that opens the post
    // are still set up.
    vqDownloadImageNode* node = picture.empty() ? nullptr : GetDownloadImageNodeServices().CreateDownloadImageNode();
    if (node && node->InitImage(panel->getContentSize(), picture, 0, 0, kTileGround)) {
        node->StartTask();
        node->setPosition(CCPointZero);
        panel->addChild(node, 10);
    }
    if (auto* title = FindChildAs<CLCText>(panel, "Label_connect")) {
        title->SetOverflowEllipsis(true, "..");
        title->SetText(m_object->getString("title", ""));
    }
    panel->setUserData(AsData(kTouchPost));
    m_pContent->AddTouchNode(panel, this, touchnode_selector(vqMomentsCell::onWidgetTouch), false);
}

// The check is needed because calling an empty std::function throws.
void vqMomentsCell::openPost() {
    if (onOpenPost)
        onOpenPost(m_item);
}
