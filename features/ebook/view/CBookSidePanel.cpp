/*
 * Builds a side list in a fixed order: the heading goes in at creation, rows follow through
 * AddRow, and the first Show appends the close row and the spacer that stretches the panel to the
 * view's height. A row's value travels as an integer in its user data; a touch comes back through
 * OnRowEvent, which reads the value and fires it to the panel's handler. Tappable rows are
 * retained in m_rows, which also serves the lookups by value.
 */
#include "features/ebook/view/CBookSidePanel.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCSprite.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

const ccColor3B kPanelColour{255, 255, 255};
const ccColor3B kTitleColour{33, 33, 33};
const ccColor3B kLineColour{211, 211, 211};
const ccColor3B kNoteColour{80, 80, 80};
constexpr float kTitleSize = 45;
constexpr float kNoteScale = 0.9f;
constexpr float kCloseGap = 40;
constexpr const char* kCloseIcon = "images/ico/delete.png";
constexpr float kLeastWidth = 420;
constexpr float kNarrowShare = 0.8f;
constexpr float kMargin = 10;

int ValueOf(CCNode* row) {
    return static_cast<int>(reinterpret_cast<intptr_t>(row->getUserData()));
}

}  // namespace

CBookSidePanel* CBookSidePanel::create(const CCRect& view, const char* title) {
    auto* panel = new CBookSidePanel();
    // A failed set-up is deleted outright, since the panel has not been handed to the autorelease
    // pool yet.
    if (!panel->CBottomListView::init() || !panel->Init(view, title)) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

// Handlers are cleared before the references go, because a row held elsewhere would otherwise call
// a panel that is gone.
CBookSidePanel::~CBookSidePanel() {
    for (CLCText* row : m_rows) {
        row->event.ClearHandler();
        row->release();
    }
}

// At scale 1 a view 1500 wide gives a panel of 500, one 900 wide gives max(300, min(720, 420)) =
// 420, and one 400 wide gives max(133, min(320, 420)) = 320.
bool CBookSidePanel::Init(const CCRect& view, const char* title) {
    m_fScale = GetScreenStateServices().GetDesignScale();
    // A third of a landscape view; a narrow window still gets a panel its names fit in.
    width = std::max(view.size.width / 3, std::min(view.size.width * kNarrowShare, kLeastWidth * m_fScale));
    maxHeight = view.size.height;
    x = view.origin.x;
    offset = view.origin.y;
    setKeypadEnabled(true);
    CreateListView(0, kPanelColour);
    GetListView()->rowColor = kPanelColour;
    // Names start at the left edge and their notes stand right of them.
    GetListView()->alignment = CListView::kAlignLeft;
    CLCText* heading = CLCText::create();
    heading->InitText(GetRscString(title, ""), kTitleSize * m_fScale, 0, kTitleColour, width);
    heading->bold = true;
    heading->hMargin = 10 * m_fScale;
    heading->Build();
    AddItem(heading, false);
    return true;
}

void CBookSidePanel::AddSeparator() {
    CLCEmpty* line = CLCEmpty::CreateSeparator(std::max(4 * m_fScale, 2.0f), kLineColour);
    line->Build();
    GetListView()->AddNode(line);
}

// A negative value makes a plain row: it gets no handler and no entry in m_rows, so RowValues and
// RowOf pass it over.
CLCText* CBookSidePanel::AddRow(const std::string& text, float size, const std::string& note, int value) {
    AddSeparator();
    const float margin = kMargin * m_fScale;
    CCLabelTTF* label =
        note.empty() ? nullptr : CCLabelTTF::create(note.c_str(), CLCBase::kControlFont, size * kNoteScale);
    // The name keeps clear of the note on its right.
    const float noteRoom = label ? label->getContentSize().width + margin : 0;
    CLCText* row = CLCText::create();
    row->InitText(text.c_str(), size, 0, kTitleColour, width - noteRoom);
    row->bold = true;
    row->hMargin = margin;
    if (value >= 0) {
        row->contentTouchable = true;
        // The number is stored in the pointer itself, so nothing has to be freed; ValueOf undoes
        // the cast.
        row->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(value)));
        row->event.SetHandler(this, event_selector(CBookSidePanel::OnRowEvent), nullptr);
        row->setTouchMode(kCCTouchesOneByOne);
        row->setTouchPriority(kRowPriority);
        row->retain();
        m_rows.push_back(row);
    }
    row->Build();
    // The note goes in after Build, when the row's height to centre it in is known.
    if (label) {
        label->setColor(kNoteColour);
        label->setAnchorPoint(ccp(1, 0.5f));
        label->setPosition(ccp(width - margin, row->getContentSize().height / 2));
        row->addChild(label);
    }
    GetListView()->AddNode(row);
    return row;
}

bool CBookSidePanel::Show() {
    // The close row is made once; a later Show goes straight to the base class.
    if (!m_pCloseRow) {
        AddSeparator();
        CCLayer* close = CCLayer::create();
        CCSprite* icon = CCSprite::create(kCloseIcon);
        // Without the icon image the row keeps its gap as height and m_pCloseIcon stays null.
        const float side = icon ? icon->getContentSize().height : 0;
        close->setContentSize(CCSize(width, side + kCloseGap * m_fScale));
        if (icon) {
            icon->setPosition(ccp(width / 2, close->getContentSize().height / 2));
            close->addChild(icon);
            m_pCloseIcon = icon;
        }
        bottomItems->addObject(close);
        m_pCloseRow = close;
        FillToViewHeight();
    }
    return CBottomListView::Show();
}

bool CBookSidePanel::BuildContent() {
    if (!CBottomListView::BuildContent())
        return false;
    // Showing clears the layer's touch nodes, so the icon joins once the content stands.
    if (m_pCloseIcon)
        AddTouchNode(m_pCloseIcon, this, touchnode_selector(CBookSidePanel::OnCloseTouched), true);
    return true;
}

// A short list still leaves the panel as high as the view: the space goes above the close row.
void CBookSidePanel::FillToViewHeight() {
    // Laid out first, so that the height read next is that of the items now in the panel.
    Layout();
    const float room = maxHeight - GetPanel()->getContentSize().height;
    // Less than one unit of room means the content already fills the view or is higher than it.
    if (room < 1)
        return;
    CLCEmpty* spacer = CLCEmpty::create();
    spacer->Init(room, width);
    spacer->Build();
    bottomItems->insertObject(spacer, 0);
}

std::vector<int> CBookSidePanel::RowValues() const {
    std::vector<int> values;
    for (CLCText* row : m_rows)
        values.push_back(ValueOf(row));
    return values;
}

CLCText* CBookSidePanel::RowOf(int value) const {
    for (CLCText* row : m_rows) {
        if (ValueOf(row) == value)
            return row;
    }
    return nullptr;
}

bool CBookSidePanel::OnRowEvent(int id, void* p1, void*, void*) {
    if (id != CLCBase::kEventItemTouch || !p1)
        return false;
    // A handler may drop the last reference to the panel, so the panel holds itself until Fire
    // returns.
    retain();
    Fire(kEventRow, reinterpret_cast<void*>(static_cast<intptr_t>(ValueOf(static_cast<CCNode*>(p1)))), this);
    release();
    return true;
}

void CBookSidePanel::OnCloseTouched(CCNode*, int phase) {
    if (phase != kTouchNodeTapped)
        return;
    // Held across the call for the same reason as in OnRowEvent.
    retain();
    Fire(kEventCloseRow, this, nullptr);
    release();
}
