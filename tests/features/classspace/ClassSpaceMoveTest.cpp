/*
 * Runs the class space's folder picker against canned server replies and checks what it shows and
 * what it sends. A test registers listings by zone and folder, starts a user type, opens the
 * class-space screen and gets to the picker through the move button, the upload screen or a direct
 * push. The picker loads and sends asynchronously, so the tests wait for it to settle before they
 * read its rows or its current folder. Outcomes are read from the recorded requests, the message
 * boxes and the scene that is running at the end.
 */
#include "features/classspace/CClassSpaceMoveScene.h"
#include "features/classspace/CClassSpaceUpload.h"
#include "tests/features/classspace/ClassSpaceTreeFixture.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Folders are told apart by folder_id, while the file has folder_id 0 and is known by its res_id.
// That is why a moved folder is expected as "5" in "folders" and the file as "r1" in "rscs". The
// mask on "Hidden" drops that row for user type 1, but user type 3 still sees it.
constexpr const char* kRoot = R"({"result":0,"total":4,"data":[
    {"folder_id":5,"res_name":"Maths","type":1},
    {"folder_id":6,"res_name":"Docs","type":1},
    {"folder_id":7,"res_name":"Hidden","type":1,"oprate_role":65793},
    {"folder_id":0,"res_id":"r1","res_name":"report.doc","type":2}]})";

class ClassSpaceMove : public vqtest::ClassSpaceTree {
protected:
    // Folders 5 and 6 each hold one subfolder with a name that the root lacks, so "Week 1" and
    // "Old" can only be known to a picker that has visited them. Nothing is registered for 9 and
    // 10, and the tests go no deeper than one level.
    void SetUp() override {
        list(601, 0, kRoot);
        list(601, 5, R"({"result":0,"total":1,"data":[{"folder_id":9,"res_name":"Week 1","type":1}]})");
        list(601, 6, R"({"result":0,"total":1,"data":[{"folder_id":10,"res_name":"Old","type":1}]})");
    }
    // The picker the "more" menu's move opens for the named entry.
    CClassSpaceMoveScene* pickerFor(CClassSpaceScene* screen, const std::string& name) {
        // OnMoveClicked takes no entry, so the row has to be opened first. The index is looked up
        // by name because the rows shown depend on the user's role.
        screen->ToggleActionRow(indexOf(screen->GetShownEntries(), name));
        screen->OnMoveClicked();
        auto* picker = running<CClassSpaceMoveScene>();
        // The null test comes first, so a picker that never opened is not dereferenced. A failure
        // here does not end the test, so callers assert on the returned pointer themselves.
        EXPECT_TRUE(picker && settledPicker(picker));
        return picker;
    }
    // Both conditions are needed: the picker must be idle and the waiting dialog gone. The result
    // is false if that state is not reached, so it has to be checked.
    bool settledPicker(CClassSpaceMoveScene* picker) {
        return harness.stepUntil([&] { return !picker->IsBusy() && !dialogs.waitingShown; });
    }
    // Keeps the order of the rows, so comparing with an expected list checks their order as well
    // as their names.
    std::vector<std::string> names(CClassSpaceMoveScene* picker) {
        std::vector<std::string> shown;
        for (const CClassSpaceFileInfo& entry : picker->GetShownEntries())
            shown.push_back(entry.res_name);
        return shown;
    }
};

// The first case confirms at the root, where "Maths" already lies, so nothing is sent. The second
// moves folder 5 into 6 and expects target "6" with folders "5" and no "rscs"; the third moves r1
// into 5 and expects the reverse pair of fields.
TEST_F(ClassSpaceMove, TheMovedFolderIsNeverATargetAndMobileSendsTheSourceAndTarget) {
    struct Case {
        const char* moved;
        const char* into;  // null: stays at the root
        std::vector<std::string> targets;
        const char* folders;  // null: not sent
        const char* rscs;
        bool sent;
    } cases[] = {
        {"Maths", nullptr, {"Docs", "report.doc"}, nullptr, nullptr, false},
        {"Maths", "Docs", {"Docs", "report.doc"}, "5", nullptr, true},
        {"report.doc", "Maths", {"Maths", "Docs", "report.doc"}, nullptr, "r1", true},
    };
    start(1, {601});
    for (const Case& c : cases) {
        CClassSpaceScene* screen = open(601);
        ASSERT_NE(nullptr, screen);
        // The recorded requests add up over the cases, so each case is measured against the count
        // it started with: the totals after the three cases are 0, 1 and 2.
        const size_t before = server.requestsTo("/rest/skydrive/moversc.ashx").size();
        CClassSpaceMoveScene* picker = pickerFor(screen, c.moved);
        ASSERT_NE(nullptr, picker) << c.moved;
        // The pupil's role hides "Hidden"; the moved folder is left out.
        EXPECT_EQ(c.targets, names(picker)) << c.moved;
        if (c.into) {
            // The index must come from the picker's own rows. With "Maths" left out, "Docs" is row
            // 0 here, though it is row 1 in the class space behind.
            picker->OnRowTapped(indexOf(picker->GetShownEntries(), c.into));
            ASSERT_TRUE(settledPicker(picker));
            EXPECT_EQ(c.into, picker->GetTitle());
        }
        // Read before the button is pressed, because pressing it closes the picker and the pointer
        // must not be used after that.
        const int target = picker->GetCurrentFolder().folder_id;
        press("mobile");
        ASSERT_TRUE(backTo(screen)) << "the picker closed";
        const auto moves = server.requestsTo("/rest/skydrive/moversc.ashx");
        ASSERT_EQ(before + (c.sent ? 1 : 0), moves.size()) << c.moved;
        if (c.sent) {
            const vqtest::RecordedRequest& move = moves.back();
            EXPECT_EQ("601", move.formValue("zone_id"));
            EXPECT_EQ(std::to_string(target), move.formValue("target"));
            EXPECT_EQ("0", move.formValue("folder_id"));
            // Presence is looked up in the form itself, so a field sent with an empty value still
            // fails a case that expects it to be left out.
            for (auto [field, value] : {std::pair{"folders", c.folders}, std::pair{"rscs", c.rscs}}) {
                bool present = false;
                for (const auto& [name, sentValue] : move.form)
                    present = present || name == field;
                EXPECT_EQ(value != nullptr, present) << field;
                if (value) {
                    EXPECT_EQ(value, move.formValue(field));
                }
            }
        }
        close(screen);
    }
}

