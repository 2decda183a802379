/*
 * Shows one assessment as a list behind three tabs: an overview, the scores with their
 * descriptions, and the remarks. init takes the cell templates out of the layout, the first
 * onEnter requests the assessment's detail, and its answer runs buildList, which appends the cells
 * of all tabs at once. Switching tabs then only hides and shows cells. CreateCellNode makes a
 * cell's node by cloning the template of its type and filling it from the cell and the assessment.
 */
#include "features/foreignteacher/screens/vqForeignTeacherAssessmentDetailScene.h"

#include "base/vqDateTime.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherAssessmentListScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCProgress.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;
using Screen = vqForeignTeacherAssessmentDetailScene;

namespace {

// Indexed by CellType, as m_templates is, so a name's place must match the value of its cell type.
const char* const kTemplateNames[Screen::kTypes] = {"Panel_33", "Panel_5", "Panel_6", "Panel_42_0_0",
                                                     "Panel_13_0", "Panel_42", "Panel_42_0"};
const char* const kTabNames[] = {"CheckBox_21", "CheckBox_21_0_0", "CheckBox_21_0_2"};
const char* const kHeaderBadges[6] = {"Image_31_0", "Image_32", "Image_33", "Image_34", "Image_35", "Image_36"};

CLCCheckButton* TabBox(CLCBase* root, int index) {
    return FindChildAs<CLCCheckButton>(FindChildAs<CLCBase>(root, "Panel_14_0_0"), kTabNames[index]);
}

}  // namespace

// The title is an index into sectionTitles and matters only for a kTitle cell, the text only for a
// kText cell.
Screen::Cell* Screen::Cell::create(int tab, CellType type, int title, const std::string& text) {
    auto* cell = new Cell();
    cell->tab = tab;
    cell->type = type;
    cell->title = title;
    cell->text = text;
    cell->autorelease();
    return cell;
}

Screen::~vqForeignTeacherAssessmentDetailScene() {
    // Gives back the templates init took out of the list; the macro skips null entries, such as a
    // template the layout lacks.
    for (CLCBase* item : m_templates)
        CC_SAFE_RELEASE(item);
}

Screen* Screen::create() {
    return Initialised(new Screen());
}

void Screen::Open(vqForeignTeacherBaseScene* opener, CForeignTeacherAssessmentInfo* shown) {
    Screen* detail = create();
    if (detail == nullptr || shown == nullptr)
        return;
    detail->shareContext(opener);
    // Set before the push, because onEnter asks the assessment for its detail.
    detail->assessment.reset(shown);
    CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(detail));
}

bool Screen::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pList = FindChildAs<CLCListView>(root(), "ListView_41");
    for (int type = 0; m_pList != nullptr && type < kTypes; ++type)
        m_templates[type] = CLCBase::TakeTemplate(m_pList, kTemplateNames[type]);
    // The root's empty panel, found once the list's own "Panel_5" is out.
    CLCBase* empty = root()->FindByName("Panel_5");
    if (m_pList == nullptr || m_pList->listView == nullptr || empty == nullptr || TabBox(root(), 2) == nullptr) {
        CCLog("foreign-teacher lessons: %s lacks its tabs or list", kLayout);
        return false;
    }
    for (CLCBase* item : m_templates) {
        if (item == nullptr) {
            CCLog("foreign-teacher lessons: %s lacks a cell template", kLayout);
            return false;
        }
    }
    bindClick(FindChildAs<CLCBase>(root(), "Image_1"), "Button_3",
              event_selector(vqForeignTeacherBaseScene::OnPopSceneEvent));
    for (int i = 0; i < 3; ++i) {
        CLCCheckButton* box = TabBox(root(), i);
        box->manualCheck = true;
        box->checked = false;
        box->UpdateState();
        // The box carries the tab it stands for, so the tab values must be consecutive from
        // kOverviewTab on, in the order of kTabNames.
        box->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(kOverviewTab + i)));
        box->event.SetHandler(this, event_selector(Screen::onTabTouched), nullptr);
    }
    m_pList->lrBorderGap = 0;
    m_pList->tbBorderGap = 0;
    m_pList->listView->spacing = 0;
    m_pList->listView->SetDelegate(this);
    // Until the detail's answer arrives, the empty panel stands in for the list.
    m_pList->setVisible(false);
    empty->setVisible(true);
    return true;
}

