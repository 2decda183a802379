/*
 * Edits a choice item with two linked switches, one for the number of options and one for the
 * answer. A tap on the count, or SetOptionCount, goes to OnCountChanged, which sets optionCount
 * and calls the virtual RemakeAnswers, so derived editors can keep the count handling and replace
 * the answers.
 */
#include "features/homework_v1/public/CHWCSelect.h"

#include "base/vqJson.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCSwitchs.h"

#include <string>

namespace {

constexpr int kFewest = 2;
constexpr int kMost = 6;

}  // namespace

CHWCSelect* CHWCSelect::create() {
    auto* editor = new CHWCSelect();
    editor->autorelease();
    return editor;
}

// optionCount has to be set before the call, since it picks the selected entry, and from has to
// equal kFewest, because OnCountChanged and SetOptionCount convert between entry index and count
// with it.
void CHWCSelect::AppendCountSwitch(int from, int to) {
    countSwitch = MakeKeySwitch("@hw_edit_select_count", true);
    for (int count = from; count <= to; ++count) {
        std::string text;
        FormatRscString(&text, "@hw_edit_select_item", count);
        countSwitch->AddItem(text.c_str(), count == optionCount, count);
    }
    countSwitch->event.SetHandler(this, event_selector(CHWCSelect::OnCountChanged), nullptr);
    AppendRow(countSwitch);
}

bool CHWCSelect::Build() {
    if (!CHWCProblem::Build())
        return false;
    optionCount = 4;
    AppendCountSwitch(kFewest, kMost);
    answerSwitch = MakeKeySwitch("@hw_edit_select_answer", true);
    SetOptionEntries(answerSwitch, optionCount, "@btntxt_common_none");
    AppendRow(answerSwitch);
    return true;
}

bool CHWCSelect::OnCountChanged(int id, void*, void*, void*) {
    if (id != CLCSwitchs::kEventChanged)
        return false;
    const int selected = SelectedIndex(countSwitch);
    // Entry 3 means 3 + 2 = 5 options.
    optionCount = selected < 0 ? kFewest : selected + kFewest;
    RemakeAnswers();
    container->Relayout(0);
    return true;
}

void CHWCSelect::RemakeAnswers() {
    const int kept = SelectedIndex(answerSwitch);
    SetOptionEntries(answerSwitch, optionCount, "@btntxt_common_none");
    // The answer survives if its entry still exists: cutting to 4 options leaves indices 0 to 4,
    // so D (4) is kept and E (5) falls back to none.
    if (kept > 0 && kept < answerSwitch->GetItemCount())
        answerSwitch->SetItemSelected(kept, true);
    answerSwitch->Build();
}

void CHWCSelect::SetOptionCount(int count) {
    const int index = count - kFewest;
    // A count with no entry changes nothing.
    if (index < 0 || index >= countSwitch->GetItemCount())
        return;
    countSwitch->SetItemSelected(index, true);
    countSwitch->Build();
    OnCountChanged(CLCSwitchs::kEventChanged, nullptr, nullptr, nullptr);
}

bool CHWCSelect::LoadFromJson(vqJson* item) {
    if (!CHWCProblem::LoadFromJson(item))
        return false;
    // The count is set first, as it bounds the key and remakes the entries.
    SetOptionCount(item->getInt("options_count", optionCount));
    // An empty key, or one that names no option, chooses none, as an absent one does.
    const int answer = KeyNumber(item->getString("correct_answer", ""), 0, optionCount - 1);
    // The none entry shifts the index by one: key "2" selects entry 3 (C), and -1 selects entry 0.
    answerSwitch->SetItemSelected(answer + 1, true);
    answerSwitch->Build();
    return true;
}

bool CHWCSelect::SaveToJson(vqJson* item, bool uploadForm) {
    if (!CHWCProblem::SaveToJson(item, uploadForm))
        return false;
    item->setInt("options_count", answerSwitch->GetItemCount() - 1);
    const int chosen = SelectedIndex(answerSwitch);
    if (chosen > 0)
        item->setStdString("correct_answer", std::to_string(chosen - 1));
    return true;
}
