/*
 * Drives a five-row picker for course, version, volume, chapter and section against a test server,
 * the catalogue file kp.json and the remembered settings, both kept in a share folder. A test
 * usually writes the files, the remembered ids and the canned replies first and calls Make
 * afterwards, because the picker takes its starting selection from them. Taps, menu choices or
 * plain frames follow, and the checks read the picker's ids, its menu and notices, the recorded
 * events, the requests and the files on disk. An id of -1 means that nothing is chosen at that
 * level, while 0 is an id like others. Replies take effect while frames run, so the tests step the
 * harness before they look.
 */
#include "ui/widgets/controls/CLCSelectKP.h"

#include "base/vqJson.h"
#include "engine/core/CCLabelTTF.h"
#include "tests/ui/widgets/controls/KpPickerFixture.h"
#include "ui/widgets/controls/vqKpCatalogue.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

using cocos2d::CCLabelTTF;
using cocos2d::CCObject;

namespace {

using kppicker::kSection;
// The value matters: in the grade mask test this course gives 0x3F, and it also appears literally
// as "10101" in the catalogue files, the remembered keys and the expected queries.
constexpr int kCourse = 10101;

// Stands in for the screen that owns the picker and keeps the choice events in the order they
// arrive, so a test can check both their number and their values.
class Chosen : public CCObject {
public:
    bool OnEvent(int id, void*, void* value, void*) {
        // The four ids belong to rows 0 to 3: choosing a course sends 3001 and choosing a volume,
        // row 2, sends 3003. Other ids are declined and leave no record.
        if (id < 3001 || id > 3004)
            return false;
        // The id travels inside the pointer itself, so the pointer must not be followed. Going
        // through intptr_t keeps the sign: a cleared level arrives as -1.
        events.emplace_back(id, static_cast<int>(reinterpret_cast<intptr_t>(value)));
        return true;
    }
    std::vector<std::pair<int, int>> events;
};

class KpPickerTest : public kppicker::KpFixture {
protected:
    // The base's server answers from this fixture's members: it stops before they go.
    ~KpPickerTest() override { api.stop(); }
    // The text tables come after the base set-up and before a picker exists. Each notice has its
    // own wording, so a test that compares the text also proves which level the picker complained
    // about.
    void SetUp() override {
        KpFixture::SetUp();
        UseTextTables(R"({"RscStrings":{"lc_kp_notselected":"-","lc_kp_reading":"Reading...",
            "subject_other":"Other","labeltxt_common_all":"All"},
            "MsgStrings":{"lc_kp_selectversion":"Choose a book version first","lc_kp_selectcourse":"Choose a course first",
            "lc_kp_selectvolume":"Choose a volume first","lc_kp_selectchapter":"Choose a chapter first",
            "lc_kp_noversion":"No book versions","lc_kp_novolume":"No volumes"}})");
    }
    // Without stepAfter no frame runs, so no reply can have arrived yet.
    CLCSelectKP* Make(bool editable = true, bool stepAfter = true) {
        // The order counts: editable is set before Setup and Build, which create the content, and
        // the handler is attached before Build so that no event can pass unrecorded. An editable
        // picker has rows to tap; with editable false the tests read contentNode as a single
        // label.
        CLCSelectKP* picker = CLCSelectKP::create();
        picker->editable = editable;
        EXPECT_TRUE(picker->Setup(kSection, 30, 900));
        picker->event.SetHandler(&chosen, event_selector(Chosen::OnEvent), nullptr);
        scene->addChild(picker);
        picker->Build();
        if (stepAfter)
            harness.step();
        return picker;
    }
    // Replaces the whole reply for the item, so a status set by an earlier case does not carry
    // over. A test that wants another status sets it after this call.
    void Reply(const std::string& item, const std::string& body) {
        vqtest::CannedReply reply;
        reply.contentType = "application/json";
        reply.body = body;
        replies[item] = reply;
    }
    // The handler looks into the replies map when a request comes in, not when it is registered.
    // One call is therefore enough for a whole test, and Reply may change the answer between
    // cases. An item without an entry gets a 404.
    void ServeReplies() {
        api.on("GET", "/resource/coursehandler.ashx", [this](const vqtest::RecordedRequest& request) {
            for (const auto& [name, value] : request.queryParams)
                if (name == "item" && replies.count(value))
                    return replies[value];
            vqtest::CannedReply missing;
            missing.status = 404;
            return missing;
        });
    }
    std::map<std::string, vqtest::CannedReply> replies;
    Chosen chosen;
};

