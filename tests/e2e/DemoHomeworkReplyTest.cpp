/*
 * Checks that a homework keeps its identity when the platform's detail reply names a different
 * one. The client is set up to talk to a relay, which passes replies on unchanged at first and
 * later swaps the homework id in the detail reply. The test opens the homework once normally, once
 * with the swapped reply, and then submits an answer through the same object. Dialogs, the running
 * scene and the stored answers together show that nothing moved to the other homework.
 */
#include "features/homework/answer/vqContentEditor.h"
#include "features/homework/answering/vqHWTopicScene.h"
#include "features/homework/common/vqStudentInfo.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/student/vqHWStudentView.h"
#include "features/homework/student/vqHomeworkScene.h"
#include "features/homework/topics/vqTopicObject.h"

#include "app/public/vqAppEntry.h"
#include "app/uploads/vqUploadBatchProvider.h"
#include "app/zones/vqSessionDataStores.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCScene.h"
#include "testing/RecordingHomeworkEvents.h"
#include "testing/RewritingRelay.h"
#include "tests/e2e/DemoHomeworkShell.h"
#include "tools/demo-server/DemoClientHome.h"
#include "ui/widgets/CListView.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Used both to install the rewrite and to count the replies it changed, so the two must name the
// same path.
constexpr const char* kDetailPath = "/hw3/rest/hwlist/stuhwinfo";

int PortOf(const std::string& url) {
    // Takes the digits after the last colon, so a url ending in ":8080" gives 8080. The url must
    // carry a port: without one there is no number there for stoi to read.
    return std::stoi(url.substr(url.rfind(':') + 1));
}

// The pupil's client reaches the demo platform through a relay that can rewrite the platform's replies.
class DemoHomeworkReplies : public vqtest::DemoHomeworkShell {
protected:
    DemoHomeworkReplies() {
        std::string error;
        // Runs after the members are built, so the relay's address is known, and before sign-in.
        // The home is given the relay as base url, while the instant messaging address is still
        // the platform's own.
        EXPECT_TRUE(demo::DemoClientHome::Write(harness.home().dataRoot(), {"vqstudent"}, relay.baseUrl(),
                                                platform.db(), &error, platform.server().imAddress()))
            << error;
    }
    vqHWStudentView* openAsPupil() {
        EXPECT_TRUE(signIn("pupil01", "pupil123"));
        stores->ReadZoneList();
        EXPECT_TRUE(harness.stepUntil([&] { return stores->GetZoneList().size() >= 2; }));
        harness.steps(5);
        return openHomeworkPanel<vqHWStudentView>();
    }
    vqHomework* listed(vqHWStudentView* view, const std::string& id) {
        vqHomework* found = nullptr;
        EXPECT_TRUE(harness.stepUntil([&] {
            // Stops at the first match; the test on found also keeps the pointer once it is set.
            // After a timeout the failure is recorded and null is returned.
            for (unsigned i = 0; !found && i < view->GetHomeworkRecords()->count(); ++i) {
                auto* homework = static_cast<vqHomework*>(view->GetHomeworkRecords()->objectAtIndex(i));
                if (homework->id == id)
                    found = homework;
            }
            return found != nullptr;
        }));
        return found;
    }
    vqHWTopicScene* homeworkPage() {
        cocos2d::CCScene* running = harness.director().getRunningScene();
        cocos2d::CCArray* children = running ? running->getChildren() : nullptr;
        // Null means that no homework page is in front, which the test relies on to show that the
        // second opening was refused.
        return children && children->count() ? dynamic_cast<vqHWTopicScene*>(children->objectAtIndex(0))
                                             : nullptr;
    }
    std::string answersTo(int homeworkId) {
        return platform.db().selectOne(
            "SELECT answers FROM homework_answers WHERE user_id = 2001 AND homework_id = ?", {homeworkId},
            "(none)");
    }

    // Built from the platform's port, which the base class has ready before the members of this
    // class are initialised.
    vqtest::RewritingRelay relay{PortOf(platform.baseUrl())};
    vqAppEntryRegistration homeEntry{vqHomeworkScene::kAppId, vqHomeworkScene::sceneForEntry};
    vqtest::RecordingHomeworkEvents done;
    vqUploadBatchProvider uploadBatches;
    vqtest::ScopedService<vqUploadBatchServices> uploadBatchesRegistered{uploadBatches};
};

