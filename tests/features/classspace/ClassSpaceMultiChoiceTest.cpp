/*
 * Runs the multiple-choice screen of the class space: which buttons the ticks and rights allow,
 * and what delete, move, share and download do with the ticked rows. A test starts a session,
 * opens the class space, enters the choice screen by its button, ticks rows by name and presses an
 * action. The action's outcome is read from the recorded requests, the message boxes and the
 * download manager. A completed action leads back to the class-space screen, while a refused
 * delete leaves the selection as it was.
 */
#include "features/classspace/CClassSpaceMoveScene.h"
#include "features/classspace/CClassSpaceMultiChoiceScene.h"
#include "features/classspace/CClassSpaceShareScene.h"
#include "tests/features/classspace/ClassSpaceTreeFixture.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Pupils may not download "locked.doc" (no pupil download bit); mask 0 means the default, which allows it.
constexpr const char* kRoot = R"({"result":0,"total":5,"data":[
    {"folder_id":5,"res_name":"Maths","type":1},
    {"folder_id":6,"res_name":"Docs","type":1},
    {"folder_id":0,"res_id":"r1","res_name":"locked.doc","type":2,"oprate_role":196871},
    {"folder_id":0,"res_id":"r2","res_name":"open.doc","type":2,"oprate_role":0},
    {"folder_id":0,"res_id":"a|b","res_name":"odd.doc","type":2}]})";

class ClassSpaceMultiChoice : public vqtest::ClassSpaceTree {
protected:
    void SetUp() override { list(601, 0, kRoot); }
    // The button is pressed by name, so the screen is not used. Callers check the result for null
    // before ticking anything.
    CClassSpaceMultiChoiceScene* openChoice(CClassSpaceScene* screen) {
        (void)screen;
        press("Multi_choice");
        return running<CClassSpaceMultiChoiceScene>();
    }
    // Toggles rather than sets: naming a row that is already ticked unticks it. A name that
    // matches no row is passed over without a failure.
    void tick(CClassSpaceMultiChoiceScene* choice, const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            for (size_t i = 0; i < choice->Rows().size(); ++i) {
                if (choice->Rows()[i].entry.res_name == name)
                    choice->ToggleRow(i);
            }
        }
    }
    // Keeps visibility apart from usability, because a button without a usable target stays
    // visible but disabled, while one the user has no right to is hidden.
    struct State {
        bool shown;
        bool usable;
        bool operator==(const State& other) const { return shown == other.shown && usable == other.usable; }
    };
    // A button that is not found compares equal to one that is hidden and disabled. Usable means
    // that it takes touches and is not marked disabled; either one alone is not enough.
    State state(const char* name) {
        auto* button = dynamic_cast<CLCButton*>(named(name));
        if (!button)
            return {false, false};
        return {button->isVisible(), button->isTouchEnabled() && !button->disabled};
    }
    std::string selectAllTitle() {
        auto* button = dynamic_cast<CLCButton*>(named("cancel_0"));
        return button ? button->title : "";
    }
};

// Without a tick no button is usable. Move and delete are hidden from the pupil whatever is
// ticked. Download needs at least one ticked row that the role may take: "locked.doc" alone leaves
// it disabled for the pupil, adding "open.doc" enables it, and for user type 3 "locked.doc" is
// enough by itself.
TEST_F(ClassSpaceMultiChoice, ButtonsFollowTheTicksTheManageRightAndTheDownloadMask) {
    struct Case {
        int userType;
        bool manages;
        std::vector<std::string> ticked;
        State share, move, remove, download;
    } cases[] = {
        {3, true, {}, {true, false}, {true, false}, {true, false}, {true, false}},
        {3, true, {"locked.doc"}, {true, true}, {true, true}, {true, true}, {true, true}},
        {1, false, {}, {true, false}, {false, false}, {false, false}, {true, false}},
        {1, false, {"locked.doc"}, {true, true}, {false, false}, {false, false}, {true, false}},
        {1, false, {"locked.doc", "open.doc"}, {true, true}, {false, false}, {false, false}, {true, true}},
    };
    start(1, {601});
    for (const Case& c : cases) {
        // The session is started only once, so the user type and both roles of the zone are
        // overwritten for each case. This has to happen before the screen is opened, so that its
        // buttons are set up for the user the case describes.
        user.userType = c.userType;
        CGroupInfo* zone = session.FindZone(601);
        zone->m_nRole = c.manages ? 2 : 0;
        zone->m_nEduRole = c.userType == 1 ? 0x1 : 0x10;
        CClassSpaceScene* screen = open(601);
        ASSERT_NE(nullptr, screen);
        CClassSpaceMultiChoiceScene* choice = openChoice(screen);
        ASSERT_NE(nullptr, choice);
        tick(choice, c.ticked);
        const std::string label =
            "user type " + std::to_string(c.userType) + ", ticks " + std::to_string(c.ticked.size());
        EXPECT_EQ(c.share, state("share")) << label;
        EXPECT_EQ(c.move, state("mobile")) << label;
        EXPECT_EQ(c.remove, state("delete")) << label;
        EXPECT_EQ(c.download, state("download")) << label;
        EXPECT_EQ(c.ticked.empty() ? "All" : "None", selectAllTitle()) << label;
        close(screen);
    }
}