// Checks that saving leaves out levels at -1. The type is still written, so even an empty picker
// saves successfully.
TEST_F(KpPickerTest, AFreshPickerIsEmptyAndSavesOnlyItsType) {
    CLCSelectKP* picker = Make();
    EXPECT_TRUE(picker->IsEmpty());
    vqJson saved;
    EXPECT_TRUE(picker->SaveToJson(&saved, nullptr));
    std::string text;
    saved.toString(&text);
    EXPECT_EQ(text, R"({"type":5})");
    ASSERT_EQ(picker->GetItemCount(), 5);
    for (int row = 0; row < 5; ++row)
        EXPECT_STREQ(picker->GetItemText(row), "-") << row;

    picker->courseId = kCourse;
    picker->versionId = 2;
    // Zero has to count as chosen: the section is expected in the saved data below, while the
    // volume, still at -1, is not.
    picker->sectionId = 0;
    vqJson full;
    EXPECT_TRUE(picker->SaveToJson(&full, "kp"));
    // The default of -9 is neither -1 nor 0, so a key that is absent can be told from one that was
    // saved with either of those values.
    EXPECT_EQ(full.getChildInt("kp", "course", -9), kCourse);
    EXPECT_EQ(full.getChildInt("kp", "book_version", -9), 2);
    EXPECT_EQ(full.getChildInt("kp", "node_vol", -9), -9) << "an unselected level is left out";
    EXPECT_EQ(full.getChildInt("kp", "node_section", -9), 0);
}

// Each case fills in one more level than the one before and taps the row just below the gap. The
// last case uses volume 0, which must pass as chosen, so the notice asks for the chapter and not
// for the volume.
TEST_F(KpPickerTest, ARowBeforeTheLevelAboveIsChosenSaysSoAndAsksNothing) {
    struct Case {
        int row;
        int course, version, volume;
        const char* notice;
    } cases[] = {
        {1, -1, -1, -1, "Choose a course first"},
        {2, kCourse, -1, -1, "Choose a book version first"},
        {3, kCourse, 4, -1, "Choose a volume first"},
        {4, kCourse, 4, 0, "Choose a chapter first"},
    };
    CLCSelectKP* picker = Make();
    for (const Case& c : cases) {
        picker->courseId = c.course;
        picker->versionId = c.version;
        picker->volumeId = c.volume;
        picker->OnRowClicked(c.row);
        EXPECT_EQ(Notice(), c.notice) << c.row;
        EXPECT_EQ(Shown<CLabelSelect>(), nullptr) << c.row;
    }
    // Runs a frame before the requests are counted, so that a request put off to the next frame
    // would show up as well.
    harness.step();
    EXPECT_TRUE(api.requests().empty());
}

