/*
 * Drives transfer nodes with scripted task reports and checks what they show, hold and announce.
 * TestNode returns a ScriptedTask from CreateTask, so a test plays the transfer by calling Report
 * on it. The node is also its own event target and logs each event with the state it held at that
 * moment. Tests compare that log with the overlay, the held task and what the app, platform and
 * dialog fakes recorded. The fixture installs the text tables and a running scene before a test
 * body builds its first node.
 */
#include "ui/widgets/nodes/CTaskNode.h"

#include "base/vqEdition.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Slider.h"
#include "runtime/vqTextTables.h"
#include "testing/EngineHarness.h"
#include "tests/ui/common/ProgramResources.h"
#include "tests/ui/widgets/nodes/TransferNodeFakes.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/nodes/CWaitingNode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using vqtest::ScriptedTask;

// A node whose transfers the test scripts.
class TestNode : public CTaskNode {
public:
    // The node is autoreleased, so the caller owns nothing: a parent or a retain has to keep it
    // past the next pool drain. The default is a picture kind because a voice node refuses link
    // actions.
    static TestNode* create(int kind = kKindDownloadImage) {
        auto* node = new TestNode();
        node->init();
        node->autorelease();
        node->m_nKind = kind;
        node->setContentSize(cocos2d::CCSize(200, 300));
        return node;
    }
    // The pointer is kept without a retain. A test that needs a task after its node has let go
    // must retain it first, as the restart test does.
    CBackgroundTask* CreateTask() override {
        last = ScriptedTask::create();
        return last;
    }
    // Setting prepares to false makes StartTask return false, and the node drops the task it had
    // just created.
    bool PrepareTask() override { return prepares; }
    std::string GetActionSubject() override { return "image:7"; }
    std::string GetSubjectCachePath() override { return "/cache/image_7"; }
    // Progress arrives as an integer packed into the first pointer, and the second pointer is the
    // sending node. Reading m_nLastState inside the callback records the state before the node
    // updates it, which is how the order of report and reaction is proved.
    bool OnReport(int id, void* p1, void* p2, void*) {
        reports.push_back({id, static_cast<int>(reinterpret_cast<intptr_t>(p1)), p2 == this, m_nLastState});
        return false;
    }
    // One logged event. The defaulted comparison lets a whole log be checked against an expected
    // vector in a single step.
    struct Report {
        int state, progress;
        bool fromNode;
        int lastStateBefore;
        bool operator==(const Report&) const = default;
    };
    ScriptedTask* last = nullptr;
    bool prepares = true;
    std::vector<Report> reports;
};

class TaskNodeTest : public ::testing::Test {
protected:
    TaskNodeTest() {
        auto tables = std::make_unique<rapidjson::Document>();
        tables->Parse(R"({"RscStrings":{"dl_restoring":"Restoring"},)"
                      R"("MsgStrings":{"opensaveddocpromptwin":"Open it?","doc_open_fail":"Cannot open"}})");
        vqSetTextTables(std::move(tables));
        scene = cocos2d::CCScene::create();
        // runWithScene only queues the scene. The step after it lets the director switch, so later
        // steps and advances reach nodes added to this scene.
        harness.director().runWithScene(scene);
        harness.step();
    }
    // The text tables are global, so they are cleared here to keep one test's strings from
    // reaching the next.
    ~TaskNodeTest() override { vqSetTextTables(nullptr); }
    // Style and handler are set before any StartTask, because starting already reports state 1.
    // The scene's reference keeps the node alive once the autorelease pool drains.
    TestNode* Node(int flags) {
        TestNode* node = TestNode::create();
        node->SetWaitingStyle(flags, cocos2d::ccc3(0, 0, 0));
        node->SetHandler(node, event_selector(TestNode::OnReport), nullptr);
        scene->addChild(node);
        return node;
    }
    // Only direct children are searched, and the first label found counts as the notice. The child
    // array is null on a node that never had a child, hence the test inside the loop condition.
    static cocos2d::CCLabelTTF* NoticeOf(CTaskNode* node) {
        cocos2d::CCArray* children = node->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(children->objectAtIndex(i)))
                return label;
        return nullptr;
    }

    // Members are built in this order and destroyed in reverse, so the harness exists before the
    // fakes and outlives them.
    vqtest::EngineHarness harness;
    uicommontest::ProgramResources resources;
    vqtest::NodeApp app;
    vqtest::NodePlatform platform;
    vqtest::DialogsFor dialogs;
    cocos2d::CCScene* scene = nullptr;
};