// The button goes by whether anything is ticked, not by whether everything is. From 0 ticks it
// goes to 5, from 5 to 0, and from a single tick to 0 as well.
TEST_F(ClassSpaceMultiChoice, SelectAllTicksEveryRowAndThenUnticksThem) {
    start(3, {601});
    CClassSpaceScene* screen = open(601);
    ASSERT_NE(nullptr, screen);
    CClassSpaceMultiChoiceScene* choice = openChoice(screen);
    ASSERT_NE(nullptr, choice);
    ASSERT_EQ(5u, choice->Rows().size());
    for (bool expected : {true, false}) {
        press("cancel_0");
        for (const auto& row : choice->Rows())
            EXPECT_EQ(expected, row.ticked) << row.entry.res_name;
    }
    tick(choice, {"open.doc"});
    press("cancel_0");
    for (const auto& row : choice->Rows())
        EXPECT_FALSE(row.ticked) << "one tick makes the button untick all";
    close(screen);
}

// Ids are joined with "|", so folders 5 and 6 travel as "5|6". The id "a|b" contains the separator
// and would read as two ids, so "odd.doc" is left out of the request and named in a message
// instead.
TEST_F(ClassSpaceMultiChoice, DeleteAsksThenSendsTheJoinedIdsAndLeavesOutIdsThatCannotTravel) {
    start(3, {601});
    CClassSpaceScene* screen = open(601);
    ASSERT_NE(nullptr, screen);
    CClassSpaceMultiChoiceScene* choice = openChoice(screen);
    ASSERT_NE(nullptr, choice);
    tick(choice, {"Maths", "Docs", "odd.doc"});
    fail("removersc:");
    press("delete");
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ("@msg_classspace_is_del_file", dialogs.boxes[0].text);
    // Cancelling the question must send nothing; the request only goes out after OK.
    dialogs.boxes[0].press(vqAnswers::kCancel);
    EXPECT_TRUE(server.requestsTo("/rest/skydrive/removersc.ashx").empty());
    // The first pass meets the refusal set up above and the second succeeds once the failures are
    // cleared. Nothing is ticked again in between, so the second request also proves that the
    // refusal kept the ticks.
    for (bool refused : {true, false}) {
        dialogs.boxes.clear();
        press("delete");
        dialogs.boxes[0].press(vqAnswers::kOk);
        ASSERT_TRUE(settled(screen));
        const auto removal = server.requestsTo("/rest/skydrive/removersc.ashx").back();
        EXPECT_EQ("5|6", removal.formValue("folders"));
        EXPECT_EQ("", removal.formValue("rscs"));
        EXPECT_EQ("0", removal.formValue("folder"));
        // Box 0 is the question and box 1 names what was left out, so there must be two before the
        // second is read.
        ASSERT_GE(dialogs.boxTexts().size(), 2u);
        EXPECT_EQ("Cannot: odd.doc", dialogs.boxTexts()[1]);
        if (refused) {
            EXPECT_EQ(choice, running<CClassSpaceMultiChoiceScene>()) << "a refused delete keeps the ticks";
            EXPECT_TRUE(choice->Rows()[0].ticked);
            failures.clear();
        }
    }
    EXPECT_TRUE(backTo(screen));
    ASSERT_TRUE(settled(screen));
    // After a successful delete the class space asks for folder 0 again, so the removed rows do
    // not stay on screen.
    EXPECT_EQ("0", server.requestsTo("/rest/skydrive/getrsc.ashx").back().formValue("folder_id"));
    close(screen);
}

TEST_F(ClassSpaceMultiChoice, MoveAndShareCloseTheSelectionWithThemselves) {
    start(3, {601, 602});
    CClassSpaceScene* screen = open(601);
    ASSERT_NE(nullptr, screen);
    CClassSpaceMultiChoiceScene* choice = openChoice(screen);
    ASSERT_NE(nullptr, choice);
    tick(choice, {"Maths", "open.doc"});
    // Two screens have a button of this name: this press opens the picker from the selection, and
    // the later one confirms the target inside the picker.
    press("mobile");
    auto* picker = running<CClassSpaceMoveScene>();
    ASSERT_NE(nullptr, picker);
    ASSERT_TRUE(harness.stepUntil([&] { return !picker->IsBusy(); }));
    // indexOf gives -1 for a name that is not listed, so the ticked folder is not offered as its
    // own target.
    EXPECT_EQ(-1, indexOf(picker->GetShownEntries(), "Maths"));
    picker->OnRowTapped(indexOf(picker->GetShownEntries(), "Docs"));
    ASSERT_TRUE(harness.stepUntil([&] { return !picker->IsBusy(); }));
    press("mobile");
    ASSERT_TRUE(backTo(screen)) << "the picker closed the selection too";
    const auto move = server.requestsTo("/rest/skydrive/moversc.ashx").back();
    EXPECT_EQ("6", move.formValue("target"));
    // One request carries both kinds of entry, with the folder id and the file id in separate
    // fields.
    EXPECT_EQ("5", move.formValue("folders"));
    EXPECT_EQ("r2", move.formValue("rscs"));

    // The first selection was closed together with the picker, so its pointer is stale and a new
    // one has to be fetched.
    choice = openChoice(screen);
    ASSERT_NE(nullptr, choice);
    tick(choice, {"open.doc"});
    press("share");
    auto* share = running<CClassSpaceShareScene>();
    ASSERT_NE(nullptr, share);
    share->CheckRow(0);
    press("send");
    ASSERT_TRUE(harness.stepUntil([&] { return !share->IsCopying() && !dialogs.waitingShown; }));
    // One checked row and one ticked file make exactly one copy request, carrying r2.
    EXPECT_EQ(std::vector<std::string>{"r2"}, sentTo("/rest/skydrive/addrsc.ashx", "res_id"));
    ASSERT_FALSE(dialogs.boxes.empty());
    dialogs.boxes.back().press(vqAnswers::kOk);
    EXPECT_TRUE(backTo(screen)) << "OK returns to the class space in one step";
    close(screen);
}

