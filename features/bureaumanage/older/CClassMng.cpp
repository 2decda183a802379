/*
 * Lists the classes of the session's school under their grades, with a summary line of totals. On
 * the first entry the screen builds the grid at once if the school data is ready and otherwise
 * waits for it; a failed load closes the screen. Both ways end in BuildGridFrom, which adds a
 * header per grade and a row per class. A tapped row passes its class record to the class page
 * through a global parameter.
 */
#include "features/bureaumanage/older/CClassMng.h"

#include "app/public/CSchoolInfo.h"
#include "app/public/CSchoolRecords.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/Widget.h"
#include "features/bureaumanage/older/CClassMngView.h"
#include "features/bureaumanage/older/vqOlderMngCells.h"
#include "features/bureaumanage/older/vqOlderSchoolData.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/views/CGridView.h"

#include <new>
#include <string>

using namespace cocos2d;
using namespace vqOlderMngCells;

namespace {

constexpr int kTouchEnded = 2;
constexpr int kGridZOrder = 100;
constexpr float kHeaderLogoLeft = 20;
constexpr float kRowLogoLeft = 40;

std::string GradeName(int grade) {
    std::string name = GetNameServices().GetGradeName(grade);
    // An empty answer from the name service falls back to the display name looked up by the same
    // number.
    return name.empty() ? DisplayName(grade, true) : name;
}

}  // namespace

bool CClassMngGroupCell::Setup(int grade, const CCSize& size) {
    if (!initWithColor(kHeaderGround, size.width, size.height))
        return false;
    AddLogo(this, grade, true, kHeaderLogoLeft);
    CCLabelTTF* label = MakeLabel(GradeName(grade));
    if (!label)
        return false;
    PlaceLabel(this, label, kHeaderLogoLeft);
    return true;
}

CClassMngCell::~CClassMngCell() {
    CC_SAFE_RELEASE(m_pClass);
}

bool CClassMngCell::Setup(CClassInfo* info, const CCSize& size) {
    if (!info || !initWithColor(kRowGround, size.width, size.height))
        return false;
    // Retain comes before release: set up again with the same record, the cell could otherwise
    // drop the last reference and keep a dead pointer.
    info->retain();
    CC_SAFE_RELEASE(m_pClass);
    m_pClass = info;
    AddLogo(this, info->m_nZoneId, true, kRowLogoLeft);
    std::string text;
    // Id 0 means no head teacher. The second text then takes just the class name and member count,
    // so each resource string must match its own argument list.
    if (info->m_nHeadTeacherId != 0)
        FormatRscString(&text, "@labeltxt_classmng_class", info->m_strName.c_str(),
                        DisplayName(info->m_nHeadTeacherId, false).c_str(), info->m_nMembers);
    else
        FormatRscString(&text, "@labeltxt_classmng_classnomaster", info->m_strName.c_str(), info->m_nMembers);
    m_pLabel = MakeLabel(text);
    if (!m_pLabel)
        return false;
    PlaceLabel(this, m_pLabel, kRowLogoLeft + 20);
    setUserData(this);
    return true;
}

CCScene* CClassMng::scene() {
    CClassMng* screen = create();
    return screen ? SceneHolding(screen) : nullptr;
}

bool CClassMng::init() {
    // The school record must exist at this point but need not be ready; loading it is left to the
    // first onEnter.
    if (!CEasyScene::init() || !LoadLayout(kLayout) || !GetSessionDataServices().GetSchoolRecord())
        return false;
    ui::Widget* main = GetWidget(nullptr, "main");
    if (!main || !GetWidget("info", "info"))
        return false;
    const CCSize size = main->getSize();
    const CCPoint at = main->getPosition();
    // Widget sizes and positions are in layout units until multiplied by the two scales: a width
    // of 600 at a layoutScaleX of 1.5 gives rows 900 wide.
    const CCSize view(size.width * layoutScaleX, size.height * layoutScaleY);
    m_cellSize = CCSize(view.width, kRowHeight * Scale());
    m_pGrid = CGridView::create();
    if (!m_pGrid || !m_pGrid->Init(view, CGridView::kDirectionVertical, m_cellSize, 0, RowGap()))
        return false;
    m_pGrid->setPosition(CCPoint(at.x * layoutScaleX, at.y * layoutScaleY));
    addChild(m_pGrid, kGridZOrder);
    m_pGrid->SetHandler(this, event_selector(CClassMng::OnGridEvent), nullptr);
    UpdateInfoLabel();
    SetTouchHandler("top", "back", toucheventselector(CClassMng::OnBack));
    return true;
}

