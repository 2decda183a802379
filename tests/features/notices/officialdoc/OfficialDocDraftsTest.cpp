/*
 * Runs drafts of official documents through the shared vqOfficialDocData store and checks both the
 * list in memory and the text on disk. A typical test fills store.current with compose(), merges
 * it into store.drafts and the file with saveCurrentAsDraft(), then reads the file back with
 * clear() and loadDrafts(). Time comes from g_now, so a test moves the clock itself when it needs
 * one draft newer than another. The last tests cover what else the store holds: the members of a
 * zone and the flags for the kind of institution.
 */
#include "base/vqClock.h"
#include "base/vqJson.h"
#include "features/notices/officialdoc/vqOfficialDocData.h"
#include "tests/features/notices/officialdoc/OfficialDocFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Tests move this forward and nothing sets it back, so a later test starts from the time an
// earlier one left. The first test spells out 1700000000 in its expected text and therefore has to
// run before any test that adds to it.
int64_t g_now = 1'700'000'000;
int64_t PinnedNow() {
    return g_now;
}

// Drafts written and read back through the store of the signed-in user, on a pinned clock.
class OfficialDocDrafts : public vqtest::OfficialDocFixture {
protected:
    OfficialDocDrafts() { vq_set_now_source(PinnedNow); }
    // The source is shared by the whole process, so it is taken out again here and other fixtures
    // do not inherit the pinned time.
    ~OfficialDocDrafts() override { vq_set_now_source(nullptr); }

    vqOfficialDocData& store = *vqOfficialDocData::getInstance();

    // Numbers come in list order, so comparing the result checks the order of the drafts as well
    // as which ones exist.
    std::vector<int> draftIds() const {
        std::vector<int> ids;
        for (const auto& draft : store.drafts)
            ids.push_back(draft->docId);
        return ids;
    }
    // A new document as the editor leaves it in the store.
    void compose(const char* title) {
        // A save writes the draft's number into current. Without this reset the next save would
        // find that number and change the old draft instead of adding one.
        store.current.reset();
        store.current.title = title;
    }
};

