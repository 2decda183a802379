/*
 * Lays out one book page as stacked child nodes and turns touches on it into events. SetPage
 * stores the page and size but draws nothing; Build then clears foreign children, shows either the
 * picture or the numbered sheet, and lays the chant areas and marks over it. Build can run
 * repeatedly: each step first tries to reuse the nodes of the last run, which the members
 * remember, and removes what the new page has no use for. Touches arrive through one touch layer,
 * where the page and each icon are registered separately.
 */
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

#include <algorithm>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// Stacking from the bottom: picture or sheet at the default 0, shade at 1, then chant areas, mark
// icons and the touch layer.
constexpr int kTouchZOrder = 5;
constexpr int kAreaZOrder = 3;
constexpr int kMarkZOrder = 4;
constexpr unsigned char kAreaAlpha = 20;
const ccColor3B kPictureBackground{211, 211, 211};
const ccColor3B kNumberColour{73, 100, 83};
const ccColor3B kTints[] = {{0, 0, 255}, {255, 0, 0}};
// Stands in for a page's resource list when nothing is to be drawn, so the loops below simply run
// zero times.
const std::vector<CPageFixRscBase*> kNoResources;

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
    // The children are still alive here, as the base class lets go of them only after this body
    // has run.
    if (m_pTouchLayer)
        m_pTouchLayer->DropRegistration();
    if (m_pPage)
        m_pPage->release();
}

// Only the page is retained; the owner is a plain pointer and must outlive its use in Build.
bool CLCBookPage::SetPage(vqBookPageOwner* owner, CBookPageInfo* page, float width, float height, int flags) {
    m_bDerivedHeight = false;
    if (height < 0.1f) {
        // For a width of 600 and a picture of 300 by 400 the height becomes 800. Without a page or
        // a picture width the control is square, which also avoids dividing by zero.
        height =
            page && page->w > 0 ? width * static_cast<float>(page->h) / static_cast<float>(page->w) : width;
        m_bDerivedHeight = true;
    }
    setContentSize(CCSize(width, height));
    m_pOwner = owner;
    m_nFlags = flags;
    // Retained before the old one is released, so that passing the page already held cannot
    // destroy it in between.
    if (page)
        page->retain();
    if (m_pPage)
        m_pPage->release();
    m_pPage = page;
    return true;
}

bool CLCBookPage::Build() {
    // Has to come first: it tells the control's own children by the lists of the last build, which
    // the later steps empty and refill, and it makes the touch layer that BuildMarks registers
    // icons with.
    PrepareContent();
    if (m_pPage && !m_pPage->img.empty())
        BuildPicture();
    else
        BuildBlankSheet();
    BuildChantAreas();
    BuildMarks();
    return true;
}

void CLCBookPage::PrepareContent() {
    const CCSize size = getContentSize();
    if (!m_pTouchLayer) {
        m_pTouchLayer = CTouchLayer::create();
        addChild(m_pTouchLayer, kTouchZOrder);
        m_pTouchLayer->AddTouchNode(this, this, touchnode_selector(CLCBookPage::OnPageTouched), false);
        // A long press has its own action: its release is no click as well.
        m_pTouchLayer->SetDeliverAfterLongPress(false);
        m_pTouchLayer->SetKeepsRegistrationWhenTakenOut(m_bInReusedCell);
    }
    m_pTouchLayer->setContentSize(size);
    // A highlight or hover the owner laid over the last page belongs to that page.
    std::vector<CCNode*> laidOver;
    // Collected first and removed afterwards, because removing a child changes the array being
    // walked.
    CCArray* children = getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i) {
        auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
        if (!IsOwnPart(child))
            laidOver.push_back(child);
    }
    for (CCNode* child : laidOver)
        child->removeFromParent();
}

// The number label is not listed, since it is a child of the blank sheet and not of the control.
// Any new direct child the control makes must be added here, or the next build removes it.
bool CLCBookPage::IsOwnPart(const CCNode* node) const {
    const auto in = [node](const std::vector<CCNode*>& parts) {
        return std::find(parts.begin(), parts.end(), node) != parts.end();
    };
    return node == m_pTouchLayer || node == m_pPicture || node == m_pBlank || node == m_pShade ||
           in(m_chantAreas) || in(m_marks);
}

