/*
 * Edits one text of a channel, its name or its synopsis, with a counter of the characters left.
 * The kind picks the layout in init, where a name uses the layout's own edit and a synopsis gets a
 * new one built in its list. The first entry fills in InitialText, each change refreshes the
 * counter, and the OK button passes the typed text to OnOk.
 */
#include "features/news_channels/vqNewsChannelTextEditor.h"

#include "base/vqText.h"
#include "features/news_channels/vqNewsChannelScreens.h"
#include "runtime/vqEventIds.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <string>

using namespace cocos2d;
using Editor = vqNewsChannelTextEditor;

namespace {

enum Button : intptr_t { kBack = 1, kOk };

void RemoveRow(CLCListView* list, const char* name) {
    CCNode* row = list->FindByName(name);
    if (!row)
        return;
    // A row the list keeps as a cell is removed through the list; a plain node is just detached
    // from its parent.
    if (vqListViewCellNodeData* cell = list->GetCellAt(list->GetNodeIndex(row)))
        list->RemoveCell(cell);
    else
        row->removeFromParent();
}

}  // namespace

bool Editor::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(m_kind == kName ? kNameLayout : kSynopsisLayout))
        return false;
    for (auto [name, button] : {std::pair{"Button_back", kBack}, std::pair{"Button_22_0", kOk}})
        if (CLCBase* control = CLCBase::AsControl(FindControl(name)))
            control->event.SetHandler(this, event_selector(Editor::OnButton),
                                      reinterpret_cast<void*>(button));
    if (m_kind == kName) {
        m_pEdit = dynamic_cast<CLCEdit*>(FindControl("TextField_17"));
        m_pCounter = dynamic_cast<CLCText*>(FindControl("Label_34"));
        // The limit is set on the edit itself, apart from the counter, which just shows what is
        // left.
        if (m_pEdit)
            m_pEdit->SetMaxLength(kNameLimit);
    } else if (!PrepareSynopsisEdit()) {
        return false;
    }
    // The edit is required, as onEnter and Text use it unchecked. The counter is optional and
    // ShowCounter tests for it.
    if (!m_pEdit)
        return false;
    m_pEdit->event.SetHandler(this, event_selector(Editor::OnTextChanged), nullptr);
    return true;
}

// The synopsis takes several lines: a growing edit in the placeholder's font replaces the layout's row,
// followed by a copy of the counter row.
bool Editor::PrepareSynopsisEdit() {
    auto* list = dynamic_cast<CLCListView*>(FindControl("ListView_12"));
    auto* placeholder = dynamic_cast<CLCEdit*>(FindControl("TextField_17_0"));
    auto* counterRow = CLCBase::AsControl(FindControl("Panel_13"));
    if (!list || !placeholder || !counterRow)
        return false;
    // Font size, width and the counter copy are taken before the rows are removed, since removal
    // can free the controls they come from.
    const float fontSize = placeholder->fontSize;
    const float width = list->GetViewSize().width;
    CLCBase* counterCopy = CLCBase::Clone(counterRow);
    RemoveRow(list, "Panel_19_0_0");
    RemoveRow(list, "Panel_13");
    if (!counterCopy)
        return false;
    m_pCounter = dynamic_cast<CLCText*>(counterCopy->FindByName("Label_34"));
    m_pEdit = CLCEdit::create();
    m_pEdit->editable = true;
    m_pEdit->fontSize = fontSize;
    // The edit grows with its text from 2 to 8 times the font size: at size 20 from 40 to 160.
    m_pEdit->minHeight = 2 * fontSize;
    m_pEdit->maxHeight = 8 * fontSize;
    m_pEdit->height = 2 * fontSize;
    m_pEdit->editFlags = CLCEdit::kDefaultFlags;
    m_pEdit->SetMaxTextCount(kSynopsisLimit);
    m_pEdit->InitWithContent(nullptr, width);
    m_pEdit->Build();
    list->AddItem(m_pEdit, -1);
    list->AddItem(counterCopy, -1);
    list->Relayout(0);
    list->SetContentOffset(CCPoint(0, 0), false);
    return true;
}

void Editor::onEnter() {
    // Limited to the first entry, so that coming back from a scene pushed above does not overwrite
    // what the user typed.
    if (IsFirstEnter()) {
        const std::string text = InitialText();
        // Names and synopses come from the user or the server: never looked up as table keys.
        if (!text.empty())
            m_pEdit->SetPlainText(text);
        // Called directly because an empty initial text sets nothing, and the counter still has to
        // show the full limit.
        ShowCounter();
    }
    CEasyScene::onEnter();
}

std::string Editor::Text() const {
    const char* typed = m_pEdit->GetText();
    // A null text becomes an empty string, so the callers need no check.
    return typed ? typed : "";
}

void Editor::ShowCounter() {
    // Counts UTF-8 characters, not bytes, so an accented letter of two bytes uses up one. With a
    // limit of 20 and three characters typed it shows 17.
    if (m_pCounter)
        m_pCounter->SetText(std::to_string(Limit() - vq_utf8_char_count(Text().c_str())).c_str());
}

bool Editor::OnTextChanged(int id, void*, void*, void*) {
    if (id == CLCEdit::kEventChanged)
        ShowCounter();
    return true;
}

bool Editor::OnButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    // Just two values are registered in init, so whatever is not Back is OK. The text is passed on
    // exactly as typed; any check of it belongs in OnOk.
    if (reinterpret_cast<intptr_t>(userData) == kBack)
        vqNewsChannelScreens::Pop(this);
    else
        OnOk(Text());
    return true;
}
