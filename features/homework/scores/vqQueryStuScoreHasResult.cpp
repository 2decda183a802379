/*
 * Builds a scrolling list of exam results from a reply given by the caller. The init method takes
 * sample widgets out of the loaded layout and keeps them as templates, and each exam is then drawn
 * from clones of them. SetReply has to come before the first entry that should show something,
 * because onEnter builds the content once, when a reply is there. ShowResults collects a header, a
 * separator and a subject table for each exam, then stacks them downwards in the scroll view.
 */
#include "features/homework/scores/vqQueryStuScoreHasResult.h"

#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "features/homework/scores/vqScoreTexts.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayerScenes.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCScrollView.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdio>
#include <vector>

using namespace cocos2d;

namespace {

constexpr ccColor3B kSpaceColor{148, 219, 187};
constexpr ccColor3B kEndColor{238, 238, 238};
constexpr const char* kEllipsis = "..";

// A null scoreKey or gradeKey means the reply has no such value for the subject, and MakeSubjects
// shows a fixed text in its place. History, for example, shows the "noScore" text beside the grade
// from "histd".
struct SubjectLine {
    const char* name;
    const char* scoreKey;
    const char* gradeKey;
};

// The order here is the order of the rows on screen.
constexpr SubjectLine kLines[vqQueryStuScoreHasResult::kSubjectLines] = {
    {"@querystudentscore_chinese", "chin", "chind"},
    {"@querystudentscore_math", "math", "mathd"},
    {"@querystudentscore_english", "frlg", "frlgd"},
    {"@querystudentscore_physics", "phys", "physd"},
    {"@querystudentscore_chemistry", "chem", "chemd"},
    {"@querystudentscore_gym", "pepe", "peped"},
    {"@querystudentscore_history", nullptr, "histd"},
    {"@querystudentscore_geography", nullptr, "geogd"},
    {"@querystudentscore_biology", nullptr, "biold"},
    {"@querystudentscore_infomation", nullptr, "infod"},
    {"@querystudentscore_BasicLiteracy", nullptr, "sysc"},
    {"@querystudentscore_other", "adsc", nullptr},
};

std::string OneDecimal(float value) {
    // Room for any finite float: the largest has 39 digits before the point, so 42 characters with
    // sign and decimal.
    char text[64];
    std::snprintf(text, sizeof(text), "%0.1f", static_cast<double>(value));
    return text;
}

// Server texts are shown as they stand, cut with ".." where they overflow.
void SetLabel(CLCBase* root, const char* name, const std::string& text) {
    auto* label = root ? dynamic_cast<CLCText*>(root->FindByName(name)) : nullptr;
    // A label absent from the layout, or of another type, is skipped and the rest of the block is
    // still filled.
    if (!label)
        return;
    label->SetOverflowEllipsis(true, kEllipsis);
    label->SetText(text.c_str());
}

// Detaches a sample widget from the layout, so that it is not shown itself and serves only for
// cloning. The screen holds it until the destructor releases it.
CLCBase* Template(CLCBase* parent, const char* name) {
    return CLCBase::TakeOut(parent ? parent->FindByName(name) : nullptr);
}

// The clone is shown whatever the visibility of its template.
CLCBase* VisibleClone(CLCBase* source) {
    CLCBase* copy = CLCBase::Clone(source);
    if (copy)
        copy->setVisible(true);
    return copy;
}

}  // namespace

vqQueryStuScoreHasResult* vqQueryStuScoreHasResult::create() {
    auto* screen = new vqQueryStuScoreHasResult();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

vqQueryStuScoreHasResult::~vqQueryStuScoreHasResult() {
    for (CLCBase* held : {m_pHeader, m_pSeparator, static_cast<CLCBase*>(m_pSubjects), m_pRow, m_pEnd}) {
        // Some are null when init stopped early.
        if (held)
            held->release();
    }
}

bool vqQueryStuScoreHasResult::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    pageDesc = "querystudentscore_result";
    CLCBase* space = CLCBase::AsControl(FindControl("panel_space"));
    CLCBase* back = CLCBase::AsControl(FindControl("return"));
    m_pScroll = dynamic_cast<CLCScrollView*>(FindControl("ScrollView_39"));
    m_pHeader = Template(m_pScroll, "Panel_35");
    m_pSeparator = Template(m_pScroll, "Panel_40");
    // The row and end samples leave the list before the list itself becomes a template, so its
    // clones start without them.
    auto* list = m_pScroll ? dynamic_cast<CLCListView*>(m_pScroll->FindByName("ListView_49")) : nullptr;
    m_pRow = Template(list, "Panel_12");
    m_pEnd = Template(list, "Panel_61");
    m_pSubjects = static_cast<CLCListView*>(Template(m_pScroll, "ListView_49"));
    // Panel_20 and Panel_50 are checked inside their templates too, because MakeHeader and
    // MakeSubjects give up on a clone without them.
    if (!space || !back || !m_pHeader || !m_pSeparator || !m_pSubjects || !m_pRow || !m_pEnd ||
        !m_pHeader->FindByName("Panel_20") || !m_pRow->FindByName("Panel_50")) {
        CCLog("score results: %s lacks its widgets", kLayout);
        return false;
    }
    space->setColor(kSpaceColor);
    m_pEnd->setColor(kEndColor);
    back->event.SetHandler(this, event_selector(vqQueryStuScoreHasResult::OnControlEvent), nullptr);
    return true;
}

void vqQueryStuScoreHasResult::SetReply(std::unique_ptr<vqJson> reply) {
    m_reply = std::move(reply);
}