void Screen::onEnter() {
    // Only on the first entry: buildList appends without clearing, so a second answer after a
    // return from another scene would double the cells.
    if (IsFirstEnter() && assessment)
        assessment->RequestDetail(this, (SEL_CallbackInfo)(&Screen::buildList));
    CEasyScene::onEnter();
}

// The title cell gets an index instead of the title: the third section's cell holds 2.
// sectionTitles only grows, so earlier indices stay valid.
void Screen::appendSection(int tab, const std::string& title, const std::string& text, bool spacer) {
    sectionTitles.push_back(title);
    m_pList->AppendCell(Cell::create(tab, kTitle, static_cast<int>(sectionTitles.size() - 1)));
    m_pList->AppendCell(Cell::create(tab, kText, 0, text));
    if (spacer)
        m_pList->AppendCell(Cell::create(tab, kSpacer));
}

// Runs as the answer to RequestDetail and ignores the status, so it builds the list from whatever
// the assessment holds, even after a failure. With all remarks filled it appends 25 cells: 3 for
// the overview, 14 for the five areas with spacers between them, and 8 for the remarks.
void Screen::buildList(int, void*) {
    m_pList->AppendCell(Cell::create(kOverviewTab, kHeader));
    m_pList->AppendCell(Cell::create(kOverviewTab, kOverviewNote));
    m_pList->AppendCell(Cell::create(kOverviewTab, kScores));
    const struct {
        const char* title;
        const CForeignTeacherAssessmentInfo::CScoreData* area;
    } areas[] = {{"@foreign_teacher_assessment_title_comprehension", &assessment->comprehension},
                 {"@foreign_teacher_assessment_title_pronunciation", &assessment->pronunciation},
                 {"@foreign_teacher_assessment_title_vocabulary", &assessment->vocabulary},
                 {"@foreign_teacher_assessment_title_grammar", &assessment->grammar},
                 {"@foreign_teacher_assessment_title_fluency", &assessment->fluency}};
    std::string title;
    for (size_t i = 0; i < std::size(areas); ++i)
        appendSection(kScoresTab, FormatRscString(&title, areas[i].title, areas[i].area->score), areas[i].area->desc,
                      i + 1 < std::size(areas));
    const struct {
        const char* title;
        const std::string* text;
        bool spacer;
    } remarks[] = {{"@foreign_teacher_assessment_title_good_points", &assessment->good_points, true},
                   {"@foreign_teacher_assessment_title_need_to_improve", &assessment->need_to_improve, true},
                   {"@foreign_teacher_assessment_title_progress_plan", &assessment->progress_plan, false}};
    for (const auto& remark : remarks) {
        // An empty remark gets no section. If all three are empty, the remarks tab has no cells
        // and shows the empty panel.
        if (!remark.text->empty())
            appendSection(kRemarksTab, FormatRscString(&title, remark.title), *remark.text, remark.spacer);
    }
    // Acts out a tap on the first tab, which hides the cells of the other two and brings up the
    // list.
    onTabTouched(vqEvents::kClicked, TabBox(root(), 0), nullptr, nullptr);
}

bool Screen::onTabTouched(int id, void* p1, void*, void*) {
    auto* touched = static_cast<CLCCheckButton*>(p1);
    if (id != vqEvents::kClicked ||
        !CheckForeignTeacherTab({TabBox(root(), 0), TabBox(root(), 1), TabBox(root(), 2)}, touched))
        return true;
    const int tab = static_cast<int>(reinterpret_cast<intptr_t>(touched->getUserData()));
    CListView* list = m_pList->listView;
    bool any = false;
    // Cells are hidden, not removed, so each tab can come back without a new request or another
    // buildList.
    for (int i = 0; i < list->GetCellCount(); ++i) {
        auto* cell = dynamic_cast<Cell*>(m_pList->GetCellAt(i));
        const bool shown = cell != nullptr && cell->tab == tab;
        list->SetCellHiddenAt(i, !shown);
        any = any || shown;
    }
    list->Reload();
    // Finds the root's empty panel and not the template of the same name, which init took out of
    // the list.
    root()->FindByName("Panel_5")->setVisible(!any);
    m_pList->setVisible(any);
    return true;
}

