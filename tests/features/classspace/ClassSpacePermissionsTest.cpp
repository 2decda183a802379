/*
 * Drives the permission panel of the class space end to end: a row is opened, boxes are tapped,
 * "determine" is pressed, and the stores that reach the loopback server are read back. The tests
 * share one path, openPanel, then tapBox, then press and settled, and judge the result by the
 * recorded requests as well as by what is on screen. Single files come first, then a folder whose
 * mask is passed on to its contents, with refusals, a loop and held replies as the hard cases.
 */
#include "features/classspace/CClassSpaceSettingLayer.h"
#include "tests/features/classspace/ClassSpaceTreeFixture.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The root holds both kinds of stored mask: "report.doc" and "Maths" have 0, while 459015 is
// 0x70107, the very mask the panel starts from when it finds 0. Pressing "determine" on
// "notes.pdf" without a tap therefore changes nothing.
constexpr const char* kRoot = R"({"result":0,"total":3,"data":[
    {"folder_id":5,"res_name":"Maths","type":1,"oprate_role":0},
    {"folder_id":0,"res_id":"r1","res_name":"report.doc","type":2,"oprate_role":0},
    {"folder_id":0,"res_id":"r2","res_name":"notes.pdf","type":2,"oprate_role":459015}]})";

class ClassSpacePermissions : public vqtest::ClassSpaceTree {
protected:
    // Opens the action row first, because OnPermissionsClicked takes no entry and works on the row
    // that is open. The row must be closed beforehand, since the call toggles it. Returns null
    // when no panel came up.
    CClassSpaceSettingLayer* openPanel(CClassSpaceScene* screen, const std::string& name) {
        screen->ToggleActionRow(indexOf(screen->GetShownEntries(), name));
        screen->OnPermissionsClicked();
        CClassSpaceSettingLayer* panel = nullptr;
        // The panel is found from the inside: starting at its "determine" button, the loop climbs
        // the parents until one of them is the panel. Without such a button it does not run at
        // all.
        for (cocos2d::CCNode* node = named("determine"); node && !panel; node = node->getParent())
            panel = dynamic_cast<CClassSpaceSettingLayer*>(node);
        return panel;
    }
    // The assertion leaves only this helper, so after a missing box the calling test carries on
    // and shows further failures.
    void tapBox(const char* name) {
        auto* box = dynamic_cast<CLCBase*>(named(name));
        ASSERT_NE(nullptr, box) << name;
        click(box);
    }
    bool panelShown() { return named("determine") != nullptr; }
};

// The same box name edits different bits depending on the kind of zone: "multi_select5" clears
// 0x40000 in a 201 zone but 0x20000 in a 302 zone. For the latter, 0x70107 less 0x2 and 0x20000
// gives 0x50105.
TEST_F(ClassSpacePermissions, TheBoxesEditTheSecondRoleOfTheSpaceAndDetermineStoresTheMask) {
    struct Case {
        int zoneKind;
        const char* entry;
        std::vector<const char*> taps;
        const char* caption;
        int sent;  // -1: nothing sent
    } cases[] = {
        // A mask of 0 starts as the default, which differs from the stored 0.
        {201, "report.doc", {}, "Pupil", 0x70107},
        {201, "notes.pdf", {}, "Pupil", -1},
        // Pupil view (0x4) off; the parent bits stay.
        {201, "notes.pdf", {"multi_select2"}, "Pupil", 0x70103},
        // Parent view (0x2) and parent download (0x20000) off.
        {302, "notes.pdf", {"multi_select2", "multi_select5"}, "Parent", 0x50105},
        // Pupil download (0x40000) off, teacher download (0x10000) off and on again.
        {201, "notes.pdf", {"multi_select5", "multi_select4", "multi_select4"}, "Pupil", 0x30107},
    };
    start(3, {});
    list(601, 0, kRoot);
    for (const Case& c : cases) {
        // Every case uses zone 601, so it is added once and then found again; the lines below give
        // it the kind of the case, which matters when the fourth case turns 201 into 302.
        CGroupInfo* zone = session.FindZone(601) ? session.FindZone(601) : session.addZone(601, c.zoneKind);
        zone->m_nModeForm = c.zoneKind;
        zone->m_strZoneName = "Class 601";
        zone->m_nEduRole = 0x10;
        zone->m_nRole = 2;
        CClassSpaceScene* screen = open(601);
        ASSERT_NE(nullptr, screen);
        // The server's record runs through all cases, so only the growth since this point tells
        // whether this case sent a store.
        const size_t before = server.requestsTo("/rest/skydrive/setrole.ashx").size();
        ASSERT_NE(nullptr, openPanel(screen, c.entry)) << c.entry;
        auto* caption = dynamic_cast<CLCText*>(named("parents1"));
        ASSERT_NE(nullptr, caption);
        EXPECT_EQ(c.caption, caption->text);
        for (const char* box : c.taps)
            tapBox(box);
        press("determine");
        ASSERT_TRUE(settled(screen));
        const auto sent = server.requestsTo("/rest/skydrive/setrole.ashx");
        if (c.sent < 0) {
            EXPECT_EQ(before, sent.size()) << c.entry;
        } else {
            ASSERT_EQ(before + 1, sent.size()) << c.entry;
            EXPECT_EQ(std::to_string(c.sent), sent.back().formValue("role")) << c.zoneKind << " " << c.entry;
            EXPECT_EQ("2", sent.back().formValue("type"));
            EXPECT_EQ("0", sent.back().formValue("folder_id"));
            EXPECT_EQ("1", sent.back().formValue("user_role"));
        }
        EXPECT_FALSE(panelShown()) << c.entry;
        close(screen);
    }
}