void vqQueryStuScoreHasResult::onEnter() {
    CEasyScene::onEnter();
    // Later entries, after a scene above was popped, must not add the same blocks a second time.
    if (m_reply && !m_bShown) {
        m_bShown = true;
        ShowResults();
    }
}

void vqQueryStuScoreHasResult::OnBackClicked(CCObject*, int) {
    vqPopLayer(this);
}

bool vqQueryStuScoreHasResult::OnControlEvent(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    OnBackClicked(nullptr, 0);
    return true;
}

// Turns a running grade into a stage and a year within it: 5 gives pupil 5, 8 gives junior 2 and
// 11 gives senior 2. Grade 13 has a title of its own with only the year filled in.
std::string vqQueryStuScoreHasResult::ExamTitle(int grade) {
    if (grade == 13)
        return vqScoreTexts::WithYear("@querystudentscore_examtitle");
    const char* stage = "@querystudentscore_senoir";
    // Wide enough that no grade the server sends overflows the subtraction.
    int64_t inStage = static_cast<int64_t>(grade) - 9;
    if (grade >= 1 && grade <= 6) {
        stage = "@querystudentscore_pupil";
        inStage = grade;
    } else if (grade >= 7 && grade <= 9) {
        stage = "@querystudentscore_junior";
        inStage = grade - 6;
    }
    std::string title;
    FormatRscString(&title, "@querystudentscore_examqimo", vqScoreTexts::CurrentYear(),
                    GetRscString(stage, ""), static_cast<long long>(inStage));
    return title;
}

void vqQueryStuScoreHasResult::ShowResults() {
    std::vector<vqJsonNode*>* exams = m_reply->getArray("v");
    std::vector<CLCBase*> blocks;
    // A reply without a "v" array gives no blocks, and the scroll view stays empty.
    const size_t count = exams ? exams->size() : 0;
    for (size_t k = 0; k < count; ++k) {
        vqJson* exam = (*exams)[k] ? (*exams)[k]->getObject() : nullptr;
        if (!exam)
            continue;
        const bool last = k + 1 == count;
        // The braces fix the order: header, separator, subjects. A piece that could not be made is
        // left out and the others still appear.
        for (CLCBase* block : {MakeHeader(exam), VisibleClone(m_pSeparator), MakeSubjects(exam, last)}) {
            if (block)
                blocks.push_back(block);
        }
    }
    // Stacked top-down in reply order; the scroll view then fits its content to them.
    float top = 0;
    int order = 1;
    for (CLCBase* block : blocks) {
        block->SetLayoutOrder(order++, 0, 0);
        block->ignoreAnchorPointForPosition(false);
        // With the anchor at the bottom left, a block's position is its lower edge, so top is
        // lowered by the block's height before placing it. Heights of 100, 10 and 300 give y
        // values of -100, -110 and -410.
        block->setAnchorPoint(CCPointZero);
        top -= block->getContentSize().height;
        block->setPosition(ccp(0, top));
        m_pScroll->addChild(block);
    }
    m_pScroll->FitContent();
    // Comes after the fitting, since the top depends on the size of the content.
    m_pScroll->ScrollToTop(false);
}

CLCBase* vqQueryStuScoreHasResult::MakeHeader(vqJson* exam) {
    CLCBase* header = VisibleClone(m_pHeader);
    CLCBase* panel = header ? header->FindByName("Panel_20") : nullptr;
    if (!panel)
        return nullptr;
    // Members missing from the exam fall back to 0 or an empty text, so a missing "resc" shows as
    // "0.0".
    SetLabel(panel, "school", ExamTitle(exam->getInt("grade", 0)));
    SetLabel(panel, "_UserNickName", exam->getString("name", ""));
    SetLabel(panel, "number", exam->getString("exam_no", ""));
    SetLabel(panel, "score all", OneDecimal(exam->getFloat("resc", 0)));
    SetLabel(panel, "rank", exam->getString("xnmc", ""));
    return header;
}

// Fills a clone of the list with one row per entry of kLines and adds up their heights as it goes.
// The end strip is added only when last is set, so it closes the whole page and not each exam.
CLCBase* vqQueryStuScoreHasResult::MakeSubjects(vqJson* exam, bool last) {
    auto* list = static_cast<CLCListView*>(VisibleClone(m_pSubjects));
    if (!list || !list->listView)
        return nullptr;
    list->listView->spacing = 0;
    float height = 0;
    for (const SubjectLine& line : kLines) {
        CLCBase* row = VisibleClone(m_pRow);
        CLCBase* panel = row ? row->FindByName("Panel_50") : nullptr;
        // A row without its panel is not added and not counted in the height.
        if (!panel)
            continue;
        SetLabel(panel, "subject", GetRscString(line.name, ""));
        SetLabel(panel, "score",
                 line.scoreKey ? OneDecimal(exam->getFloat(line.scoreKey, 0))
                               : GetRscString("@querystudentscore_noScore", ""));
        SetLabel(
            panel, "graded",
            line.gradeKey ? exam->getString(line.gradeKey, "") : GetRscString("@querystudentscore_noD", ""));
        height += row->getContentSize().height;
        list->AddItem(row, -1);
    }
    if (last) {
        if (CLCBase* end = VisibleClone(m_pEnd)) {
            end->setColor(kEndColor);
            height += end->getContentSize().height;
            list->AddItem(end, -1);
        }
    }
    // As tall as its rows, so that only the scroll view scrolls.
    const CCSize size(list->GetViewSize().width, height);
    list->SetViewSize(size);
    // ShowResults stacks the blocks by content size, so this has to match the view size or the
    // next exam would overlap or leave a gap.
    list->setContentSize(size);
    // Laid out last, when all the items and the final size are in place.
    list->listView->Reload();
    return list;
}
