/*
 * Shows an explanation as rows of a shared list and writes the edited result back to its content
 * record. Build clones the rows from a layout, puts the leading text into the edit and hands the
 * remaining content items to the record's CMultiContentEdit, which adds them to the same list.
 * Layout orders tie the rows together: OnToggle shows or hides them by order alone. WriteBack
 * joins text and items again, and nothing reaches the record's content before it is called.
 */
#include "features/homework/editor/vqHWEditorExplanation.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/homework/topics/vqTopicObject.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <memory>
#include <vector>

using namespace cocos2d;

namespace {

constexpr int kAppId = 1146;
constexpr int kTextType = 10;
constexpr int kVideoControl = 30;

// The explanation's content without its leading text element, which the edit shows.
std::unique_ptr<vqJson> ContentWithoutText(vqJson* stored) {
    // Works on a clone so the record's own content stays whole until WriteBack. Only the first
    // element is looked at: a list of text, picture, text loses the first text and keeps the other
    // two. Null in gives null out.
    std::unique_ptr<vqJson> copy(stored ? stored->clone() : nullptr);
    std::vector<vqJsonNode*>* list = copy ? copy->getArray("list") : nullptr;
    vqJson* first = list && !list->empty() && list->front() ? list->front()->getObject() : nullptr;
    if (first && first->getInt("type", 0) == kTextType)
        copy->removeArrayItem("list", 0);
    return copy;
}

}  // namespace

vqHWEditorExplanation* vqHWEditorExplanation::create(CLCListView* list, vqTopicObject* content,
                                                     bool reediting) {
    if (!list || !content)
        return nullptr;
    // Taken before the object exists because the destructor releases the record unconditionally,
    // also when Build fails and the release below destroys the half-built object.
    content->retain();
    auto* explanation = new vqHWEditorExplanation(list, content);
    if (!explanation->Build(reediting)) {
        explanation->release();
        return nullptr;
    }
    explanation->autorelease();
    return explanation;
}

vqHWEditorExplanation::~vqHWEditorExplanation() {
    // The editor's controls lived in the form's list: the record gets a fresh one.
    m_pContent->GetContentEditor(vqTopicObject::kExplanation, true);
    m_pContent->release();
}

CLCLayout* vqHWEditorExplanation::AddRow(CLCLayout* tree, const char* name, int order) {
    CLCBase* sample = tree->FindByName(name);
    auto* row = sample ? dynamic_cast<CLCLayout*>(CLCBase::Clone(sample)) : nullptr;
    if (!row)
        return nullptr;
    row->SetLayoutOrder(order, 0, 0);
    m_pList->AddItem(row, -1);
    return row;
}