// The two failures are met in turn. The listing of folder 6 is not JSON, so the picker falls back
// to folder 0 with its four rows; from there "Maths" can still be opened, and the move into it is
// sent once, refused, and leaves the picker running for another choice.
TEST_F(ClassSpaceMove, ARefusedMoveKeepsThePickerAndAFailedListingKeepsTheRows) {
    start(3, {601});
    fail("moversc:");
    fail("601/6", vqtest::jsonReply("not json"));
    CClassSpaceScene* screen = open(601);
    ASSERT_NE(nullptr, screen);
    CClassSpaceMoveScene* picker = pickerFor(screen, "report.doc");
    ASSERT_NE(nullptr, picker);
    picker->OnRowTapped(indexOf(picker->GetShownEntries(), "Docs"));
    ASSERT_TRUE(settledPicker(picker));
    EXPECT_EQ(0, picker->GetCurrentFolder().folder_id) << "back in the folder whose rows are shown";
    EXPECT_EQ((std::vector<std::string>{"Maths", "Docs", "Hidden", "report.doc"}), names(picker));
    picker->OnRowTapped(indexOf(picker->GetShownEntries(), "Maths"));
    ASSERT_TRUE(settledPicker(picker));
    press("mobile");
    ASSERT_TRUE(settledPicker(picker));
    EXPECT_EQ(1u, server.requestsTo("/rest/skydrive/moversc.ashx").size());
    EXPECT_EQ(picker, running<CClassSpaceMoveScene>());
    close(screen);
}

// Names are collected from each folder the picker has listed, not just the one on screen: inside
// "Maths", "Old" is still refused because "Docs" was visited earlier. Blanks around a name are
// trimmed, so "  " counts as no name and " Term 2 " is sent as "Term 2".
TEST_F(ClassSpaceMove, ANewFolderIsRefusedForANameSeenInAnyVisitedFolder) {
    struct Case {
        const char* typed;
        const char* message;  // null: made
    } cases[] = {
        {"  ", "@inputFolderName"},
        {"Old", "@msg_classspace_newfolder_erro"},  // seen in "Docs", now one level up
        {"Week 1", "@msg_classspace_newfolder_erro"},
        {"a|b", "@msg_classspace_filename_erro"},
        {" Term 2 ", nullptr},
    };
    start(3, {601});
    CClassSpaceScene* screen = open(601);
    ASSERT_NE(nullptr, screen);
    CClassSpaceMoveScene* picker = pickerFor(screen, "report.doc");
    ASSERT_NE(nullptr, picker);
    for (const char* folder : {"Docs", "Maths"}) {
        // The first pass starts at the root and needs no step back. The second starts inside
        // "Docs", whose rows do not include "Maths", so it has to return to the root first.
        if (picker->GetCurrentFolder().folder_id != 0) {
            picker->OnBackClicked(nullptr, 0);
            ASSERT_TRUE(settledPicker(picker));
        }
        picker->OnRowTapped(indexOf(picker->GetShownEntries(), folder));
        ASSERT_TRUE(settledPicker(picker));
    }
    ASSERT_EQ(5, picker->GetCurrentFolder().folder_id);
    for (const Case& c : cases) {
        dialogs.boxes.clear();
        press("new_folde");
        auto* field = dynamic_cast<CLCEdit*>(named("TextField_15"));
        ASSERT_NE(nullptr, field) << c.typed;
        field->SetText(c.typed);
        press("determine");
        ASSERT_TRUE(settledPicker(picker));
        if (c.message) {
            EXPECT_EQ(std::vector<std::string>{c.message}, dialogs.boxTexts()) << c.typed;
            // A refused name leaves the dialog open, so it is closed here before the next case
            // opens its own.
            press("cancel");
            continue;
        }
        // A count of one also proves that none of the four refused names reached the server.
        ASSERT_EQ(1u, server.requestsTo("/rest/skydrive/addfolder.ashx").size());
        const auto made = server.requestsTo("/rest/skydrive/addfolder.ashx").back();
        EXPECT_EQ("Term 2", made.formValue("folder_name"));
        EXPECT_EQ("5", made.formValue("pfolder"));
        EXPECT_EQ(nullptr, named("TextField_15")) << "the dialog closed";
        // The last listing asked for is that of folder 5, so the picker reloads the folder it is
        // in after making a new one there.
        EXPECT_EQ("5", server.requestsTo("/rest/skydrive/getrsc.ashx").back().formValue("folder_id"));
    }
    close(screen);
}