// Taps the volume row with course and version already chosen, and follows the reply into the menu,
// the notices and kp.json. In the first case five entries shrink to two: the second entry with id
// 7, the one without an id and the one without a name are dropped. A reply with version 9 against
// the file's 3 opens no menu and discards the stored courses, 777 among them, but leaves the
// chosen version alone.
TEST_F(KpPickerTest, LevelRepliesFillTheCatalogueOrSayWhatIsWrong) {
    struct Case {
        const char* what;
        const char* body;
        std::vector<std::string> menu;  // empty: none opens
        const char* notice;             // a notice of the picker
        const char* error;              // an error the reply check shows
        int catalogueVersion;
        bool otherCourseKept;
    } cases[] = {
        {"data", R"({"result":0,"ver":3,"data":[{"id":7,"name":"Vol 1"},{"id":8,"name":"Vol 2"},{"id":7,"name":"Dup"},{"name":"no id"},{"id":9}]})",
         {"-", "Vol 1", "Vol 2"}, "", "", 3, true},
        {"no data", R"({"result":0,"ver":3})", {}, "No volumes", "", 3, true},
        {"data that is no list", R"({"result":0,"ver":3,"data":{"id":7}})", {}, "No volumes", "", 3, true},
        {"an error keeps the catalogue", R"({"result":-1,"msg":"busy"})", {}, "", "busy", 3, true},
        {"a new catalogue version", R"({"result":0,"ver":9,"data":[{"id":7,"name":"Vol 1"}]})", {}, "", "", 9, false},
    };
    ServeReplies();
    for (const Case& c : cases) {
        // Every case needs its own folder, since the previous one may have rewritten kp.json and
        // its version.
        UseNewShareFolder();
        std::ofstream(app.shareDir + "/kp.json")
            << R"({"version":3,"777":[{"id":1,"name":"Kept"}],"10101":[{"id":4,"name":"Blue"}]})";
        Remember("courseid", kCourse);
        Remember("10101.version", 4);
        Reply("vol", c.body);
        dialogs.boxes.clear();
        // The server's record grows over all cases, so the count taken here is the index of this
        // case's own request.
        const size_t before = api.requests().size();
        CLCSelectKP* picker = Make();
        picker->OnRowClicked(2);
        EXPECT_TRUE(dialogs.waitingShown) << c.what;
        ASSERT_TRUE(WaitForRequests(before + 1)) << c.what;
        EXPECT_EQ(api.requests()[before].query, "n=1&item=vol&course=10101&book_version=4") << c.what;
        // The waiting box closes once the reply has been dealt with. The further frame after it
        // gives the menu time to open.
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; })) << c.what;
        harness.step();
        EXPECT_EQ(MenuTexts(), c.menu) << c.what;
        EXPECT_EQ(Notice(), c.notice) << c.what;
        std::string errors;
        for (const vqtest::RecordingDialogs::Box& box : dialogs.boxes)
            errors += box.title + ";";
        EXPECT_NE(errors.find(c.error), std::string::npos) << c.what << ": " << errors;
        EXPECT_EQ(picker->versionId, 4) << c.what;
        vqJson onDisk;
        ASSERT_TRUE(onDisk.loadFromFile((app.shareDir + "/kp.json").c_str())) << c.what;
        EXPECT_EQ(onDisk.getInt("version", 0), c.catalogueVersion) << c.what;
        // Course 777 plays no part in the request. Whether it is still on disk shows if the
        // catalogue was extended or started anew.
        EXPECT_EQ(onDisk.getArray("777") != nullptr, c.otherCourseKept) << c.what;
        CloseMenu();
        picker->removeFromParent();
        harness.step();
    }
}

// Remembered ids are stored under the path above them: the volume chosen for version 4 of course
// 10101 is under "10101.4.volume". Choosing the course therefore brings back version 4 and then
// volume 7, and stops at the chapter, for which nothing is remembered.
TEST_F(KpPickerTest, ChoicesAreRememberedAndANewCourseReadsItsOwnRememberedLevels) {
    std::ofstream(app.shareDir + "/kp.json")
        << R"({"version":3,"10101":[{"id":4,"name":"Blue","list":[{"id":7,"name":"Vol 1","grade":2}]}]})";
    user.stageMask = 2;
    user.coursesByStage[2] = {{kCourse, "Maths"}, {10102, "Chinese"}};
    Remember("10101.version", 4);
    Remember("10101.4.volume", 7);
    CLCSelectKP* picker = Make();
    picker->ShowCourseMenu();
    EXPECT_EQ(MenuTexts(), (std::vector<std::string>{"-", "Maths", "Chinese", "Other"}));
    Choose(picker, 0, kCourse);
    EXPECT_EQ(picker->versionId, 4);
    EXPECT_EQ(picker->volumeId, 7);
    EXPECT_EQ(picker->chapterId, -1);
    EXPECT_STREQ(picker->GetItemText(2), "Vol 1");
    // The volume's grade value in the file, 2, goes before the mask of the course, which would be
    // 0x3F.
    EXPECT_EQ(picker->GetGradeMask(), 2) << "the volume's own grades";
    // Only the course the user picked is reported. The version and the volume restored beneath it
    // send no events of their own.
    EXPECT_EQ(chosen.events, (std::vector<std::pair<int, int>>{{3001, kCourse}}));

    picker->ShowLevelMenu(1, false);
    Choose(picker, 1, 4);
    EXPECT_EQ(chosen.events.size(), 1u) << "the chosen entry again changes nothing";
    EXPECT_EQ(picker->volumeId, 7);

    picker->ShowLevelMenu(2, false);
    // An id of -1 is the "-" entry, which clears the level. That is a real change, so it is
    // reported and saved.
    Choose(picker, 2, -1);
    EXPECT_EQ(chosen.events.back(), std::make_pair(3003, -1));
    vqJson saved;
    ASSERT_TRUE(saved.loadFromFile((app.shareDir + "/ShareSettings.json").c_str()));
    EXPECT_EQ(saved.getChildInt(kSection, "courseid", 0), kCourse);
    EXPECT_EQ(saved.getChildInt(kSection, "10101.version", 0), 4);
    // The default is 0 here, so the -1 must really be in the file: clearing a level overwrites the
    // remembered id and does not remove the key.
    EXPECT_EQ(saved.getChildInt(kSection, "10101.4.volume", 0), -1);
}

