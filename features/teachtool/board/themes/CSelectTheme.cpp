/*
 * Builds a picker that shows board themes as scaled samples in a vertical grid and turns grid
 * events into a choice or a new default. InitPicker lays out the background, hint and grid, takes
 * cells from MakeCell and lets PlaceBadge mark the default; from then on OnGridEvent receives what
 * the grid reports. A cell carries its theme as user data and the theme's index as its tag, so the
 * handler needs no lookup. The one badge sprite is shared, and its parent is the record of which
 * cell is the default. m_fUnit has to be set before cells are made, because frames and badge inset
 * are sized with it.
 */
#include "features/teachtool/board/themes/CSelectTheme.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "engine/core/extensions/CCScale9Sprite.h"
#include "features/teachtool/board/objects/vqDrawObjectSettings.h"
#include "features/teachtool/board/themes/CTTWhiteBoardTheme.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/views/CGridView.h"

namespace {

constexpr const char* kBackground = "images/btn/round.png";
constexpr const char* kHintFont = "宋体";
constexpr int kHintWeight = 700;
const cocos2d::ccColor3B kHintColour{33, 33, 33};
const cocos2d::ccColor4B kInnerFrame{255, 255, 255, 255};
const cocos2d::ccColor4B kOuterFrame{1, 153, 255, 255};
constexpr int kGridZOrder = 100;

}  // namespace

CSelectTheme* CSelectTheme::create() {
    auto* picker = new CSelectTheme();
    if (!picker->init()) {
        delete picker;
        return nullptr;
    }
    picker->autorelease();
    return picker;
}

CSelectTheme::~CSelectTheme() {
    // The grid has this object as its event target, so the link is cut before the picker is gone.
    if (m_pGrid)
        m_pGrid->ClearHandler();
    // Balances the retain in PlaceBadge; the reference held by the badged cell is a separate one.
    if (m_pBadge)
        m_pBadge->release();
}

bool CSelectTheme::InitPicker(CTTWhiteBoardTheme* current, const std::vector<CTTWhiteBoardTheme*>& themes,
                              const cocos2d::CCSize& size) {
    setContentSize(size);
    if (cocos2d::extension::CCScale9Sprite* background =
            cocos2d::extension::CCScale9Sprite::create(kBackground)) {
        background->setAnchorPoint(cocos2d::CCPoint(0, 0));
        background->setPreferredSize(size);
        addChild(background, -1);
    }
    // Lengths are in units of a 956-wide design: four cells of 214 and five gaps of 20 add up to
    // 956. A width of 479 gives a unit of 0.5, hence cells of 107 by 48 and gaps of 10.
    m_fUnit = (size.width - 1) / 956;
    const cocos2d::CCSize cellSize(214 * m_fUnit, 96 * m_fUnit);
    const float gap = 20 * m_fUnit;

    const char* hintText = GetRscString("@tt_default_theme", "");
    cocos2d::CCLabelTTF* hint = cocos2d::CCLabelTTF::create(
        hintText, kHintFont, static_cast<float>(StdFontSize(25)), false, false, kHintWeight);
    // Without a label the height counts as zero and the grid takes the whole picker.
    const float hintHeight = hint ? hint->getContentSize().height : 0;
    if (hint) {
        hint->setColor(kHintColour);
        hint->setAnchorPoint(cocos2d::CCPoint(0, 0.5f));
        // Anchored at mid-height, the hint sits in the lower half of the strip of three hint
        // heights kept free below the grid. With a hint 30 high in a picker 600 high, the grid is
        // 510 high and starts at y 90.
        hint->setPosition(cocos2d::CCPoint(gap, hintHeight));
        addChild(hint);
    }

    m_pGrid = CGridView::create();
    if (!m_pGrid || !m_pGrid->Init(cocos2d::CCSize(size.width, size.height - 3 * hintHeight),
                                   CGridView::kDirectionVertical, cellSize, gap, gap))
        return false;
    m_pGrid->setPosition(cocos2d::CCPoint(0, 3 * hintHeight));
    m_pGrid->setTouchPriority(kGridPriority);
    m_pGrid->SetCentreRows(true);
    addChild(m_pGrid, kGridZOrder);
    const int defaultIndex = GetDefaultThemeIndex();
    for (CTTWhiteBoardTheme* theme : themes) {
        // The current theme is recognised by pointer, so a different object with the same index
        // gets no frame. A null theme or one without a usable sample is skipped and does not fail
        // the picker.
        cocos2d::CCNode* cell = theme ? MakeCell(theme, cellSize, theme == current) : nullptr;
        if (!cell)
            continue;
        m_pGrid->AddCell(cell, -1);
        if (theme->index == defaultIndex)
            PlaceBadge(cell);
    }
    m_pGrid->Layout();
    // Attached last, so the picker hears nothing from the grid while it is being filled.
    m_pGrid->SetHandler(this, event_selector(CSelectTheme::OnGridEvent), nullptr);
    return true;
}

