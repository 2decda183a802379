/*
 * Checks how a work record is read from JSON and what the record then decides by itself. A test
 * builds the JSON of a work, hands it to Parsed, and looks first at the verdict and then at the
 * fields. The signed-in session is part of the input: the right to manage is looked at straight
 * after parsing, so the rights tests set user, children, powers and classes beforehand. The tap
 * test goes on from the record to the director's scene stack, where a tapped name pushes a home
 * scene with a limit.
 */
#include "tests/features/talentshow/TalentShowFixture.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/talentshow/home/vqNewArtShowScene.h"
#include "features/talentshow/records/CNewArtShowInfo.h"
#include "features/talentshow/records/CNewArtShowLimit.h"
#include "runtime/vqGlobalParams.h"
#include "testing/PinnedLocalTime.h"
#include "ui/widgets/content/CLCUserInfo.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

using talentshow_test::TalentShowFixture;
using talentshow_test::WorkJson;

// Goes from text to JSON and from JSON to record; the && stops at text that does not parse, so
// ParseJson is not run on a broken entry. The record comes back even when it was refused, so the
// verdict travels through ok and has to be looked at before the fields mean anything.
cocos2d::CCRetained<CNewArtShowInfo> Parsed(const std::string& json, bool* ok) {
    cocos2d::CCRetained<CNewArtShowInfo> work(CNewArtShowInfo::create());
    vqJson entry;
    *ok = entry.parse(json.c_str()) && work->ParseJson(entry);
    return work;
}

class ArtShowWorkRecord : public TalentShowFixture {};

TEST_F(ArtShowWorkRecord, ParsingAcceptsOnlyWorksThatCanBeShown) {
    // A fatal assertion inside start would leave only start itself; the macro makes it end the
    // test as well.
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(2001)));
    struct Case {
        const char* what;
        // Extra JSON members for the work, as text; empty adds none.
        std::string members;
        std::string content;
        bool accepted;
    };
    // The sizes and lengths sit on both sides of their limits: 11 by 11 passes and 10 by 11 fails,
    // 3999 ms fails and 4000 ms passes. The song of 2^31 ms does not fit a signed 32-bit number;
    // wrapped to a negative length it would fall below 4000, so its acceptance needs a wider read.
    // The empty picture list is accepted here, and it is the home that leaves such a work out.
    const Case cases[] = {
        {"no type reads as a photo", "", talentshow_test::kPhoto, true},
        {"type 100 is a filter only", "\"type\":100", talentshow_test::kPhoto, false},
        {"type 113", "\"type\":113", talentshow_test::kPhoto, false},
        {"type 198", "\"type\":198", talentshow_test::kPhoto, false},
        {"type 199", "\"type\":199", talentshow_test::kPhoto, true},
        {"painting of 11 by 11", "\"type\":102", R"({"type":0,"name":"A","rsc":"a.png","w":11,"h":11})",
         true},
        {"painting of 10 by 11", "\"type\":102", R"({"type":0,"name":"A","rsc":"a.png","w":10,"h":11})",
         false},
        {"painting of a negative size", "\"type\":102",
         R"({"type":0,"name":"A","rsc":"a.png","w":-50,"h":40})", false},
        {"song of 3999 ms", "\"type\":105", R"({"type":0,"name":"S","rsc":"s.mp3","d":3999})", false},
        {"song of 4000 ms", "\"type\":105", R"({"type":0,"name":"S","rsc":"s.mp3","d":4000})", true},
        {"song of 2^31 ms", "\"type\":105", R"({"type":0,"name":"S","rsc":"s.mp3","d":2147483648})", true},
        {"single medium without a name", "", R"({"type":0,"rsc":"a.png","w":64,"h":64})", false},
        {"single medium without rsc", "", R"({"type":0,"name":"A","w":64,"h":64})", false},
        {"content that is not JSON", "", "{not json", false},
        {"a picture list with no pictures", "", R"({"type":21,"imagelist":[]})", true},
        {"no talent id", "\"talent_id\":0", talentshow_test::kPhoto, false},
        {"no author", "\"user_id\":0", talentshow_test::kPhoto, false},
    };
    for (const Case& c : cases) {
        bool ok = false;
        Parsed(WorkJson(7, c.members, c.content), &ok);
        EXPECT_EQ(c.accepted, ok) << c.what;
    }
    bool ok = false;
    auto work = Parsed(WorkJson(7, "", ""), &ok);
    EXPECT_FALSE(ok) << "an absent content is no JSON";
    work = Parsed(WorkJson(7, "", R"({"type":0,"name":"A","rsc":"a.png","w":64,"h":64})"), &ok);
    ASSERT_TRUE(ok);
    // The JSON names no type, so the default is written into the record and not merely let
    // through.
    EXPECT_EQ(104, work->type);
}