// The mask picks the stages whose courses are offered, so 2 gives only "J". A mask of 0 offers P,
// J, S and V, and so does a power zone of 0, because only -1 stands for no zone. The course listed
// under stage 8 appears in no menu, not even for a user whose mask is 8.
TEST_F(KpPickerTest, TheCourseMenuOffersEveryStageToManagersAndToUsersWithoutStages) {
    struct Case {
        int stageMask;
        int powerZone;
        std::vector<std::string> menu;
    } cases[] = {
        {0, -1, {"-", "P", "J", "S", "V", "Other"}},
        {2, -1, {"-", "J", "Other"}},
        {2, 0, {"-", "P", "J", "S", "V", "Other"}},
        {8, -1, {"-", "Other"}},
    };
    user.coursesByStage = {{1, {{101, "P"}}}, {2, {{10101, "J"}}}, {4, {{20101, "S"}}}, {16, {{30101, "V"}}},
                           {8, {{40101, "X"}}}};
    for (const Case& c : cases) {
        user.stageMask = c.stageMask;
        user.firstPowerZone = c.powerZone;
        CLCSelectKP* picker = Make();
        picker->ShowCourseMenu();
        EXPECT_EQ(MenuTexts(), c.menu) << c.stageMask << "/" << c.powerZone;
        CloseMenu();
        picker->removeFromParent();
    }
}

// The course alone decides the mask while no volume is chosen. The four known courses use separate
// bits: 0x3F covers bits 0 to 5, 0x1C0 bits 6 to 8, 0xE00 bits 9 to 11 and 0xF000 bits 12 to 15.
// No course, or one of another number range, gives 0.
TEST_F(KpPickerTest, GradeMasksAndPathsFollowTheSelection) {
    std::ofstream(app.shareDir + "/kp.json") << R"({"version":1,"10101":[{"id":4,"name":"Blue","list":[
        {"id":7,"name":"Vol","list":[{"id":8,"name":"Unit","list":[{"id":9,"name":"Lesson"}]}]}]}]})";
    CLCSelectKP* picker = Make(false);
    struct Mask {
        int course;
        int mask;
    } masks[] = {{-1, 0}, {1, 0}, {101, 0xF000}, {10101, 0x3F}, {20101, 0x1C0}, {30101, 0xE00}, {40101, 0}, {70000, 0}};
    for (const Mask& m : masks) {
        picker->courseId = m.course;
        EXPECT_EQ(picker->GetGradeMask(), m.mask) << m.course;
    }
    picker->courseId = kCourse;
    picker->versionId = 4;
    picker->volumeId = 7;
    picker->chapterId = 8;
    picker->sectionId = 9;
    // The argument is the first level to show, and the path runs from there down to the section: 3
    // starts at the chapter, 1 at the version.
    EXPECT_EQ(picker->GetPathText(3), "Unit - Lesson");
    EXPECT_EQ(picker->GetPathText(1), "Blue - Vol - Unit - Lesson");
    EXPECT_EQ(picker->GetPathText(2), "Vol - Unit - Lesson");
    picker->SetPathFormat("In: %s");
    EXPECT_EQ(picker->GetPathText(3), "In: Unit - Lesson");
    EXPECT_TRUE(picker->IsSelectionValid());
    // No section 99 is listed under chapter 8, so one unknown id at the lowest level makes the
    // whole selection invalid.
    picker->sectionId = 99;
    EXPECT_FALSE(picker->IsSelectionValid());
}