cocos2d::CCNode* CSelectTheme::MakeCell(CTTWhiteBoardTheme* theme, const cocos2d::CCSize& cellSize,
                                        bool current) {
    cocos2d::CCSprite* sample = cocos2d::CCSprite::create(theme->samplePath.c_str());
    if (!sample)
        return nullptr;
    const cocos2d::CCSize natural = sample->getContentSize();
    // The scales below divide by these sides.
    if (natural.width <= 0 || natural.height <= 0)
        return nullptr;
    cocos2d::CCNode* cell = cocos2d::CCNode::create();
    cell->setContentSize(cellSize);
    // Each axis is stretched on its own to fill the cell: a 428 by 96 sample in a 214 by 96 cell
    // gets scales 0.5 and 1.
    sample->setScaleX(cellSize.width / natural.width);
    sample->setScaleY(cellSize.height / natural.height);
    sample->setAnchorPoint(cocos2d::CCPoint(0, 0));
    cell->addChild(sample);
    // User data is a plain pointer without a reference, so the theme must outlive the cell.
    cell->setUserData(theme);
    cell->setTag(theme->index);
    if (current) {
        // Two frames behind the sample: white close to it, blue outside.
        const float inner = 3 * m_fUnit;
        // At unit 1 the white layer is 220 by 102 at (-3, -3) and the blue one 226 by 108 at (-6,
        // -6), which leaves a ring 3 wide of each colour around the sample.
        const float outer = 6 * m_fUnit;
        cocos2d::CCLayerColor* white = cocos2d::CCLayerColor::create(kInnerFrame, cellSize.width + 2 * inner,
                                                                     cellSize.height + 2 * inner);
        white->setPosition(cocos2d::CCPoint(-inner, -inner));
        cell->addChild(white, -1);
        cocos2d::CCLayerColor* blue = cocos2d::CCLayerColor::create(kOuterFrame, cellSize.width + 2 * outer,
                                                                    cellSize.height + 2 * outer);
        blue->setPosition(cocos2d::CCPoint(-outer, -outer));
        cell->addChild(blue, -2);
    }
    return cell;
}

void CSelectTheme::PlaceBadge(cocos2d::CCNode* cell) {
    // Made on first use; if the picture does not load, nothing is placed and the next call tries
    // again.
    if (!m_pBadge) {
        m_pBadge = cocos2d::CCSprite::create(kBadgePicture);
        if (!m_pBadge)
            return;
        // Keeps the sprite alive when removeFromParent drops the old cell's reference during a
        // move.
        m_pBadge->retain();
        m_pBadge->setAnchorPoint(cocos2d::CCPoint(1, 1));
    }
    const cocos2d::CCSize cellSize = cell->getContentSize();
    const float width = m_pBadge->getContentSize().width;
    // A quarter of the cell's width: a badge 107 wide in a cell of 214 gets scale 0.5.
    if (width > 0)
        m_pBadge->setScale(cellSize.width / 4 / width);
    const float inset = 20 * m_fUnit / 3;
    // A node can have one parent at a time, so the badge leaves its old cell before it joins the
    // new one.
    m_pBadge->removeFromParent();
    m_pBadge->setPosition(cocos2d::CCPoint(cellSize.width - inset, cellSize.height - inset));
    cell->addChild(m_pBadge, 1);
}

cocos2d::CCNode* CSelectTheme::GetBadgedCell() const {
    // Read from the parent, so no separate index has to be kept in step with the badge.
    return m_pBadge ? m_pBadge->getParent() : nullptr;
}

bool CSelectTheme::OnGridEvent(int id, void* p1, void*, void*) {
    auto* cell = static_cast<cocos2d::CCNode*>(p1);
    if (!cell)
        return false;
    if (id == CGridView::kEventCellTapped)
        return Fire(kEventChosen, cell, this);
    if (id != CGridView::kEventLongPress)
        return false;
    // A long press on the cell that already has the badge is still reported as handled, but saves
    // nothing again.
    if (cell != GetBadgedCell()) {
        SetDefaultThemeIndex(cell->getTag());
        PlaceBadge(cell);
    }
    return true;
}
