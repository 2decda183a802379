/*
 * Builds one check box per column by cloning the template's first box, and keeps two mode boxes,
 * all columns and chosen columns, in step with them. create runs Init and then Bind, which finds
 * the controls, sets the starting modes, lays out the boxes and lets the pop-up grow. After that
 * taps arrive through OnModeBox and OnColumnBox and change the boxes. The choice lives in the
 * boxes' checked flags, and m_boxes and m_columnIds run parallel.
 */
#include "features/news_channels/vqNewsReporterColumnsForm.h"

#include "features/news_channels/vqNewsChannelRecords.h"
#include "runtime/vqEventIds.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using namespace cocos2d;
using Form = vqNewsReporterColumnsForm;

namespace {

// The layout's own sample boxes. Bind hides them, the first one included although it is the
// pattern for the clones, so MakeColumnBox has to make each clone visible again.
constexpr const char* kSamples[] = {"CheckBox_98", "CheckBox_98_0", "CheckBox_98_1", "CheckBox_98_1_2"};

void MoveUp(CCNode* node, float by) {
    if (node)
        node->setPositionY(node->getPositionY() + by);
}

void Heighten(CCNode* node, float by) {
    if (node)
        node->setContentSize(CCSize(node->getContentSize().width, node->getContentSize().height + by));
}

}  // namespace

Form* Form::create(CLCBase* pattern, const vqNewsReporterInfo& reporter,
                   const std::vector<vqNewsColumnInfo>& columns, Answer answer) {
    auto* form = new vqNewsReporterColumnsForm();
    // Bind searches Tree(), so it has to come after Init. On failure release drops the one
    // reference that new gave, which destroys the half-built form.
    if (!form->init() || !form->Init(pattern, std::move(answer), {}) || !form->Bind(reporter, columns)) {
        form->release();
        return nullptr;
    }
    form->autorelease();
    return form;
}

bool Form::Bind(const vqNewsReporterInfo& reporter, const std::vector<vqNewsColumnInfo>& columns) {
    CLCBase* allPanel = FindChildAs<CLCBase>(Tree(), "Panel_86");
    m_pColumnPanel = FindChildAs<CLCBase>(Tree(), "Panel_86_0");
    m_pBoxPattern = m_pColumnPanel ? FindChildAs<CLCCheckButton>(m_pColumnPanel, "CheckBox_98") : nullptr;
    if (!allPanel || !m_pBoxPattern || !BindModeBox(allPanel, &m_pAll) ||
        !BindModeBox(m_pColumnPanel, &m_pChosen))
        return false;
    // A reporter with no column ids writes to all columns, so an empty list checks the first mode
    // box and a filled one the second.
    m_pAll->SetChecked(reporter.columnIds.empty());
    m_pChosen->SetChecked(!reporter.columnIds.empty());
    for (const char* sample : kSamples)
        if (CCNode* node = m_pColumnPanel->FindByName(sample))
            node->setVisible(false);
    AddColumnBoxes(reporter, columns);
    return true;
}

// The handlers set the box's state: a tap on a checked mode box leaves it checked.
bool Form::BindModeBox(CCNode* panel, CLCCheckButton** out) {
    // Both panels call their mode box by the same name, so the search has to start at the panel
    // given and not at the tree.
    auto* box = FindChildAs<CLCCheckButton>(CLCBase::AsControl(panel), "CheckBox_87");
    if (!box)
        return false;
    box->manualCheck = true;
    box->EnsureTouchPriority(ControlPriority());
    box->event.SetHandler(this, event_selector(Form::OnModeBox), box);
    *out = box;
    return true;
}

// Boxes go left to right from the template's place and start a new row below when another would not fit.
void Form::AddColumnBoxes(const vqNewsReporterInfo& reporter, const std::vector<vqNewsColumnInfo>& columns) {
    const CCSize box = m_pBoxPattern->getContentSize();
    // The first box stands 3 to the left of the template's x, and that x also serves as the gap
    // between boxes and at the row's right end.
    const float margin = m_pBoxPattern->getPositionX() - 3;
    const float top = m_pBoxPattern->getPositionY();
    CCPoint position(margin, top);
    for (size_t i = 0; i < columns.size(); ++i) {
        const std::vector<int>& chosen = reporter.columnIds;
        const bool checked = std::find(chosen.begin(), chosen.end(), columns[i].columnId) != chosen.end();
        if (CLCCheckButton* made = MakeColumnBox(columns[i], checked)) {
            made->setPosition(position);
            m_pColumnPanel->addChild(made);
        }
        // No step after the last box: a wrap there would count an empty row into the height passed
        // to Grow.
        if (i + 1 == columns.size())
            break;
        // The sum is the right edge of the next box plus a margin. With boxes 100 wide, margin 10
        // and a panel of 340, boxes stand at 10, 120 and 230; at 230 the sum is 450, so the fourth
        // starts a new row.
        if (m_pColumnPanel->getContentSize().width < position.x + 2 * (box.width + margin))
            position = CCPoint(margin, position.y - (box.height + top));
        else
            position.x += box.width + margin;
    }
    // With top 12 and boxes 40 high, three rows lie at 12, -40 and -92. Grow gets 104 and lifts
    // them to 116, 64 and 12, so the last row ends at the template's height.
    if (top - position.y > 0)
        Grow(top - position.y);
}