bool vqHWEditorExplanation::Build(bool reediting) {
    ui::Widget* widgets = LoadLayoutWidget(kLayout);
    auto* tree =
        widgets ? dynamic_cast<CLCLayout*>(CLCBase::CreateFromWidget(CCPointZero, widgets)) : nullptr;
    if (!tree)
        return false;
    m_pHeader = AddRow(tree, "Panel_14", kHeaderOrder);
    CLCLayout* editRow = AddRow(tree, "Panel_18_0_1_2", kEditOrder);
    CLCLayout* footer = AddRow(tree, "Panel_44", kFooterOrder);
    auto* label = m_pHeader ? dynamic_cast<CLCText*>(m_pHeader->FindByName("Label_15")) : nullptr;
    m_pToggle = m_pHeader ? dynamic_cast<CLCButton*>(m_pHeader->FindByName("Button_69")) : nullptr;
    m_pEdit = editRow ? dynamic_cast<CLCEdit*>(editRow->FindByName("TextField_67")) : nullptr;
    // The two images are checked here because OnToggle uses them without a null test.
    if (!label || !m_pToggle || !m_pEdit || !footer || !m_pHeader->FindByName("Image_57") ||
        !m_pHeader->FindByName("Image_58"))
        return false;
    label->SetText(GetRscString("@hw_topic_resolve_alt", ""));
    m_pToggle->SetText(GetRscString("@hw_topic_open", ""));
    m_pToggle->event.SetHandler(this, event_selector(vqHWEditorExplanation::OnToggle), nullptr);
    m_pEdit->SetHint(GetRscString("@hw_topic_ph_resolve", ""));
    m_pEdit->SetMaxTextCount(kMaxChars);

    CMultiContentEdit* editor = m_pContent->GetContentEditor(vqTopicObject::kExplanation, true);
    if (!editor)
        return false;
    editor->SetHandler(this, event_selector(vqHWEditorExplanation::OnContentEvent), nullptr);
    std::unique_ptr<vqJson> stored;
    const std::string text = reediting ? m_pContent->GetExplanationText() : "";
    if (!text.empty()) {
        m_pEdit->SetContent(text.c_str());
        // Holds the opposite of the wanted state, as the OnToggle call at the end of Build flips
        // it. Left at its initial true, a new explanation ends up closed; false here ends up open.
        m_bOpen = false;
    }
    if (reediting)
        stored = ContentWithoutText(m_pContent->GetContentJson(vqTopicObject::kExplanation));
    std::vector<vqJsonNode*>* items = stored ? stored->getArray("list") : nullptr;
    // A text-only explanation has an empty list once its text is removed; the editor then gets
    // null instead of an empty document.
    const bool hasItems = items && !items->empty();
    if (hasItems)
        m_bOpen = false;
    // Named so that it lives until Build returns and thus covers Init; a temporary would be gone
    // before that call.
    CLCContentOriginScope origin(m_pContent->OriginOf(vqTopicObject::kExplanation));
    if (!editor->Init(kAppId, m_pList->listView, kFirstItemOrder, hasItems ? stored.get() : nullptr,
                      kInsertMask))
        return false;
    // Runs after Init so that item rows added there get the same visibility as the edit row and
    // footer.
    OnToggle(vqEvents::kClicked, nullptr, nullptr, nullptr);
    return true;
}

bool vqHWEditorExplanation::OnToggle(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    m_bOpen = !m_bOpen;
    for (int i = 0; i < m_pList->GetCellCount(); ++i) {
        auto* row = dynamic_cast<CLCBase*>(m_pList->GetItemAt(i));
        // Everything above order 300000 folds: edit row 300001, footer 300002 and items from
        // 300011 on. The header at 100001 stays, so the toggle remains reachable. A foreign row
        // given an order in this range would be hidden too.
        if (row && row->layoutOrder > kEditOrder - 1)
            row->setVisible(m_bOpen);
    }
    m_pToggle->SetText(GetRscString(m_bOpen ? "@hw_topic_close" : "@hw_topic_open", ""));
    m_pHeader->FindByName("Image_57")->setVisible(m_bOpen);
    m_pHeader->FindByName("Image_58")->setVisible(!m_bOpen);
    m_pList->Relayout(0);
    return true;
}

bool vqHWEditorExplanation::OnContentEvent(int id, void* p1, void*, void*) {
    auto* item = static_cast<CLCBase*>(p1);
    if (id == CMultiContentEdit::kEventItemBuilt && item && item->typeCode == kVideoControl)
        m_pList->Relayout(0);
    return false;
}

void vqHWEditorExplanation::WriteBack() {
    vqJson saved;
    // Passing false asks for the editor Build set up; true, as in Build and the destructor, would
    // replace it and lose the edited items.
    CMultiContentEdit* editor = m_pContent->GetContentEditor(vqTopicObject::kExplanation, false);
    if (editor && !editor->IsEmpty())
        editor->SaveToJson(&saved, false);
    auto* text = new vqJson();
    text->setInt("type", kTextType);
    // The text goes in at index 0, where ContentWithoutText looks for it on the next edit. The
    // list takes the object over when inserted, so it is deleted only on the other branch.
    if (m_pEdit->SaveToJson(text, nullptr))
        saved.insertObjectToArray(0, "list", text, true);
    else
        delete text;
    // The text is stored a second time on its own, since Build fills the edit from this copy and
    // strips the one in the list. Both are written even when empty, so clearing the explanation
    // replaces what was stored.
    m_pContent->SetExplanationText(m_pEdit->GetContent());
    m_pContent->SetContentJson(vqTopicObject::kExplanation, &saved);
}