// A picker that only displays its selection checks it against the server by itself. The volume is
// cleared only by a good reply whose list lacks id 7; an error, a failed transfer or data of the
// wrong kind proves nothing and must leave the user's choice in place.
TEST_F(KpPickerTest, TheBackgroundCheckResetsOnlyWhatTheServerNoLongerKnows) {
    struct Case {
        const char* what;
        int status;
        const char* body;
        int volumeAfter;
    } cases[] = {
        {"the volume is gone", 200, R"({"result":0,"ver":3,"data":[{"id":8,"name":"Other"}]})", -1},
        {"the volume is there", 200, R"({"result":0,"ver":3,"data":[{"id":7,"name":"Vol 1"}]})", 7},
        {"an error reply keeps it", 200, R"({"result":-1,"msg":"busy"})", 7},
        {"a failed transfer keeps it", 500, "oops", 7},
        {"data that is no list keeps it", 200, R"({"result":0,"ver":3,"data":"x"})", 7},
    };
    ServeReplies();
    for (const Case& c : cases) {
        UseNewShareFolder();
        std::ofstream(app.shareDir + "/kp.json") << R"({"version":3,"10101":[{"id":4,"name":"Blue"}]})";
        Remember("courseid", kCourse);
        Remember("10101.version", 4);
        Remember("10101.4.volume", 7);
        Reply("vol", c.body);
        // This has to follow Reply, which puts a new reply with the default status into the map.
        replies["vol"].status = c.status;
        const size_t before = api.requests().size();
        // No frame runs inside Make here, so the placeholder text can be checked before the reply
        // replaces it. The file names version 4 but has no volumes for it, which is why the picker
        // has to ask.
        CLCSelectKP* picker = Make(false, false);
        auto* shown = static_cast<CCLabelTTF*>(picker->contentNode);
        EXPECT_STREQ(shown->getString(), "Reading...") << c.what;
        ASSERT_TRUE(WaitForRequests(before + 1)) << c.what;
        EXPECT_EQ(api.requests()[before].query, "n=1&item=vol&course=10101&book_version=4") << c.what;
        // The flag drops when the check is over, whatever its outcome, so it also ends the wait in
        // the cases where the volume does not change.
        ASSERT_TRUE(harness.stepUntil([&] { return !picker->prefetchPending; })) << c.what;
        EXPECT_EQ(picker->volumeId, c.volumeAfter) << c.what;
        EXPECT_EQ(picker->versionId, 4) << c.what;
        // Built again, the picker does not ask once more for a selection that failed or was settled.
        picker->Build();
        harness.step();
        harness.step();
        // Still one request for this case: neither the second Build nor the two frames added
        // another.
        EXPECT_EQ(api.requests().size(), before + 1) << c.what;
        EXPECT_FALSE(picker->prefetchPending) << c.what;
        picker->removeFromParent();
        harness.step();
    }
}

// A fresh client's catalogue is of no version yet, so its first background check meets a new one.
TEST_F(KpPickerTest, TheBackgroundCheckMeetingANewCatalogueVersionAsksAgainFromTheTop) {
    ServeReplies();
    std::ofstream(app.shareDir + "/kp.json") << R"({"version":3,"10101":[{"id":4,"name":"Blue"}]})";
    Remember("courseid", kCourse);
    Remember("10101.version", 4);
    Remember("10101.4.volume", 7);
    // Both levels need a reply. After the change of version the picker asks for the book versions
    // first and then for the volumes below version 4, and it needs both lists to show the path.
    Reply("vol", R"({"result":0,"ver":9,"data":[{"id":7,"name":"Vol 1"}]})");
    Reply("book_version", R"({"result":0,"ver":9,"data":[{"id":4,"name":"Blue"}]})");
    CLCSelectKP* picker = Make(false, false);
    // The end of the check alone is not enough, as the text must also have reached "Vol 1". The
    // label is taken from the picker on every poll, so the wait holds no pointer to a node that
    // may since have been replaced.
    ASSERT_TRUE(harness.stepUntil([&] {
        auto* shown = static_cast<CCLabelTTF*>(picker->contentNode);
        return !picker->prefetchPending && shown &&
               std::string(shown->getString()).find("Vol 1") != std::string::npos;
    })) << static_cast<CCLabelTTF*>(picker->contentNode)->getString();
    EXPECT_EQ(picker->versionId, 4);
    EXPECT_EQ(picker->volumeId, 7);
}

