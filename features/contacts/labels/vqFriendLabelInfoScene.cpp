/*
 * Edits one friend label: SceneFor makes the page and gives it the label, the first onEnter builds
 * the name panel and the grid, and each onEnter refills the grid from the label. Removals and the
 * picker's choice go into m_pLabel at once, the typed name only on saving. m_bChanged decides
 * whether a tap on save does anything and whether leaving asks first. The cell templates are found
 * in init and must live as long as the page, since CellTemplate goes on handing them out.
 */
#include "features/contacts/labels/vqFriendLabelInfoScene.h"

#include "app/public/CFriendLabelInfo.h"
#include "app/public/CFriendUserInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/Widget.h"
#include "features/contacts/labels/vqFriendLabelUserCell.h"
#include "features/contacts/picker/vqFriendSelectUserScene.h"
#include "features/contacts/vqContactScreens.h"
#include "features/contacts/vqNamedLayout.h"
#include "features/contacts/vqPersonPageId.h"
#include "features/contacts/vqPopOwnScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqNodeGeometry.h"
#include "runtime/vqPersonInfoServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCBaseLayer.h"
#include "ui/widgets/content/CLCEdit.h"

#include <algorithm>
#include <cctype>

using namespace cocos2d;

namespace {

constexpr int kOkButton = 1000;
constexpr int kOkCancelQuestion = 0x2003;
constexpr int kGridZ = 100;
const ccColor3B kOnColour = ccc3(255, 255, 255);
const ccColor3B kOffColour = ccc3(170, 170, 170);

// A widget's rectangle in its parent, its anchor taken off.
CCRect RectIn(ui::Widget* widget) {
    // The position is that of the anchor point: a 100 by 80 widget at (150, 140) with its anchor
    // at (0.5, 0.5) has its corner at (100, 100).
    const CCSize size = widget->getSize();
    const CCPoint& anchor = widget->getAnchorPoint();
    return CCRect(widget->getPositionX() - anchor.x * size.width,
                  widget->getPositionY() - anchor.y * size.height, size.width, size.height);
}

std::string TextOf(CLCEdit* edit) {
    const char* text = edit ? edit->GetText() : nullptr;
    return text ? text : "";
}

// The sizes are compared first because std::equal takes the length from a alone and would read
// past the end of a shorter b.
bool SameNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

}  // namespace