TEST_F(TaskNodeTest, EachStateIsReportedBeforeTheNodeReactsToIt) {
    TestNode* node = Node(CTaskNode::kWaitSpinner | CTaskNode::kWaitBar | CTaskNode::kWaitPercent);
    ASSERT_TRUE(node->StartTask());
    ScriptedTask* task = node->last;
    task->Report(1, 42);
    CWaitingNode* waiting = node->GetWaitingNode();
    ASSERT_NE(waiting, nullptr);
    EXPECT_TRUE(waiting->isVisible());
    task->Report(1, 43);
    EXPECT_STREQ(waiting->GetPercentLabel()->getString(), "43%");
    EXPECT_EQ(waiting->GetBar()->getPercent(), 43);
    task->Report(4, 43);
    EXPECT_EQ(node->GetLastState(), 4);
    EXPECT_EQ(node->GetTask(), task) << "state 4 keeps the task";
    // State 2 hides the overlay but does not remove it, so the waiting pointer stays usable for
    // the second run below. The node also lets the task go, which is why the following report of 3
    // leaves no trace.
    task->Report(2, 100);
    EXPECT_FALSE(waiting->isVisible());
    EXPECT_EQ(node->GetTask(), nullptr);
    task->Report(3, 0);
    EXPECT_EQ(node->GetLastState(), 2) << "a released task's reports do not count";
    // The columns are state, progress, sent by the node, and last state before the report. The
    // first row comes from StartTask itself, and the last column trails the first by one row: 0,
    // 1, 1, 1, 4.
    const std::vector<TestNode::Report> expected = {
        {1, 0, true, 0}, {1, 42, true, 1}, {1, 43, true, 1}, {4, 43, true, 1}, {2, 100, true, 4}};
    EXPECT_EQ(node->reports, expected);

    ASSERT_TRUE(node->StartTask());
    node->last->Report(3, 0);
    EXPECT_TRUE(waiting->GetFailureMark()->isVisible());
    EXPECT_FALSE(waiting->GetSpinner()->isVisible());
    EXPECT_EQ(node->GetTask(), nullptr);

    // State 5 removes the overlay rather than hiding it, so waiting must not be used after this
    // report.
    ASSERT_TRUE(node->StartTask());
    node->last->Report(5, 0);
    EXPECT_EQ(node->GetWaitingNode(), nullptr) << "the overlay goes";
    ASSERT_NE(NoticeOf(node), nullptr);
    EXPECT_EQ(node->GetTask(), nullptr);
}

// The parent program has no restoring state: a node keeps its overlay and task.
TEST_F(TaskNodeTest, OnlyTheStudentProgramShowsTheRestoringState) {
    const struct {
        Edition edition;
        bool restoring;
    } cases[] = {{Edition::Student, true}, {Edition::Parent, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.edition));
        // The scope object needs a name: a temporary would end on this line, before the node is
        // built and the reports arrive.
        const vqEdition::ScopedForTest edition(c.edition);
        TestNode* node = Node(CTaskNode::kWaitSpinner);
        ASSERT_TRUE(node->StartTask());
        ScriptedTask* task = node->last;
        task->Report(1, 10);
        task->Report(5, 0);
        // Each check compares two booleans so that one line serves both editions. For Student the
        // notice exists while overlay and task are null, and for Parent all three are the other
        // way round.
        EXPECT_EQ(NoticeOf(node) != nullptr, c.restoring);
        EXPECT_EQ(node->GetWaitingNode() == nullptr, c.restoring);
        EXPECT_EQ(node->GetTask() == nullptr, c.restoring);
        task->Report(3, 0);  // the end lets a kept task go
    }
}

TEST_F(TaskNodeTest, ANodeWithoutWaitingFlagsShowsOnlyTheFailureMark) {
    TestNode* node = Node(0);
    ASSERT_TRUE(node->StartTask());
    node->last->Report(1, 30);
    // With no flags, progress creates no overlay at all. The failure report then makes one on
    // demand, holding the mark but no spinner.
    EXPECT_EQ(node->GetWaitingNode(), nullptr);
    node->last->Report(3, 30);
    ASSERT_NE(node->GetWaitingNode(), nullptr);
    EXPECT_TRUE(node->GetWaitingNode()->GetFailureMark()->isVisible());
    EXPECT_EQ(node->GetWaitingNode()->GetSpinner(), nullptr);
}