// pupil01 opens "My house" (9001) and comes back to it later, when the detail reply is rewritten to name
// "Fractions in five minutes" (9002), another homework of the class: the homework is not opened again and
// stays 9001, and the answer the pupil hands in for it is kept under 9001, none under 9002.
TEST_F(DemoHomeworkReplies, ADetailReplyNamingAnotherHomeworkNeverMovesTheAnswer) {
    ASSERT_TRUE(relay.started());
    vqHWStudentView* view = openAsPupil();
    ASSERT_NE(view, nullptr);
    vqHomework* house = listed(view, "9001");
    ASSERT_NE(house, nullptr);
    house->retain();
    view->OpenHomework(house);
    ASSERT_TRUE(harness.stepUntil([&] { return homeworkPage() != nullptr; }));
    EXPECT_EQ(homeworkPage()->GetHomework(), house);
    // The question is there after the first, unchanged opening, so that detail reply was taken in.
    ASSERT_NE(house->findItemById(90011), nullptr);
    harness.director().popScene();
    harness.steps(3);
    ASSERT_EQ(homeworkPage(), nullptr);

    relay.rewrite(kDetailPath, [](const std::string& body) {
        std::string moved = body;
        const std::string named = "\"hw_id\":\"9001\"";
        const size_t at = moved.find(named);
        // A body without this exact text passes through unchanged, and otherwise the first
        // occurrence is replaced. Both ids have four digits, so the length of the body stays the
        // same.
        if (at != std::string::npos)
            moved.replace(at, named.size(), "\"hw_id\":\"9002\"");
        return moved;
    });
    // Drops earlier dialogs, so that the one checked below can come only from the second opening.
    dialogs.boxes.clear();
    view->OpenHomework(house);
    // Waits for the rewritten reply and for the dialog, so the refusal is tied to the swapped id
    // and not to a request still under way.
    ASSERT_TRUE(
        harness.stepUntil([&] { return relay.rewritten(kDetailPath) == 1 && !dialogs.boxes.empty(); }));
    harness.steps(3);
    EXPECT_EQ(dialogs.boxTexts(), (std::vector<std::string>{"@hw_msg_open_fail"}));
    EXPECT_EQ(homeworkPage(), nullptr) << "a homework read for another one is not opened";
    EXPECT_EQ(house->getId(), "9001");

    // What the pupil composed for the homework goes to that homework.
    cocos2d::CCScene* scene = harness.director().getRunningScene();
    // No homework page is open to supply an editor, so one is built by hand on a list of its own
    // in the running scene.
    CListView* list = CListView::create();
    list->InitWithViewSize(cocos2d::CCSize(1000, 1600), CListView::kDirectionVertical, -1);
    scene->addChild(list);
    vqContentEditor* editor = vqContentEditor::create(list, 100, 20);
    vqJson words;
    ASSERT_TRUE(words.parse(R"({"type":10,"content":"<type=\"text\",size=25,bold=0>Mum and me"})"));
    editor->AddContent(&words);
    ASSERT_NE(house->getFirstItem(), nullptr);
    // Ties the composed words to the question, from which submit takes the answer.
    house->getFirstItem()->SetAnswerEditor(editor);
    // Set before submit, because the outcome is delivered as an event and not by the return value.
    house->SetHandler(&done, event_selector(vqtest::RecordingHomeworkEvents::OnEvent), nullptr);
    vqStudentInfo* pupil = vqStudentInfo::create();
    pupil->uid = 2001;
    pupil->classId = 601;
    ASSERT_TRUE(house->submit(pupil));
    ASSERT_TRUE(harness.stepUntil([&] { return !done.events.empty(); }));
    // Compares the whole list, so a second event or another code would fail the test.
    EXPECT_EQ(done.events, (std::vector<std::pair<int, int>>{{1002, 1}}));
    EXPECT_NE(answersTo(9001).find("Mum and me"), std::string::npos) << answersTo(9001);
    EXPECT_EQ(answersTo(9002), "(none)");
    // The view's records may keep the homework alive after this, while the handler belongs to the
    // fixture, so the link is cut first.
    house->SetHandler(nullptr, nullptr, nullptr);
    house->release();
}

}  // namespace
