/*
 * Types an explanation into the resolve screen of a seeded question, saves it, and checks the
 * outcome in three places: the homework row in the database, the question object in memory and the
 * opener's notifier. The homework object is built from the same row that the save changes, so the
 * test reads that row again afterwards. The screen gets its ids, question and notifier before its
 * scene is pushed; frames are then stepped until the save is reported.
 */
#include "features/homework/authoring/vqHWResolveScene.h"
#include "features/homework/common/vqResolveChangedNotifier.h"
#include "features/homework/record/vqHomework.h"

#include "app/uploads/vqUploadBatchProvider.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/homework/topics/vqTopicObject.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "ui/widgets/content/CLCEdit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps the reported values in order, so a test can tell one report from none or from two.
class OpenerValues : public vqResolveChangedNotifier {
public:
    void OnResolveChanged(int openerValue) override { values.push_back(openerValue); }
    std::vector<int> values;
};

class DemoHomeworkExplain : public vqtest::DemoPlatformSession {
protected:
    // The seeded homework of class 601 as the teacher's checking screen holds it.
    vqHomework* seededHomework() {
        auto json = std::make_unique<vqJson>();
        // The items column holds a JSON array and is pasted unquoted as the value of item_array,
        // so the parse succeeds only if the column is valid JSON.
        const std::string items = dbValue("SELECT items FROM homework WHERE id = 9001", {});
        EXPECT_TRUE(json->parse((R"({"hw_type":4,"hw_id":"9001","item_array":)" + items + "}").c_str()));
        return vqHomework::createFromJson(json.get());
    }
    // The explanation the service keeps on the homework's first item.
    std::string storedExplanation() {
        vqJson items;
        // getArray finds a member by its key, so the bare array is first wrapped as the member "a"
        // of an object.
        EXPECT_TRUE(items.parse(
            ("{\"a\":" + dbValue("SELECT items FROM homework WHERE id = 9001", {}) + "}").c_str()));
        std::vector<vqJsonNode*>* elements = items.getArray("a");
        return elements && !elements->empty() ? elements->front()->getObject()->getString("explain", "") : "";
    }

    OpenerValues opener;
    // Declared before the registration that refers to it, so it is constructed earlier and
    // destroyed later.
    vqUploadBatchProvider uploadBatches;
    vqtest::ScopedService<vqUploadBatchServices> uploadBatchesRegistered{uploadBatches};
};

// Teacher Wang explains the question of her published homework: she types the explanation in the
// explanation editor and saves; the homework service keeps it on the question, the question shows it at
// once and the checking screen that opened the editor is told.
TEST_F(DemoHomeworkExplain, ATeacherExplainsAQuestionOfHerHomework) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    runScene();
    vqHomework* homework = seededHomework();
    ASSERT_NE(homework, nullptr);
    // Keeps the homework, and with it the question, alive over the frames stepped below; the
    // release at the end pairs with this.
    homework->retain();
    vqTopicObject* question = homework->findItemById(90011);
    ASSERT_NE(question, nullptr);

    vqHWResolveScene* screen = nullptr;
    cocos2d::CCScene* scene = vqHWResolveScene::scene(&screen);
    ASSERT_NE(scene, nullptr);
    screen->SetHomeworkId(homework->getId());
    screen->SetItemId(question->itemId);
    screen->SetQuestion(question);
    // The screen passes this number back through OnResolveChanged, which is why exactly one 4 is
    // expected in opener.values.
    screen->SetOpenerValue(4);
    screen->SetNotifier(&opener);
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    harness.steps(2);
    CLCEdit* edit = screen->GetExplanationEdit();
    ASSERT_NE(edit, nullptr);
    tap(edit);
    harness.typeText("Count the windows first.");
    harness.step();
    EXPECT_STREQ(edit->GetText(), "Count the windows first.");
    tap("Button_82", screen);
    ASSERT_TRUE(harness.stepUntil([&] { return !opener.values.empty(); }));
    EXPECT_EQ(opener.values, std::vector<int>{4});

    vqJson stored;
    // The explain value is a string that itself holds JSON, so a second parse is needed to reach
    // its list.
    ASSERT_TRUE(stored.parse(storedExplanation().c_str())) << storedExplanation();
    std::vector<vqJsonNode*>* list = stored.getArray("list");
    ASSERT_TRUE(list && !list->empty());
    EXPECT_EQ(list->front()->getObject()->getInt("type", 0), 10);
    EXPECT_NE(
        std::string(list->front()->getObject()->getString("content", "")).find("Count the windows first."),
        std::string::npos);
    EXPECT_NE(question->GetExplanationText().find("Count the windows first."), std::string::npos)
        << "the question shows it without reloading";
    homework->release();
}

}  // namespace