vqFriendLabelInfoScene* vqFriendLabelInfoScene::create() {
    auto* page = new vqFriendLabelInfoScene();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* vqFriendLabelInfoScene::SceneFor(CFriendLabelInfo* label) {
    vqFriendLabelInfoScene* page = label ? create() : nullptr;
    CCScene* scene = page ? SceneHolding(page) : nullptr;
    if (!scene)
        return nullptr;
    // The label must be in place before the scene runs, since onEnter fills the name and the grid
    // from it.
    page->TakeLabel(label);
    // This is the label passed in, even when the page works on a copy; setUserData does not retain
    // it.
    scene->setUserData(label);
    return scene;
}

vqFriendLabelInfoScene::~vqFriendLabelInfoScene() {
    if (m_pLabel)
        m_pLabel->release();
    if (m_pMemberPanel)
        m_pMemberPanel->release();
}

// A held label is edited on a copy, so that leaving without saving changes nothing.
void vqFriendLabelInfoScene::TakeLabel(CFriendLabelInfo* label) {
    // Only the held object itself is copied. Another record that merely has the id of a held label
    // is taken as it is.
    CFriendLabelInfo* held = GetSessionDataServices().FindFriendLabel(label->m_nLabelId);
    if (held == label) {
        label = CFriendLabelInfo::create();
        label->m_nLabelId = held->m_nLabelId;
        label->m_strLabelName = held->m_strLabelName;
        label->m_members = held->m_members;
    }
    // Retained before the old one is released, because Save passes m_pLabel itself and the release
    // could otherwise destroy it.
    label->retain();
    if (m_pLabel)
        m_pLabel->release();
    m_pLabel = label;
}

bool vqFriendLabelInfoScene::init() {
    if (!CEasyScene::init() || !vqLoadNamedLayout(this, kLayout, vqLayoutAs::Widgets))
        return false;
    m_pTopMenu = vqFindWidget(layoutRoot, "top_menu");
    if (ui::Widget* back = vqFindWidget(m_pTopMenu, "return"))
        back->addTouchEventListener(this, toucheventselector(vqFriendLabelInfoScene::OnBackTapped));
    m_pSaveButton = vqFindWidget(m_pTopMenu, "upload");
    if (m_pSaveButton)
        m_pSaveButton->addTouchEventListener(this, toucheventselector(vqFriendLabelInfoScene::OnSaveTapped));
    m_pNameWidget = vqFindWidget(layoutRoot, "all_tag");
    m_pMemberPanel = vqFindWidget(m_pNameWidget, "tag_member");
    m_pMemberTemplate = vqFindWidget(m_pMemberPanel, "tag_group");
    m_pBadgeTemplate = vqFindWidget(m_pMemberTemplate, "user_delete");
    m_pAddTemplate = vqFindWidget(m_pMemberPanel, "_userimage_+");
    m_pRemoveTemplate = vqFindWidget(m_pMemberPanel, "_userimage_-");
    // The grid cannot be built without these four, so the page is not made; a missing name panel
    // or button is tolerated.
    if (!m_pMemberPanel || !m_pMemberTemplate || !m_pAddTemplate || !m_pRemoveTemplate)
        return false;
    // The grid takes the member panel's place; its templates stay out of the tree.
    m_pMemberPanel->retain();
    // Leaving the tree ends the parent's hold on the panel. The retain before it keeps the panel
    // alive, and with it the templates inside.
    m_pMemberPanel->removeFromParent();
    // The request points at a member of the page, so the list lives as long as the page. The
    // callback copies it into the label.
    m_request.userIds = &m_pickIds;
    m_request.callback = [this](CEasyScene*, int) {
        SetMembers(m_pickIds);
        return false;
    };
    return true;
}

ui::Widget* vqFriendLabelInfoScene::CellTemplate(int kind) const {
    switch (kind) {
        case vqFriendLabelUserCell::kAdd:
            return m_pAddTemplate;
        case vqFriendLabelUserCell::kRemove:
            return m_pRemoveTemplate;
        default:
            return m_pMemberTemplate;
    }
}

// BuildPage comes first because FillGrid does nothing without a grid. The refill on each enter is
// also what shows the picker's choice, as SetMembers changes only the label.
void vqFriendLabelInfoScene::onEnter() {
    if (IsFirstEnter())
        BuildPage();
    FillGrid();
    UpdateSaveButton(m_bChanged);
    CEasyScene::onEnter();
}

void vqFriendLabelInfoScene::BuildPage() {
    CLCBase* panel = m_pNameWidget ? CLCBase::CreateFromWidget(CCPointZero, m_pNameWidget) : nullptr;
    if (panel) {
        // The panel created from the widget takes its place, so the widget is hidden to keep the
        // two from showing together.
        m_pNameWidget->setVisible(false);
        panel->setOpacity(0);
        addChild(panel, kGridZ);
        m_pNamePanel = panel;
        m_pNameEdit = dynamic_cast<CLCEdit*>(panel->FindByName("search"));
        m_pDeleteButton = panel->FindByName("delete");
    }
    if (m_pNameEdit) {
        m_pNameEdit->SetHint("@addlabel_title");
        if (m_pLabel && !m_pLabel->m_strLabelName.empty())
            m_pNameEdit->SetPlainText(m_pLabel->m_strLabelName);
        // Attached after the stored name was set, so that filling the edit does not reach
        // OnNameEvent.
        m_pNameEdit->event.SetHandler(this, event_selector(vqFriendLabelInfoScene::OnNameEvent), nullptr);
    }
    if (m_pDeleteButton)
        m_pDeleteButton->event.SetHandler(this, event_selector(vqFriendLabelInfoScene::OnDeleteEvent),
                                          nullptr);
    MakeGrid();
}

// The grid stands where the member panel was, its cells measured and spaced as the panel's templates.
void vqFriendLabelInfoScene::MakeGrid() {
    m_pGrid = vqFriendLabelGridView::create();
    if (!m_pGrid)
        return;
    CCPoint origin;
    CCSize view;
    GetNodeScreenRect(m_pMemberPanel, &origin, &view);
    const CCRect add = RectIn(m_pAddTemplate);
    const CCRect remove = RectIn(m_pRemoveTemplate);
    const CCRect member = RectIn(m_pMemberTemplate);
    const CCSize cell(member.size.width * layoutScaleX, member.size.height * layoutScaleY);
    // The space between the add and the remove cell serves for both directions: edges at 180 and
    // 200 with a scale of 1.5 give a gap of 30.
    const float gap = std::max(0.0f, (remove.getMinX() - add.getMaxX()) * layoutScaleX);
    m_pGrid->Init(view, CGridView::kDirectionVertical, cell, gap, gap);
    // With y pointing up, the space above the member template is the panel's height less the
    // template's upper edge.
    m_pGrid->SetMargins(member.getMinX() * layoutScaleX,
                        (m_pMemberPanel->getSize().height - member.getMaxY()) * layoutScaleY);
    m_pGrid->SetCentreContent(false);
    m_pGrid->ShowCheckBoxes(false);
    m_pGrid->setAnchorPoint(CCPointZero);
    m_pGrid->setPosition(origin);
    m_pGrid->SetHandler(this, event_selector(vqFriendLabelInfoScene::OnGridEvent), nullptr);
    addChild(m_pGrid, kGridZ);
    // The members stand on white, as the panel they replace did.
    if (CLCBaseLayer* background = CLCBaseLayer::create()) {
        background->setColor(ccc3(255, 255, 255));
        background->setOpacity(255);
        background->setContentSize(view);
        background->setPosition(origin);
        addChild(background, kGridZ - 1);
    }
}

// Members in the label's order, then the add and the remove cells.
void vqFriendLabelInfoScene::FillGrid() {
    // A label counts as new while no held label has its id; there is nothing to delete then, so
    // the button is hidden.
    m_bNewLabel = !m_pLabel || !GetSessionDataServices().FindFriendLabel(m_pLabel->m_nLabelId);
    if (m_pDeleteButton)
        m_pDeleteButton->setVisible(!m_bNewLabel);
    if (!m_pGrid || !m_pLabel)
        return;
    m_pGrid->RemoveAllCells();
    const CCSize cell = m_pGrid->GetCellSize();
    auto add = [&](int userId, int kind) {
        if (vqFriendLabelUserCell* node = vqFriendLabelUserCell::create(this, cell, userId, kind)) {
            node->SetScrollView(m_pGrid, cell.height);
            m_pGrid->AddCell(node, -1);
        }
    };
    for (int userId : m_pLabel->m_members)
        add(userId, vqFriendLabelUserCell::kMember);
    // The add and the remove cell stand for no person and carry user id 0; OnGridEvent tells them
    // apart by kind.
    add(0, vqFriendLabelUserCell::kAdd);
    add(0, vqFriendLabelUserCell::kRemove);
    m_pGrid->Layout();
    m_pGrid->ScrollToTop();
}

// Only the look changes; saving asks the changed flag itself.
void vqFriendLabelInfoScene::UpdateSaveButton(bool on) {
    // A label is not saved without a name: an empty edit clears the changed flag as well as the
    // colour, and OnSaveTapped then does nothing.
    if (!m_pNameEdit || TextOf(m_pNameEdit).empty()) {
        m_bChanged = false;
        on = false;
    }
    if (auto* button = dynamic_cast<ui::Button*>(m_pSaveButton))
        button->setTitleColor(on ? kOnColour : kOffColour);
}

// Leaves the grid and the save button alone; both follow from the label and the flag at the next
// onEnter.
void vqFriendLabelInfoScene::SetMembers(const std::vector<int>& userIds) {
    if (!m_pLabel)
        return;
    m_pLabel->m_members = userIds;
    m_bChanged = true;
}

vqPickerRequest* vqFriendLabelInfoScene::GetPickerRequest(int index) {
    if (!m_pLabel || (index != 0 && index != kPickerKind))
        return nullptr;
    // Only index 0 reloads the list from the label. Asking with the picker kind returns the same
    // request with the list untouched, so a choice already written there is not lost.
    if (index == 0)
        m_pickIds = m_pLabel->m_members;
    return &m_request;
}

bool vqFriendLabelInfoScene::OnNameEvent(int id, void*, void*, void*) {
    if (id != CLCEdit::kEventChanged || !m_pLabel)
        return true;
    const std::string text = TextOf(m_pNameEdit);
    // With "Work" stored, the text "work" marks nothing and "Works" does. Going back to the stored
    // name does not clear the flag, because the members may have changed too.
    if (text.empty()) {
        m_bChanged = false;
    } else if (!SameNoCase(text, m_pLabel->m_strLabelName)) {
        m_bChanged = true;
    }
    UpdateSaveButton(m_bChanged);
    return true;
}

void vqFriendLabelInfoScene::OnSaveTapped(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED && m_bChanged && m_pLabel)
        Save();
}

