/*
 * Gives the training sub-editors their common frame: a title bar, one list and an OK button. The
 * first onEnter calls the subclass's BuildControls, which adds rows, starts the mixed content in
 * the same list and ends with SortAndShow. OK calls the subclass's Save, which reads the content
 * back through ReadContent and leaves through Close.
 */
#include "features/training/editors/CTrainingSubEditor.h"

#include "base/vqJson.h"
#include "features/training/editors/vqTrainingEditorList.h"
#include "engine/core/ui/Widget.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr ccColor3B kText = {33, 33, 33};
constexpr ccColor3B kLine = {220, 220, 220};
constexpr int kContentInsertMask = 0x7fffffdf;
constexpr int kContentFlags = 0x8a;

}  // namespace

CTrainingSubEditor::CTrainingSubEditor(const char* title) : m_title(title) {}

CTrainingSubEditor::~CTrainingSubEditor() = default;

bool CTrainingSubEditor::init() {
    if (!CCommonScene::init())
        return false;
    m_scale = GetScreenStateServices().GetDesignScale();
    m_font = 35 * m_scale;
    setColor(ccWHITE);
    UseNewTitleBar(ccWHITE, GetRscString(m_title.c_str()), false, kText);
    // The list has to exist before the footer, which is given it below.
    m_list = AddTrainingEditorList(this);
    if (!m_list)
        return false;
    CLCMultiNodeButton* bar = CLCMultiNodeButton::create();
    bar->layoutWidth = mainSize.width;
    bar->designScale = m_scale;
    bar->AddStdButton("@btntxt_ok", ccWHITE, 300, 3, kOk);
    bar->event.SetHandler(this, event_selector(CTrainingSubEditor::OnBarEvent), nullptr);
    bar->Build();
    SetFooterNode(std::max(4 * m_scale, 2.0f), bar, kLine, m_list);
    return true;
}

void CTrainingSubEditor::onEnter() {
    CCommonScene::onEnter();
    // onEnter runs again whenever the screen comes back to the stage, for example after another
    // scene was on top. Without the flag the rows would be built twice and the user's input lost
    // among them.
    if (m_entered)
        return;
    m_entered = true;
    BuildControls();
}

bool CTrainingSubEditor::OnBarEvent(int id, void*, void*, void*) {
    if (id != CLCMultiNodeButton::kEventTapped)
        return false;
    // The result is not needed: a refused Save has simply not closed the screen, and the tap is
    // handled either way.
    Save();
    return true;
}

// The rising number keeps rows in the order of the calls, also when a row is taken out and added
// again before a sort.
void CTrainingSubEditor::AddRow(CLCBase* row) {
    row->SetLayoutOrder(kRowGroup, m_order++, 0);
    m_list->AddNode(row);
}

void CTrainingSubEditor::AddCaption(const char* text) {
    CLCText* caption = CLCText::create();
    caption->bold = true;
    caption->InitText(text, m_font, 0, kText, m_list->getViewSize().width);
    caption->Build();
    AddRow(caption);
}

void CTrainingSubEditor::StartContent(const std::string& intro) {
    vqJson content;
    // An introduction that does not parse is dropped whole, so the editor starts empty instead of
    // with a half-read object.
    if (!intro.empty() && !content.parse(intro.c_str()))
        content.clear(true);
    m_content.reset(CMultiContentEdit::create());
    m_content->flowFlags |= kContentFlags;
    m_content->Init(kAppId, m_list, kContentGroup, &content, kContentInsertMask);
}

// On false the caller must leave its record unchanged: there is no content editor yet, or saving
// or writing out the text failed.
bool CTrainingSubEditor::ReadContent(std::string* intro) {
    vqJson content;
    if (!m_content || !m_content->SaveToJson(&content, false))
        return false;
    // Content without entries still gets its "list" array, so a reader finds the key in each
    // introduction saved here.
    if (!content.getArray("list"))
        content.setEmptyArray("list");
    return content.toString(intro);
}

void CTrainingSubEditor::SortAndShow() {
    m_list->SortCells(CompareControlOrder);
    m_list->Reload();
    m_list->ScrollToBeginning(false);
}

void CTrainingSubEditor::Refuse(const char* key) {
    GetDialogServices().ShowMsgBox(GetMsgString(key), nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
}

void CTrainingSubEditor::Close() {
    // Acts as a finished tap on the back button, so closing after OK takes the same way out as
    // going back.
    OnBackButton(nullptr, ui::TOUCH_EVENT_ENDED);
}
