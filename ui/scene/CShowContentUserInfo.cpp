/*
 * Lays out the author header of a content item as one white row: logo, name, time and optional
 * badge on the first line, area and classes below, marks from the right. SetInfo must come first:
 * it retains the record and writes the name and location as coded texts, bound by address to the
 * nickname-text manager. BuildContent then measures the labels, derives the row height and places
 * everything from the top edge downwards. The helpers share one Metrics value per build, so they
 * use the same fonts and gaps.
 */
#include "ui/scene/CShowContentUserInfo.h"

#include "base/vqDateTime.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValueFormats.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/scene/CShowContentInfo.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"

#include <algorithm>
#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kNameColor{43, 43, 43};
constexpr ccColor3B kGrey{0x66, 0x66, 0x66};
constexpr ccColor3B kBadgeGround{0xEC, 0xEC, 0xEC};
constexpr float kLogoSide = 96;
constexpr float kBadgeWidthPerHeight = 3.5f;
constexpr const char* kRecommendIcon = "images/ico/recommand.png";
constexpr const char* kRedFlowerIcon = "images/ico/redflower.png";
// Directly administered areas are named after their province.
constexpr int kProvinceNamed[] = {32, 33, 110000, 120000, 310000, 500000};

// Placed by the bottom-left corner, so that labels, sprites and layers (which ignore their anchor) line up.
void PlaceTopLeft(CCNode* row, CCNode* node, float x, float top) {
    node->setAnchorPoint(ccp(0, 0));
    // The y of the bottom edge comes from the scaled height: top 100 with a node 60 high at scale
    // 0.5 gives 70. Size and scale must therefore be final before the call.
    node->setPosition(ccp(x, top - node->getContentSize().height * node->getScaleY()));
    row->addChild(node);
}

void PlaceTopRight(CCNode* row, CCNode* node, float right, float top) {
    // The left edge is found from the scaled width: right 700 with a node 80 wide at scale 0.5
    // gives x 660.
    PlaceTopLeft(row, node, right - node->getContentSize().width * node->getScaleX(), top);
}

}  // namespace

// Sizes worked out once per build. The font sizes here are only defaults; BuildContent replaces
// them with the standard ones.
struct CShowContentUserInfo::Metrics {
    float scale = 1;
    float nameFont = 35;
    float smallFont = 30;
    float gap = 0;
    float half = 0;
    float width = 0;
};

CShowContentUserInfo::~CShowContentUserInfo() {
    // The manager was given the addresses of these two strings, so it must let go of them before
    // they are destroyed.
    ForgetDynamicText(&m_name);
    ForgetDynamicText(&m_location);
    if (m_pRecord)
        m_pRecord->release();
}

bool CShowContentUserInfo::SetInfo(CShowContentInfo* record, float width) {
    setOpacity(255);
    if (width != 0)
        layoutWidth = width;
    // Retained before the old record is released, so passing the record already held cannot free
    // it in between.
    if (record)
        record->retain();
    if (m_pRecord)
        m_pRecord->release();
    m_pRecord = record;
    // BuildContent puts the margin inside the row itself, taken from gap, so no outer border is
    // added.
    borderGap = lrBorderGap = tbBorderGap = 0;
    if (record) {
        SetLayoutOrder(1, -record->order, 0);
        // A uid of 123 gives "#(U123)", the code the manager replaces by a nickname.
        m_name = "#(U" + std::to_string(record->uid) + ")";
        m_location = AreaName(record->areaId);
        // groupId2 comes before groupId and zero ids are skipped: 7 and 0 append just "#(G7)" to
        // the area name.
        for (int group : {record->groupId2, record->groupId})
            if (group != 0)
                m_location += "#(G" + std::to_string(group) + ")";
        BindDynamicText(&m_name);
        BindDynamicText(&m_location);
    }
    return true;
}