TEST_F(TaskNodeTest, ARestartKeepsTheFollowUpMessageAndCountsOnlyTheNewTask) {
    TestNode* node = Node(CTaskNode::kWaitSpinner);
    cocos2d::CCObject* message = cocos2d::CCNode::create();
    node->SetFollowUp(message);
    ASSERT_TRUE(node->StartTask());
    ScriptedTask* first = node->last;
    // The node gives this task up on restart, but the test still reads its cancel count and
    // reports through it, so it takes its own reference until the release below.
    first->retain();
    EXPECT_EQ(first->GetFollowUp(), message);
    ASSERT_TRUE(node->StartTask());
    ScriptedTask* second = node->last;
    EXPECT_EQ(first->cancels, 1);
    EXPECT_EQ(first->GetFollowUp(), nullptr) << "the replaced task gives the message up";
    EXPECT_EQ(second->GetFollowUp(), message);
    first->Report(3, 0);
    // The second start set the state to 1. Had the first task's report of 3 been heard, it would
    // have overwritten that value.
    EXPECT_EQ(node->GetLastState(), 1) << "the replaced task is not heard";
    second->Report(2, 100);
    EXPECT_EQ(node->GetFollowUp(), message);
    first->release();

    node->prepares = false;
    EXPECT_FALSE(node->StartTask());
    EXPECT_EQ(node->GetTask(), nullptr) << "a task that cannot be prepared is let go";
}

TEST_F(TaskNodeTest, ARunningTaskHoldsItsNodeAndAFreedNodeDropsItsRequests) {
    TestNode* node = Node(0);
    ASSERT_TRUE(node->StartTask());
    // This reference keeps the node readable after it leaves the scene. A count above one then
    // proves that something besides the test still holds it.
    node->retain();
    node->removeFromParent();
    harness.step();
    EXPECT_GT(node->retainCount(), 1u) << "the task's handler holds the node";
    node->last->Report(2, 100);
    node->release();
    harness.step();
    harness.step();
    ASSERT_FALSE(app.cancelled.empty());
    // The node is gone by now, so its pointer serves only as an address to compare and must not be
    // dereferenced.
    EXPECT_EQ(app.cancelled.back(), node) << "the node was freed and dropped its requests";
}

TEST_F(TaskNodeTest, TheOverlayStacksPercentBarAndSpinnerFromTheBottomShrinkingTheGap) {
    struct Case {
        float height;
    } cases[] = {{300}, {90}};
    for (const Case& c : cases) {
        CWaitingNode* waiting = CWaitingNode::create();
        ASSERT_TRUE(waiting->InitWithFlags(7, cocos2d::CCSize(200, c.height)));
        EXPECT_FALSE(waiting->isVisible());
        cocos2d::CCNode* parts[] = {waiting->GetPercentLabel(), waiting->GetBar(), waiting->GetSpinner()};
        // The starting top lies far below any part, so the first one passes. The 0.01 in the
        // comparison absorbs float rounding.
        float top = -1e9f, total = 0;
        for (cocos2d::CCNode* part : parts) {
            ASSERT_NE(part, nullptr);
            const cocos2d::CCRect box = part->boundingBox();
            EXPECT_FLOAT_EQ(box.getMidX(), 100) << "centred";
            EXPECT_GE(box.getMinY() + 0.01f, top) << "stacked upwards";
            top = box.getMaxY();
            total += box.size.height;
        }
        const float bottom = parts[0]->boundingBox().getMinY();
        // Three parts have two gaps of 20, hence the 40. Parts totalling 100 in a height of 300
        // make a block of 140 from 80 to 220, with equal margins. Parts totalling 70 in a height
        // of 90 leave 20 for both gaps, and the block runs from 0 to 90.
        if (total + 40 <= c.height) {
            EXPECT_NEAR(parts[1]->boundingBox().getMinY() - parts[0]->boundingBox().getMaxY(), 20, 0.01);
            EXPECT_NEAR(bottom, c.height - top, 0.01) << "the block is centred";
        } else {
            EXPECT_NEAR(bottom, 0, 0.01) << "the gap shrinks so the parts fill the node";
            EXPECT_NEAR(top, c.height, 0.01);
        }
    }
}

