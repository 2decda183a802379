/*
 * Turns the campaign layout files into row prototypes, text styles and measurements, and builds
 * finished rows from them for campaign screens. Users pair retainTemplates with releaseTemplates:
 * the first loads everything and the last drops it, so rows are to be built in between. Loading
 * goes through the home layout, the result rows, the cards and then the pop menu, and the cards
 * use a prototype taken from home. Builders that clone a prototype return null when it is missing.
 * The one shared instance also passes campaign events on to its delegates.
 */
#include "features/newcampaign/kit/vqCampaignMgr.h"

#include "base/vqClock.h"
#include "base/vqJson.h"
#include "features/newcampaign/kit/vqLayoutParts.h"
#include "features/newcampaign/records/CampaignData.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CHorMenuBar.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/CLCShowText.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCDocList.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"

#include <cmath>
#include <cstdio>
#include <string>

using cocos2d::CCPoint;
using cocos2d::CCSize;
using cocos2d::ui::Widget;

namespace {

constexpr const char* kHomeLayout = "ui/NewCampaign/home.json";
constexpr const char* kPopLayout = "ui/NewCampaign/pop.json";
constexpr const char* kResultLayout = "ui/NewCampaign/result.json";
constexpr const char* kCardLayout = "ui/NewCampaign/xiangqing.json";
// Campaigns from this client version on hand their poster address straight to the picture widget;
// older ones go through a download node sized from the stored poster dimensions.
constexpr int kPlainUrlPosterVersion = 122;
// A height limit of 10 or less passed to createCardPictureCell means no limit.
constexpr float kNoCapBelow = 10.0f;
constexpr cocos2d::ccColor3B kPosterPlaceholder{211, 211, 211};
constexpr cocos2d::ccColor3B kCaptionGrey{128, 128, 128};

void RemovePart(CLCBase* row, const char* name) {
    if (CLCBase* child = row ? row->FindByName(name) : nullptr)
        child->removeFromParent();
}

// The numbers are the units CalcRemainTime gives back: 1 for days, 2 for hours, 3 for minutes.
const char* UnitWord(int unit) {
    switch (unit) {
        case 1:
            return "@common_day";
        case 2:
            return "@common_hour";
        case 3:
            return "@common_min";
        default:
            return "";
    }
}

}  // namespace

vqCampaignMgr* vqCampaignMgr::getInstance() {
    static vqCampaignMgr* instance = new vqCampaignMgr();
    return instance;
}

void vqCampaignMgr::shutDown() {
    // The instance itself is kept, so templates can be loaded again later. With the count at 0, a
    // releaseTemplates call that arrives afterwards does nothing.
    vqCampaignMgr* kit = getInstance();
    kit->unloadTemplates();
    kit->m_useCount = 0;
}

void vqCampaignMgr::retainTemplates() {
    // Only the step from 0 loads. If that load fails the count still goes up, and no new attempt
    // is made until it has fallen back to 0.
    if (m_useCount == 0)
        loadTemplates();
    ++m_useCount;
}

void vqCampaignMgr::releaseTemplates() {
    if (m_useCount > 0 && --m_useCount == 0)
        unloadTemplates();
}

void vqCampaignMgr::loadTemplates() {
    Widget* home = LoadLayoutWidget(kHomeLayout);
    if (!home)
        return;
    // The home root is kept only when both the home and the card layouts gave all their required
    // parts. The pop menu is read either way, and prototypes taken before a failure stay until
    // unloadTemplates.
    if (parseTemplates(home)) {
        m_homeRoot = LayoutControl(home);
        if (m_homeRoot)
            m_homeRoot->retain();
    }
    parsePop();
}

void vqCampaignMgr::unloadTemplates() {
    if (m_homeRoot) {
        m_homeRoot->release();
        m_homeRoot = nullptr;
    }
    for (CLCBase*& prototype : m_prototypes) {
        if (prototype)
            prototype->release();
        prototype = nullptr;
    }
    for (CLCShowText*& style : m_styles) {
        if (style)
            style->release();
        style = nullptr;
    }
}