void CLCBookPage::BuildPicture() {
    // The label goes with its sheet, so both pointers are cleared together.
    if (m_pBlank) {
        m_pBlank->removeFromParent();
        m_pBlank = nullptr;
        m_pNumber = nullptr;
    }
    const CCSize size = getContentSize();
    // A page built again keeps its arrived picture; any other fetches its own.
    const bool kept =
        m_pPicture && m_pPicture->HasArrived() && m_strPicture == m_pPage->img && m_pictureSize.equals(size);
    // Three steps, cheapest first: keep the picture, let the existing node show another one, or
    // replace the node. If no new node can be set up, m_pPicture stays null and the next build
    // tries again.
    if (!kept && !ShowAnotherPicture(size)) {
        DropPicture();
        vqDownloadImageNode* picture = GetDownloadImageNodeServices().CreateDownloadImageNode();
        if (picture && picture->InitImage(size, m_pPage->img, m_pPage->w, m_pPage->h, kPictureBackground)) {
            picture->setAnchorPoint(CCPointZero);
            picture->setPosition(CCPointZero);
            addChild(picture);
            StartPicture(picture, size);
        }
    }
    PlaceShade(m_bDerivedHeight);
}

bool CLCBookPage::ShowAnotherPicture(const CCSize& size) {
    // One still fetching the last page's picture is let go, lest that picture land on this page.
    if (!m_pPicture ||
        !m_pPicture->ShowAnother(size, m_pPage->img, m_pPage->w, m_pPage->h, kPictureBackground))
        return false;
    StartPicture(m_pPicture, size);
    return true;
}

void CLCBookPage::StartPicture(vqDownloadImageNode* picture, const CCSize& size) {
    // The deferral is set before the task starts, so that StartTask already finds it.
    picture->SetDeferredStart(m_bDeferredPicture);
    picture->StartTask();
    m_pPicture = picture;
    // Path and size are remembered for BuildPicture, which compares them at the next build to
    // decide whether the picture can stay.
    m_strPicture = m_pPage->img;
    m_pictureSize = size;
}

void CLCBookPage::DropPicture() {
    if (!m_pPicture)
        return;
    m_pPicture->removeFromParent();
    m_pPicture = nullptr;
    m_strPicture.clear();
}

void CLCBookPage::BuildBlankSheet() {
    DropPicture();
    const CCSize size = getContentSize();
    const ccColor3B colour = m_pOwner ? m_pOwner->BlankPageColour() : ccc3(255, 255, 255);
    // Without a page the sheet shows 0.
    const std::string number = std::to_string(m_pPage ? m_pPage->no : 0);
    if (!m_pBlank) {
        CCLayerColor* sheet =
            CCLayerColor::create(ccc4(colour.r, colour.g, colour.b, 255), size.width, size.height);
        addChild(sheet);
        m_pBlank = sheet;
        m_pNumber =
            CCLabelTTF::create(number.c_str(), "宋体", 3 * 30 * GetScreenStateServices().GetFontScale());
        if (m_pNumber) {
            m_pNumber->setColor(kNumberColour);
            m_pNumber->setAnchorPoint(CCPointZero);
            m_pNumber->setPosition(ccp(30, 110));
            sheet->addChild(m_pNumber);
        }
    }
    // Runs for a new sheet as well, but matters for a reused one, which still has the colour, size
    // and number of the last page. The cast holds because only a CCLayerColor is ever stored in
    // m_pBlank.
    static_cast<CCLayerColor*>(m_pBlank)->setColor(colour);
    m_pBlank->setContentSize(size);
    if (m_pNumber)
        m_pNumber->setString(number.c_str());
    PlaceShade(false);
}

// Puts the shade along the bottom edge when the height was derived from the picture, otherwise
// down the right edge. It is stretched along its own height only, so its thickness stays the same.
// The content size read here ignores scaling, so repeated builds do not add up.
void CLCBookPage::PlaceShade(bool alongBottom) {
    // Our own still picture, from the texture cache: made by file, every page would open it again to see
    // whether it is a GIF.
    if (!m_pShade) {
        m_pShade = CCSprite::createWithTexture(CCTextureCache::sharedTextureCache()->addImage(kCentreShade));
        if (!m_pShade)
            return;
        addChild(m_pShade, 1);
    }
    const CCSize size = getContentSize();
    const CCSize own = m_pShade->getContentSize();
    if (alongBottom) {
        // Turned a quarter, its height runs along the page's width.
        m_pShade->setScaleY(size.width / own.height);
        m_pShade->setRotation(90);
        m_pShade->setPosition(ccp(size.width / 2, own.width / 2));
    } else {
        m_pShade->setScaleY(size.height / own.height);
        m_pShade->setRotation(0);
        // Half the shade's own width in from the right puts its outer side flush with the page's
        // edge.
        m_pShade->setPosition(ccp(size.width - own.width / 2, size.height / 2));
    }
}