TEST_F(TaskNodeTest, ActionsOpenLinksThroughTheRunnerOrTheStoreAndOnlyWebAddresses) {
    TestNode* linked = Node(0);
    // A node with a link URI hands it straight to the app. Without one, as in the cases below, it
    // asks the app for the address by key and shows the waiting dialog until the answer comes. A
    // null key falls back to the action subject, image:7.
    linked->SetTaskInfo(CTaskNode::kActionLink, nullptr, "t", cocos2d::ccc3(0, 0, 0));
    linked->SetLinkUri("vqstudent://notice?id=3");
    EXPECT_TRUE(linked->PerformAction());
    EXPECT_EQ(app.uris, std::vector<std::string>{"vqstudent://notice?id=3"});

    struct Case {
        const char* key;
        const char* value;
        const char* asked;
        bool opened;
    } cases[] = {
        {"k1", "https://example.test/a", "k1", true},
        {nullptr, "http://example.test/b", "image:7", true},
        {"k3", "javascript:alert(1)", "k3", false},
        {"k4", "file:///etc/passwd", "k4", false},
        {"k5", "\\\\host\\share", "k5", false},
        {"k6", "/relative", "k6", false},
        {"k7", "https://example.test/\n", "k7", false},
    };
    for (const Case& c : cases) {
        TestNode* node = Node(0);
        node->SetTaskInfo(CTaskNode::kActionLink, c.key, "", cocos2d::ccc3(0, 0, 0));
        // The platform fake is shared by all passes, so earlier addresses are cleared to let the
        // count below speak for one case.
        platform.browserUrls.clear();
        // The result is true even for addresses that are refused later, because the address is
        // unknown until the app answers.
        EXPECT_TRUE(node->PerformAction());
        EXPECT_TRUE(dialogs.waitingShown);
        ASSERT_EQ(app.keys.back(), c.asked);
        app.Answer(0, c.value);
        EXPECT_FALSE(dialogs.waitingShown);
        EXPECT_EQ(platform.browserUrls.size(), c.opened ? 1u : 0u) << c.value;
    }

    TestNode* voice = TestNode::create(CTaskNode::kKindVoice);
    voice->SetTaskInfo(CTaskNode::kActionLink, "k", "", cocos2d::ccc3(0, 0, 0));
    EXPECT_FALSE(voice->PerformAction()) << "only picture nodes act";
    TestNode* plain = Node(0);
    EXPECT_FALSE(plain->PerformAction());
}

TEST_F(TaskNodeTest, ADocumentIsSavedUnderACleanNameAndOpensOnlyAfterYes) {
    TestNode* node = Node(0);
    // The folders and the final .exe are dropped from the title. The subject image:7 has no
    // extension to add, so report.pdf remains.
    node->SetTaskInfo(CTaskNode::kActionDocument, nullptr, "../../report.pdf.exe", cocos2d::ccc3(0, 0, 0));
    platform.savePath = "/home/u/report.pdf";
    ASSERT_TRUE(node->PerformAction());
    ASSERT_EQ(platform.saveSources, std::vector<std::string>{"/cache/image_7"});
    EXPECT_EQ(platform.saveNames.back(), "report.pdf") << "the subject's own kind decides the extension";
    EXPECT_EQ(node->GetSavedFilePath(), "/home/u/report.pdf");
    auto* box = dynamic_cast<CTouchClearMsg*>(scene->getChildren()->lastObject());
    ASSERT_NE(box, nullptr) << "the open question is asked";
    // The yes is only noted during this call. The file opens a moment later, so the list is still
    // empty until time advances.
    box->Fire(1000, nullptr, nullptr);
    EXPECT_TRUE(platform.opened.empty());
    harness.advance(0.2f);
    EXPECT_EQ(platform.opened, std::vector<std::string>{"/home/u/report.pdf"});

    // A failed save still counts as a handled action, but it must empty the saved path so that the
    // earlier file is not taken for the result.
    platform.savePath.clear();
    platform.saveError = "cannot read";
    ASSERT_TRUE(node->PerformAction());
    EXPECT_TRUE(node->GetSavedFilePath().empty());
}

// Names are written between quotes inside an angle-bracket tag, so characters that would end
// either one are refused, as is a name of 1025 characters. Titles are repaired instead: double
// quotes become single, a backslash becomes a slash and a tab is dropped.
TEST(TaskNodeNames, RefusesNamesThatBreakATagAndCleansTitles) {
    EXPECT_TRUE(CTaskNode::IsWritableName("image:12"));
    EXPECT_TRUE(CTaskNode::IsWritableName("/home/u/a b.png"));
    for (const char* bad : {"a\"b", "a\\b", "a<b", "a>b", "a\nb"})
        EXPECT_FALSE(CTaskNode::IsWritableName(bad)) << bad;
    EXPECT_FALSE(CTaskNode::IsWritableName(std::string(1025, 'a')));
    EXPECT_EQ(CTaskNode::CleanTitle("say \"hi\"\\now\t!"), "say 'hi'/now!");
}

}  // namespace