void vqCampaignMgr::takeStyle(Style as, const CLCText& label) {
    CLCShowText* style = CLCShowText::create();
    if (!style)
        return;
    style->CopyStyleFromLabel(label);
    // The new style is retained before the old one in the slot is released, so each filled slot
    // owns exactly one reference.
    style->retain();
    if (m_styles[as])
        m_styles[as]->release();
    m_styles[as] = style;
}

CLCBase* vqCampaignMgr::take(Widget* parent, const char* name, Prototype as) {
    return TakeLayoutPart(parent, name, &m_prototypes[as]);
}

bool vqCampaignMgr::parseTemplates(Widget* home) {
    // The order matters: parseCards reads the kHomeRow12 prototype that parseHome takes, and it
    // does not run when parseHome fails.
    return parseHome(home) && parseCards();
}

bool vqCampaignMgr::parseHome(Widget* home) {
    Widget* list = LayoutChild(home, "ListView_7");
    Widget* bar = LayoutChild(home, "Panel_8");
    CLCBase* barControl = LayoutControl(bar);
    auto* black = barControl ? FindChildAs<CLCText>(barControl, "Label_black") : nullptr;
    auto* red = barControl ? FindChildAs<CLCText>(barControl, "Label_red") : nullptr;
    if (!list || !black || !red)
        return false;
    CLCBase* title = take(list, "Panel_30", kDetailTitleRow);
    const bool rows = title && take(list, "Panel_12", kHomeRow12) &&
                      take(list, "Panel_28", kDetailPublisherRow) && take(list, "Panel_18", kHomeRow18) &&
                      take(list, "Panel_105", kClassListHeader);
    CLCBase* item = take(list, "Button_16", kClassListItem);
    auto* label = title ? FindChildAs<CLCText>(title, "Label_15") : nullptr;
    if (!rows || !item || !label)
        return false;
    RemovePart(item, "Label_18");
    m_metrics.detailTitleRowHeight = title->getContentSize().height;
    m_metrics.detailTitlePosition = label->getPosition();
    m_metrics.detailTitleSize = LayoutPartSize(list, "Panel_30", "Label_15");
    // Mirrors the label's left margin on the right: in a row 720 wide with the label at x 20, the
    // wide title is 680. This width is for titles without the more button.
    m_metrics.wideDetailTitleRect = cocos2d::CCRect(label->getPositionX(), label->getPositionY(),
                                                    title->getContentSize().width - 2 * label->getPositionX(),
                                                    m_metrics.detailTitleSize.height);
    // The part of the row's height that is not text. textRow adds it to the height of the real
    // text to get the new row height.
    m_metrics.detailTitleMargin = m_metrics.detailTitleRowHeight - m_metrics.detailTitleSize.height;
    takeStyle(kDetailTitleStyle, *label);
    // The label is widened between the two takeStyle calls, so the first style is copied at the
    // original size and the second at the wide one.
    label->setContentSize(m_metrics.wideDetailTitleRect.size);
    takeStyle(kWideDetailTitleStyle, *label);
    // The prototype loses its sample label, because textRow puts its own text into each clone.
    // Position, size and style must have been read by now.
    label->removeFromParent();
    // The list goes only after LayoutPartSize has measured it.
    home->removeChild(list, true);
    m_metrics.tabBarPosition = bar->getPosition();
    m_metrics.tabBarSize = barControl->getContentSize();
    m_metrics.tabFontSize = black->fontSize;
    m_metrics.tabTextColour = black->textColor;
    m_metrics.tabSelectedColour = red->textColor;
    home->removeChild(bar, true);
    // The works panel may be absent, but once it is there all three of its rows are required.
    if (Widget* works = LayoutChild(home, "Panel_35")) {
        if (!take(works, "Panel_sort", kSortRow) || !take(works, "Panel_total", kTotalRow) ||
            !take(works, "Panel_95_0_0", kAwardFooterRow))
            return false;
        home->removeChild(works, true);
    }
    // The add button is optional too; without it the slot stays null and vqCampaignApp::InitBars
    // leaves its button unprepared.
    if (Widget* add = LayoutChild(home, "jia2")) {
        take(home, "jia2", kAddButton);
        home->removeChild(add, true);
    }
    Widget* result = LoadLayoutWidget(kResultLayout);
    return take(result, "Panel_111", kResultRow111) && take(result, "Panel_107", kResultRow107);
}

