#include "features/news/vqColumnListScene.h"

#include "engine/core/CCScene.h"
#include "engine/core/extensions/CCScrollView.h"
#include "features/news/vqNewsColumnOrder.h"
#include "features/news/vqNewsScreens.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "engine/core/CCTouch.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;
using cocos2d::extension::kCCScrollViewDirectionNone;
using cocos2d::extension::kCCScrollViewDirectionVertical;
using Scene = vqNewsVqzoHomeScene::vqColumnListScene;

namespace {

const ccColor3B kOtherColumn = {0, 0, 0};
enum Button : intptr_t { kBack = 1, kConfirm };

bool covers(CCNode* node, const CCPoint& world) {
    const CCPoint local = node->convertToNodeSpace(world);
    const CCSize& size = node->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x < size.width && local.y < size.height;
}

}  // namespace

CCScene* Scene::scene(std::vector<vqNewsColumnName> columns, int selectedColumnId) {
    auto* screen = new vqColumnListScene(std::move(columns), selectedColumnId);
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return vqNewsScreens::InScene(screen);
}

Scene::~vqColumnListScene() {
    CC_SAFE_RELEASE(m_pRowTemplate);
    CC_SAFE_RELEASE(m_pGhost);
}

bool Scene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_45"));
    auto* back = CLCBase::AsControl(FindControl("Button_back"));
    auto* confirm = CLCBase::AsControl(FindControl("Button_22"));
    m_pRowTemplate = m_pList ? m_pList->FindByName("Panel_85") : nullptr;
    if (!back || !confirm || !m_pRowTemplate)
        return false;
    m_pRowTemplate->retain();
    m_pRowTemplate->removeFromParent();
    for (const char* name : {"Panel_11_1_0", "Panel_22", "Panel_11_1", "Panel_23"})
        if (CLCBase* spare = m_pList->FindByName(name))
            spare->removeFromParent();
    back->event.SetHandler(this, event_selector(Scene::OnButton), reinterpret_cast<void*>(kBack));
    confirm->event.SetHandler(this, event_selector(Scene::OnButton), reinterpret_cast<void*>(kConfirm));
    m_pList->event.SetHandler(this, event_selector(Scene::OnListEvent), nullptr);
    PlaceListBelowHint();
    return true;
}

// The hidden frame gives the list its width; the hint sits on top of the frame and the list fills the
// rest below it.
void Scene::PlaceListBelowHint() {
    CCNode* frame = FindControl("Panel_48");
    CCNode* hint = FindControl("Panel_26");
    if (!frame || !hint)
        return;
    frame->setVisible(false);
    const CCSize& frameSize = frame->getContentSize();
    const float top = frame->getPositionY() + frameSize.height;
    hint->setPositionY(top - hint->getContentSize().height);
    const CCSize listSize(frameSize.width, std::max(0.0f, hint->getPositionY() - m_pList->getPositionY()));
    m_pList->setContentSize(listSize);
    m_pList->listView->setViewSize(listSize);
    m_pList->listView->setContentSize(listSize);
}

void Scene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (!first)
        return;
    if (auto* title = dynamic_cast<CLCText*>(FindControl("Label_6_0")))
        title->SetText(GetRscString("@news_sort_channel", ""));
    MakeRows();
}

void Scene::MakeRows() {
    for (const vqNewsColumnName& column : m_columns) {
        CLCBase* row = CLCBase::Clone(m_pRowTemplate);
        if (!row)
            continue;
        row->setVisible(true);
        if (auto* name = FindChildAs<CLCText>(row, "Label_83")) {
            name->SetText(column.name.c_str());
            if (column.columnId != m_nSelectedColumnId)
                name->SetTextColor(kOtherColumn);
        }
        if (CLCBase* handle = FindChildAs<CLCBase>(row, "Panel_81"))
            handle->setVisible(false);
        row->AddTouchNode(row, this, touchnode_selector(Scene::OnRowTouched), false);
        m_rows[column.columnId] = row;
        m_order.push_back(column.columnId);
        m_pList->AddItem(row, -1);
    }
    OrderRows();
    m_pList->listView->ScrollToBeginning(false);
}

void Scene::OrderRows() {
    for (size_t position = 0; position < m_order.size(); ++position)
        m_rows[m_order[position]]->SetLayoutOrder(static_cast<int>(position), 0, 0);
    m_pList->listView->SortCells(CompareControlOrder);
    m_pList->Relayout(0);
}

// A long press on a row picks it up.
void Scene::OnRowTouched(CCNode* node, int phase) {
    if (phase != kTouchNodeLongPress || m_nDragged >= 0)
        return;
    for (const auto& [columnId, row] : m_rows)
        if (row == node) {
            StartDrag(columnId);
            return;
        }
}

// The list hands on every touch on its rows; those of a drag move the copy and end the drag.
bool Scene::OnListEvent(int id, void*, void* p2, void*) {
    if (id < CListView::kOwnerTap || id > CListView::kOwnerTouchEnded)
        return false;
    auto* touch = static_cast<CCTouch*>(p2);
    if (!touch || m_nDragged < 0 || id == CListView::kOwnerTap || id == CListView::kOwnerTouchBegan)
        return true;
    if (id == CListView::kOwnerTouchMoved)
        FollowFinger(touch->getLocation());
    else
        EndDrag();
    m_pList->Relayout(0);
    return true;
}

// The row stays in its place, hidden, while a copy of it follows the finger; the list stops scrolling
// with the finger until the drag ends.
void Scene::StartDrag(int columnId) {
    CLCBase* row = m_rows[columnId];
    m_pGhost = CLCBase::Clone(row);
    if (!m_pGhost)
        return;
    m_pGhost->retain();
    m_pGhost->setPosition(convertToNodeSpace(row->convertToWorldSpace(CCPointZero)));
    addChild(m_pGhost, kGhostZ);
    row->setVisible(false);
    m_nDragged = columnId;
    m_bFirstMove = true;
    m_pList->listView->setDirection(kCCScrollViewDirectionNone);
}

// The copy follows the finger; over another row the dragged row and that row change places.
void Scene::FollowFinger(const CCPoint& location) {
    const CCPoint finger = convertToNodeSpace(location);
    if (m_bFirstMove) {
        m_fGhostOffset = m_pGhost->getPositionY() - finger.y;
        m_bFirstMove = false;
    }
    m_pGhost->setPosition(CCPoint(0, finger.y + m_fGhostOffset));
    for (auto& [columnId, row] : m_rows) {
        if (columnId == m_nDragged || !covers(row, location))
            continue;
        auto dragged = std::find(m_order.begin(), m_order.end(), m_nDragged);
        auto hit = std::find(m_order.begin(), m_order.end(), columnId);
        std::iter_swap(dragged, hit);
        OrderRows();
        return;
    }
}

void Scene::EndDrag() {
    if (m_nDragged < 0)
        return;
    if (m_pGhost)
        m_pGhost->removeFromParent();
    CC_SAFE_RELEASE_NULL(m_pGhost);
    m_rows[m_nDragged]->setVisible(true);
    m_nDragged = -1;
    m_pList->listView->setDirection(kCCScrollViewDirectionVertical);
}

bool Scene::OnButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    if (reinterpret_cast<intptr_t>(userData) == kConfirm && !vqNewsColumnOrder::Store(m_order)) {
        vqNewsScreens::ShowNotice("@msg_news_sort_not_saved");
        return true;
    }
    vqNewsScreens::Pop(this);
    return true;
}