// The walk is 5, then r5 and 8, then r8, 9 and 5 again, which makes six stores. A folder is listed
// only after its own store succeeded and only if it was not listed before, so 9 and the second 5
// lead no further.
TEST_F(ClassSpacePermissions, AFolderPassesItsMaskToEverythingBelowButNotPastARefusedStoreOrALoop) {
    start(3, {601});
    list(601, 0, kRoot);
    list(601, 5, R"({"result":0,"total":2,"data":[
        {"folder_id":5,"res_id":"r5","res_name":"a.txt","type":2},
        {"folder_id":8,"res_name":"Week","type":1}]})");
    // Folder 8 holds its own parent again (a loop) and a folder whose store is refused.
    list(601, 8, R"({"result":0,"total":3,"data":[
        {"folder_id":8,"res_id":"r8","res_name":"b.txt","type":2},
        {"folder_id":9,"res_name":"Locked","type":1},
        {"folder_id":5,"res_name":"Maths","type":1}]})");
    list(601, 9,
         R"({"result":0,"total":1,"data":[{"folder_id":9,"res_id":"r9","res_name":"c.txt","type":2}]})");
    fail("setrole:9");
    CClassSpaceScene* screen = open(601);
    ASSERT_NE(nullptr, screen);
    ASSERT_NE(nullptr, openPanel(screen, "Maths"));
    tapBox("multi_select8");  // pupil download off
    press("determine");
    ASSERT_TRUE(settled(screen));
    EXPECT_FALSE(panelShown());
    const std::vector<std::string> objects = sentTo("/rest/skydrive/setrole.ashx", "obj_id");
    // Compared without order, because stores under way together may arrive in any sequence; the
    // two entries "5" are the first store and the one met through the loop.
    EXPECT_EQ((std::multiset<std::string>{"5", "r5", "8", "r8", "9", "5"}),
              std::multiset<std::string>(objects.begin(), objects.end()));
    ASSERT_FALSE(objects.empty());
    EXPECT_EQ("5", objects.front()) << "the folder's own store goes first";
    // 0x70107 less pupil download, 0x40000, is 0x30107, and each object gets this whole mask,
    // whatever it had before.
    for (const auto& request : server.requestsTo("/rest/skydrive/setrole.ashx"))
        EXPECT_EQ(std::to_string(0x30107), request.formValue("role"));
    const std::vector<std::string> listed = sentTo("/rest/skydrive/getrsc.ashx", "folder_id");
    EXPECT_EQ(1, std::count(listed.begin(), listed.end(), "5"));
    EXPECT_EQ(1, std::count(listed.begin(), listed.end(), "8"));
    EXPECT_EQ(0, std::count(listed.begin(), listed.end(), "9"));
    EXPECT_EQ(std::vector<std::string>{"@msg_classspace_setrole_incomplete"}, dialogs.boxTexts())
        << "one report at the end";
    EXPECT_EQ("0", listed.back()) << "the folder is listed again when the walk ends";
    close(screen);
}