bool vqCampaignMgr::parseCards() {
    Widget* list = LayoutChild(LoadLayoutWidget(kCardLayout), "ListView_7");
    CLCBase* title = take(list, "Panel_30", kCardTitleRow);
    CLCBase* summary = take(list, "Panel_31", kCardSummaryRow);
    CLCBase* column = nullptr;
    const bool rows = title && take(list, "Panel_12", kCardPictureRow) && summary &&
                      take(list, "Panel_28", kCardPublisherRow) && take(list, "Panel_18", kCardRow18) &&
                      take(list, "Panel_95", kCardRow95) && (column = take(list, "Panel_95_0", kCardRow95_0));
    auto* summaryLabel = summary ? FindChildAs<CLCText>(summary, "Label_21") : nullptr;
    auto* titleLabel = title ? FindChildAs<CLCText>(title, "Label_15") : nullptr;
    if (!rows || !summaryLabel || !titleLabel)
        return false;
    m_metrics.columnWidth = column->getContentSize().width;
    m_metrics.cardWidth = title->getContentSize().width;
    // This width also serves card titles without a more button, see createCardTitleCell.
    m_metrics.cardSummarySize = LayoutPartSize(list, "Panel_31", "Label_21");
    m_metrics.cardSummaryMargin = summary->getContentSize().height - m_metrics.cardSummarySize.height;
    m_metrics.cardSummaryPosition = summaryLabel->getPosition();
    takeStyle(kCardSummaryStyle, *summaryLabel);
    summaryLabel->removeFromParent();
    m_metrics.cardTitleSize = LayoutPartSize(list, "Panel_30", "Label_15");
    m_metrics.cardTitleMargin = title->getContentSize().height - m_metrics.cardTitleSize.height;
    m_metrics.cardTitlePosition = titleLabel->getPosition();
    takeStyle(kCardTitleStyle, *titleLabel);
    titleLabel->removeFromParent();
    // Mixes two layouts: the width of the card's own row with the height of the home layout's
    // kHomeRow12.
    m_metrics.row95Size = CCSize(m_prototypes[kCardRow95]->getContentSize().width,
                                 m_prototypes[kHomeRow12]->getContentSize().height);
    return true;
}

void vqCampaignMgr::parsePop() {
    Widget* menus = LayoutChild(LoadLayoutWidget(kPopLayout), "Panel_40");
    Widget* middle = LayoutChild(menus, "Panel_middle");
    CLCBase* middleControl = LayoutControl(middle);
    // Without the middle panel the pop metrics and the menu item prototype are left as they were;
    // a missing download panel only gives a size of 0.
    if (!middleControl)
        return;
    m_metrics.popMenuSize = middleControl->getContentSize();
    CLCBase* download = LayoutControl(LayoutChild(menus, "Panel_download"));
    m_metrics.downloadMenuSize = download ? download->getContentSize() : CCSize(0, 0);
    take(middle, "Panel_10", kPopMenuItem);
}

void vqCampaignMgr::addDelegate(vqCampaignEventDelegate* delegate) {
    m_delegates.add(delegate);
}

void vqCampaignMgr::removeDelegate(vqCampaignEventDelegate* delegate) {
    m_delegates.remove(delegate);
}

void vqCampaignMgr::notifyCampaignEvent(int event, int campaignId, CampaignData* data) {
    m_delegates.notify(
        [&](vqCampaignEventDelegate& delegate) { delegate.onCampaignEvent(event, campaignId, data); });
}

