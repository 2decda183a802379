/*
 * Draws one course as a list row and keeps it in step with the course's data. SetCourse holds the
 * course and notes its fingerprint, and BuildContent measures the texts and prices first, because
 * the row's height and the text width depend on them. While the row is drawn, visit adds up time
 * and calls checkCourse, which builds the row again if the fingerprint has changed. A finished
 * touch goes out through event with the cell itself as parameter.
 */
#include "features/mooc/list/CMoocRec.h"

#include "engine/core/CCClippingNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "features/mooc/records/CMoocInfo.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValueFormats.h"
#include "ui/common/CVQLabelTTF.h"
#include "ui/common/vqDisplayNodes.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"
#include "ui/widgets/nodes/vqNodeRow.h"

#include <algorithm>
#include <cstdio>
#include <string>

using namespace cocos2d;

namespace {

constexpr ccColor3B kListGrey = {137, 137, 137};
constexpr ccColor3B kDiscount = {243, 152, 0};
constexpr ccColor3B kMember = {234, 84, 19};
constexpr ccColor3B kTitle = {33, 33, 33};
constexpr ccColor3B kAbstract = {113, 113, 113};
constexpr ccColor3B kPhotoPlaceholder = {211, 211, 211};
constexpr float kFontSize = 35;
constexpr int kTouchEnded = 2;
constexpr float kInfoFontSize = 25;
// Titles and abstracts longer than this are cut before they are laid out.
constexpr size_t kMaxText = 2000;

int gFingerprints = 0;

// A width of 0 leaves the text on one line at its natural width; a positive width wraps it.
CVQLabelTTF* Label(const std::string& text, float size, float width, bool bold, const ccColor3B& colour) {
    CVQLabelTTF* label = CVQLabelTTF::create(
        text.substr(0, kMaxText).c_str(), CLCBase::kControlFont, size, CCSize(width, 0), kCCTextAlignmentLeft,
        kCCVerticalTextAlignmentTop, bold, false, bold ? CLCBase::kControlFontWeight : 0);
    if (label)
        label->setColor(colour);
    return label;
}

// A picture scaled to the height, or null when it cannot be read.
CCSprite* Icon(const char* path, float height) {
    CCSprite* icon = CCSprite::create(path);
    // A picture without height keeps its own scale, which avoids a division by zero.
    if (icon && icon->getContentSize().height > 0)
        icon->setScale(height / icon->getContentSize().height);
    return icon;
}

}  // namespace