void CLCBookPage::BuildChantAreas() {
    // The last build's layers are shaped again for this page's chants; those left over go.
    std::vector<CCNode*> spare;
    spare.swap(m_chantAreas);
    size_t next = 0;
    const std::string* lastAudio = nullptr;
    int tint = 0;
    const bool shown = m_pPage && (m_nFlags & kShowChantAreas);
    for (CPageFixRscBase* rsc : shown ? m_pPage->GetFixRsc() : kNoResources) {
        if (rsc->GetType() != CPageFixRscBase::kChant)
            continue;
        const auto* chant = static_cast<CPageFixRscChant*>(rsc);
        // The tint flips whenever the audio differs from that of the chant before, so neighbours
        // with different audio can be told apart. Audio a, a, b, a gives blue, blue, red, blue; a
        // colour does not stand for one particular audio.
        if (lastAudio && *lastAudio != chant->rsc)
            tint = 1 - tint;
        lastAudio = &chant->rsc;
        auto* area = next < spare.size() ? static_cast<CCLayerMultiRectangle*>(spare[next])
                                         : CCLayerMultiRectangle::create();
        // A reused layer that could not be shaped stays at next, so the following chant tries it
        // again or the last loop removes it.
        if (!area || !rsc->ShapeAreaNode(area, getContentSize(), kAreaAlpha))
            continue;
        if (next < spare.size())
            ++next;
        else
            addChild(area, kAreaZOrder);
        area->fillColor = kTints[tint];
        m_chantAreas.push_back(area);
    }
    for (; next < spare.size(); ++next)
        spare[next]->removeFromParent();
}

void CLCBookPage::BuildMarks() {
    // Iterated in place: a page made as it scrolls into view copies nothing. An icon of the last build
    // moves to a mark of its kind; those left over go.
    std::vector<CCNode*> spare;
    // Runs parallel to spare: the same index means the same icon, so both must be erased together.
    std::vector<int> spareKinds;
    spare.swap(m_marks);
    spareKinds.swap(m_markKinds);
    const CCSize size = getContentSize();
    const bool marked = m_pPage && m_pPage->HasMarkers();
    const float side = marked ? kMarkSide * GetScreenStateServices().GetDesignScale() : 0;
    for (CPageFixRscBase* rsc : marked ? m_pPage->GetFixRsc() : kNoResources) {
        if (!rsc->IsMarker())
            continue;
        const auto kept = std::find(spareKinds.begin(), spareKinds.end(), rsc->GetType());
        CCNode* icon = nullptr;
        if (kept != spareKinds.end()) {
            // The index is taken before either erase, while the iterator is still valid.
            const auto at = kept - spareKinds.begin();
            icon = spare[static_cast<size_t>(at)];
            spare.erase(spare.begin() + at);
            spareKinds.erase(kept);
        } else if ((icon = rsc->CreateIconNode(side))) {
            // Centres the icon on its mark, also for node types such as layers that ignore their
            // anchor point by default.
            icon->ignoreAnchorPointForPosition(false);
            icon->setAnchorPoint(ccp(0.5f, 0.5f));
            addChild(icon, kMarkZOrder);
            // Registered after the page itself, the icon is asked first.
            m_pTouchLayer->AddTouchNode(icon, this, touchnode_selector(CLCBookPage::OnMarkTouched), true);
        } else {
            continue;
        }
        const CCPoint at = rsc->GetMarkPoint();
        // Mark points are fractions of the page with y counted from the top, while cocos2d counts
        // from the bottom. On a page of 600 by 800, (0.25, 0.1) lands at (150, 720).
        icon->setPosition(ccp(at.x * size.width, (1 - at.y) * size.height));
        // Set for reused icons too, which would otherwise report the mark of the last page when
        // touched. The pointer is not owned; the mark belongs to the page.
        icon->setUserData(rsc);
        m_marks.push_back(icon);
        m_markKinds.push_back(rsc->GetType());
    }
    for (CCNode* icon : spare) {
        // Icons still in use keep their registration; these are taken out of the touch layer
        // before they leave the tree.
        m_pTouchLayer->RemoveTouchNode(icon);
        icon->removeFromParent();
    }
}

void CLCBookPage::OnMarkTouched(CCNode* node, int phase) {
    if (phase == kTouchNodeTapped && node)
        Fire(kEventMarkTapped, node->getUserData(), nullptr);
    else if (phase == kTouchNodeLongPress && node && IsEbookAdmin())
        Fire(kEventMarkHeld, node->getUserData(), nullptr);
}

void CLCBookPage::OnPageTouched(CCNode*, int phase) {
    // Other touch phases are dropped, so handlers hear only of completed gestures.
    if (phase != kTouchNodeTapped && phase != kTouchNodeLongPress)
        return;
    CCPoint point = convertToNodeSpace(m_pTouchLayer->GetLastTouchLocation());
    // The point lives on this stack frame, so a handler must copy it if it is needed after the
    // call.
    Fire(phase == kTouchNodeTapped ? kEventClick : kEventLongPress, &point, nullptr);
}