CHorMenuBar* vqCampaignMgr::createMenuBar() const {
    CHorMenuBar* bar = CHorMenuBar::create();
    CHorMenuBarInit init;
    init.size = m_metrics.tabBarSize;
    init.fontSize = m_metrics.tabFontSize;
    // Size and font size go in through the init struct; colours, opacity and position are set on
    // the finished bar.
    if (!bar || !bar->InitWithSize(init))
        return nullptr;
    bar->setTouchPriority(-1);
    bar->setTouchMode(cocos2d::kCCTouchesOneByOne);
    bar->setTouchEnabled(true);
    bar->normalTextColour = m_metrics.tabTextColour;
    bar->selectedTextColour = m_metrics.tabSelectedColour;
    bar->selectedBackOpacity = 0;
    bar->setColor(cocos2d::ccWHITE);
    bar->setOpacity(255);
    // With the anchor at the bottom left, the bar's y is its lower edge, which
    // vqCampaignApp::InitBars takes as the height left for the tabs.
    bar->setAnchorPoint(CCPoint(0, 0));
    bar->setPosition(m_metrics.tabBarPosition);
    return bar;
}

// Clones a row and makes it as high as its text needs, up to spec.lines lines. The text is laid
// out at the given width first, then the view is cut to the measured height, and the row becomes
// that height plus spec.margin. Null when the prototype or the style is missing; height is written
// only on success.
CLCBase* vqCampaignMgr::textRow(const TextRow& spec, const std::string& text, float* height) const {
    CLCBase* row =
        m_prototypes[spec.row] && m_styles[spec.style] ? CLCBase::Clone(m_prototypes[spec.row]) : nullptr;
    CLCShowText* shown = row ? CLCShowText::create() : nullptr;
    if (!shown)
        return nullptr;
    shown->CopyStyleFrom(*m_styles[spec.style]);
    shown->InitWithSize(spec.size);
    shown->SetText(text);
    *height = shown->GetLinesHeight(shown->getContainer()->getContentSize().height, spec.lines);
    const CCSize cut(spec.size.width, *height);
    shown->setViewSize(cut);
    shown->setContentSize(cut);
    shown->SetCaret(0, 0);
    shown->setAnchorPoint(CCPoint(0, 0));
    shown->setPosition(spec.position);
    row->setContentSize(CCSize(row->getContentSize().width, spec.margin + *height));
    row->addChild(shown);
    return row;
}

CLCBase* vqCampaignMgr::titleCell(const TextRow& spec, const CampaignData& campaign, bool owner) const {
    const float rowHeight = m_prototypes[spec.row] ? m_prototypes[spec.row]->getContentSize().height : 0;
    float height = 0;
    CLCBase* row = textRow(spec, campaign.active_name, &height);
    if (!row)
        return nullptr;
    RemovePart(row, "Button_111");
    if (CLCBase* more = row->FindByName("Button_more")) {
        // Positions count from the bottom, so the button moves by as much as the row grew. With a
        // prototype 80 high, a margin of 30 and text of 70, the row becomes 100 and the button
        // goes up 20, keeping its distance from the top.
        if (owner)
            more->setPositionY(more->getPositionY() + spec.margin + height - rowHeight);
        else
            more->removeFromParent();
    }
    return row;
}

CLCBase* vqCampaignMgr::createDetailTitleCell(const CampaignData& campaign, bool canEdit) const {
    const bool owner = canEdit && campaign.IsOwnerOrNationalManager();
    // An owner's title is narrower to leave room for the more button. When canEdit is false even
    // an owner gets the wide title without the button.
    const CCSize size = owner ? m_metrics.detailTitleSize : m_metrics.wideDetailTitleRect.size;
    return titleCell({kDetailTitleRow, kDetailTitleStyle, size, m_metrics.detailTitlePosition,
                      m_metrics.detailTitleMargin, 2},
                     campaign, owner);
}

CLCBase* vqCampaignMgr::createCardTitleCell(const CampaignData& campaign) const {
    const bool owner = campaign.IsOwnerOrNationalManager();
    // Without the button the title may run as wide as the summary; the height stays that of the
    // title label.
    const CCSize size(owner ? m_metrics.cardTitleSize.width : m_metrics.cardSummarySize.width,
                      m_metrics.cardTitleSize.height);
    return titleCell(
        {kCardTitleRow, kCardTitleStyle, size, m_metrics.cardTitlePosition, m_metrics.cardTitleMargin, 2},
        campaign, owner);
}

