/*
 * Checks the share screen of the class space: which zones its rows offer, how a row's label is
 * built, and how a chosen folder tree is rebuilt in another zone. A test that needs screens calls
 * start, opens the class space of one zone and reaches the share screen through the row action, or
 * pushes one it filled itself. The requests the loopback server recorded show what was copied, and
 * the recorded dialog boxes show how the copy ended. Such a test closes the class space last,
 * which also pops whatever still lies above it.
 */
#include "features/classspace/CClassSpaceMoveScene.h"
#include "features/classspace/CClassSpaceShareScene.h"
#include "tests/features/classspace/ClassSpaceTreeFixture.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The order matters: the failure test picks entry 0 as Maths and entry 1 as report.doc.
constexpr const char* kRoot = R"({"result":0,"total":2,"data":[
    {"folder_id":5,"res_name":"Maths","type":1},
    {"folder_id":0,"res_id":"r1","res_name":"report.doc","type":2}]})";

// Adds a source tree in zone 601 to the fixture: root, then folder 5 (Maths), then folder 8
// (Week). The listings are only looked up when a request comes in, so they can be set before start
// registers the routes.
class ClassSpaceShare : public vqtest::ClassSpaceTree {
protected:
    void SetUp() override {
        list(601, 0, kRoot);
        // Two files and a sub-folder with one file, and an entry pupils may not see.
        list(601, 5, R"({"result":0,"total":4,"data":[
            {"folder_id":5,"res_id":"ra","res_name":"a.txt","type":2},
            {"folder_id":5,"res_id":"rb","res_name":"b.txt","type":2},
            {"folder_id":8,"res_name":"Week","type":1},
            {"folder_id":5,"res_id":"rh","res_name":"hidden.txt","type":2,"oprate_role":458755}]})");
        list(601, 8,
             R"({"result":0,"total":1,"data":[{"folder_id":8,"res_id":"rc","res_name":"c.txt","type":2}]})");
    }
    // The share screen the row action opens for the named entry.
    CClassSpaceShareScene* shareOf(CClassSpaceScene* screen, const std::string& name) {
        // The action row is opened by position. A name that isn't shown gives -1 here, so the
        // entry has to be in the listing that open waited for.
        screen->ToggleActionRow(indexOf(screen->GetShownEntries(), name));
        screen->ShareSelected();
        return running<CClassSpaceShareScene>();
    }
    // Waits for the copy itself and for the waiting box, so that the end-of-copy box can be read
    // right afterwards.
    bool copied(CClassSpaceShareScene* share) {
        return harness.stepUntil([&] { return !share->IsCopying() && !dialogs.waitingShown; });
    }
    // A button counts as enabled only if it takes touches and is not marked disabled; a missing
    // button counts as not enabled.
    bool sendEnabled() {
        auto* send = dynamic_cast<CLCButton*>(named("send"));
        return send && send->isTouchEnabled() && !send->disabled;
    }
};

TEST_F(ClassSpaceShare, TheOtherClassesAreTheRowsAndOneOfThemIsChecked) {
    start(3, {601, 602, 603});
    CClassSpaceScene* screen = open(601);
    ASSERT_NE(nullptr, screen);
    CClassSpaceShareScene* share = shareOf(screen, "report.doc");
    ASSERT_NE(nullptr, share);
    // Zone 601, the one being shared from, is left out, so three classes give two rows.
    ASSERT_EQ(2u, share->Rows().size());
    EXPECT_EQ(602, share->Rows()[0].entry.zoneId);
    EXPECT_EQ(603, share->Rows()[1].entry.zoneId);
    EXPECT_EQ("Class 602 files/", share->Rows()[0].label);
    // The rows act as a radio group. Tapping row 1 and then row 0 moves the check, and tapping row
    // 0 a second time leaves it checked instead of clearing it.
    struct Step {
        size_t tapped;
        std::vector<bool> checked;
    } steps[] = {{1, {false, true}}, {0, {true, false}}, {0, {true, false}}};
    EXPECT_FALSE(sendEnabled());
    // Called directly, past the disabled button: without a checked row the handler itself must
    // send nothing.
    share->OnSendTouched();
    EXPECT_TRUE(server.requestsTo("/rest/skydrive/addrsc.ashx").empty());
    for (const Step& step : steps) {
        share->CheckRow(step.tapped);
        for (size_t i = 0; i < step.checked.size(); ++i)
            EXPECT_EQ(step.checked[i], share->Rows()[i].checked) << "after tapping " << step.tapped;
        EXPECT_TRUE(sendEnabled());
    }
    close(screen);
}