// The text is compared whole, so a change of key order, a new key or another default breaks this
// test. The content is JSON kept as text inside doc_cont, which is itself stored as text, so its
// quotes are escaped twice. The receiver's name is set but does not reach the file.
TEST_F(OfficialDocDrafts, TheFileHoldsTheDraftKeysInOrderWithTheContentAsEscapedText) {
    ASSERT_TRUE(store.loadDrafts());
    compose("Term dates");
    store.current.standAreaId = 500;
    store.current.cont = R"({"list":[]})";
    vqOfficialDocScope school;
    school.scopeId = 600;
    school.scopeMode = vqOfficialDocScope::kSchool;
    school.name = "not stored";
    store.current.scope = {school};
    ASSERT_TRUE(store.saveCurrentAsDraft());

    EXPECT_EQ(draftText(),
              R"({"ver":1,"list":[{"box_id":-1,"doc_id":1,"ref_doc_id":-1,"in_time":1700000000,"signer":0,)"
              R"("scope_mode":0,"stand_area_id":500,"title":"Term dates",)"
              R"("scope":[{"scope_id":600,"signer":0,"scope_mode":2}],)"
              R"("doc_cont":"{\"prefix\":\"\",\"cont\":\"{\\\"list\\\":[]}\",\"attach\":\"\",\"tag\":\"\"}"}]})");
    // The mask drops the file type bits; what remains must be read and write for the owner and
    // nothing for others.
    struct stat info {};
    ASSERT_EQ(stat(draftPath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Ten seconds later, so this draft sorts before "Term dates" when the file is loaded, which is
    // why that one is read from index 1 below.
    g_now += 10;
    compose("No receivers");
    ASSERT_TRUE(store.saveCurrentAsDraft());
    EXPECT_EQ(draftText().find(R"("title":"No receivers","scope")"), std::string::npos)
        << "a draft without receivers has no scope key";

    // Memory is emptied first, so the values checked from here on can only come from the file. The
    // last number is worked out again from the drafts read.
    store.clear();
    ASSERT_TRUE(store.loadDrafts());
    ASSERT_EQ(store.drafts.size(), 2u);
    const vqOfficialDocInfo& read = *store.drafts[1];
    EXPECT_EQ(read.title, "Term dates");
    EXPECT_EQ(read.cont, R"({"list":[]})");
    ASSERT_EQ(read.scope.size(), 1u);
    EXPECT_EQ(read.scope[0].scopeId, 600);
    EXPECT_EQ(read.scope[0].scopeMode, 2);
    EXPECT_TRUE(read.scope[0].name.empty());
    EXPECT_EQ(store.lastDraftId, 2);
}

TEST_F(OfficialDocDrafts, HandMadeFilesReadWhatTheyCan) {
    struct Case {
        const char* name;
        std::string text;
        // This is the result of loadDrafts(). It is false for a version other than the number 1,
        // while text that is not JSON or a list of the wrong type gives true with no drafts.
        bool readable;
        std::vector<int> ids;
        int lastDraftId;
    };
    const std::string longTitle(1 << 20, 'x');
    // In the row with a repeated number, the newer draft keeps 3 and the older one gets one more
    // than the highest number held, 5 + 1 = 6, which then becomes the last number. The time
    // 4102444800 is above 2147483647, so it sorts first only if times are held in more than 32
    // signed bits.
    const Case cases[] = {
        {"newest first, non-objects skipped, no doc_id is 0",
         R"({"ver":1,"list":[{"doc_id":4,"in_time":10},7,"x",{"in_time":30},{"doc_id":9,"in_time":20}]})", true,
         {0, 9, 4}, 9},
        {"in_time past 2038", R"({"ver":1,"list":[{"doc_id":1,"in_time":10},{"doc_id":2,"in_time":4102444800}]})",
         true, {2, 1}, 2},
        {"a number held twice gets a fresh one",
         R"({"ver":1,"list":[{"doc_id":3,"in_time":30},{"doc_id":3,"in_time":20},{"doc_id":5,"in_time":10}]})",
         true, {3, 6, 5}, 6},
        {"another version", R"({"ver":2,"list":[{"doc_id":1}]})", false, {}, 0},
        {"version as text", R"({"ver":"1","list":[{"doc_id":1}]})", false, {}, 0},
        {"not json", "offdoc", true, {}, 0},
        {"list not an array", R"({"ver":1,"list":{"doc_id":1}})", true, {}, 0},
        {"broken parts of a draft",
         R"({"ver":1,"list":[{"doc_id":1,"scope":5,"doc_cont":"{oops","title":")" + longTitle + R"("}]})", true,
         {1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.clear();
        writeDrafts(c.text);
        EXPECT_EQ(store.loadDrafts(), c.readable);
        EXPECT_EQ(draftIds(), c.ids);
        EXPECT_EQ(store.lastDraftId, c.lastDraftId);
    }
    // These checks look at what the last row of the table left in the store, so the row with the
    // broken parts has to stay last.
    EXPECT_EQ(store.drafts[0]->title.size(), longTitle.size());
    EXPECT_TRUE(store.drafts[0]->scope.empty());
    EXPECT_TRUE(store.drafts[0]->cont.empty());
}

TEST_F(OfficialDocDrafts, AnUnreadableFileIsKeptAsideBeforeTheNextSave) {
    for (const char* text : {R"({"ver":2,"list":[{"doc_id":1,"title":"future"}]})", "not json"}) {
        SCOPED_TRACE(text);
        // The copy from the round before is removed, so the one compared below was made in this
        // round.
        std::filesystem::remove(draftPath().string() + ".bak");
        store.clear();
        writeDrafts(text);
        store.loadDrafts();
        EXPECT_EQ(draftText(), text) << "reading leaves the file as it is";
        compose("New");
        ASSERT_TRUE(store.saveCurrentAsDraft());
        EXPECT_EQ(fileText(draftPath().string() + ".bak"), text);
        EXPECT_NE(draftText().find(R"("title":"New")"), std::string::npos);
        // By now the file is one the store wrote itself, so this save must not replace the copy
        // with it.
        compose("Newer");
        ASSERT_TRUE(store.saveCurrentAsDraft());
        EXPECT_EQ(fileText(draftPath().string() + ".bak"), text) << "only the unreadable file is kept aside";
    }
}

TEST_F(OfficialDocDrafts, SavingFindsTheDraftByItsNumberAndCopiesOnlyTheEditedFields) {
    ASSERT_TRUE(store.loadDrafts());
    compose("First");
    ASSERT_TRUE(store.saveCurrentAsDraft());
    g_now += 10;
    compose("Second");
    ASSERT_TRUE(store.saveCurrentAsDraft());
    ASSERT_EQ(draftIds(), (std::vector<int>{2, 1}));

    // The first draft edited again: found by its number, kept in its place, its time changed.
    vqOfficialDocInfo& first = *store.drafts[1];
    // These values differ from those put into current below, so a field copied by mistake would
    // show.
    first.prefix = "kept prefix";
    first.tag = "kept tag";
    first.boxId = 8;
    first.refDocId = 33;
    first.signer = 4;
    first.scopeMode = 1;
    // The copy carries the number 1 along, and that number is how the save finds this draft.
    store.current = first;
    store.current.title = "First, edited";
    store.current.cont = "c";
    store.current.attach = "a";
    store.current.standAreaId = 77;
    store.current.prefix = "other";
    store.current.tag = "other";
    store.current.boxId = store.current.refDocId = store.current.signer = store.current.scopeMode = 99;
    store.current.scope = {vqOfficialDocScope{12, 0, "", 4}};
    // The draft is now the newest but stays second: saving over a draft does not sort the list,
    // while loading does.
    g_now += 10;
    ASSERT_TRUE(store.saveCurrentAsDraft());
    ASSERT_EQ(draftIds(), (std::vector<int>{2, 1})) << "saved twice, still one draft, in its place";
    EXPECT_EQ(first.inTime, g_now);
    EXPECT_EQ(first.title, "First, edited");
    EXPECT_EQ(first.cont, "c");
    EXPECT_EQ(first.attach, "a");
    EXPECT_EQ(first.standAreaId, 77);
    ASSERT_EQ(first.scope.size(), 1u);
    EXPECT_EQ(first.scope[0].scopeId, 12);
    EXPECT_EQ(first.prefix, "kept prefix");
    EXPECT_EQ(first.tag, "kept tag");
    EXPECT_EQ(first.boxId, 8);
    EXPECT_EQ(first.refDocId, 33);
    EXPECT_EQ(first.signer, 4);
    EXPECT_EQ(first.scopeMode, 1);
    store.current.scope[0].scopeId = 13;
    EXPECT_EQ(first.scope[0].scopeId, 12) << "the draft holds its own receivers";

    // Draft 2 goes by its number; current still carries number 1, so the second call removes the
    // other one. The last number stays 2 with the list empty, and the next draft becomes 3.
    ASSERT_TRUE(store.deleteDraft(2));
    ASSERT_TRUE(store.deleteCurrentDraft());
    EXPECT_TRUE(store.drafts.empty());
    EXPECT_EQ(draftText(), R"({"ver":1,"list":[]})");
    compose("Third");
    ASSERT_TRUE(store.saveCurrentAsDraft());
    EXPECT_EQ(draftIds(), std::vector<int>{3}) << "numbers are not reused while the store lives";
}

// One more than 2147483647 does not fit an int, so the search starts from the bottom: 1 is taken
// and 2 is free.
TEST_F(OfficialDocDrafts, TheLastNumberIsFollowedByTheLowestFreeOne) {
    writeDrafts(R"({"ver":1,"list":[{"doc_id":2147483647,"in_time":5},{"doc_id":1,"in_time":4}]})");
    ASSERT_TRUE(store.loadDrafts());
    compose("Wraps");
    ASSERT_TRUE(store.saveCurrentAsDraft());
    EXPECT_EQ(store.current.docId, 2);
    EXPECT_EQ(draftIds(), (std::vector<int>{2, INT_MAX, 1}));
}

TEST_F(OfficialDocDrafts, AFailedWriteIsReportedAndTheDraftsStayInMemory) {
    ASSERT_TRUE(store.loadDrafts());
    // This makes a folder with something in it at the draft's own path, where a file can be
    // neither opened for writing nor renamed into place.
    std::filesystem::create_directories(draftPath() / "in the way");
    compose("Unsaved");
    EXPECT_FALSE(store.saveCurrentAsDraft());
    ASSERT_EQ(store.drafts.size(), 1u);
    EXPECT_EQ(store.drafts[0]->title, "Unsaved");
}

TEST_F(OfficialDocDrafts, MembersAreTheZonesUsersButMeNamedByCardThenDisplayThenUserName) {
    session.addZone(300, 650);
    cacheMembers(300, R"({"user_id":1001,"uname":"me"},{"user_id":7,"uname":"u7","c_uname":"Card"},)"
                      R"({"user_id":8,"uname":"u8"},{"user_id":9,"uname":"u9"})");
    names.NameArrived(8, false, "Shown");
    ASSERT_TRUE(session.findZone(300)->LoadMembersFromCache());
    store.membersZoneId = 300;
    // The count includes the signed-in user, 1001, who is left out of the list: four are counted
    // and three are listed.
    EXPECT_EQ(store.loadMembers(), 4);
    ASSERT_EQ(store.members.size(), 3u);
    EXPECT_EQ(store.members[0].name, "Card");
    EXPECT_EQ(store.members[1].name, "Shown");
    EXPECT_EQ(store.members[2].name, "u9");
    EXPECT_EQ(store.members[2].scopeMode, vqOfficialDocScope::kUser);
    EXPECT_EQ(store.members[2].scopeId, 9);

    store.membersZoneId = 301;
    EXPECT_EQ(store.loadMembers(), 0);
    EXPECT_TRUE(store.members.empty());
}

TEST_F(OfficialDocDrafts, ClearEmptiesTheStoreButKeepsTheInstitutionFlags) {
    store.setInstitutionKind(vqOfficialDocScope::kBureau);
    store.instId = store.membersZoneId = store.lastDraftId = 5;
    store.groups.resize(2);
    store.extraScopes.resize(1);
    store.members.resize(3);
    compose("x");
    ASSERT_TRUE(store.saveCurrentAsDraft());
    store.clear();
    EXPECT_EQ(store.instId + store.membersZoneId + store.lastDraftId, 0);
    EXPECT_TRUE(store.groups.empty() && store.extraScopes.empty() && store.members.empty() &&
                store.drafts.empty());
    EXPECT_EQ(store.current.docId, -1);
    EXPECT_TRUE(store.isBureau && store.isBureauOrGroup && store.instChecked && store.canSend &&
                store.instKnown);
}

TEST_F(OfficialDocDrafts, InstitutionKindsSetAllFiveFlags) {
    struct Case {
        int kind;
        bool isBureau, canSend, instKnown, isBureauOrGroup, instChecked;
    };
    const Case cases[] = {
        {1, true, true, true, true, true},       {2, false, false, true, false, true},
        {3, false, false, true, true, true},     {0, false, false, false, false, false},
        {4, false, false, false, false, false},  {-1, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Starting from the kind that turns all five flags on proves that the other kinds turn
        // flags off, rather than finding them off already.
        store.setInstitutionKind(vqOfficialDocScope::kBureau);
        store.setInstitutionKind(c.kind);
        EXPECT_EQ(store.isBureau, c.isBureau);
        EXPECT_EQ(store.canSend, c.canSend);
        EXPECT_EQ(store.instKnown, c.instKnown);
        EXPECT_EQ(store.isBureauOrGroup, c.isBureauOrGroup);
        EXPECT_EQ(store.instChecked, c.instChecked);
    }
}

}  // namespace