void CClassMng::onEnter() {
    // onEnter runs again when a page pushed on top is popped. Only the first entry loads, so
    // coming back keeps the grid as it was left.
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (first)
        LoadSchoolData();
}

void CClassMng::LoadSchoolData() {
    CSchoolInfo* school = vqOlderSchoolData::Prepare();
    if (!school)
        return;
    if (school->IsReady())
        BuildGrid();
    else
        m_schoolData.Wait(this, static_cast<SEL_vqCallBack>(&CClassMng::OnSchoolDataLoaded));
}

void CClassMng::OnSchoolDataLoaded(int result, int) {
    // Finish yields the school record, or null when there is nothing to list.
    if (CSchoolInfo* school = m_schoolData.Finish(result))
        BuildGridFrom(school);
    else
        CCDirector::sharedDirector()->popScene();
}

void CClassMng::BuildGrid() {
    if (CSchoolInfo* school = GetSessionDataServices().GetSchoolRecord())
        BuildGridFrom(school);
}

void CClassMng::BuildGridFrom(CSchoolInfo* school) {
    const std::vector<int>& grades = school->ClassGrades();
    int group = 0;
    for (int grade : grades) {
        CClassMngGroupCell* header = CClassMngGroupCell::create();
        if (!header || !header->Setup(grade, m_cellSize) || !m_pGrid->AddGroupHeader(header))
            continue;
        // Every grade scans all classes, so rows are added in the record's order within a grade,
        // and a class whose grade has no header gets no row.
        for (CClassInfo* info : school->Classes()) {
            if (info->m_nGrade != grade)
                continue;
            CClassMngCell* row = CClassMngCell::create();
            if (row && row->Setup(info, m_cellSize))
                m_pGrid->AddCell(row, group);
        }
        // Counts only the headers the grid accepted, because AddCell addresses groups by that
        // index. With grades 7, 8 and 9 and a failed header for 8, the classes of 9 go to group 1
        // and those of 8 are left out.
        ++group;
    }
    m_pGrid->ShowGroupHeaders(true);
    m_pGrid->Layout();
    m_pGrid->ScrollToTop();
    UpdateInfoLabel();
}

void CClassMng::UpdateInfoLabel() {
    auto* label = dynamic_cast<ui::Label*>(GetWidget("info", "info"));
    CSchoolInfo* school = vqOlderSchoolData::Prepare();
    if (!label || !school)
        return;
    if (!school->IsReady()) {
        // Blanks the line during the wait; BuildGridFrom calls this method again and puts the
        // totals in.
        label->setText(" ");
        return;
    }
    std::string text;
    FormatRscString(&text, "@labeltxt_classmng_info", static_cast<int>(school->Classes().size()),
                    static_cast<int>(school->Teachers().size()), school->TotalMembers());
    label->setText(text.c_str());
}

bool CClassMng::OnGridEvent(int eventId, void* node, void*, void*) {
    if (eventId != CGridView::kEventCellTapped)
        return false;
    auto* row = dynamic_cast<CClassMngCell*>(static_cast<CCNode*>(node));
    if (!row)
        return true;
    // The page reads the parameter inside create(), so it has to be set first. Removing it
    // afterwards covers an init that gave up before reading it, which would leave the pointer in
    // the global table.
    SetGlobalParam(CClassMngView::kClassParam, row->GetClass());
    CClassMngView* page = CClassMngView::create();
    RemoveGlobalParam(CClassMngView::kClassParam);
    if (page)
        CCDirector::sharedDirector()->pushScene(SceneHolding(page));
    return true;
}

void CClassMng::OnBack(CCObject*, int type) {
    if (type == kTouchEnded)
        CCDirector::sharedDirector()->popScene();
}
