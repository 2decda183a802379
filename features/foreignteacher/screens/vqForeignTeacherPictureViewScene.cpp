/*
 * Lists pictures in one column and fits each row to its picture. Open fills pictureUrls before the
 * push, the first onEnter appends one cell per address, and CreateCellNode starts the load.
 * onPictureLoaded then measures the picture and stores the row's height in the cell, where
 * GetCellHeight and later CreateCellNode calls find it, so a row built again has its full size at
 * once. onListEvent keeps the position label in step with the list.
 */
#include "features/foreignteacher/screens/vqForeignTeacherPictureViewScene.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <string>

using namespace cocos2d;
using Screen = vqForeignTeacherPictureViewScene;

Screen::Cell* Screen::Cell::create(int index) {
    auto* cell = new Cell();
    cell->index = index;
    cell->autorelease();
    return cell;
}

Screen::~vqForeignTeacherPictureViewScene() {
    CC_SAFE_RELEASE(m_pTemplate);
}

Screen* Screen::create() {
    return Initialised(new Screen());
}

void Screen::Open(const std::vector<std::string>& urls) {
    Screen* screen = create();
    if (screen == nullptr)
        return;
    for (const std::string& url : urls) {
        // Empty addresses are dropped before indexes are given out, so a cell's index matches
        // pictureUrls and the total counts real rows. With none left the screen still opens and
        // shows the empty panel.
        if (!url.empty())
            screen->pictureUrls.push_back(url);
    }
    CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(screen));
}

bool Screen::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pList = FindChildAs<CLCListView>(root(), "ListView_11");
    m_pTemplate = m_pList ? CLCBase::TakeTemplate(m_pList, "Panel_8") : nullptr;
    CLCBase* empty = root()->FindByName("Panel_5");
    if (m_pList == nullptr || m_pList->listView == nullptr || m_pTemplate == nullptr || empty == nullptr) {
        CCLog("foreign-teacher lessons: %s lacks its picture list", kLayout);
        return false;
    }
    bindClick(FindChildAs<CLCBase>(root(), "Image_1"), "Button_3",
              event_selector(vqForeignTeacherBaseScene::OnPopSceneEvent));
    m_pList->lrBorderGap = 0;
    m_pList->tbBorderGap = 0;
    m_pList->listView->spacing = 0;
    m_pList->listView->SetDelegate(this);
    m_pList->event.SetHandler(this, event_selector(Screen::onListEvent), nullptr);
    empty->setVisible(false);
    return true;
}

void Screen::onEnter() {
    if (IsFirstEnter())
        buildList();
    CEasyScene::onEnter();
}

void Screen::buildList() {
    for (size_t i = 0; i < pictureUrls.size(); ++i)
        m_pList->AppendCell(Cell::create(static_cast<int>(i)));
    m_pList->listView->Reload();
    const bool any = !pictureUrls.empty();
    root()->FindByName("Panel_5")->setVisible(!any);
    m_pList->setVisible(any);
    SetChildText(FindChildAs<CLCBase>(root(), "Image_30"), "Label_31",
                 any ? "1/" + std::to_string(pictureUrls.size()) : "");
}

float Screen::GetCellHeight(vqListViewCellNodeData* data) {
    auto* cell = dynamic_cast<Cell*>(data);
    // A height of 0 means not measured yet; until then the row takes the template's height.
    return cell != nullptr && cell->height != 0 ? static_cast<float>(cell->height) : m_pTemplate->getContentSize().height;
}

CCNode* Screen::CreateCellNode(vqListViewCellNodeData* data) {
    auto* cell = dynamic_cast<Cell*>(data);
    if (cell == nullptr || cell->index < 0 || static_cast<size_t>(cell->index) >= pictureUrls.size())
        return nullptr;
    CLCBase* row = CLCBase::Clone(m_pTemplate);
    if (row == nullptr)
        return nullptr;
    row->setVisible(true);
    auto* picture = FindChildAs<CLCImage>(row, "Image_78");
    if (picture == nullptr)
        return row;
    // The cell goes along as user data, so the handler knows where to store the height.
    picture->event.SetHandler(this, event_selector(Screen::onPictureLoaded), cell);
    if (cell->height != 0) {
        // Row and picture change by the same amount, which keeps the template's margin: with a
        // 200-high template, a 180-high picture and a stored height of 320, the picture becomes
        // 300. The difference is negative for a flat picture.
        const float grown = cell->height - m_pTemplate->getContentSize().height;
        row->setContentSize(CCSize(row->getContentSize().width, static_cast<float>(cell->height)));
        picture->setContentSize(CCSize(picture->getContentSize().width, picture->getContentSize().height + grown));
    }
    picture->SetImageURL(pictureUrls[static_cast<size_t>(cell->index)].c_str());
    return row;
}

bool Screen::onPictureLoaded(int id, void* p1, void*, void* data) {
    auto* picture = static_cast<CLCImage*>(p1);
    auto* cell = static_cast<Cell*>(data);
    // A cell is measured once. The Reload below can have rows built and pictures delivered again,
    // and without the height test each arrival could set off another reload.
    if (id != kPictureArrived || picture == nullptr || cell == nullptr || cell->height != 0)
        return false;
    CCNode* row = picture->getParent();
    const CCSize natural = picture->GetImageSize();
    // A picture of no known size keeps its row's height.
    if (row == nullptr || natural.width <= 0 || natural.height <= 0)
        return true;
    // The width stays and the height follows the picture's proportions. A 600 by 180 picture in a
    // 200-high row leaves a margin of 20; an image of 1200 by 800 then gets 600 * 800 / 1200 =
    // 400, and the row 420.
    const float margin = row->getContentSize().height - picture->getContentSize().height;
    const float width = picture->getContentSize().width;
    const float height = width * natural.height / natural.width;
    picture->setContentSize(CCSize(width, height));
    picture->setPositionY(margin * 0.5f);
    row->setContentSize(CCSize(row->getContentSize().width, height + margin));
    cell->height = static_cast<int>(height + margin);
    // The height must be in the cell before this, since GetCellHeight reads it from there.
    m_pList->UpdateCell(cell);
    m_pList->listView->Reload();
    return true;
}

bool Screen::onListEvent(int id, void*, void* p2, void*) {
    if (id != CListView::kOwnerRangeChanged)
        return false;
    // The pointer holds the first visible row's index as a number, counted from 0, so 1 is added
    // for display.
    const int first = static_cast<int>(reinterpret_cast<intptr_t>(p2));
    SetChildText(FindChildAs<CLCBase>(root(), "Image_30"), "Label_31",
                 std::to_string(first + 1) + "/" + std::to_string(m_pList->GetCellCount()));
    return true;
}