// A label that could not be written stays changed in the held list; the page closes all the same.
void vqFriendLabelInfoScene::Save() {
    // Until here the typed name was only in the edit.
    m_pLabel->m_strLabelName = TextOf(m_pNameEdit);
    GetSessionDataServices().SaveFriendLabel(m_pLabel);
    // The held list now keeps this record: further edits go to a copy.
    TakeLabel(m_pLabel);
    m_bChanged = false;
    UpdateSaveButton(false);
    vqPopOwnScene(this);
}

bool vqFriendLabelInfoScene::OnDeleteEvent(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked && m_pLabel)
        GetDialogServices().ShowMsgBox(GetMsgString("@msg_group_DeleteLabel_confirm", ""), nullptr,
                                       kOkCancelQuestion, this,
                                       msgbox_selector(vqFriendLabelInfoScene::OnDeleteAnswered));
    return true;
}

void vqFriendLabelInfoScene::OnDeleteAnswered(int, int buttonId, void*, void*) {
    if (buttonId != kOkButton || !m_pLabel)
        return;
    // Deleted by id, because m_pLabel may be the page's copy and not the held record.
    GetSessionDataServices().DeleteFriendLabel(m_pLabel->m_nLabelId);
    m_bChanged = false;
    vqPopOwnScene(this);
}

