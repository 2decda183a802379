#include "features/ebook/view/CLCBookPage.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCTextureCache.h"
#include "features/ebook/book/CBookPageInfo.h"
#include "features/ebook/book/CPageFixRscKinds.h"
#include "features/ebook/book/vqEbookApi.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/layers/CCLayerMultiRectangle.h"
#include "ui/layers/CTouchLayer.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/base/vqDownloadImageNode.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr int kTouchZOrder = 5;
constexpr int kAreaZOrder = 3;
constexpr int kMarkZOrder = 4;
constexpr unsigned char kAreaAlpha = 20;
const ccColor3B kPictureBackground{211, 211, 211};
const ccColor3B kNumberColour{73, 100, 83};
const ccColor3B kTints[] = {{0, 0, 255}, {255, 0, 0}};

}  // namespace

CLCBookPage* CLCBookPage::create() {
    auto* page = new CLCBookPage();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

CLCBookPage::~CLCBookPage() {
    if (m_pPage)
        m_pPage->release();
}

bool CLCBookPage::SetPage(vqBookPageOwner* owner, CBookPageInfo* page, float width, float height, int flags) {
    m_bDerivedHeight = false;
    if (height < 0.1f) {
        height =
            page && page->w > 0 ? width * static_cast<float>(page->h) / static_cast<float>(page->w) : width;
        m_bDerivedHeight = true;
    }
    setContentSize(CCSize(width, height));
    m_pOwner = owner;
    m_nFlags = flags;
    if (page)
        page->retain();
    if (m_pPage)
        m_pPage->release();
    m_pPage = page;
    return true;
}

bool CLCBookPage::Build() {
    removeAllChildren();
    m_pPicture = m_pBlank = m_pShade = nullptr;
    m_chantAreas.clear();
    m_marks.clear();
    m_pContent = CCLayer::create();
    m_pContent->setContentSize(getContentSize());
    addChild(m_pContent);
    if (m_pPage && !m_pPage->img.empty())
        BuildPicture();
    else
        BuildBlankSheet();
    m_pTouchLayer = CTouchLayer::create();
    m_pTouchLayer->setContentSize(getContentSize());
    m_pContent->addChild(m_pTouchLayer, kTouchZOrder);
    m_pTouchLayer->AddTouchNode(m_pContent, this, touchnode_selector(CLCBookPage::OnPageTouched), false);
    // A long press has its own action: its release is no click as well.
    m_pTouchLayer->SetDeliverAfterLongPress(false);
    if (m_nFlags & kShowChantAreas)
        BuildChantAreas();
    BuildMarks();
    return true;
}

void CLCBookPage::BuildPicture() {
    const CCSize size = getContentSize();
    vqDownloadImageNode* picture = GetDownloadImageNodeServices().CreateDownloadImageNode();
    if (picture && picture->InitImage(size, m_pPage->img, m_pPage->w, m_pPage->h, kPictureBackground)) {
        picture->SetDeferredStart(m_bDeferredPicture);
        picture->setAnchorPoint(CCPointZero);
        picture->setPosition(CCPointZero);
        m_pContent->addChild(picture);
        picture->StartTask();
        m_pPicture = picture;
    }
    AddShade(m_bDerivedHeight);
}

void CLCBookPage::BuildBlankSheet() {
    const CCSize size = getContentSize();
    const ccColor3B colour = m_pOwner ? m_pOwner->BlankPageColour() : ccc3(255, 255, 255);
    CCLayerColor* sheet =
        CCLayerColor::create(ccc4(colour.r, colour.g, colour.b, 255), size.width, size.height);
    m_pContent->addChild(sheet);
    m_pBlank = sheet;
    const std::string number = std::to_string(m_pPage ? m_pPage->no : 0);
    if (CCLabelTTF* label =
            CCLabelTTF::create(number.c_str(), "宋体", 3 * 30 * GetScreenStateServices().GetFontScale())) {
        label->setColor(kNumberColour);
        label->setAnchorPoint(CCPointZero);
        label->setPosition(ccp(30, 110));
        sheet->addChild(label);
    }
    AddShade(false);
}

void CLCBookPage::AddShade(bool alongBottom) {
    // Our own still picture, from the texture cache: made by file, every page would open it again to see
    // whether it is a GIF.
    CCSprite* shade =
        CCSprite::createWithTexture(CCTextureCache::sharedTextureCache()->addImage(kCentreShade));
    if (!shade)
        return;
    const CCSize size = getContentSize();
    const CCSize own = shade->getContentSize();
    if (alongBottom) {
        // Turned a quarter, its height runs along the page's width.
        shade->setScaleY(size.width / own.height);
        shade->setRotation(90);
        shade->setPosition(ccp(size.width / 2, own.width / 2));
    } else {
        shade->setScaleY(size.height / own.height);
        shade->setPosition(ccp(size.width - own.width / 2, size.height / 2));
    }
    m_pContent->addChild(shade, 1);
    m_pShade = shade;
}

void CLCBookPage::BuildChantAreas() {
    if (!m_pPage)
        return;
    const std::string* lastAudio = nullptr;
    int tint = 0;
    for (CPageFixRscBase* rsc : m_pPage->GetFixRsc()) {
        if (rsc->GetType() != CPageFixRscBase::kChant)
            continue;
        const auto* chant = static_cast<CPageFixRscChant*>(rsc);
        if (lastAudio && *lastAudio != chant->rsc)
            tint = 1 - tint;
        lastAudio = &chant->rsc;
        CCNode* area = rsc->CreateAreaNode(getContentSize(), kAreaAlpha);
        if (!area)
            continue;
        if (auto* layer = dynamic_cast<CCLayerMultiRectangle*>(area))
            layer->fillColor = kTints[tint];
        m_pContent->addChild(area, kAreaZOrder);
        m_chantAreas.push_back(area);
    }
}

void CLCBookPage::BuildMarks() {
    // Iterated in place: a page made as it scrolls into view copies nothing.
    if (!m_pPage)
        return;
    const CCSize size = getContentSize();
    const float side = kMarkSide * GetScreenStateServices().GetDesignScale();
    for (CPageFixRscBase* rsc : m_pPage->GetFixRsc()) {
        CCNode* icon = rsc->IsMarker() ? rsc->CreateIconNode(side) : nullptr;
        if (!icon)
            continue;
        const CCPoint at = rsc->GetMarkPoint();
        icon->ignoreAnchorPointForPosition(false);
        icon->setAnchorPoint(ccp(0.5f, 0.5f));
        icon->setPosition(ccp(at.x * size.width, (1 - at.y) * size.height));
        icon->setUserData(rsc);
        m_pContent->addChild(icon, kMarkZOrder);
        // Registered after the page itself, the icon is asked first.
        m_pTouchLayer->AddTouchNode(icon, this, touchnode_selector(CLCBookPage::OnMarkTouched), true);
        m_marks.push_back(icon);
    }
}

void CLCBookPage::OnMarkTouched(CCNode* node, int phase) {
    if (phase == kTouchNodeTapped && node)
        Fire(kEventMarkTapped, node->getUserData(), nullptr);
    else if (phase == kTouchNodeLongPress && node && IsEbookAdmin())
        Fire(kEventMarkHeld, node->getUserData(), nullptr);
}

void CLCBookPage::OnPageTouched(CCNode*, int phase) {
    if (phase != kTouchNodeTapped && phase != kTouchNodeLongPress)
        return;
    CCPoint point = convertToNodeSpace(m_pTouchLayer->GetLastTouchLocation());
    Fire(phase == kTouchNodeTapped ? kEventClick : kEventLongPress, &point, nullptr);
}
