/*
 * Shows the current choice as text beside an arrow and opens a list of all items when that pair is
 * tapped. AddItem fills the list, the select methods move currentIndex and refresh the text, and
 * each change of text or size lays the pair out again. OnTap passes the item texts to a new pop-up
 * and keeps it in openSelect; the answer returns through OnListSelect, which fires kChanged if
 * another item was chosen. Order links the two, since the pop-up's selected index is used directly
 * as an index into the items.
 */
#include "ui/widgets/popups/CTouchSelectButton.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCSprite.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CDynaTextMng.h"
#include "ui/common/vqDynaTextServices.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr ccColor3B kRowColor{3, 157, 149};
constexpr ccColor3B kBackground{15, 132, 126};
constexpr float kArrowGap = 20;

}  // namespace

CTouchSelectItemInfo* CTouchSelectItemInfo::create(const char* text, int id, void* userData) {
    auto* item = new CTouchSelectItemInfo();
    item->text = GetRscString(text);
    item->id = id;
    item->userData = userData;
    item->autorelease();
    return item;
}

CTouchSelectItemInfo::~CTouchSelectItemInfo() {
    GetDynaTextServices().Forget(&text);
}

CTouchSelectButton* CTouchSelectButton::create() {
    auto* button = new CTouchSelectButton();
    if (!button->init()) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

CTouchSelectButton::~CTouchSelectButton() {
    DropSelect();
    for (CTouchSelectItemInfo* item : items)
        item->release();
}

bool CTouchSelectButton::init() {
    if (!CTouchLayerColor::init())
        return false;
    fontSize = static_cast<float>(StdFontSize(40));
    arrow = CCSprite::create(kArrow);
    if (!arrow)
        return false;
    inner = CCLayer::create();
    addChild(inner);
    label = CCLabelTTF::create("", "宋体", fontSize);
    label->setAnchorPoint(CCPointZero);
    inner->addChild(label);
    if (arrow->getContentSize().height > 0)
        arrow->setScale(fontSize / arrow->getContentSize().height);
    arrow->setAnchorPoint(CCPointZero);
    inner->addChild(arrow);
    AddTouchNode(inner, this, touchnode_selector(CTouchSelectButton::OnTap), true);
    SetText("   ");
    return true;
}

bool CTouchSelectButton::AddItem(const char* text, int id, void* userData) {
    CTouchSelectItemInfo* item = CTouchSelectItemInfo::create(text, id, userData);
    item->retain();
    items.push_back(item);
    // Each item is its own heap object, so the address of its text stays valid when the vector
    // grows.
    GetDynaTextServices().BindText(&item->text, nullptr);
    return true;
}

bool CTouchSelectButton::SelectIndex(int index) {
    if (index < 0 || index >= GetItemCount())
        return false;
    currentIndex = index;
    SetText(items[index]->text.c_str());
    return true;
}

bool CTouchSelectButton::SelectById(int id) {
    for (int i = 0; i < GetItemCount(); ++i) {
        // Items that carry user data are passed over even with a matching id; they can still be
        // chosen by index.
        if (items[i]->id == id && !items[i]->userData)
            return SelectIndex(i);
    }
    return false;
}

int CTouchSelectButton::GetSelectedId() const {
    return currentIndex >= 0 ? items[currentIndex]->id : 0;
}

void* CTouchSelectButton::GetSelectedData() const {
    return currentIndex >= 0 ? items[currentIndex]->userData : nullptr;
}

void CTouchSelectButton::SetText(const char* text) {
    label->setString(text ? text : "");
    if (CDynaTextMng* texts = CDynaTextMng::Registered())
        texts->BindLabelTTF(label);
    CentreText();
}

void CTouchSelectButton::setContentSize(const CCSize& size) {
    CTouchLayerColor::setContentSize(size);
    // The size can be set before init has made the label, and there is nothing to lay out then.
    if (label)
        CentreText();
}

void CTouchSelectButton::CentreText() {
    const float gap = kArrowGap * GetScreenStateServices().GetDesignScale();
    const CCSize shown = label->getContentSize();
    const CCSize mark(arrow->getContentSize().width * arrow->getScaleX(),
                      arrow->getContentSize().height * arrow->getScaleY());
    const CCSize size(shown.width + gap + mark.width, std::max(shown.height, mark.height));
    inner->setContentSize(size);
    // A text too long for the button is shrunk with its arrow, so neither spills onto its neighbour.
    const float room = getContentSize().width;
    // With a gap of 20, text 250 wide and an arrow of 30 need 300: a button 200 wide gives a scale
    // of 2/3, and one 400 wide keeps 1 and leaves 50 on each side. A button still without width
    // does not shrink the text.
    const float scale = room > 0 && size.width > room ? room / size.width : 1.0f;
    inner->setAnchorPoint(CCPointZero);
    inner->setScale(scale);
    inner->setPosition(
        ccp((room - size.width * scale) / 2, (getContentSize().height - size.height * scale) / 2));
    label->setPosition(ccp(0, (size.height - shown.height) / 2));
    arrow->setPosition(ccp(shown.width + gap, (size.height - mark.height) / 2));
}

void CTouchSelectButton::OnTap(CCNode*, int phase) {
    if (phase != kTouchNodeTapped || !enabled || items.empty())
        return;
    DropSelect();
    CLabelSelect* select = CLabelSelect::create();
    for (CTouchSelectItemInfo* item : items)
        select->AddLabel(item->text.c_str(), 0);
    select->SetHandlerRetained(this, event_selector(CTouchSelectButton::OnListSelect), nullptr);
    if (!select->Show(inner, kBackground, 255))
        return;
    if (CListView* list = select->GetList()) {
        list->rowColor = kRowColor;
        list->rowOpacity = 255;
        list->Reload();
    }
    // Only a pop-up that did open is retained, and DropSelect gives that reference back.
    select->retain();
    openSelect = select;
}

bool CTouchSelectButton::OnListSelect(int id, void* p1, void*, void*) {
    auto* select = static_cast<CLabelSelect*>(p1);
    // The index is read first because DropSelect may release the last reference to the pop-up.
    const int index = select ? select->GetSelectedIndex() : -1;
    DropSelect();
    if (id != CNodeSelect::kChosen)
        return true;
    // Choosing the current item again fires nothing, and SelectIndex turns down a negative index,
    // so items[index] is read only when valid.
    if (index != currentIndex && SelectIndex(index))
        Fire(kChanged, items[index], nullptr);
    return true;
}

// The pop-up closes with its opener, reporting nothing.
void CTouchSelectButton::onExit() {
    CTouchLayerColor::onExit();
    if (openSelect) {
        // With its handler cleared first, the pop-up cannot report to OnListSelect while it is
        // being removed.
        openSelect->ClearHandler();
        openSelect->removeFromParent();
    }
    DropSelect();
}

// Gives up this button's reference only; it does not take the pop-up off the screen, which is why
// onExit removes it separately.
void CTouchSelectButton::DropSelect() {
    CC_SAFE_RELEASE_NULL(openSelect);
}