TEST_F(ArtShowWorkRecord, PicturesAreKeptOnlyAsObjectsWithAReferenceAndTheMusicAsACopy) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(2001)));
    bool ok = false;
    // Of six entries two are kept: the text, the number, the empty rsc and the object without rsc
    // are dropped. The others close up in their order, so b.png moves from index 5 to index 1.
    auto list = Parsed(WorkJson(7, "", R"({"type":21,"name":"L","imagelist":[{"rsc":"a.png","w":5,"h":6},
        "text",3,{"rsc":"","w":9,"h":9},{"w":9},{"rsc":"b.png"}]})"),
                       &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(2u, list->attachments.size());
    EXPECT_EQ("a.png", list->attachments[0]->rsc);
    EXPECT_EQ(5, list->attachments[0]->w);
    EXPECT_EQ("b.png", list->attachments[1]->rsc);
    // A size missing from the JSON reads as 0 and does not cost the picture its place.
    EXPECT_EQ(0, list->attachments[1]->h);

    // The content carries both an attachment and an imagelist, and its type 0 decides which of
    // them fills the attachments. The length comes in milliseconds and is kept in seconds: 4500
    // becomes 4.5.
    auto song = Parsed(WorkJson(8, "\"type\":105", R"({"type":0,"name":"S","rsc":"s.mp3","d":4500,
        "bg":{"rsc":"m.mp3","v":0.5},"attachment":[{"rsc":"c.png","w":20,"h":20}],"imagelist":[{"rsc":"x"}]})"),
                       &ok);
    ASSERT_TRUE(ok);
    EXPECT_FLOAT_EQ(4.5f, song->duration);
    // The JSON the music was read from was local to Parsed and is gone by now, so the record must
    // hold the music on its own.
    ASSERT_TRUE(song->bg);
    EXPECT_STREQ("m.mp3", song->bg->getString("rsc", ""));
    ASSERT_EQ(1u, song->attachments.size()) << "a single medium takes its attachments, not a list";
    EXPECT_EQ("c.png", song->attachments[0]->rsc);

    std::string many;
    // The entries are all valid, so a count below 10000 can only come from the cap. The comma goes
    // before each entry but the first, which keeps the array well formed.
    for (int i = 0; i < 10000; ++i)
        many += std::string(i ? "," : "") + R"({"rsc":"p.png","w":20,"h":20})";
    auto crowded = Parsed(WorkJson(9, "", R"({"type":21,"name":"L","imagelist":[)" + many + "]}"), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(CNewArtShowInfo::kMaxPictures, crowded->attachments.size()) << "a bounded picture list";
}

TEST_F(ArtShowWorkRecord, ThePublishTimeIsReadAtFullWidthAsLocalTime) {
    vqtest::PinnedLocalTime pinned([] { return vqtest::PinnedLocalTime::kTodayStart; });
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(2001)));
    bool ok = false;
    // The service counts the clock reading of its zone as if it were UTC.
    auto work = Parsed(WorkJson(7, "\"in_time\":1679961600", talentshow_test::kPhoto), &ok);
    ASSERT_TRUE(ok);
    // 1679961600 read as UTC is 2023-03-28 00:00. That reading belongs to a zone eight hours
    // ahead, so the real moment is 28800 seconds earlier, 1679932800.
    EXPECT_EQ(1679961600 - 8 * 3600, work->in_time);
    work = Parsed(WorkJson(7, "\"in_time\":4102444800", talentshow_test::kPhoto), &ok);
    // 4102444800 is above 2147483647, the largest signed 32-bit value, so neither the parse nor
    // the field may narrow the time to an int.
    EXPECT_EQ(4102444800LL - 8 * 3600, work->in_time) << "past 2038";
    work = Parsed(WorkJson(7, "\"in_time\":0", talentshow_test::kPhoto), &ok);
    // Zero is left alone; shifted like the others it would become -28800.
    EXPECT_EQ(0, work->in_time);
}