TEST_F(ClassSpaceShare, OutsideClassesTheTargetsAreTheUsersZonesOfTheSameKind) {
    start(3, {601, 602});
    // Sharing starts from 901 of kind 302. 903 drops out for its kind 301, the two classes for
    // their kind 201, and 901 for being the source, which leaves 902 and 904.
    struct Zone {
        int id;
        int kind;
        const char* name;
    } zones[] = {{901, 302, "Chess club"},
                 {902, 302, "A very long group name"},
                 {903, 301, "Other kind"},
                 {904, 302, "Choir"}};
    for (const Zone& z : zones)
        session.addZone(z.id, z.kind)->m_strZoneName = z.name;
    list(901, 0, kRoot);
    CClassSpaceScene* screen = open(901);
    ASSERT_NE(nullptr, screen);
    CClassSpaceShareScene* share = shareOf(screen, "report.doc");
    ASSERT_NE(nullptr, share);
    std::vector<std::string> labels;
    for (const auto& row : share->Rows())
        labels.push_back(row.label);
    // The zone name is cut before the suffix is added: "A very long group name" keeps its first 16
    // characters, then come "..." and " files/". "Choir" is short enough to stay whole.
    EXPECT_EQ((std::vector<std::string>{"A very long grou... files/", "Choir files/"}), labels);
    close(screen);
}

