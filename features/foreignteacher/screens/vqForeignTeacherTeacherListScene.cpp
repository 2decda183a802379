/*
 * Shows teachers in a vertical list whose cells are whole rows, each filled with as many item
 * clones as fit its width. A row cell stores only the index of its first teacher, and the teachers
 * themselves stay in this screen's own holder. The first entry and the list's show-next event both
 * request a page, and the reply appends rows for teachers not yet covered. Row nodes are built
 * from the holder when the list asks for them.
 */
#include "features/foreignteacher/screens/vqForeignTeacherTeacherListScene.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCScene.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <string>

using namespace cocos2d;
using Screen = vqForeignTeacherTeacherListScene;

Screen::~vqForeignTeacherTeacherListScene() {
    CC_SAFE_RELEASE(m_pRowTemplate);
    CC_SAFE_RELEASE(m_pItemTemplate);
}

Screen* Screen::create() {
    return Initialised(new Screen());
}

CCScene* Screen::scene() {
    return CEasyScene::SceneHolding(create());
}

// The gap is counted once per item, on its left. A row of 640 with gap 20 and items of 180 gives
// 640 / 200 = 3.2, so 3. The result must never be 0, because onTeachersLoaded advances by it and
// would loop forever.
unsigned Screen::ColumnsPerRow(float rowWidth, float gap, float itemWidth) {
    const float step = gap + itemWidth;
    const unsigned columns = step > 0 ? static_cast<unsigned>(rowWidth / step) : 0;
    return columns > 0 ? columns : 1;
}

bool Screen::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pList = FindChildAs<CLCListView>(root(), "ListView_25");
    m_pRowTemplate = m_pList ? CLCBase::TakeTemplate(m_pList, "Panel_26_0") : nullptr;
    // The item is taken out of the row template, so row clones carry no item until CreateCellNode
    // adds them. It exists only if the row template does, so the check below covers both.
    m_pItemTemplate = m_pRowTemplate ? CLCBase::TakeTemplate(m_pRowTemplate, "Panel_53") : nullptr;
    if (m_pList == nullptr || m_pList->listView == nullptr || m_pItemTemplate == nullptr) {
        CCLog("foreign-teacher lessons: %s lacks its teacher grid", kLayout);
        return false;
    }
    bindClick(FindChildAs<CLCBase>(root(), "Image_1"), "Button_3",
              event_selector(vqForeignTeacherBaseScene::OnPopSceneEvent));
    initTabBar(FindChildAs<CLCBase>(root(), "Panel_14_0_0"), kTabNames, kTeachersTab);
    m_pList->lrBorderGap = 0;
    m_pList->tbBorderGap = 0;
    m_pList->listView->spacing = 0;
    m_pList->listView->SetDelegate(this);
    m_pList->event.SetHandler(this, event_selector(Screen::onListEvent), nullptr);
    // The item template's x position in the layout serves as the gap, here and in makeItem; both
    // must use the same value for the columns to fit.
    columnsPerRow = ColumnsPerRow(m_pRowTemplate->getContentSize().width, m_pItemTemplate->getPositionX(),
                                  m_pItemTemplate->getContentSize().width);
    CForeignTeacherCourseInfo* holder = CForeignTeacherCourseInfo::Create();
    teacherSource.reset(holder);
    // The holder keeps its own reference after reset, so the one from Create is given back here;
    // otherwise the object would leak.
    holder->release();
    return true;
}

void Screen::onEnter() {
    // Only the first entry loads; coming back to the tab keeps the rows it has.
    if (IsFirstEnter())
        requestPage();
    CEasyScene::onEnter();
}

void Screen::requestPage() {
    // No page number is passed, so the same call serves the first page and the following ones.
    teacherSource->RequestTeachers(this, (SEL_CallbackInfo)(&Screen::onTeachersLoaded), nullptr, "");
}

bool Screen::onListEvent(int id, void*, void*, void*) {
    if (id != CListView::kShowNext)
        return false;
    requestPage();
    return true;
}

void Screen::onTeachersLoaded(int status, void*) {
    // A failed reply leaves the rows and the show-next setting as they were.
    if (status != 200)
        return;
    CListView* list = m_pList->listView;
    const int shown = list->GetCellCount();
    // Rows times columns is the first index without a row. With 3 columns, 60 teachers make 20
    // rows with ids 0, 3 and so on to 57, and the next reply starts at 60.
    for (size_t first = static_cast<size_t>(shown) * columnsPerRow; first < teacherSource->teachers.size();
         first += columnsPerRow)
        m_pList->AppendCell(vqListViewCellNodeData::createWithId(static_cast<int64_t>(first)));
    list->EnableShowNext(teacherSource->teachers_page_count >= teacherSource->teachers_next_page);
    // Later pages keep the scroll position; only the first fill starts from the top.
    if (shown != 0)
        list->ReloadKeepPosition();
    else
        list->Reload();
}

float Screen::GetCellHeight(vqListViewCellNodeData*) {
    return m_pRowTemplate->getContentSize().height;
}

CCNode* Screen::CreateCellNode(vqListViewCellNodeData* data) {
    CLCBase* row = CLCBase::Clone(m_pRowTemplate);
    if (row == nullptr)
        return nullptr;
    row->setVisible(true);
    const size_t first = static_cast<size_t>(data->GetId());
    // The last row may be short: with 50 teachers and 3 columns, the row with id 48 gets two
    // items.
    for (unsigned m = 0; m < columnsPerRow && first + m < teacherSource->teachers.size(); ++m) {
        if (CLCBase* item = makeItem(teacherSource->teachers[first + m], m))
            row->addChild(item);
    }
    return row;
}

CLCBase* Screen::makeItem(CForeignTeacherTeacherInfo* teacher, unsigned column) {
    CLCBase* item = CLCBase::Clone(m_pItemTemplate);
    if (item == nullptr)
        return nullptr;
    item->setVisible(true);
    const float gap = m_pItemTemplate->getPositionX();
    // Each item has one gap before it: with width 180 and gap 20, columns 0, 1 and 2 start at 20,
    // 220 and 420.
    item->setPositionX(column * m_pItemTemplate->getContentSize().width + (column + 1) * gap);
    if (auto* name = FindChildAs<CLCText>(item, "_UserNickName")) {
        name->limitInRect = true;
        name->overflowSuffix = "..";
    }
    SetChildText(item, "_UserNickName", teacher->nickname);
    std::string age;
    SetChildText(item, "Label_20_1", FormatRscString(&age, "@foreign_teacher_age", teacher->age));
    // The item carries the holder as its user object, while the tap goes to the teacher object's
    // own handler.
    item->setUserObject(teacherSource.get());
    item->AddTouchNode(item, teacher, touchnode_selector(CForeignTeacherTeacherInfo::OnOpenDetailTouch), false);
    auto* picture = FindChildAs<CLCImage>(item, "Image_25_0");
    const std::string& url = teacher->GetPhotoUrl(teacher->zo_photo);
    if (picture != nullptr && !url.empty()) {
        if (CLCBase* placeholder = item->FindByName("Image_25")) {
            placeholder->setVisible(true);
            // The placeholder and the handler are attached before the address is set, so both are
            // in place whenever the picture arrives.
            picture->setUserObject(placeholder);
        }
        picture->setVisible(true);
        picture->event.SetHandler(this, event_selector(vqForeignTeacherBaseScene::OnFitPictureEvent), nullptr);
        picture->SetImageURL(url.c_str());
    } else if (picture != nullptr) {
        picture->setVisible(false);
    }
    return item;
}