TEST_F(ArtShowWorkRecord, TheAuthorHisParentTheShowsManagersAndTheClassManagersManageAWork) {
    struct Case {
        const char* what;
        vqtest::SessionUser user;
        // The child the signed-in user is given, 0 for none. The work's author is 2002, so only
        // that child gives a parent the right.
        int childId;
        int powerZone;  // -1 none
        int eduRole;
        int role;
        bool manages;
    };
    // A power counts here over zone 0 and not over a single area such as 440106. A role bit counts
    // only together with a fitting edu role: 16 and 32 pass while 8 and 4096 do not, so the range
    // is bounded at both ends.
    const Case cases[] = {
        {"the author", vqtest::SessionUser::pupil(2002), 0, -1, 0, 0, true},
        {"another pupil", vqtest::SessionUser::pupil(2003), 0, -1, 0, 0, false},
        {"the author's parent", vqtest::SessionUser::parent(3002), 2002, -1, 0, 0, true},
        {"a parent of another child", vqtest::SessionUser::parent(3003), 2003, -1, 0, 0, false},
        {"the show's power over zone 0", vqtest::SessionUser::teacher(1009), 0, 0, 0, 0, true},
        {"the show's power over one area", vqtest::SessionUser::teacher(1009), 0, 440106, 0, 0, false},
        {"a class manager with role bit 2", vqtest::SessionUser::teacher(1001), 0, -1, 16, 2, true},
        {"a class manager with role bit 4", vqtest::SessionUser::teacher(1001), 0, -1, 32, 4, true},
        {"edu role 4096 with the role bit", vqtest::SessionUser::teacher(1001), 0, -1, 4096, 2, false},
        {"edu role below 16 with the role bit", vqtest::SessionUser::teacher(1001), 0, -1, 8, 2, false},
    };
    bool started = false;
    for (const Case& c : cases) {
        // The app is started once, with the user of the first case; the cases after it only sign
        // another user in.
        if (!started) {
            vqtest::SessionUser first = c.user;
            ASSERT_NO_FATAL_FAILURE(start(first.inClass(601)));
            started = true;
        }
        // The cases share one session, so the child and the power that an earlier case was given
        // are removed before the next one is judged. The class is added to a copy, which leaves
        // the table as it is.
        signIn(app, vqtest::SessionUser(c.user).inClass(601));
        // Clearing the container drops only the pointers, so the references are given back first.
        for (CFriendUserInfo* known : session.friends)
            known->release();
        session.friends.clear();
        if (c.childId)
            session.addFriend(c.childId, 201);
        session.powers.clear();
        if (c.powerZone >= 0)
            session.powers[1033].zones = {c.powerZone};
        CGroupInfo* zone = session.FindZone(601);
        ASSERT_NE(nullptr, zone) << c.what;
        // Both roles are written in each case, zeros included, and before the parse, because
        // mayManage is compared as the parse left it.
        zone->m_nEduRole = c.eduRole;
        zone->m_nRole = c.role;
        bool ok = false;
        auto work = Parsed(WorkJson(7, "", talentshow_test::kPhoto), &ok);
        ASSERT_TRUE(ok) << c.what;
        EXPECT_EQ(c.manages, work->mayManage) << c.what;
    }
}

// A class teacher manages the works of the pupils his class's cached member list holds, and no others.
TEST_F(ArtShowWorkRecord, AClassTeacherManagesTheWorksOfThePupilsOfHisClass) {
    struct Case {
        const char* what;
        const char* members;  // the class's cached member list; null: none cached
        bool manages;
    };
    const Case cases[] = {
        {"the author a pupil of the class", R"([{"user_id":2002,"edu_role":1},{"user_id":1001,"edu_role":16}])", true},
        {"the author a teacher of the class", R"([{"user_id":2002,"edu_role":16}])", false},
        {"the author not in the class", R"([{"user_id":2003,"edu_role":1}])", false},
        {"no member list cached", nullptr, false},
    };
    // The teacher 1001 is the signed-in user throughout; only the class and its cached list change
    // between the cases.
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001)));
    // The process id keeps test processes that run side by side out of each other's folder.
    const std::string folder = ::testing::TempDir() + "artshow-members-" + std::to_string(::getpid()) + "/";
    std::filesystem::create_directories(folder);
    session.readMembersFromApi(1001, folder);
    for (const Case& c : cases) {
        // A fresh class each case: a zone keeps the members it once read.
        std::erase_if(session.zones, [](CGroupInfo* known) {
            if (known->m_nZoneId != 601)
                return false;
            // The reference is given back here, before erase_if drops the pointer.
            known->release();
            return true;
        });
        CGroupInfo* zone = session.addZone(601, 201, 501);
        // Edu role 16 without a role bit: the right cannot come from managing the class, so the
        // outcome rests on the member list alone.
        zone->m_nEduRole = 16;
        zone->m_nRole = 0;
        // Removes the list of the case before, so that the case without a list finds no file.
        std::filesystem::remove(folder + "601.json");
        // The version is taken from the zone itself, so file and zone agree. The stream is a
        // temporary that closes at the end of the statement, which puts the text on disk before
        // the parse.
        if (c.members)
            std::ofstream(folder + "601.json")
                << R"({"Version":)" << zone->m_nVersion << R"(,"zm":)" << c.members << "}";
        bool ok = false;
        auto work = Parsed(WorkJson(7, "", talentshow_test::kPhoto), &ok);
        ASSERT_TRUE(ok) << c.what;
        EXPECT_EQ(c.manages, work->mayManage) << c.what;
    }
    std::filesystem::remove_all(folder);
}

