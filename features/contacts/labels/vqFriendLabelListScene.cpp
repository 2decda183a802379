/*
 * Sets up the label list screen: init wires the layout's buttons and keeps the row template, and
 * onEnter replaces the list with a new one and reloads it. The list has this screen as its
 * delegate for row heights, row nodes and row order, which are worked out from the vqLabelObject
 * that the cell data carries. For a new label, the picker reaches m_chosen through m_request, and
 * the request's callback turns the chosen ids into a label page.
 */
#include "features/contacts/labels/vqFriendLabelListScene.h"

#include "app/public/CFriendLabelInfo.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Widget.h"
#include "features/contacts/labels/vqFriendLabelIds.h"
#include "features/contacts/labels/vqFriendLabelInfoScene.h"
#include "features/contacts/labels/vqFriendLabelListView.h"
#include "features/contacts/labels/vqFriendLabelPanelItem.h"
#include "features/contacts/labels/vqLabelObject.h"
#include "features/contacts/picker/vqFriendSelectUserScene.h"
#include "features/contacts/vqContactScreens.h"
#include "features/contacts/vqNamedLayout.h"
#include "features/contacts/vqPopOwnScene.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCBaseLayer.h"
#include "ui/widgets/vqListViewCellNodeData.h"

using namespace cocos2d;

namespace {

// The background lies one step behind the list, and both lie behind children added at the default
// z of 0.
constexpr int kListZ = -10;
constexpr int kBackgroundZ = -11;

void Show(ui::Widget* widget, bool shown) {
    if (widget)
        widget->setVisible(shown);
}

// Null data and data that holds an object of another type both give null, so the delegate methods
// need just one test.
vqLabelObject* RecordOf(vqListViewCellNodeData* data) {
    return data ? dynamic_cast<vqLabelObject*>(data->GetObject()) : nullptr;
}

}  // namespace

