/*
 * Edits a true/false item by adding one single-select answer row to the shared problem editor and
 * translating between its entry index (0 none, 1 right, 2 wrong) and the stored key.
 */
#include "features/homework_v1/public/CHWCJudge.h"

#include "base/vqJson.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/content/CLCSwitchs.h"

#include <climits>

CHWCJudge* CHWCJudge::create() {
    auto* editor = new CHWCJudge();
    editor->autorelease();
    return editor;
}

bool CHWCJudge::Build() {
    if (!CHWCProblem::Build())
        return false;
    answerSwitch = MakeKeySwitch("@hw_edit_judge_answer", true);
    answerSwitch->AddItem("@btntxt_common_none", true, 0);
    answerSwitch->AddItem("@hw_edit_judge_right", false, 1);
    answerSwitch->AddItem("@hw_edit_judge_wrong", false, 2);
    AppendRow(answerSwitch);
    return true;
}

bool CHWCJudge::LoadFromJson(vqJson* item) {
    if (!CHWCProblem::LoadFromJson(item))
        return false;
    // A key that is no number chooses nothing rather than "right".
    const int answer = KeyNumber(item->getString("correct_answer", ""), 0, INT_MAX);
    // A stored "0" selects entry 2 and a higher number entry 1; on -1 the switch keeps the
    // selection Build gave it, which is none.
    if (answer >= 0) {
        answerSwitch->SetItemSelected(answer == 0 ? 2 : 1, true);
        answerSwitch->Build();
    }
    return true;
}

bool CHWCJudge::SaveToJson(vqJson* item, bool uploadForm) {
    if (!CHWCProblem::SaveToJson(item, uploadForm))
        return false;
    const int chosen = SelectedIndex(answerSwitch);
    // With none chosen, no key is written.
    if (chosen == 1 || chosen == 2)
        item->setString("correct_answer", chosen == 1 ? "1" : "0");
    return true;
}