// The three ticks end in three ways. "Docs" is queued as a folder, "README" is refused for its
// missing extension and named in the message, and "locked.doc" is skipped for the pupil without
// being named.
TEST_F(ClassSpaceMultiChoice, DownloadNamesWhatCouldNotBeAddedAndSkipsWhatTheRoleMayNotTake) {
    manages = false;
    list(601, 0, R"({"result":0,"total":3,"data":[
        {"folder_id":6,"res_name":"Docs","type":1},
        {"folder_id":0,"res_id":"r1","res_name":"locked.doc","type":2,"oprate_role":196871},
        {"folder_id":0,"res_id":"r3","res_name":"README","type":2}]})");
    start(1, {601});
    CClassSpaceScene* screen = open(601);
    ASSERT_NE(nullptr, screen);
    CClassSpaceMultiChoiceScene* choice = openChoice(screen);
    ASSERT_NE(nullptr, choice);
    tick(choice, {"Docs", "locked.doc", "README"});
    press("download");
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ("Added, except: README", dialogs.boxes[0].text)
        << "a name without an extension cannot be saved";
    // Folders and single files are kept in separate lists, so one folder and no downloads means
    // that only "Docs" was accepted.
    CClassSpaceManagement* manager = CClassSpaceManagement::Current();
    ASSERT_EQ(1u, manager->Folders().size());
    EXPECT_EQ(6, manager->Folders()[0]->folderId);
    EXPECT_TRUE(manager->Downloads().empty()) << "locked.doc is skipped for the pupil";
    // The folder is processed asynchronously, so its state is waited for rather than read at once.
    ASSERT_TRUE(harness.stepUntil([&] { return manager->Folders()[0]->state == kTransferFinished; }))
        << "the empty folder was listed";
    dialogs.boxes[0].press(vqAnswers::kOk);
    EXPECT_TRUE(backTo(screen));
    close(screen);
}

// While a delete is on its way the ticks stand: what the reply answers for is what was ticked.
TEST_F(ClassSpaceMultiChoice, TicksStayAsTheyWereWhileADeleteIsOnItsWay) {
    start(3, {601});
    CClassSpaceScene* screen = open(601);
    ASSERT_NE(nullptr, screen);
    CClassSpaceMultiChoiceScene* choice = openChoice(screen);
    ASSERT_NE(nullptr, choice);
    tick(choice, {"Maths"});
    // The reply is held back to keep the delete pending while rows are tapped. It is a refusal, so
    // that the selection stays open and its rows can still be read after the release.
    vqtest::CannedReply held = vqtest::jsonReply(R"({"result":1,"msg":"No"})");
    held.holdUntilReleased = true;
    fail("removersc:", held);
    press("delete");
    ASSERT_EQ(1u, dialogs.boxes.size());
    dialogs.boxes[0].press(vqAnswers::kOk);
    // The taps must come after the request has reached the server, or they would not fall within
    // the pending delete.
    ASSERT_TRUE(
        harness.stepUntil([&] { return !server.requestsTo("/rest/skydrive/removersc.ashx").empty(); }));
    // If taps counted now, "Docs" would become ticked and "Maths" unticked. Rows 0 and 1 are
    // "Maths" and "Docs", and both must stay as they were, before and after the reply.
    tick(choice, {"Docs", "Maths"});
    EXPECT_TRUE(choice->Rows()[0].ticked);
    EXPECT_FALSE(choice->Rows()[1].ticked);
    server.release();
    ASSERT_TRUE(settled(screen));
    EXPECT_EQ("5", server.requestsTo("/rest/skydrive/removersc.ashx").back().formValue("folders"));
    EXPECT_TRUE(choice->Rows()[0].ticked);
    EXPECT_FALSE(choice->Rows()[1].ticked);
    close(screen);
}

}  // namespace