// The file breaks off inside a name, so none of it can be used, not even the version 3 at its
// start.
TEST_F(KpPickerTest, ABrokenCatalogueFileStartsEmptyAndTheNextTapLoadsAfresh) {
    std::ofstream(app.shareDir + "/kp.json") << R"({"version":3,"10101":[{"id":4,"na)";
    ServeReplies();
    // The reply carries version 0, the same as the empty catalogue. Another number would count as
    // a new catalogue version, and no menu would open on this tap.
    Reply("book_version", R"({"result":0,"ver":0,"data":[{"id":4,"name":"Blue"}]})");
    Remember("courseid", kCourse);
    CLCSelectKP* picker = Make();
    EXPECT_EQ(vqKpCatalogue::Shared().GetVersion(), 0);
    picker->OnRowClicked(1);
    ASSERT_TRUE(harness.stepUntil([&] { return Shown<CLabelSelect>() != nullptr; }));
    EXPECT_EQ(MenuTexts(), (std::vector<std::string>{"-", "Blue"}));
    vqJson onDisk;
    EXPECT_TRUE(onDisk.loadFromFile((app.shareDir + "/kp.json").c_str())) << "the rewritten file parses";
}

// The file may hold elements of any kind: only nodes with a numeric id and a text name are offered.
TEST_F(KpPickerTest, ACatalogueFileWithStrayElementsOffersOnlyItsWholeNodes) {
    // ServeReplies is not called, as the menu comes from the file. Of the two nodes with id 4 the
    // first one wins, so "Blue again" is not offered.
    std::ofstream(app.shareDir + "/kp.json")
        << R"({"version":3,"10101":[null,7,"Red",[],{"id":"5","name":"Five"},{"id":6},{"name":"None"},)"
           R"({"id":4,"name":"Blue"},{"id":4,"name":"Blue again"}]})";
    Remember("courseid", kCourse);
    CLCSelectKP* picker = Make();
    picker->OnRowClicked(1);
    ASSERT_TRUE(harness.stepUntil([&] { return Shown<CLabelSelect>() != nullptr; }));
    EXPECT_EQ(MenuTexts(), (std::vector<std::string>{"-", "Blue"}));
}

// A file size limit makes the disk refuse the rest of the write, as a full disk would.
TEST_F(KpPickerTest, ACatalogueWriteBrokenMidwayLeavesTheLastWholeFile) {
    const std::string before = R"({"version":3,"10101":[{"id":4,"name":"Blue"}]})";
    std::ofstream(app.shareDir + "/kp.json") << before;
    vqKpCatalogue& catalogue = vqKpCatalogue::Shared();
    vqJson reply;
    std::string nodes = R"({"data":[)";
    // The 200 nodes make over 5,000 characters of JSON, far beyond the 512 byte limit set below,
    // so the write must break off partway. The file written above is much shorter than the limit.
    for (int id = 1; id <= 200; ++id)
        nodes += (id > 1 ? "," : "") + std::string(R"({"id":)") + std::to_string(id) + R"(,"name":"Volume"})";
    ASSERT_TRUE(reply.parse((nodes + "]}").c_str()));
    // One slot for each level below the course. Storing level 2 uses only the version in slot 0,
    // so the volumes go under version 4.
    const int ids[4] = {4, -1, -1, -1};
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process. Ignored, it lets the write return an error that the
    // catalogue can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards.
    small.rlim_cur = 512;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool stored = catalogue.StoreLevel(kCourse, ids, 2, reply.findNode("data", false));
    // The limit holds for every file the process writes, so it is lifted before the first check,
    // and the result is kept in a variable until then.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(stored) << "the write failed";
    std::ifstream in(app.shareDir + "/kp.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before) << "the old file stays whole";
    // A failed save must not leave its half-written temporary file next to the catalogue.
    EXPECT_FALSE(std::filesystem::exists(app.shareDir + "/kp.json.vqtmp"));
    // The failed write did not undo the change in memory. A plain Save, without storing the level
    // again, is therefore enough, and FindLevel still finds the new volumes.
    EXPECT_TRUE(catalogue.Save());
    vqJson onDisk;
    ASSERT_TRUE(onDisk.loadFromFile((app.shareDir + "/kp.json").c_str()));
    EXPECT_NE(vqKpCatalogue::Shared().FindLevel(kCourse, ids, 2), nullptr) << "the next save writes it all";
}

}  // namespace
