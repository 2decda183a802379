/*
 * Follows the explanation part of a subject homework from its closed start to the text stored in
 * the record. The tests open an editor through the fixture, act on the explanation object
 * directly, and then judge by the list's rows or by the record's content. A record that already
 * has an explanation is prepared before the editor opens, because that decides whether the part
 * starts open.
 */
#include "features/homework/editor/vqHWEditorExplanation.h"

#include "base/vqJsonNode.h"
#include "features/homework/topics/vqTopicObject.h"
#include "tests/features/homework/editor/EditorFixture.h"
#include "ui/common/vqDateObject.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hweditor {
namespace {

class EditorExplanation : public EditorFixture {
protected:
    // Whether the rows below the explanation's header show.
    static bool rowsShown(vqHWEditorScene* editor) {
        // Finds the rows by their order, not by name. The header does not count, as its order
        // equals kHeaderOrder, and the result is false when no later row exists.
        CLCListView* list = editor->GetList();
        bool any = false;
        for (int i = 0; i < list->GetCellCount(); ++i) {
            auto* row = dynamic_cast<CLCBase*>(list->GetItemAt(i));
            if (row && row->layoutOrder > vqHWEditorExplanation::kHeaderOrder)
                any = any || row->isVisible();
        }
        return any;
    }
};

TEST_F(EditorExplanation, ANewSubjectHomeworkStartsClosedAndTheToggleOpensIt) {
    vqHWEditorScene* editor = open(vqHomework::kMultiMedia);
    ASSERT_NE(editor, nullptr);
    vqHWEditorExplanation* explanation = editor->GetExplanation();
    ASSERT_NE(explanation, nullptr);
    EXPECT_FALSE(explanation->IsOpen());
    EXPECT_FALSE(rowsShown(editor));
    // Calls the toggle handler directly with null for the other arguments, so no tap has to be
    // placed on the screen.
    explanation->OnToggle(2001, nullptr, nullptr, nullptr);
    EXPECT_TRUE(explanation->IsOpen());
    EXPECT_TRUE(rowsShown(editor));
    // This second editor is pushed on top of the first; TearDown pops both.
    EXPECT_EQ(open(vqHomework::kNotice)->GetExplanation(), nullptr) << "only subject homework explains";
}

TEST_F(EditorExplanation, AReEditedExplanationOpensAndIsWrittenBackAsTheFirstElement) {
    vqHomework* record = vqHomework::create(vqHomework::kMultiMedia);
    record->editing = true;
    record->receivers = {601};
    record->submitType = 0x02;
    // One day after the pinned time, so the deadline is still ahead when the editor opens.
    record->expireDate->setTime(Now() + 86400);
    record->getFirstItem()->SetQuestionText("Draw a map");
    record->getFirstItem()->SetExplanationText("North is up");
    vqHWEditorScene* editor = open(vqHomework::kMultiMedia, record);
    ASSERT_NE(editor, nullptr);
    vqHWEditorExplanation* explanation = editor->GetExplanation();
    ASSERT_NE(explanation, nullptr);
    EXPECT_TRUE(explanation->IsOpen());
    explanation->GetEdit()->SetText("North is at the top");
    // The checks below read the record and not the edit field, so they depend on this call to
    // carry the new text over.
    explanation->WriteBack();
    vqTopicObject* content = record->getFirstItem();
    vqJson* json = content->GetContentJson(vqTopicObject::kExplanation);
    ASSERT_NE(json, nullptr);
    std::vector<vqJsonNode*>* list = json->getArray("list");
    ASSERT_TRUE(list && !list->empty());
    vqJson* first = list->front()->getObject();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getInt("type", 0), 10);
    // Searches for the text instead of comparing the whole, so anything stored around it does not
    // matter.
    EXPECT_NE(content->GetExplanationText().find("North is at the top"), std::string::npos);
}

}  // namespace
}  // namespace hweditor
