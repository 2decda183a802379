#include "features/news_channels/vqNewsColumnForm.h"

#include "base/vqText.h"
#include "features/news_channels/vqNewsChannelRecords.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;
using Form = vqNewsColumnForm;

namespace {

constexpr int kWeights[] = {4, 2, 1};
constexpr const char* kWeightBoxes[] = {"CheckBox_149_1_2", "CheckBox_149_1_2_3", "CheckBox_149_1_2_4"};
constexpr int kHomePageType = 1;

void Refuse(const char* key) {
    GetDialogServices().ShowMsgBox(key, nullptr, kMsgBoxExclamationIcon, nullptr, nullptr);
}

}  // namespace

Form* Form::create(CLCBase* pattern, const vqNewsColumnInfo* column, Answer answer) {
    auto* form = new vqNewsColumnForm();
    if (!form->init() || !form->Init(pattern, std::move(answer), kPriorities) || !form->Bind(column)) {
        form->release();
        return nullptr;
    }
    form->autorelease();
    return form;
}

bool Form::Bind(const vqNewsColumnInfo* column) {
    m_pName = FindChildAs<CLCEdit>(Tree(), "TextField_103_1");
    if (!m_pName || !BindBoxes())
        return false;
    m_pName->SetMaxLength(kNameLimit);
    m_pName->SetTouchPriority(ControlPriority());
    Show(column);
    return true;
}

bool Form::BindBoxes() {
    m_pVisible = FindChildAs<CLCCheckButton>(Tree(), "CheckBox_149");
    m_pContribute = FindChildAs<CLCCheckButton>(Tree(), "CheckBox_149_0");
    m_pAll = FindChildAs<CLCCheckButton>(Tree(), "CheckBox_149_1");
    m_pVisibleLabel = Tree()->FindByName("Label_34_0_0");
    m_pContributeLabel = Tree()->FindByName("Label_34_0_0_0");
    for (int i = 0; i < 3; ++i)
        m_weights[i] = FindChildAs<CLCCheckButton>(Tree(), kWeightBoxes[i]);
    if (!m_pVisible || !m_pContribute || !m_pAll || !m_weights[0] || !m_weights[1] || !m_weights[2])
        return false;
    for (CLCCheckButton* box : {m_pVisible, m_pContribute})
        box->EnsureTouchPriority(ControlPriority());
    m_pAll->EnsureTouchPriority(ControlPriority());
    m_pAll->event.SetHandler(this, event_selector(Form::OnRangeBox),
                             reinterpret_cast<void*>(intptr_t{kAllReaders}));
    for (int i = 0; i < 3; ++i) {
        m_weights[i]->EnsureTouchPriority(ControlPriority());
        m_weights[i]->event.SetHandler(this, event_selector(Form::OnRangeBox),
                                       reinterpret_cast<void*>(static_cast<intptr_t>(kWeights[i])));
    }
    // A tap on a box's label toggles the box too.
    for (CCNode* label : {m_pVisibleLabel, m_pContributeLabel})
        if (auto* control = CLCBase::AsControl(label)) {
            control->EnsureTouchPriority(ControlPriority());
            control->AddTouchNode(control, this, touchnode_selector(Form::OnLabelTouched), false);
        }
    return true;
}

void Form::Show(const vqNewsColumnInfo* column) {
    m_nColumnId = column ? column->columnId : -1;
    // A stored name longer than a new one may be is shown whole, never cut by the limit.
    if (column)
        m_pName->SetMaxLength(std::max(kNameLimit, vq_utf8_char_count(column->name.c_str())));
    m_pName->SetPlainText(column ? column->name : std::string());
    m_pVisible->SetChecked(!column || column->visible);
    const bool home = column && column->type == kHomePageType;
    // The home-page column takes no contributions: its box keeps the layout's state, which is what is sent.
    m_pContribute->setVisible(!home);
    if (m_pContributeLabel)
        m_pContributeLabel->setVisible(!home);
    if (!home)
        m_pContribute->SetChecked(!column || column->contribute);
    const int range = column ? column->range : kAllReaders;
    m_pAll->SetChecked(range == kAllReaders);
    for (int i = 0; i < 3; ++i)
        m_weights[i]->SetChecked(range != kAllReaders && (range & kWeights[i]) != 0);
}

bool Form::Checked(const CLCCheckButton* box) const {
    return box && box->checked;
}

bool Form::Read(Values* out) const {
    Values values;
    values.name = m_pName->GetText() ? m_pName->GetText() : "";
    // A new name loses its outer blanks; an edited one is kept as typed.
    if (m_nColumnId < 0)
        vq_trim(&values.name, true, true);
    if (values.name.empty()) {
        Refuse("@msg_news_enter_column_name");
        return false;
    }
    if (vq_utf8_char_count(values.name.c_str()) < 2) {
        Refuse("@msg_news_column_name_length");
        return false;
    }
    values.range = 0;
    if (Checked(m_pAll))
        values.range = kAllReaders;
    else
        for (int i = 0; i < 3; ++i)
            values.range += Checked(m_weights[i]) ? kWeights[i] : 0;
    if (values.range == 0) {
        Refuse("@msg_news_choose_column_range");
        return false;
    }
    values.visible = Checked(m_pVisible);
    values.contribute = Checked(m_pContribute);
    *out = values;
    return true;
}

// "All" and the single weights exclude each other; unchecking a box changes no other.
bool Form::OnRangeBox(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    const auto weight = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    if (weight == kAllReaders && Checked(m_pAll))
        for (CLCCheckButton* box : m_weights)
            box->SetChecked(false);
    else if (weight != kAllReaders)
        for (int i = 0; i < 3; ++i)
            if (kWeights[i] == weight && Checked(m_weights[i]))
                m_pAll->SetChecked(false);
    return true;
}

void Form::OnLabelTouched(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped)
        return;
    CLCCheckButton* box = node == m_pVisibleLabel ? m_pVisible : m_pContribute;
    box->SetChecked(!box->checked);
}