CLCBase* vqCampaignMgr::createSummaryCell(const CampaignData& campaign) const {
    float height = 0;
    return textRow({kCardSummaryRow, kCardSummaryStyle, m_metrics.cardSummarySize,
                    m_metrics.cardSummaryPosition, m_metrics.cardSummaryMargin, 3},
                   campaign.summary, &height);
}

CLCBase* vqCampaignMgr::createPublisherCell(const CampaignData& campaign) const {
    return publisherCell(kDetailPublisherRow, campaign);
}

CLCBase* vqCampaignMgr::createCardPublisherCell(const CampaignData& campaign) const {
    return publisherCell(kCardPublisherRow, campaign);
}

CLCBase* vqCampaignMgr::publisherCell(Prototype row, const CampaignData& campaign) const {
    CLCBase* cell = m_prototypes[row] ? CLCBase::Clone(m_prototypes[row]) : nullptr;
    const std::string prefix = GetRscString("@cam_n_m_publisher");
    auto* label = cell && !prefix.empty() ? FindChildAs<CLCText>(cell, "Label_29") : nullptr;
    // Without the prefix text or the label the clone is returned as the layout made it, and null
    // only when there was no prototype.
    if (!label)
        return cell;
    // A stored publisher name wins. Otherwise the label is given the creator's id, with the prefix
    // placed in front of the name through the format.
    if (!campaign.publish_user.empty())
        label->SetText((prefix + campaign.publish_user).c_str());
    else
        label->SetNickName(campaign.create_user, false, (prefix + "%s").c_str());
    label->SetOverflowEllipsis(true, "..");
    return cell;
}

CLCBase* vqCampaignMgr::createAttachmentCell(const CampaignData& campaign) const {
    vqJson attachment;
    // Missing or unreadable attachments do not fail the call: the document list is built from the
    // cleared value.
    if (campaign.attachment.empty() || !attachment.parse(campaign.attachment.c_str()))
        attachment.clear(true);
    CLCDocList* documents = CLCDocList::create();
    if (!documents)
        return nullptr;
    documents->editable = false;
    documents->showDownloadAll = true;
    documents->SetCaption("", false, 0, kCaptionGrey);
    const CLCBase* row = m_prototypes[kDetailTitleRow];
    // The list is as wide as a detail title row, or 0 wide when that prototype is missing.
    documents->InitFromJson(&attachment, row ? row->getContentSize().width : 0);
    documents->setPosition(CCPoint(0, 0));
    documents->SetTagText("");
    documents->Build();
    return documents;
}

CLCBase* vqCampaignMgr::createCardPictureCell(const CampaignData& campaign, float maxPictureHeight,
                                              bool withStatus) const {
    CLCBase* row = m_prototypes[kCardPictureRow] ? CLCBase::Clone(m_prototypes[kCardPictureRow]) : nullptr;
    // Without a poster the layout's picture is left alone, and the row still goes on to its status
    // below.
    auto* picture =
        row && !campaign.posterImage.empty() ? FindChildAs<CLCImage>(row, "Image_picture") : nullptr;
    if (picture && campaign.client_ver >= kPlainUrlPosterVersion) {
        picture->SetImageURL(campaign.posterImage.c_str());
    } else if (picture) {
        const CCSize box = picture->getContentSize();
        // A poster of unknown size is drawn at the image's own size instead of dividing by it.
        const bool sized = campaign.posterWidth > 0 && campaign.posterHeight > 0;
        // Fits the poster to the box's width and keeps its proportions: a 600 by 400 poster in a
        // box 300 wide becomes 200 high.
        CCSize target(box.width,
                      sized ? box.width * campaign.posterHeight / campaign.posterWidth : box.height);
        float x = picture->getPositionX();
        // Over the limit, the height is fixed and the width follows. With a limit of 150 the same
        // poster becomes 225 wide, and x moves by 37.5 to keep it centred in the box.
        if (maxPictureHeight > kNoCapBelow && target.height > maxPictureHeight) {
            const float width =
                sized ? campaign.posterWidth * maxPictureHeight / campaign.posterHeight : box.width;
            target = CCSize(width, maxPictureHeight);
            x += (box.width - width) * 0.5f;
        }
        CDownloadImageNode* node = CDownloadImageNode::create();
        if (node &&
            node->InitWithColour(target, campaign.posterImage.c_str(), static_cast<int>(campaign.posterWidth),
                                 static_cast<int>(campaign.posterHeight), kPosterPlaceholder)) {
            node->StartTask();
            node->setPosition(CCPoint(x, picture->getPositionY()));
            // The node joins the picture's parent before the picture is removed, since afterwards
            // the parent could not be read from it. If the node cannot be made, the picture and
            // the row's size stay unchanged.
            picture->getParent()->addChild(node);
            picture->removeFromParent();
            row->setContentSize(CCSize(row->getContentSize().width, target.height));
            if (CLCBase* panel = row->FindByName("Panel_picture"))
                panel->setContentSize(CCSize(panel->getContentSize().width, target.height));
        }
    }
    // Comes after the resizing, because fillStatus places the award panel by the row's final
    // height.
    if (row && withStatus) {
        fillStatus(row, campaign);
    } else if (row) {
        RemovePart(row, "Panel_30");
        if (CLCBase* award = row->FindByName("Panel_61"))
            award->setVisible(campaign.award_role != 0);
    }
    return row;
}