TEST_F(ArtShowWorkRecord, AuthorLineTapsOpenTheShowLimitedToTheTappedName) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(2001)));
    bool ok = false;
    auto work = Parsed(WorkJson(7, "", talentshow_test::kPhoto), &ok);
    ASSERT_TRUE(ok);
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    struct Case {
        int event;
        int schoolId, classId, userId;
    };
    // Each event fills one field of the new show's limit and leaves the other two at 0.
    const Case cases[] = {
        {CLCUserInfo::kEventZoneTapped, 501, 0, 0},
        {CLCUserInfo::kEventSecondZoneTapped, 0, 601, 0},
        {CLCUserInfo::kEventUserTapped, 0, 0, 2002},
    };
    // A work limit left over from earlier, set once before the first tap. The new show must
    // neither take it over nor leave it behind, hence the expected talent_id of 0 and the check
    // that the four parameters are gone.
    SetGlobalParam("special_item_id", GlobalParamInt(99));
    for (const Case& c : cases) {
        const unsigned before = director->getSceneStackCount();
        ASSERT_TRUE(work->OnUserInfoClicked(c.event));
        // The director switches scenes in a frame, so a step is needed before the running scene is
        // the new one, and again after the pop.
        harness.step();
        ASSERT_EQ(before + 1, director->getSceneStackCount()) << c.event;
        auto* home =
            dynamic_cast<vqNewArtShowScene*>(director->getRunningScene()->getChildren()->objectAtIndex(0));
        ASSERT_NE(nullptr, home) << c.event;
        EXPECT_EQ(c.schoolId, home->GetLimit().school_id) << c.event;
        EXPECT_EQ(c.classId, home->GetLimit().class_id) << c.event;
        EXPECT_EQ(c.userId, home->GetLimit().user_id) << c.event;
        EXPECT_EQ(0, home->GetLimit().talent_id) << "the earlier work limit is not taken over";
        for (const char* name :
             {"special_school_id", "special_class_id", "special_user_id", "special_item_id"})
            EXPECT_EQ(nullptr, GetGlobalParam(name)) << name << " after " << c.event;
        director->popScene();
        harness.step();
    }

    // In a show limited to the author, the author's name opens his person page.
    cocos2d::CCRetained<CNewArtShowLimit> limit(CNewArtShowLimit::create());
    limit->user_id = 2002;
    // With this limit the show already holds only the author's works, so the same tap that pushed
    // a scene above opens the person page instead.
    work->limit = limit.get();
    const unsigned before = director->getSceneStackCount();
    EXPECT_TRUE(work->OnUserInfoClicked(CLCUserInfo::kEventUserTapped));
    EXPECT_EQ((std::vector<int>{2002}), person.opened);
    EXPECT_TRUE(work->OnUserInfoClicked(CLCUserInfo::kEventFirstTapped));
    // The tap still counts as handled, hence true, but there is no school to limit a show to. The
    // unchanged stack count below covers this tap and the two before it.
    work->school_id = 0;
    EXPECT_TRUE(work->OnUserInfoClicked(CLCUserInfo::kEventZoneTapped)) << "a name of id 0 does nothing";
    harness.step();
    EXPECT_EQ(before, director->getSceneStackCount());
    // An event the record does not know is reported as not handled.
    EXPECT_FALSE(work->OnUserInfoClicked(42));
    // The limit is declared after the work and so is let go first; the link is dropped before
    // that.
    work->limit = nullptr;
}

}  // namespace