std::string CShowContentUserInfo::AreaName(int areaId) {
    vqSessionUserServices& session = GetSessionUserServices();
    vqSessionUserServices::AreaRecord area;
    if (areaId == 0 || !session.GetArea(areaId, &area))
        return std::string();
    // An area whose provinceId is 110000 is shown by the province's name, whatever its city; a
    // province not in the list leads to the city.
    const bool byProvince = std::find(std::begin(kProvinceNamed), std::end(kProvinceNamed), area.provinceId) !=
                            std::end(kProvinceNamed);
    const int shownId = byProvince ? area.provinceId : area.cityId;
    vqSessionUserServices::AreaRecord shown;
    // No second lookup when there is no higher area or the area is that one itself. A failed
    // lookup also falls back to the area's own name.
    if (shownId != 0 && shownId != area.id && session.GetArea(shownId, &shown))
        return shown.name;
    return area.name;
}

CCLabelTTF* CShowContentUserInfo::MakeSmallLabel(const char* text, const Metrics& m) const {
    CCLabelTTF* label = CCLabelTTF::create(text, kControlFont, m.smallFont);
    label->setColor(kGrey);
    return label;
}

bool CShowContentUserInfo::BuildContent() {
    // Nothing can be laid out before SetInfo has supplied a record.
    if (!m_pRecord)
        return false;
    vqScreenStateServices& app = GetScreenStateServices();
    Metrics m;
    m.scale = app.GetDesignScale();
    m.nameFont = static_cast<float>(StdFontSize(35));
    m.smallFont = static_cast<float>(StdFontSize(30));
    m.gap = gap;
    m.half = gap / 2;
    m.width = layoutWidth;

    const float logoSide = kLogoSide * m.scale;
    CCLabelTTF* name = CCLabelTTF::create(m_name.c_str(), kControlFont, m.nameFont, true, false, kControlFontWeight);
    name->setColor(kNameColor);
    char when[64] = "";
    vq_format_short_date_time(when, &m_pRecord->time);
    CCLabelTTF* time = MakeSmallLabel(when, m);
    // The taller of the logo and the two text lines decides. With a logo of 96, gap 20, name 40
    // and time 35 the text needs 40 + 10 + 35 = 85, so the row is 96 + 40 = 136 high.
    const float height = std::max(logoSide, name->getContentSize().height + m.half + time->getContentSize().height) +
                         2 * m.gap;

    CCLayerColor* row = CCLayerColor::create(ccc4(255, 255, 255, 255), m.width, height);
    // Upper inner edge shared by the logo and the first text line, one gap below the row's top.
    const float top = height - m.gap;
    CLCImage* logo = CLCImage::create();
    logo->InitWithRect(CCSize(logoSide, logoSide), CCPointZero, kBadgeGround);
    logo->SetUserLogo(m_pRecord->uid, false);
    PlaceTopLeft(row, logo, m.gap, top);
    const float nameX = m.gap + logoSide + m.half;
    PlaceTopLeft(row, name, nameX, top);
    const float timeX = nameX + name->getContentSize().width + m.half;
    PlaceTopLeft(row, time, timeX, top);
    contentNode = row;
    addChild(row);
    const float badgeX = timeX + time->getContentSize().width + m.half;
    // The badge is as high as the time label. The build fails here only when the badge node cannot
    // be created.
    if (!m_pRecord->badge.empty() && !AddBadge(row, badgeX, top, time->getContentSize().height))
        return false;

    // Users get no interest toggle on their own content.
    const bool own = m_pRecord->uid == GetSessionUserServices().GetUserId();
    if (!own && m_pRecord->canInterest) {
        // The text depends on the present state, so a user already marked as interesting gets the
        // opposite wording.
        CCLabelTTF* toggle =
            MakeSmallLabel(GetRscString(m_pRecord->interested ? "@blog_view_uninterest" : "@blog_ch_interest"), m);
        PlaceTopRight(row, toggle, m.width - m.gap, top);
        AddTouchNode(toggle, this, touchnode_selector(CShowContentUserInfo::OnInterestTouch), false);
    }
    // Measured from the name, the first line's larger font, not from the logo: top 116, name 40
    // and half gap 10 give 66.
    const float secondLine = top - name->getContentSize().height - m.half;
    // The marks go first because the location may use only the width they leave. With the left
    // mark's edge at 650, half gap 10 and nameX 126, the room is 514.
    const float marksLeft = PlaceRightMarks(row, secondLine, m);
    PlaceLocation(row, nameX, secondLine, marksLeft - m.half - nameX, m);
    contentTouchable = true;
    touchAppend = true;
    return true;
}