void vqCampaignMgr::fillStatus(CLCBase* row, const CampaignData& campaign) const {
    if (CLCBase* award = row->FindByName("Panel_61")) {
        // Puts the panel's top edge at the top of the row, whatever height the poster gave it.
        award->setPositionY(row->getContentSize().height - award->getContentSize().height);
        award->setVisible(campaign.award_role != 0);
    }
    if (auto* counts = FindChildAs<CLCText>(row, "Label_31_0")) {
        std::string text;
        counts->SetText(FormatRscString(&text, "@cam_n_m_cam_cnt", campaign.cnt_join, campaign.cnt_works));
    }
    auto* left = FindChildAs<CLCText>(row, "Label_31");
    if (!left)
        return;
    const int64_t now = vq_now();
    // The end is checked first, so the countdown below has a target in the future: the end for a
    // running campaign, the beginning for one not yet started.
    if (now >= campaign.end_time) {
        left->SetText(GetRscString("@cam_n_m_remain_none"));
        return;
    }
    const bool running = campaign.begin_time <= now;
    // Zero lets CalcRemainTime choose among all units.
    int unit = 0;
    const int value = CalcRemainTime(&unit, now, running ? campaign.end_time : campaign.begin_time);
    // Hides a countdown that has dropped to zero: with 59 seconds left the value is 0 minutes, so
    // the label disappears until the campaign starts or ends.
    left->setVisible(value > 0 && unit > 0);
    std::string text;
    FormatRscString(&text, running ? "@cam_n_m_remain_over" : "@cam_n_m_remain_start", value);
    left->SetText((text + GetRscString(UnitWord(unit))).c_str());
}

// Gives the time between two moments in one unit, rounded down. On entry unit is a set of flags,
// of which only 4, allowing minutes, is tested, and 0 stands for 7. On return it is the unit's
// number, or 0 when to lies before from. The caller must therefore reset it before each call.
int CalcRemainTime(int* unit, int64_t from, int64_t to) {
    if (*unit == 0)
        *unit = 7;
    if (to < from) {
        *unit = 0;
        return 0;
    }
    const int64_t seconds = to - from;
    // Exactly one day still counts as 24 hours; 90000 seconds give 1 day.
    if (seconds > 86400) {
        *unit = 1;
        return static_cast<int>(seconds / 86400);
    }
    // 1800 seconds give 30 minutes, and 3600 give 1 hour. When minutes are not allowed, anything
    // under an hour comes out as 0 hours.
    if ((*unit & 4) && seconds < 3600) {
        *unit = 3;
        return static_cast<int>(seconds / 60);
    }
    *unit = 2;
    return static_cast<int>(seconds / 3600);
}