// A screen whose init fails is deleted here. Otherwise it is autoreleased, so a caller keeps it by
// retaining it or by giving it a parent.
vqFriendLabelListScene* vqFriendLabelListScene::create() {
    auto* screen = new vqFriendLabelListScene();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqFriendLabelListScene::scene() {
    vqFriendLabelListScene* screen = create();
    return screen ? SceneHolding(screen) : nullptr;
}

bool vqFriendLabelListScene::init() {
    if (!CEasyScene::init() || !vqLoadNamedLayout(this, kLayout, vqLayoutAs::Widgets))
        return false;
    m_pTopMenu = vqFindWidget(layoutRoot, "top_menu");
    ui::Widget* space = vqFindWidget(layoutRoot, "panel_space");
    if (ui::Widget* back = vqFindWidget(m_pTopMenu, "return"))
        back->addTouchEventListener(this, toucheventselector(vqFriendLabelListScene::OnReturnTouched));
    m_pEmptyState = vqFindWidget(space, "tag_1");
    m_pNewLabel = vqFindWidget(space, "new_tag");
    // Two buttons start a new label: one in the top menu and one that belongs to the empty state.
    // A layout that lacks either of them still loads.
    for (ui::Widget* button : {vqFindWidget(m_pTopMenu, "upload"), m_pNewLabel})
        if (button)
            button->addTouchEventListener(this,
                                          toucheventselector(vqFriendLabelListScene::OnNewLabelTouched));
    // Hidden at first, until the list's reload knows whether there are labels and calls
    // ShowEmptyState again.
    ShowEmptyState(false);
    // The sample rows of the layout are hidden and take no touches. The last of them goes on to
    // serve as the template for label rows.
    for (const char* name : {"button_new_friends", "button_new_friends_0", "button_new_friends2"}) {
        if (ui::Widget* row = vqFindWidget(space, name)) {
            row->setVisible(false);
            row->setTouchEnabled(false);
        }
    }
    m_pRowTemplate = vqFindWidget(space, "button_new_friends2");
    // The request holds the address of m_chosen, so ids stored through it are the ones
    // StartNewLabel reads. The callback captures this screen, so the request must not be used
    // after the screen is gone.
    m_request.userIds = &m_chosen;
    m_request.callback = [this](CEasyScene*, int) { return StartNewLabel(); };
    return true;
}

void vqFriendLabelListScene::onEnter() {
    // The background is made once and stays a child when the screen is entered again. The list
    // below is made anew at each entry.
    if (IsFirstEnter()) {
        if (CLCBaseLayer* background = CLCBaseLayer::create()) {
            background->setColor(ccc3(255, 255, 255));
            background->setOpacity(255);
            background->setContentSize(CCDirector::sharedDirector()->getVisibleSize());
            addChild(background, kBackgroundZ);
        }
    }
    BuildList();
    CEasyScene::onEnter();
}

void vqFriendLabelListScene::keyBackClicked() {
    vqPopOwnScene(this);
}

void vqFriendLabelListScene::BuildList() {
    // Removing the list can free it, so m_pList must be replaced straight away, by the new list or
    // by null.
    if (m_pList)
        m_pList->removeFromParent();
    m_pList = vqFriendLabelListView::create();
    if (!m_pList ||
        !m_pList->initWithScene(CCPointZero, CCDirector::sharedDirector()->getVisibleSize(), this)) {
        // A list that failed its setup has no parent yet and is autoreleased, so dropping the
        // pointer is enough.
        m_pList = nullptr;
        return;
    }
    // The delegate must be in place before reload adds cells, since their heights, nodes and order
    // come from it.
    m_pList->SetDelegate(this);
    m_pList->measureAll = true;
    addChild(m_pList, kListZ);
    m_pList->reload();
}

void vqFriendLabelListScene::ShowEmptyState(bool empty) {
    Show(m_pEmptyState, empty);
    Show(m_pNewLabel, empty);
}

// A spacer brings its own height, while a label row takes the template's, so the height of 0 in a
// label's record is not used. The result is -1 when there is no record or no template.
float vqFriendLabelListScene::GetCellHeight(vqListViewCellNodeData* data) {
    vqLabelObject* record = RecordOf(data);
    if (!record)
        return -1;
    if (record->kind == vqLabelObject::kSpacer)
        return record->height;
    return m_pRowTemplate ? CLCBase::SizeOverWidget(m_pRowTemplate).height : -1;
}

CCNode* vqFriendLabelListScene::CreateCellNode(vqListViewCellNodeData* data) {
    vqLabelObject* record = RecordOf(data);
    vqFriendLabelPanelItem* row = record ? vqFriendLabelPanelItem::create() : nullptr;
    if (!row)
        return nullptr;
    // Spacer and label records take the same path. The spacer height and the label id must be set
    // before Build, because BuildContent chooses by the id and reads the height.
    row->spacerHeight = record->height;
    row->setLabel(this, record->labelId, record->name.c_str(), record->memberCount);
    row->Build();
    // Set after Build, since BuildContent gives the row a size of its own. The row then spans the
    // list's width and has the height reported by GetCellHeight.
    row->setContentSize(CCSize(m_pList ? m_pList->getViewSize().width : 0, GetCellHeight(data)));
    return row;
}

// Compares the running numbers that the list gave its records when it appended them, so a spacer
// with number 0 comes before the labels. Data without a record counts as equal.
int vqFriendLabelListScene::CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) {
    vqLabelObject* first = RecordOf(a);
    vqLabelObject* second = RecordOf(b);
    if (!first || !second)
        return 0;
    return first->order < second->order ? -1 : (first->order > second->order ? 1 : 0);
}

vqPickerRequest* vqFriendLabelListScene::GetPickerRequest(int index) {
    return index == kPickerKind ? &m_request : nullptr;
}

void vqFriendLabelListScene::OpenNewLabelPicker() {
    // Ids left from an earlier pick, even an abandoned one, must not end up in the new label.
    m_chosen.clear();
    vqContactScreens::PushOrTell(vqFriendSelectUserScene::SceneFor(this, 0), "@contacts_labels");
}

// The new label is named and saved on its page, which takes the picker's place: back leaves to this list.
bool vqFriendLabelListScene::StartNewLabel() {
    // The label gets its id and a copy of the chosen ids, so clearing m_chosen later does not
    // change it. If no page can be made, the result is false and the current scene stays in place.
    CFriendLabelInfo* label = CFriendLabelInfo::create();
    label->m_nLabelId = vqFriendLabelIds::NewId();
    label->m_members = m_chosen;
    CCScene* page = vqFriendLabelInfoScene::SceneFor(label);
    if (!page)
        return false;
    CCDirector::sharedDirector()->replaceScene(page);
    return true;
}

void vqFriendLabelListScene::OnReturnTouched(CCObject*, int event) {
    if (event == ui::TOUCH_EVENT_ENDED)
        vqPopOwnScene(this);
}

void vqFriendLabelListScene::OnNewLabelTouched(CCObject* sender, int event) {
    auto* button = dynamic_cast<ui::Widget*>(sender);
    // ShowEmptyState can hide the new-label button, so a release counts only while the button is
    // visible.
    if (event == ui::TOUCH_EVENT_ENDED && button && button->isVisible())
        OpenNewLabelPicker();
}
