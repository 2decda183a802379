/*
 * Checks that an unfinished homework answer outlives the page and the session it was composed in,
 * and is dropped once it is handed in or emptied. Most tests go through the real page: open it,
 * start the answer, put content into the editor, leave, then open a newly made homework with the
 * same id and see whether an editor is already there. The last test skips the page and works on
 * the draft file directly, with contents written by hand. The page and the file tests meet in the
 * entry name, the homework id hw-9.
 */
#include "tests/features/homework/answering/AnsweringFixture.h"

#include "base/vqJson.h"
#include "features/homework/answer/vqContentEditor.h"
#include "features/homework/answering/vqHWAnswerDraft.h"
#include "features/homework/topics/vqTopicObject.h"
#include "testing/PictureFiles.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCContentOrigin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using vqtest::AnsweringFixture;

constexpr const char* kWords = R"({"type":10,"content":"<type=\"text\",size=25,bold=0>Mum and me"})";

// Each call of MediaHomework builds a new object with the same id, so an answer found on a later
// one can't have come from the earlier object's memory.
class AnswerDraft : public AnsweringFixture {
protected:
    // "Pictures and words" homework hw-9 with one question, taking text and pictures.
    vqHomework* MediaHomework() {
        return MakeHomework(HomeworkJson(4, "hw-9", R"("tag_behf":8,"hw_submit_type":3)", {Item(2, 90)}));
    }
    // Null means the question has no content editor, which the tests read as "no answer is
    // offered". The homework must have a first item.
    static vqContentEditor* EditorOf(vqHomework* homework) {
        return dynamic_cast<vqContentEditor*>(homework->getFirstItem()->GetAnswerEditor());
    }
    // What the pick and edit screens hand the editor: the pupil's own content.
    static void Compose(vqContentEditor* editor, const std::vector<std::string>& items) {
        // Stays in force to the end of the function, so each AddContent below runs with the origin
        // set to Own.
        CLCContentOriginScope own(vqContentOrigin::Own);
        for (const std::string& text : items) {
            vqJson item;
            // A failed assertion leaves only this helper, not the calling test; the remaining
            // items are then not added.
            ASSERT_TRUE(item.parse(text.c_str())) << text;
            editor->AddContent(&item);
        }
    }
    // Gives each saved item as JSON text, so that answers of different editors can be compared
    // with ==. An editor that saves no list gives an empty vector.
    static std::vector<std::string> Kept(vqContentEditor* editor) {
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
};

// The pupil types an answer and adds a picture, then the client is closed before the answer is handed in:
// opened again in a new session, the homework shows both; once handed in, nothing is kept.
TEST_F(AnswerDraft, AnAnswerComposedBeforeTheClientClosedComesBackUntilHandedIn) {
    const std::string picture = (harness.home().dataRoot() / "picked" / "house.jpg").string();
    vqtest::WriteJpegPicture(picture, 64, 48);
    const std::string photo = R"({"type":23,"image":")" + picture + R"(","w":64,"h":48})";

    vqHomework* homework = MediaHomework();
    vqHWTopicScene* screen = Open(vqHWTopicScene::kModeHomework, homework);
    ASSERT_NE(screen, nullptr);
    screen->StartAnswer(homework);
    harness.steps(2);
    ASSERT_NE(EditorOf(homework), nullptr);
    Compose(EditorOf(homework), {kWords, photo});
    // Taken as text because QuitAndSignInAgain releases the homework: neither it nor its editor
    // may be touched after that call.
    const std::vector<std::string> composed = Kept(EditorOf(homework));
    ASSERT_EQ(composed.size(), 2u);
    const std::string file = vqHWAnswerDraft::PathForUser();
    ASSERT_FALSE(file.empty());
    // The file is there although the page is still open and no save was asked for.
    EXPECT_TRUE(fs::exists(file));
    // The mask leaves just the nine rwx bits, so the check is for exactly 0600: no access for
    // group or others.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    QuitAndSignInAgain();
    EXPECT_EQ(vqHWAnswerDraft::PathForUser(), file);
    vqHomework* again = MediaHomework();
    vqHWTopicScene* reopened = Open(vqHWTopicScene::kModeHomework, again);
    ASSERT_NE(reopened, nullptr);
    // StartAnswer is not called this time; opening the page alone has to bring the editor back.
    ASSERT_NE(EditorOf(again), nullptr) << "the answer is offered again";
    EXPECT_EQ(Kept(EditorOf(again)), composed);
    ASSERT_EQ(EditorOf(again)->GetControls().size(), 2u);
    EXPECT_EQ(EditorOf(again)->GetControls()[1]->typeCode, 23);

    // Opened a second time before it is handed in, it is there still.
    QuitAndSignInAgain();
    // Guards against a draft that is used up by being read: the first reopening must leave the
    // entry in the file.
    vqHomework* third = MediaHomework();
    Open(vqHWTopicScene::kModeHomework, third);
    ASSERT_NE(EditorOf(third), nullptr);
    EXPECT_EQ(Kept(EditorOf(third)), composed);

    // Handed in (text only, so no upload is needed), nothing is kept.
    EditorOf(third)->RemoveAll();
    Compose(EditorOf(third), {kWords});
    ASSERT_TRUE(Running()->Submit(third));
    ASSERT_TRUE(WaitForRequestsTo(vqtest::FakeHomeworkService::kSubmit, 1));
    // The request reaching the server is not enough, as the reply still has to be handled on the
    // client. The draft is looked up only after the homework counts as submitted.
    ASSERT_TRUE(harness.stepUntil([&] { return third->hasState(vqHomework::kSubmitted); }));
    vqJson left;
    EXPECT_FALSE(vqHWAnswerDraft(file).Read("hw-9", &left));
    QuitAndSignInAgain();
    vqHomework* fourth = MediaHomework();
    Open(vqHWTopicScene::kModeHomework, fourth);
    EXPECT_EQ(EditorOf(fourth), nullptr) << "nothing is offered once handed in";
}

// Deleting every part of the answer keeps nothing.
TEST_F(AnswerDraft, AnEmptiedAnswerKeepsNothing) {
    vqHomework* homework = MediaHomework();
    vqHWTopicScene* screen = Open(vqHWTopicScene::kModeHomework, homework);
    screen->StartAnswer(homework);
    Compose(EditorOf(homework), {kWords});
    vqJson kept;
    // Shows that an entry existed, so that the failing Read at the end proves a removal and not a
    // draft that was never written.
    ASSERT_TRUE(vqHWAnswerDraft(vqHWAnswerDraft::PathForUser()).Read("hw-9", &kept));
    CLCBase* words = EditorOf(homework)->GetControls()[0];
    EditorOf(homework)->OnControlMenuAction(4001, nullptr, reinterpret_cast<void*>(vqContentEditor::kDelete),
                                            words);
    harness.steps(2);
    ASSERT_TRUE(EditorOf(homework)->GetControls().empty());
    vqJson after;
    EXPECT_FALSE(vqHWAnswerDraft(vqHWAnswerDraft::PathForUser()).Read("hw-9", &after));
}

// A parent composing for one child: the answer comes back for that child, never for another one.
TEST_F(AnswerDraft, AnAnswerComposedForOneChildIsOfferedForThatChildOnly) {
    // The session stays that of kPupil and the homework id is the same throughout, so only the uid
    // given to Open can keep the two answers apart.
    constexpr int kChild = 7002;
    vqHomework* homework = MediaHomework();
    vqHWTopicScene* screen = Open(vqHWTopicScene::kModeHomework, homework, kChild);
    screen->StartAnswer(homework);
    Compose(EditorOf(homework), {kWords});
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.steps(2);

    vqHomework* other = MediaHomework();
    Open(vqHWTopicScene::kModeHomework, other, kPupil);
    EXPECT_EQ(EditorOf(other), nullptr);
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.steps(2);
    // Comes after the visit under the other uid, so it also shows that this visit left the child's
    // draft in place.
    vqHomework* same = MediaHomework();
    Open(vqHWTopicScene::kModeHomework, same, kChild);
    ASSERT_NE(EditorOf(same), nullptr);
    EXPECT_EQ(EditorOf(same)->GetControls().size(), 1u);
}

// The kept file is outside input on the next start: whatever it holds reads as kept or as nothing.
TEST_F(AnswerDraft, TheFileIsReadAsItsEntriesOrAsNothing) {
    const std::string file = (harness.home().dataRoot() / "drafts" / "hwanswers.json").string();
    fs::create_directories(fs::path(file).parent_path());
    struct Case {
        const char* name;
        std::string text;
        size_t items;  // read under "hw-9"
    };
    // Elements that are not objects are dropped one by one, so the second case keeps 1 of 3. A
    // count of 0 means that Read itself must return false. The oversized text is well-formed JSON
    // whose content alone has kMaxFileBytes characters, so its length is the only ground for
    // refusing it.
    const Case cases[] = {
        {"an entry", R"({"hw-9":{"list":[{"type":10,"content":"a"},{"type":23,"image":"x"}]}})", 2},
        {"elements that are no items", R"({"hw-9":{"list":[1,"a",{"type":10,"content":"a"}]}})", 1},
        {"a list that is no array", R"({"hw-9":{"list":{"type":10}}})", 0},
        {"an entry that is no object", R"({"hw-9":[{"type":10}]})", 0},
        {"another homework's entry", R"({"hw-8":{"list":[{"type":10,"content":"a"}]}})", 0},
        {"no JSON", "{\"hw-9\":{\"list\":[", 0},
        {"past its size bound",
         "{\"hw-9\":{\"list\":[{\"type\":10,\"content\":\"" +
             std::string(vqHWAnswerDraft::kMaxFileBytes, 'a') + "\"}]}}",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary stream closes at the end of the statement, so the whole text is on disk
        // before Read opens the file.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        vqJson read;
        EXPECT_EQ(vqHWAnswerDraft(file).Read("hw-9", &read), c.items > 0);
        std::vector<vqJsonNode*>* list = read.getArray("list");
        EXPECT_EQ(list ? list->size() : 0u, c.items);
    }

    // A write replaces its own entry and leaves the others.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        << R"({"hw-8":{"list":[{"type":10,"content":"b"}]}})";
    vqJson content;
    ASSERT_TRUE(content.parse(R"({"list":[{"type":10,"content":"c"}]})"));
    EXPECT_TRUE(vqHWAnswerDraft(file).Write("hw-9", &content));
    // Written twice on purpose: the list must still have one element below, so a second write
    // replaces the entry and does not append to it.
    EXPECT_TRUE(vqHWAnswerDraft(file).Write("hw-9", &content));
    vqJson eight, nine;
    EXPECT_TRUE(vqHWAnswerDraft(file).Read("hw-8", &eight));
    ASSERT_TRUE(vqHWAnswerDraft(file).Read("hw-9", &nine));
    EXPECT_EQ(nine.getArray("list")->size(), 1u);
    EXPECT_TRUE(vqHWAnswerDraft(file).Remove("hw-9"));
    EXPECT_FALSE(vqHWAnswerDraft(file).Read("hw-9", &nine));
    EXPECT_TRUE(vqHWAnswerDraft(file).Read("hw-8", &eight));
    EXPECT_TRUE(vqHWAnswerDraft(file).Remove("hw-7")) << "nothing kept is nothing to remove";

    // Nowhere to keep it: the caller hears so.
    EXPECT_FALSE(vqHWAnswerDraft(file).Write("", &content));
    // An empty path fails like the empty id above. In the next line the parent is a regular file,
    // still there because it holds hw-8, so no directory can be made in its place.
    EXPECT_FALSE(vqHWAnswerDraft("").Write("hw-9", &content));
    EXPECT_FALSE(vqHWAnswerDraft(file + "/under-a-file.json").Write("hw-9", &content));
}

}  // namespace