CLCCheckButton* Form::MakeColumnBox(const vqNewsColumnInfo& column, bool checked) {
    auto* box = dynamic_cast<CLCCheckButton*>(CLCBase::Clone(m_pBoxPattern));
    if (!box)
        return nullptr;
    box->setVisible(true);
    if (auto* label = FindChildAs<CLCText>(box, "Label_99")) {
        label->SetText(column.name.c_str());
        const CCSize& area = label->getContentSize();
        // Half of the leftover goes on each side: a label 60 wide in a box 100 wide starts at 20.
        label->setPosition(CCPoint((box->getContentSize().width - area.width) / 2,
                                   (box->getContentSize().height - area.height) / 2));
    }
    box->manualCheck = true;
    box->EnsureTouchPriority(ControlPriority());
    box->event.SetHandler(this, event_selector(Form::OnColumnBox), box);
    // Both lists grow together, so an index into one is valid for the other. A column whose clone
    // failed enters neither.
    m_boxes.push_back(box);
    m_columnIds.push_back(column.columnId);
    Mark(box, checked);
    if (checked)
        m_pChosen->SetChecked(true);
    return box;
}

// The rows below the template's lift the pop-up's top part; the buttons stay where they are.
void Form::Grow(float height) {
    CCNode* background = Tree()->FindByName("Image_25");
    // Heights grow upwards from a fixed lower edge, so what stands above the new rows must move up
    // by the same amount, including the column panel's own children.
    Heighten(background, height);
    MoveUp(Tree()->FindByName("Label_34_0_0"), height);
    MoveUp(Tree()->FindByName("Panel_86"), height);
    Heighten(m_pColumnPanel, height);
    MoveUp(m_pChosen, height);
    MoveUp(m_pColumnPanel->FindByName("Label_88"), height);
    for (CLCCheckButton* box : m_boxes)
        MoveUp(box, height);
    // A channel of many columns still shows the whole pop-up.
    const float room = Tree()->getContentSize().height;
    // With room 960, a background 700 high at 300 would end at 1000 and is lowered to 260. One
    // higher than the room is put at 0.
    if (background && background->getPositionY() + background->getContentSize().height > room)
        background->setPositionY(std::max(0.0f, room - background->getContentSize().height));
}

// Column boxes change only through here, so the label's colour follows the check mark.
void Form::Mark(CLCCheckButton* box, bool checked) {
    box->SetChecked(checked);
    if (auto* label = FindChildAs<CLCText>(box, "Label_99"))
        label->SetTextColor(checked ? kGreen : kGrey);
}

std::vector<int> Form::ChosenColumns() const {
    std::vector<int> ids;
    for (size_t i = 0; i < m_boxes.size(); ++i)
        if (m_boxes[i]->checked)
            ids.push_back(m_columnIds[i]);
    return ids;
}

bool Form::AllColumns() const {
    return m_pAll->checked;
}

// Choosing all columns clears the column boxes; choosing the other mode leaves them as they are.
void Form::onColumnModeClicked(CLCCheckButton* box) {
    CLCCheckButton* other = box == m_pAll ? m_pChosen : m_pAll;
    box->SetChecked(true);
    other->SetChecked(false);
    if (box == m_pAll)
        for (CLCCheckButton* column : m_boxes)
            Mark(column, false);
}

void Form::onColumnBoxClicked(CLCCheckButton* box) {
    Mark(box, !box->checked);
    updateColumnMode();
}

void Form::updateColumnMode() {
    const auto checked = std::count_if(m_boxes.begin(), m_boxes.end(), [](auto* b) { return b->checked; });
    bool all = checked == 0;
    // With four columns, checking the fourth clears all four and switches to all columns. In a
    // channel with a single column, checking it does so at once.
    if (checked > 0 && static_cast<size_t>(checked) == m_boxes.size()) {
        for (CLCCheckButton* box : m_boxes)
            Mark(box, false);
        all = true;
    }
    m_pAll->SetChecked(all);
    m_pChosen->SetChecked(!all);
}

bool Form::OnModeBox(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    onColumnModeClicked(static_cast<CLCCheckButton*>(userData));
    return true;
}

bool Form::OnColumnBox(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    onColumnBoxClicked(static_cast<CLCCheckButton*>(userData));
    return true;
}
