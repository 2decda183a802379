#include "features/news/vqColumnListScene.h"

#include "engine/core/CCScene.h"
#include "features/news/vqNewsColumnOrder.h"
#include "features/news/vqNewsScreens.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;
using Scene = vqNewsVqzoHomeScene::vqColumnListScene;

namespace {

const ccColor3B kOtherColumn = {0, 0, 0};
enum Button : intptr_t { kBack = 1, kConfirm };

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
    CCPoint location;
    switch (vqLiftedRow::ReadListEvent(id, p2, m_nDragged >= 0, &location)) {
        case vqLiftedRow::Touch::NotATouch:
            return false;
        case vqLiftedRow::Touch::LetBe:
            return true;
        case vqLiftedRow::Touch::Moved:
            FollowFinger(location);
            break;
        case vqLiftedRow::Touch::Ended:
            EndDrag();
            break;
    }
    m_pList->Relayout(0);
    return true;
}

// The row stays in its place, hidden, while a copy of it follows the finger.
void Scene::StartDrag(int columnId) {
    if (m_lifted.Lift(m_rows[columnId], this, kGhostZ, m_pList))
        m_nDragged = columnId;
}

// The copy follows the finger; over another row the dragged row and that row change places.
void Scene::FollowFinger(const CCPoint& location) {
    m_lifted.Follow(location, 0);
    for (auto& [columnId, row] : m_rows) {
        if (columnId == m_nDragged || !vqLiftedRow::Covers(row, location))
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
    m_lifted.PutDown();
    m_rows[m_nDragged]->setVisible(true);
    m_nDragged = -1;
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