TEST_F(ClassSpaceShare, ARowLabelShowsTheClassAndTheFolderBelowItsZone) {
    // The leading zone id of the path is replaced by the class name, and the result is limited to
    // 32 characters plus "...". In the third case "Class 2/Docs/" takes 13 characters, so 19 of
    // the 40 x remain. The bytes 0x01 and 0xff come out together as a single "?", and a name of a
    // megabyte is cut like any other.
    struct Case {
        std::string name;
        std::string path;
        std::string label;
    } cases[] = {
        {"Class 2", "123/Docs/Week 1/", "Class 2/Docs/Week 1/"},
        {"Class 2", "123/", "Class 2/"},
        {"Class 2", "123/Docs/" + std::string(40, 'x') + "/", "Class 2/Docs/" + std::string(19, 'x') + "..."},
        {"Class 2", "9/Other/", "Class 2/"},  // not below the zone: only the class
        {"Class 2", std::string("123/a\x01\xff/"), "Class 2/a?/"},
        {std::string(1 << 20, 'n'), "123/", std::string(32, 'n') + "..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.label, CClassSpaceShareScene::TargetLabel({c.name, 123, false}, c.path)) << c.path;
}

TEST_F(ClassSpaceShare, AFolderTreeIsCopiedFolderByFolderIntoThePickedFolder) {
    // User type 1 gives the zones the education role 0x1, which the picker's listing must carry as
    // role 1 and which keeps hidden.txt out of the copy.
    start(1, {601, 602});
    CClassSpaceScene* screen = open(601);
    ASSERT_NE(nullptr, screen);
    CClassSpaceShareScene* share = shareOf(screen, "Maths");
    ASSERT_NE(nullptr, share);
    // The picker lists the other class's tree with the user's role here.
    list(602, 0, R"({"result":0,"total":1,"data":[{"folder_id":40,"res_name":"Inbox","type":1}]})");
    // The listing of zone 602 has to be set before this call, because the picker asks for the root
    // folder as soon as it opens.
    share->ChooseFolderFor(0);
    auto* picker = running<CClassSpaceMoveScene>();
    ASSERT_NE(nullptr, picker);
    ASSERT_TRUE(harness.stepUntil([&] { return !picker->IsBusy(); }));
    // The source zone was listed earlier through the same path, so only the last request belongs
    // to the picker.
    const auto listing = server.requestsTo("/rest/skydrive/getrsc.ashx").back();
    EXPECT_EQ("602", listing.formValue("zone_id"));
    EXPECT_EQ("1", listing.formValue("role"));
    // Enters Inbox (folder 40). Nothing is canned for "602/40", so the picker shows an empty
    // folder, and confirming there picks folder 40 itself.
    picker->OnRowTapped(0);
    ASSERT_TRUE(harness.stepUntil([&] { return !picker->IsBusy(); }));
    press("mobile");
    ASSERT_EQ(share, running<CClassSpaceShareScene>());
    EXPECT_EQ(40, share->Rows()[0].targetFolder);
    EXPECT_EQ("Class 602 files/Inbox/", share->Rows()[0].label);

    share->CheckRow(0);
    press("send");
    ASSERT_TRUE(copied(share));
    // The fixture numbers new folders in the order they are asked for: the copy of Maths becomes
    // 700 and the copy of Week 701. Week can only be created once the reply for Maths has given
    // its parent id.
    const auto folders = server.requestsTo("/rest/skydrive/addfolder.ashx");
    ASSERT_EQ(2u, folders.size());
    EXPECT_EQ("Maths", folders[0].formValue("folder_name"));
    EXPECT_EQ("40", folders[0].formValue("pfolder"));
    EXPECT_EQ("Week", folders[1].formValue("folder_name"));
    EXPECT_EQ("700", folders[1].formValue("pfolder")) << "below the copy of its parent";
    // Maps each file to the folder it was registered in: a.txt and b.txt go to 700, c.txt to 701.
    std::map<std::string, std::string> fileFolder;
    for (const auto& request : server.requestsTo("/rest/skydrive/addrsc.ashx")) {
        EXPECT_EQ("602", request.formValue("zone_id"));
        fileFolder[request.formValue("res_id")] = request.formValue("folder_id");
    }
    EXPECT_EQ((std::map<std::string, std::string>{{"ra", "700"}, {"rb", "700"}, {"rc", "701"}}), fileFolder)
        << "the file pupils may not see is not copied";
    // Each source folder must be listed just once during the copy. The picker's own requests used
    // folders 0 and 40, so they do not disturb these two counts.
    const std::vector<std::string> listed = sentTo("/rest/skydrive/getrsc.ashx", "folder_id");
    EXPECT_EQ(1, std::count(listed.begin(), listed.end(), "5"));
    EXPECT_EQ(1, std::count(listed.begin(), listed.end(), "8"));
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ("@msg_classspace_share_finish", dialogs.boxes[0].text);
    EXPECT_NE(0, dialogs.boxes[0].flags & kMsgBoxSuccessIcon);
    // Leaving the share screen hangs on this answer; the class space is expected on top only after
    // it.
    dialogs.boxes[0].press(vqAnswers::kOk);
    EXPECT_TRUE(backTo(screen));
    close(screen);
}

TEST_F(ClassSpaceShare, AnyFailureEndsTheCopyWithTheFailureBoxOnceEverythingAnswered) {
    // The counts are requests sent, refused ones included. A run that gets through the whole tree
    // sends 2 folders and 5 files: report.doc, a.txt, b.txt, hidden.txt and c.txt. With Maths
    // refused only report.doc goes out; with Week unusable or unlisted, c.txt is the one missing,
    // hence 4.
    struct Case {
        const char* failure;
        vqtest::CannedReply reply;
        size_t folders;  // addfolder requests sent
        size_t files;    // addrsc requests sent
    } cases[] = {
        // A refused folder creation stops all sending.
        {"addfolder:Maths", vqtest::jsonReply(R"({"result":5,"msg":"No"})"), 1, 1},
        // A made folder without a usable id: nothing of it is listed or registered.
        {"addfolder:Week", vqtest::jsonReply(R"({"result":0,"msg":"ok"})"), 2, 4},
        // A refused or unreadable registration counts as done, and as a failure.
        {"addrsc:b.txt", vqtest::jsonReply(R"({"result":3,"msg":"No"})"), 2, 5},
        {"addrsc:c.txt", vqtest::jsonReply("<html>"), 2, 5},
        {"601/8", vqtest::jsonReply("", 500), 2, 4},
    };
    // For user type 3 hidden.txt is copied as well, unlike in the test above with type 1.
    start(3, {601, 602});
    for (const Case& c : cases) {
        // Only one failure is active per case, otherwise the counts of a later case would include
        // the effect of an earlier one.
        failures.clear();
        fail(c.failure, c.reply);
        CClassSpaceScene* screen = open(601);
        ASSERT_NE(nullptr, screen);
        // The server keeps its requests over all cases, so each case compares against the counts
        // taken before its own copy.
        const size_t folders = server.requestsTo("/rest/skydrive/addfolder.ashx").size();
        const size_t files = server.requestsTo("/rest/skydrive/addrsc.ashx").size();
        // The row action shares one entry; a screen filled by hand lets a folder and a file be
        // copied together.
        CClassSpaceShareScene* share = CClassSpaceShareScene::create();
        ASSERT_NE(nullptr, share);
        share->AddChosen(screen->GetShownEntries()[0]);  // Maths
        share->AddChosen(screen->GetShownEntries()[1]);  // report.doc
        ASSERT_NO_FATAL_FAILURE(push(share));
        share->CheckRow(0);
        share->OnSendTouched();
        // If this second call started another copy, the request counts below would be too high.
        share->OnSendTouched();  // one copy at a time
        ASSERT_TRUE(copied(share)) << c.failure;
        EXPECT_EQ(c.folders, server.requestsTo("/rest/skydrive/addfolder.ashx").size() - folders)
            << c.failure;
        EXPECT_EQ(c.files, server.requestsTo("/rest/skydrive/addrsc.ashx").size() - files) << c.failure;
        ASSERT_FALSE(dialogs.boxes.empty()) << c.failure;
        EXPECT_EQ("@msg_classspace_share_false", dialogs.boxes.back().text) << c.failure;
        EXPECT_NE(0, dialogs.boxes.back().flags & kMsgBoxFailIcon);
        dialogs.boxes.back().press(vqAnswers::kOk);
        // Emptied so that the next case cannot mistake this failure box for its own.
        dialogs.boxes.clear();
        EXPECT_TRUE(backTo(screen));
        close(screen);
    }
}

}  // namespace