// A refusal of the folder's own store must stop everything before the walk begins: the panel stays
// open with the edited mask 0x70103 and its box unticked, so the user can try again or cancel.
TEST_F(ClassSpacePermissions, ARefusedStoreKeepsThePanelAndChangesNothingBelow) {
    start(3, {601});
    list(601, 0, kRoot);
    fail("setrole:5");
    CClassSpaceScene* screen = open(601);
    ASSERT_NE(nullptr, screen);
    CClassSpaceSettingLayer* panel = openPanel(screen, "Maths");
    ASSERT_NE(nullptr, panel);
    tapBox("multi_select2");
    press("determine");
    ASSERT_TRUE(settled(screen));
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(0x70103, panel->GetEditedMask());
    auto* box = dynamic_cast<CLCCheckButton*>(named("multi_select2"));
    ASSERT_NE(nullptr, box);
    EXPECT_FALSE(box->checked);
    const std::vector<std::string> listed = sentTo("/rest/skydrive/getrsc.ashx", "folder_id");
    // Folder 5 would be listed only to reach its contents, so no such request means the walk never
    // started.
    EXPECT_EQ(0, std::count(listed.begin(), listed.end(), "5"));
    press("cancel");
    EXPECT_FALSE(panelShown());
    close(screen);
}

// The pass-on box is ticked when the panel opens, so storing a folder alone takes a deliberate
// tap. The single request carries type 1, where files send 2.
TEST_F(ClassSpacePermissions, AnUncheckedPassOnBoxStoresTheFolderAlone) {
    start(3, {601});
    list(601, 0, kRoot);
    CClassSpaceScene* screen = open(601);
    ASSERT_NE(nullptr, screen);
    ASSERT_NE(nullptr, openPanel(screen, "Maths"));
    tapBox("multi_select1");
    auto* passOn = dynamic_cast<CLCCheckButton*>(named("CheckBox_80"));
    ASSERT_NE(nullptr, passOn);
    EXPECT_TRUE(passOn->checked);
    click(passOn);
    EXPECT_FALSE(passOn->checked);
    press("determine");
    ASSERT_TRUE(settled(screen));
    EXPECT_EQ(std::vector<std::string>{"5"}, sentTo("/rest/skydrive/setrole.ashx", "obj_id"));
    EXPECT_EQ("1", server.requestsTo("/rest/skydrive/setrole.ashx").back().formValue("type"));
    EXPECT_TRUE(dialogs.boxTexts().empty());
    close(screen);
}

TEST_F(ClassSpacePermissions, TheWalkKeepsAtMostFourStoresOnTheWire) {
    start(3, {601});
    list(601, 0, kRoot);
    std::string files;
    for (int i = 0; i < 10; ++i) {
        const std::string id = "f" + std::to_string(i);
        files += std::string(i ? "," : "") + R"({"folder_id":5,"res_id":")" + id + R"(","res_name":")" + id +
                 R"(.txt","type":2})";
        vqtest::CannedReply held = vqtest::jsonReply(R"({"result":0})");
        held.holdUntilReleased = true;
        // Despite the name of the helper, this reply is a success; it is merely held back, so that
        // stores pile up on the wire and the limit becomes visible.
        fail("setrole:" + id, held);
    }
    list(601, 5, R"({"result":0,"total":10,"data":[)" + files + "]}");
    CClassSpaceScene* screen = open(601);
    ASSERT_NE(nullptr, screen);
    ASSERT_NE(nullptr, openPanel(screen, "Maths"));
    tapBox("multi_select1");
    press("determine");
    // The folder's own store, then four held stores of its files.
    const auto stores = [&] { return server.requestsTo("/rest/skydrive/setrole.ashx").size(); };
    ASSERT_TRUE(harness.stepUntil([&] { return stores() >= 5; }));
    // Reaching five stores does not show that the walk stopped there. These extra steps give a
    // sixth the chance to go out before the count is checked.
    harness.steps(20);
    EXPECT_EQ(5u, stores());
    EXPECT_TRUE(dialogs.waitingShown) << "the waiting box stays while the walk runs";
    server.release();
    ASSERT_TRUE(settled(screen));
    // Once released, the rest follow: one store for the folder and ten for its files.
    EXPECT_EQ(11u, stores());
    EXPECT_TRUE(dialogs.boxTexts().empty());
    close(screen);
}

}  // namespace