void vqFriendLabelInfoScene::OnBackTapped(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        keyBackClicked();
}

// The return button comes through here too, so both ways of leaving ask the same question when
// something changed.
void vqFriendLabelInfoScene::keyBackClicked() {
    if (!m_bChanged) {
        vqPopOwnScene(this);
        return;
    }
    GetDialogServices().ShowMsgBox(GetMsgString("@msg_group_LabelChanged_confirm", ""), nullptr,
                                   kOkCancelQuestion, this,
                                   msgbox_selector(vqFriendLabelInfoScene::OnLeaveAnswered));
}

void vqFriendLabelInfoScene::OnLeaveAnswered(int, int buttonId, void*, void*) {
    // The edits to a held label were made on the copy, so leaving has nothing to undo.
    if (buttonId == kOkButton)
        vqPopOwnScene(this);
}

bool vqFriendLabelInfoScene::OnGridEvent(int id, void* p1, void*, void*) {
    if (id == CGridView::kEventBackgroundTap) {
        m_bDeleteMode = false;
        ShowBadges(false);
        return true;
    }
    // The grid passes the cell as a void pointer. It goes back to CCNode first, since dynamic_cast
    // cannot start from void; another kind of node gives null and the event is left unhandled.
    auto* cell = id == CGridView::kEventCellTapped
                     ? dynamic_cast<vqFriendLabelUserCell*>(static_cast<CCNode*>(p1))
                     : nullptr;
    if (!cell)
        return false;
    // The kinds without a person are sorted out first. A member tapped in delete mode is removed
    // only when the badge was hit; elsewhere on the cell the tap opens the person's page as usual.
    if (cell->Kind() == vqFriendLabelUserCell::kAdd) {
        vqContactScreens::PushOrTell(vqFriendSelectUserScene::SceneFor(this, 0), "@contacts_labels");
    } else if (cell->Kind() == vqFriendLabelUserCell::kRemove) {
        m_bDeleteMode = !m_bDeleteMode;
        ShowBadges(m_bDeleteMode);
    } else if (m_bDeleteMode && cell->LastHitPart() == vqFriendLabelUserCell::kHitBadge) {
        // The call refills the grid and takes this cell out of it, so the cell must not be used
        // afterwards.
        RemoveMember(cell->UserId());
    } else {
        GetPersonInfoServices().OpenPersonInfo(vqPersonPageId(cell->UserId()));
    }
    return true;
}

void vqFriendLabelInfoScene::ShowBadges(bool shown) {
    CCArray* cells = m_pGrid ? m_pGrid->GetCells() : nullptr;
    // The condition also covers a missing grid: cells is null then and the loop does not run.
    for (unsigned i = 0; cells && i < cells->count(); ++i) {
        CGridViewCellInfo* info = m_pGrid->CellAt(static_cast<int>(i));
        if (auto* cell = dynamic_cast<vqFriendLabelUserCell*>(info ? info->m_pNode : nullptr))
            cell->ShowDeleteBadge(shown);
    }
}

// A refill keeps delete mode, but the new cells start without badges.
void vqFriendLabelInfoScene::RemoveMember(int userId) {
    // A reference, so the erase changes the label itself, from which FillGrid then builds the
    // cells.
    std::vector<int>& members = m_pLabel->m_members;
    const auto found = std::find(members.begin(), members.end(), userId);
    if (found != members.end())
        members.erase(found);
    // Set before UpdateSaveButton, which takes the flag back when the name is empty.
    m_bChanged = true;
    UpdateSaveButton(true);
    FillGrid();
}