// A badge that cannot be set up is left out; the header shows without it.
bool CShowContentUserInfo::AddBadge(CCNode* row, float x, float top, float side) {
    CDownloadImageNode* badge = CDownloadImageNode::create();
    if (!badge)
        return false;
    // The badge has a fixed shape: a side of 36 gives 126 by 36.
    const CCSize size(kBadgeWidthPerHeight * side, side);
    if (!badge->InitWithColour(size, m_pRecord->badge.c_str(), static_cast<int>(size.width),
                               static_cast<int>(size.height), kBadgeGround))
        return true;
    PlaceTopLeft(row, badge, x, top);
    badge->StartTask();
    return true;
}

// The read count, the red flower and the recommend mark from the right margin leftwards; answers the left
// edge of what was placed.
float CShowContentUserInfo::PlaceRightMarks(CCNode* row, float y, const Metrics& m) {
    float right = m.width - m.gap;
    // Each placed node moves the shared right edge left by its scaled width and half a gap, so a
    // missing mark leaves no hole.
    auto place = [&](CCNode* node) {
        PlaceTopRight(row, node, right, y);
        right -= node->getContentSize().width * node->getScaleX() + m.half;
    };
    if (m_pRecord->readCount != 0) {
        std::string count;
        FormatRscString(&count, "@blog_read", FormatLargeCount(m_pRecord->readCount).c_str());
        place(MakeSmallLabel(count.c_str(), m));
    }
    // The red flower is placed before the recommend mark and so stands to its right.
    for (auto [shown, icon] : {std::pair{m_pRecord->redFlower, kRedFlowerIcon},
                               std::pair{m_pRecord->recommended, kRecommendIcon}}) {
        CCSprite* mark = shown ? CCSprite::create(icon) : nullptr;
        // An icon that fails to load is skipped, and the height check also keeps the division
        // below from dividing by zero.
        if (!mark || mark->getContentSize().height <= 0)
            continue;
        // Brings the icon to the height of the small font: 60 pixels at font size 30 gives scale
        // 0.5.
        mark->setScale(m.smallFont / mark->getContentSize().height);
        place(mark);
    }
    // Takes back the half gap subtracted after the last node. When nothing was placed the result
    // lies half a gap beyond the margin, so the caller's own subtraction lands exactly on the
    // margin.
    return right + m.half;
}

void CShowContentUserInfo::PlaceLocation(CCNode* row, float x, float y, float room, const Metrics& m) {
    if (m_location.empty())
        return;
    CCLabelTTF* location = MakeSmallLabel(m_location.c_str(), m);
    // Text that is too wide is made again in a box one line high, so it neither runs under the
    // marks nor wraps below the row. With no room at all the first label stays.
    if (location->getContentSize().width > room && room > 0) {
        const float lineHeight = location->getContentSize().height;
        location = CCLabelTTF::create(m_location.c_str(), kControlFont, m.smallFont, CCSize(room, lineHeight),
                                      kCCTextAlignmentLeft);
        location->setColor(kGrey);
    }
    PlaceTopLeft(row, location, x, y);
}

void CShowContentUserInfo::OnInterestTouch(CCNode*, int phase) {
    // Other phases are ignored. The record and the label stay as they are here; whoever handles
    // the event has to update them.
    if (phase == 2)
        event.Fire(kEventInterest, this, nullptr);
}