CMoocRec* CMoocRec::create() {
    auto* cell = new CMoocRec();
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool CMoocRec::SetCourse(CMoocInfo* course, float width) {
    if (!course)
        return false;
    m_course.reset(course);
    // checkCourse compares with this value, so it has to be taken whenever the course is set. A
    // null course returns earlier and leaves the cell as it was.
    m_fingerprint = course->GetFingerprint();
    m_sinceCheck = 0;
    if (width > 0)
        SetLayoutWidth(width);
    return true;
}

int CMoocRec::FingerprintsTaken() {
    return gFingerprints;
}

// A list price of 0 shows the free icon without text, while the other kinds write the word for
// free at 0. Amounts are in cents: 1250 is formatted as 12.5 with the currency text after it.
// Without a label there is nothing to strike out, so strikeOut then has no effect.
CCNode* CMoocRec::CreatePriceNode(int kind, int priceCents, float fontSize, bool strikeOut) {
    const char* iconPath = nullptr;
    ccColor3B colour = kListGrey;
    bool withText = true;
    if (kind == CMoocInfo::kPriceList) {
        iconPath = priceCents > 0 ? "ui/Mooc/list_price.png" : "ui/Mooc/list_free.png";
        withText = priceCents > 0;
    } else if (kind == CMoocInfo::kPriceDiscount || kind == CMoocInfo::kPriceFreeForUser) {
        iconPath = "ui/Mooc/list_dis.png";
        colour = kDiscount;
    } else if (kind == CMoocInfo::kPriceMember) {
        iconPath = "ui/Mooc/list_vip.png";
        colour = kMember;
    } else {
        return nullptr;
    }
    CVQLabelTTF* label = nullptr;
    if (withText) {
        const std::string text = priceCents == 0
                                     ? GetRscString("@string_price_free")
                                     : FormatNumber(priceCents / 100.0) + GetRscString("@common_yuan");
        label = Label(text, fontSize, 0, false, colour);
    }
    CCLayer* badge = vqNodeRow({label, Icon(iconPath, 1.5f * fontSize)}, fontSize / 2);
    if (strikeOut && label) {
        CCLayerColor* line = CCLayerColor::create(ccc4(colour.r, colour.g, colour.b, 100), vqShownWidth(label),
                                                  4 * GetScreenStateServices().GetDesignScale());
        line->setPosition(ccp(label->getPositionX(), badge->getContentSize().height / 2 - vqShownHeight(line) / 2));
        badge->addChild(line);
    }
    return badge;
}

CCNode* CMoocRec::buildInfoRow(float fontSize) {
    const CMoocInfo* course = m_course.get();
    char lessons[64] = "";
    // The format comes from the text table and must take one int; a text longer than the buffer is
    // cut, not written past its end.
    std::snprintf(lessons, sizeof(lessons), GetRscString("@mooc_r_cnt"), course->cnt);
    const std::string views = course->cntView > 0 ? FormatLargeCount(course->cntView) : "";
    CCNode* parts[] = {
        Icon("ui/Mooc/ticon.png", fontSize), Label(course->teacher.name, fontSize, 0, false, kAbstract),
        Icon("ui/Mooc/cnt.png", fontSize),   Label(lessons, fontSize, 0, false, kAbstract),
        Icon("ui/Mooc/xin.png", fontSize),   Label(views, fontSize, 0, false, kAbstract)};
    return vqNodeRow({vqNodeRow({parts[0], parts[1]}, fontSize / 3), vqNodeRow({parts[2], parts[3]}, fontSize / 3),
                vqNodeRow({parts[4], parts[5]}, fontSize / 3)},
               fontSize * 1.5f);
}

bool CMoocRec::BuildContent() {
    CMoocInfo* course = m_course.get();
    if (!course)
        return false;
    const float s = GetScreenStateServices().GetDesignScale();
    const float margin = 40 * s;
    const float gap = margin * 2 / 3;
    const float photoSize = 120 * s;
    const float width = contentWidth > 0 ? contentWidth : layoutWidth;
    int kind = 0;
    const int price = course->GetPrice(&kind);
    CCNode* badge = CreatePriceNode(kind, price, kFontSize * s, false);
    if (!badge)
        return false;
    // When another kind of price applies, the list price is shown below it, struck out.
    CCNode* listPrice = kind != CMoocInfo::kPriceList
                            ? CreatePriceNode(CMoocInfo::kPriceList, course->costPrice, kFontSize * s, true)
                            : nullptr;
    const float priceWidth = std::max(vqShownWidth(badge), vqShownWidth(listPrice));
    // This leaves one gap between text and prices, since two margins equal three gaps. At scale 1,
    // with width 1080 and prices 200 wide, the text gets about 653: it runs from 173 to 827, and
    // the prices begin at 853. The lower limit of 1 keeps a narrow row from passing 0, which would
    // turn wrapping off.
    const float textWidth = std::max(1.0f, width - margin - photoSize - priceWidth - margin - gap);
    CVQLabelTTF* title = Label(course->title, kFontSize * s, textWidth, true, kTitle);
    CVQLabelTTF* abstract =
        course->abs.empty() ? nullptr : Label(course->abs, kFontSize * s, textWidth, false, kAbstract);
    CCNode* info = buildInfoRow(kInfoFontSize * s);
    CDownloadImageNode* photo = CDownloadImageNode::create();
    if (!title || !photo ||
        !photo->InitWithColour(CCSize(photoSize, photoSize), course->teacher.img.c_str(), course->teacher.w,
                               course->teacher.h, kPhotoPlaceholder))
        return false;
    const float titleBlock = vqShownHeight(title) + (abstract ? gap + vqShownHeight(abstract) : 0);
    const float priceBlock = vqShownHeight(badge) + (listPrice ? gap + vqShownHeight(listPrice) : 0);
    // The tallest of photo, text block and price block sets the upper part. At scale 1, a title of
    // 42 and an abstract of 84 make about 153 with their gap, more than the photo's 120; with an
    // info row of 30 the cell is about 289 high.
    const float height =
        2 * margin + std::max(photoSize, std::max(titleBlock, priceBlock)) + gap + vqShownHeight(info);

    CCLayerColor* background = CCLayerColor::create(ccc4(255, 255, 255, 255), width, height);
    const float top = height - margin;
    // The disc in the placeholder colour shows until the photo has come.
    CCNode* disc = CreateCircleClipNode(CCLayerColor::create(
        ccc4(kPhotoPlaceholder.r, kPhotoPlaceholder.g, kPhotoPlaceholder.b, 255), photoSize, photoSize));
    CCNode* clipped = CreateCircleClipNode(photo);
    CCNode* ring = Icon("images/btn/circleon.png", photoSize);
    for (CCNode* node : {disc, clipped, ring}) {
        if (!node)
            continue;
        node->setAnchorPoint(ccp(0, 1));
        // A node that ignores its anchor would be placed by its lower left corner and stick out
        // above the top margin.
        node->ignoreAnchorPointForPosition(false);
        node->setPosition(ccp(gap, top));
        background->addChild(node);
    }
    title->setAnchorPoint(ccp(0, 1));
    title->setPosition(ccp(2 * gap + photoSize, top));
    background->addChild(title);
    if (abstract) {
        abstract->setAnchorPoint(ccp(0, 1));
        abstract->setPosition(ccp(2 * gap + photoSize, top - vqShownHeight(title) - gap));
        background->addChild(abstract);
    }
    info->setPosition(ccp(2 * gap + photoSize, margin));
    background->addChild(info);
    // The badge is placed by its lower left corner, so its shown width and height are subtracted
    // to align it right and top.
    badge->setPosition(ccp(width - gap - vqShownWidth(badge), top - vqShownHeight(badge)));
    background->addChild(badge);
    if (listPrice) {
        listPrice->setPosition(
            ccp(width - gap - vqShownWidth(listPrice), top - vqShownHeight(badge) - gap - vqShownHeight(listPrice)));
        background->addChild(listPrice);
    }
    addChild(background);
    contentNode = background;
    AddTouchNode(background, this, touchnode_selector(CMoocRec::OnCellTouch), false);
    return true;
}

void CMoocRec::OnCellTouch(CCNode*, int phase) {
    if (phase == kTouchEnded)
        event.Fire(kEventItemTouch, this, nullptr);
}

void CMoocRec::visit() {
    // Time adds up only while the cell is drawn and visible, so rows outside the view cost no
    // fingerprints if the list does not visit them. The check comes before the base class draws,
    // so a rebuilt row appears in the same frame.
    if (isVisible() && m_course) {
        m_sinceCheck += CCDirector::sharedDirector()->getDeltaTime();
        if (m_sinceCheck >= kCheckSeconds)
            checkCourse();
    }
    CLCBase::visit();
}

void CMoocRec::checkCourse() {
    m_sinceCheck = 0;
    ++gFingerprints;
    const unsigned now = m_course->GetFingerprint();
    if (now == m_fingerprint)
        return;
    m_fingerprint = now;
    Build();
    // The new content may have another height, so the list has to place its rows again. A cell
    // outside a list has no owner and skips this.
    if (CListView* list = GetOwnerListView())
        list->Relayout(0);
}