float Screen::GetCellHeight(vqListViewCellNodeData* data) {
    auto* cell = dynamic_cast<Cell*>(data);
    // Types numbered below kText have the fixed height of their template. A text cell grows with
    // its text in CreateCellNode, so it and the types after it report -1.
    return cell != nullptr && cell->type < kText ? m_templates[cell->type]->getContentSize().height : -1;
}

CLCBase* Screen::makeHeader() const {
    CLCBase* header = CLCBase::Clone(m_templates[kHeader]);
    if (assessment->teacher)
        SetChildText(header, "_UserNickName", assessment->teacher->nickname);
    char date[kVqDateTextSize];
    vq_format_date(date, assessment->create_time, 1079);
    SetChildText(header, "Label_23_0_2", date);
    SetChildText(header, "Label_23", "L" + std::to_string(assessment->total.level));
    ShowForeignTeacherLevelBadge(header, kHeaderBadges, assessment->total.level);
    std::string points;
    SetChildText(header, "Label_23_0_2_3_0_2",
                 FormatRscString(&points, "@foreign_teacher_assessment_total_point", assessment->total.score));
    // The total score serves as the percentage as it stands: 85 points fill the bar to 85.
    if (auto* bar = FindChildAs<CLCProgress>(header, "ProgressBar_46_0"))
        bar->SetPercent(assessment->total.score);
    return header;
}

CLCBase* Screen::makeScores() const {
    CLCBase* scores = CLCBase::Clone(m_templates[kScores]);
    const char* const boxes[] = {"Image_50", "Image_50_0", "Image_50_1", "Image_50_2", "Image_50_3"};
    // Paired with the boxes by position, in the same order as the sections of buildList, so a
    // change to one array needs the same change in the other.
    const int values[] = {assessment->comprehension.score, assessment->pronunciation.score,
                          assessment->vocabulary.score, assessment->grammar.score, assessment->fluency.score};
    for (size_t i = 0; i < std::size(boxes); ++i)
        SetChildText(FindChildAs<CLCBase>(scores, boxes[i]), "Label_51", std::to_string(values[i]));
    return scores;
}

CCNode* Screen::CreateCellNode(vqListViewCellNodeData* data) {
    auto* cell = dynamic_cast<Cell*>(data);
    if (cell == nullptr || !assessment)
        return nullptr;
    CLCBase* node = nullptr;
    switch (cell->type) {
        case kHeader:
            node = makeHeader();
            break;
        case kScores:
            node = makeScores();
            break;
        case kTitle:
            node = CLCBase::Clone(m_templates[kTitle]);
            SetChildText(node, "Label_23", sectionTitles.at(static_cast<size_t>(cell->title)));
            break;
        case kText: {
            node = CLCBase::Clone(m_templates[kText]);
            auto* label = FindChildAs<CLCText>(node, "Label_23");
            if (label != nullptr) {
                // The template's label height must be read before the label is resized, because
                // the node grows by the difference alone: a label of 20 in a node of 30 that needs
                // 60 makes the node 70 high. A shorter text keeps the template's size.
                const float before = label->getContentSize().height;
                const float needed = label->MeasureHeight(cell->text.c_str());
                label->SetText(cell->text.c_str());
                if (needed > before) {
                    label->setContentSize(CCSize(label->getContentSize().width, needed));
                    CCSize size = node->getContentSize();
                    node->setContentSize(CCSize(size.width, size.height + needed - before));
                }
            }
            break;
        }
        default:
            // Of the cells buildList appends, the overview note and the spacers come here; they
            // are shown just as the layout has them.
            node = CLCBase::Clone(m_templates[cell->type]);
            break;
    }
    if (node != nullptr)
        node->setVisible(true);
    return node;
}
