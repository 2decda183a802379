/*
 * Proves that an unfinished answer outlives the client. One session composes text and a picture,
 * the application object is destroyed and started again, and a second session must show the same
 * content. Both sessions open the homework through the same helper, and the editors' contents are
 * compared as serialised JSON. The platform's answer table is read last, to show that the draft
 * was not submitted on the way.
 */
#include "features/homework/answer/vqContentEditor.h"
#include "features/homework/answering/vqHWTopicScene.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/student/vqHWStudentView.h"
#include "features/homework/student/vqHomeworkScene.h"
#include "features/homework/topics/vqTopicObject.h"

#include "app/public/vqAppEntry.h"
#include "app/zones/vqSessionDataStores.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "testing/PictureFiles.h"
#include "tests/e2e/DemoHomeworkShell.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCContentOrigin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class DemoHomeworkDraft : public vqtest::DemoHomeworkShell {
protected:
    // Signs pupil01 in and opens "My house" (9001) from the homework list; its page, or null.
    vqHWTopicScene* openHouse() {
        // The gtest ASSERT macros return without a value, so a helper that returns a pointer has
        // to use EXPECT and leave with null by itself.
        EXPECT_TRUE(signIn("pupil01", "pupil123"));
        stores->ReadZoneList();
        EXPECT_TRUE(harness.stepUntil([&] { return stores->GetZoneList().size() >= 2; }));
        harness.steps(5);
        auto* view = openHomeworkPanel<vqHWStudentView>();
        if (!view)
            return nullptr;
        vqHomework* house = nullptr;
        EXPECT_TRUE(harness.stepUntil([&] {
            // The records are walked again on every poll because the list fills while frames pass.
            // The walk stops at the first match, and the static_cast relies on the array holding
            // nothing but vqHomework objects.
            for (unsigned i = 0; !house && i < view->GetHomeworkRecords()->count(); ++i) {
                auto* homework = static_cast<vqHomework*>(view->GetHomeworkRecords()->objectAtIndex(i));
                if (homework->id == "9001")
                    house = homework;
            }
            return house != nullptr;
        }));
        if (!house)
            return nullptr;
        view->OpenHomework(house);
        EXPECT_TRUE(harness.stepUntil([&] { return page() != nullptr; }));
        return page();
    }
    // The page is taken from the running scene's first child. No running scene, no children or a
    // first child of another type all give null, so this can be polled during a scene change.
    vqHWTopicScene* page() {
        cocos2d::CCScene* running = harness.director().getRunningScene();
        cocos2d::CCArray* children = running ? running->getChildren() : nullptr;
        return children && children->count() ? dynamic_cast<vqHWTopicScene*>(children->objectAtIndex(0))
                                             : nullptr;
    }
    // Looks only at the homework's first item. Null means there is no page, no item, or no content
    // editor on that item.
    static vqContentEditor* editorOf(vqHWTopicScene* shown) {
        vqTopicObject* content = shown ? shown->GetHomework()->getFirstItem() : nullptr;
        return content ? dynamic_cast<vqContentEditor*>(content->GetAnswerEditor()) : nullptr;
    }
    // Uses the editor's own saving, so two editors compare equal when they would save the same
    // entries in the same order. A missing "list" gives an empty result.
    static std::vector<std::string> composed(vqContentEditor* editor) {
        vqJson saved;
        editor->saveContent(&saved);
        std::vector<std::string> texts;
        std::vector<vqJsonNode*>* list = saved.getArray("list");
        for (size_t i = 0; list && i < list->size(); ++i) {
            std::string text;
            (*list)[i]->getObject()->toString(&text);
            texts.push_back(text);
        }
        return texts;
    }

    vqAppEntryRegistration homeEntry{vqHomeworkScene::kAppId, vqHomeworkScene::sceneForEntry};
};

// pupil01 types an answer to "My house" and adds a picture, then quits the client before handing it in:
// the next client on this computer shows both when the homework is opened.
TEST_F(DemoHomeworkDraft, APupilWhoQuitsMidAnswerFindsTheWordsAndThePictureOnOpeningAgain) {
    vqHWTopicScene* shown = openHouse();
    ASSERT_NE(shown, nullptr);
    shown->StartAnswer(shown->GetHomework());
    harness.steps(2);
    vqContentEditor* editor = editorOf(shown);
    ASSERT_NE(editor, nullptr);
    const std::string picture = (harness.home().root() / "Pictures" / "house.jpg").string();
    // A real file is written because the draft stores its path; the 320 by 240 size matches the w
    // and h given to the editor below.
    vqtest::WriteJpegPicture(picture, 320, 240);
    {
        // What the text screen and the picture picker hand the editor.
        CLCContentOriginScope own(vqContentOrigin::Own);
        // The origin scope above lasts until the end of this block, so it covers just these
        // additions. In the raw literal the backslashes stay in the text, and the JSON parser
        // reads them as escaped quotes inside content.
        for (const std::string& text :
             {std::string(R"({"type":10,"content":"<type=\"text\",size=25,bold=0>Mum, Dad and me"})"),
              R"({"type":23,"image":")" + picture + R"(","w":320,"h":240})"}) {
            vqJson item;
            ASSERT_TRUE(item.parse(text.c_str()));
            editor->AddContent(&item);
        }
    }
    const std::vector<std::string> typed = composed(editor);
    // Without this check, two empty results would compare equal after the restart and the test
    // would pass with nothing saved.
    ASSERT_EQ(typed.size(), 2u);

    // The client quits: its screens, homework objects and application object go.
    harness.director().popToRootScene();
    // From here on the earlier page and editor pointers must not be used. The typed entries are
    // plain string copies, so they survive the teardown.
    harness.steps(3);
    app.reset();
    harness.steps(2);
    // A fatal failure inside startApp would only leave that function; the macro makes it end the
    // test as well.
    ASSERT_NO_FATAL_FAILURE(startApp());
    vqHWTopicScene* again = openHouse();
    ASSERT_NE(again, nullptr);
    // StartAnswer is not called this time, so an editor here means that opening the homework
    // brought the answer back by itself.
    vqContentEditor* restored = editorOf(again);
    ASSERT_NE(restored, nullptr) << "the answer is offered again";
    EXPECT_EQ(composed(restored), typed);
    ASSERT_EQ(restored->GetControls().size(), 2u);
    // The codes 10 and 23 are the "type" values of the two items added earlier, so this also
    // checks that the text still comes before the picture.
    EXPECT_EQ(restored->GetControls()[0]->typeCode, 10);
    EXPECT_EQ(restored->GetControls()[1]->typeCode, 23);
    EXPECT_TRUE(std::filesystem::exists(picture));
    EXPECT_EQ(
        platform.db().selectOne(
            "SELECT COUNT(*) FROM homework_answers WHERE user_id = 2001 AND homework_id = 9001", {}, "?"),
        "0")
        << "nothing was handed in";
}

}  // namespace