// The refusal comes when the button is pressed, before a name is asked for, so the message appears
// and the name field does not exist.
TEST_F(ClassSpaceMove, APupilMayNotMakeFoldersInAClassSpace) {
    manages = false;
    start(1, {601});
    CClassSpaceScene* screen = open(601);
    ASSERT_NE(nullptr, screen);
    CClassSpaceMoveScene* picker = CClassSpaceMoveScene::create();
    ASSERT_NO_FATAL_FAILURE(push(picker));
    ASSERT_TRUE(settledPicker(picker));
    press("new_folde");
    EXPECT_EQ(std::vector<std::string>{"@msg_classspace_ter_can_creatfolder"}, dialogs.boxTexts());
    EXPECT_EQ(nullptr, named("TextField_15"));
    close(screen);
}

// In choose mode the same "mobile" button hands the current folder back to the upload screen
// instead of sending a move. The folder's name then shows in that screen's label.
TEST_F(ClassSpaceMove, TheUploadScreenChoosesItsFolderWithThePicker) {
    start(3, {601});
    CClassSpaceScene* screen = open(601);
    ASSERT_NE(nullptr, screen);
    CClassSpaceUpload* upload = CClassSpaceUpload::create(4, screen->GetCurrentClass(),
                                                          screen->GetCurrentFolder(), screen->GetListing());
    ASSERT_NO_FATAL_FAILURE(push(upload));
    upload->ChooseFolder();
    auto* picker = running<CClassSpaceMoveScene>();
    ASSERT_NE(nullptr, picker);
    ASSERT_TRUE(settledPicker(picker));
    EXPECT_EQ(CClassSpaceMoveScene::kChoose, picker->GetMode());
    auto* choose = dynamic_cast<CLCButton*>(named("mobile"));
    ASSERT_NE(nullptr, choose);
    EXPECT_EQ("Choose", choose->title);
    picker->OnRowTapped(indexOf(picker->GetShownEntries(), "Docs"));
    ASSERT_TRUE(settledPicker(picker));
    press("mobile");
    ASSERT_EQ(upload, running<CClassSpaceUpload>());
    auto* label = dynamic_cast<CLCText*>(named("Label_12"));
    ASSERT_NE(nullptr, label);
    EXPECT_EQ("Docs", label->text);
    EXPECT_TRUE(server.requestsTo("/rest/skydrive/moversc.ashx").empty()) << "choosing moves nothing";
    close(screen);
}

// A folder the server refuses to make leaves the name dialog open over the rows it had.
TEST_F(ClassSpaceMove, ARefusedNewFolderKeepsTheNameDialogAndTheRows) {
    start(3, {601});
    CClassSpaceScene* screen = open(601);
    ASSERT_NE(nullptr, screen);
    CClassSpaceMoveScene* picker = pickerFor(screen, "report.doc");
    ASSERT_NE(nullptr, picker);
    fail("addfolder:Term 2");
    // Making a folder reloads the listing, so an unchanged count shows that a refusal leaves the
    // rows alone.
    const size_t listings = server.requestsTo("/rest/skydrive/getrsc.ashx").size();
    press("new_folde");
    auto* field = dynamic_cast<CLCEdit*>(named("TextField_15"));
    ASSERT_NE(nullptr, field);
    field->SetText("Term 2");
    press("determine");
    // Waiting for the request first makes sure that the settled state checked next is not the idle
    // one from before the request went out.
    ASSERT_TRUE(
        harness.stepUntil([&] { return !server.requestsTo("/rest/skydrive/addfolder.ashx").empty(); }));
    ASSERT_TRUE(settledPicker(picker));
    EXPECT_NE(nullptr, named("TextField_15")) << "the dialog stays for another name";
    EXPECT_EQ(listings, server.requestsTo("/rest/skydrive/getrsc.ashx").size());
    press("cancel");
    close(screen);
}

}  // namespace
