/*
 * Drives the campaign editor from opening to publishing, with the clock, server, uploads and scope
 * selector replaced by doubles. Tests open the screen on a ready record or on none, act through
 * the same handlers that the widgets call, and then look at the editor's own copy, the messages
 * shown and the requests sent. A submit runs its checks first, then the uploads, then one request
 * to the publish or the modify path. After a success the open lists hear of it through the
 * campaign manager.
 */
#include "features/newcampaign/editor/vqCampaignNewActivityScene.h"

#include "base/vqClock.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCRetained.h"
#include "engine/core/CCScene.h"
#include "features/newcampaign/kit/vqCampaignMgr.h"
#include "features/newcampaign/records/CampaignData.h"
#include "runtime/vqEventIds.h"
#include "testing/RecordingClassTools.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "testing/RecordingUploadBatches.h"
#include "tests/features/newcampaign/CampaignFixture.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kPublish = "/rest/activity/publish.ashx";
constexpr const char* kModify = "/rest/activity/modify.ashx";
constexpr const char* kCover = "/rest/activity/api/cover";
constexpr int64_t kNow = 1830297600;  // 2028-01-01

// Serves as the clock for the fixture, so begin and end times can be compared exactly.
int64_t PinnedNow() {
    return kNow;
}

// Records the campaign events the editor sends to the open lists.
class Listener : public vqCampaignMgr::vqCampaignEventDelegate {
public:
    bool onCampaignEvent(int event, int campaignId, CampaignData*) override {
        // Event and id in one string, so "3 9" is event 3 for campaign 9, and a whole sequence can
        // be compared at once.
        heard.push_back(std::to_string(event) + " " + std::to_string(campaignId));
        return true;
    }
    std::vector<std::string> heard;
};

// Batches that take every file, a text's pictures too, and send nothing up.
class Uploads : public vqtest::RecordingUploadBatches {
public:
    // Taking the markup files without looking at them keeps a text's pictures from stopping a
    // submit.
    bool AddMarkupFiles(cocos2d::CCObject*, const std::string&, const std::string&) override { return true; }
};

class CampaignEditor : public vqtest::CampaignFixture {
protected:
    void SetUp() override {
        // Set before a screen is opened, because a new campaign takes its begin and end from the
        // current time.
        vq_set_now_source(PinnedNow);
        switchTo(vqtest::SessionUser::teacher(1001).inClass(601, 501));
        // One cover type with two files, joined by a bar in a single string.
        server.on("GET", kCover, vqtest::jsonReply(R"({"result":0,"data":[{"type":"Reading","file":"c/1.png|c/2.png"}]})"));
        vqCampaignMgr::getInstance()->addDelegate(&listener);
    }
    void TearDown() override {
        // The manager is shared and the listener is a member of the fixture, so it has to be taken
        // off before the fixture goes away.
        vqCampaignMgr::getInstance()->removeDelegate(&listener);
        vq_set_now_source(nullptr);
    }
    // A campaign that passes every check: a text, a cover, one class, students, pictures.
    static std::string ready(const std::string& fields = "") {
        // The extra fields must begin with a comma and are put last. Some cases name a key that is
        // already there, such as active_name, and count on the later value being the one read.
        return R"({"active_name":"Reading week","active_content":"{\"list\":[{\"type\":10,\"text\":\"Read a book\"}]}",)"
               R"("begin_time":)" + std::to_string(kNow) + R"(,"end_time":)" + std::to_string(kNow + 86400) +
               R"(,"join_role":1,"active_works_type":2,"limit_works":1,"limit_zone":[601])" + fields + "}";
    }
    vqCampaignNewActivityScene* open(CampaignData* campaign) {
        cocos2d::CCScene* scene = vqCampaignNewActivityScene::scene(campaign);
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        // The screen is handed out after two frames, so tests find it already entered.
        harness.steps(2);
        return vqCampaignNewActivityScene::screenOf(scene);
    }
    vqCampaignNewActivityScene* openReady(const std::string& fields = "") {
        CampaignData* record = vqtest::CampaignOf(ready(fields));
        // The cover is set on the record itself, as the ready text has no poster.
        record->posterImage = "c/1.png";
        return open(record);
    }
    void submit(vqCampaignNewActivityScene* screen) {
        screen->OnSubmitClicked(vqEvents::kClicked, nullptr, nullptr, nullptr);
    }
    // Pops the editor and steps a frame, so that its end has run before the next one opens.
    void close() {
        harness.director().popScene();
        harness.step();
    }

    Listener listener;
    // Each double is declared before its registration, so the registration is undone while the
    // double still exists.
    vqtest::RecordingClassTools tools;
    vqtest::ScopedService<vqClassToolServices> toolsRegistered{tools};
    Uploads uploads;
    vqtest::ScopedService<vqUploadBatchServices> uploadsRegistered{uploads};
};

TEST_F(CampaignEditor, ANewCampaignAndAnEditedOneOpenDifferently) {
    vqCampaignNewActivityScene* fresh = open(nullptr);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->isNew());
    EXPECT_EQ(fresh->campaign()->begin_time, kNow);
    // A new campaign lasts a week: 7 * 86400 is 604800 seconds.
    EXPECT_EQ(fresh->campaign()->end_time, kNow + 7 * 86400);
    EXPECT_TRUE(fresh->shows("Panel_more"));
    for (const char* hidden : {"Panel_grade", "Panel_promulgator", "Panel_nothing", "Panel_picture"})
        EXPECT_FALSE(fresh->shows(hidden)) << hidden;
    // A row is told by a number passed in the user pointer. Row 6 is the one that unfolds the
    // further settings, and it hides itself once they are open.
    fresh->OnRowClicked(vqEvents::kClicked, nullptr, nullptr, reinterpret_cast<void*>(6));
    EXPECT_FALSE(fresh->shows("Panel_more"));
    for (const char* shown : {"Panel_59", "Panel_promulgator", "Panel_display", "Panel_nothing"})
        EXPECT_TRUE(fresh->shows(shown)) << shown;
    close();

    // Holds on to the given record while the editor is open, because the last check reads it
    // again.
    cocos2d::CCRetained<CampaignData> edited(vqtest::CampaignOf(ready(R"(,"active_id":9,"grade_code":3)")));
    vqCampaignNewActivityScene* screen = open(edited.get());
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->isNew());
    EXPECT_NE(screen->campaign(), edited.get()) << "the editor works on a copy";
    EXPECT_EQ(screen->campaign()->begin_time, kNow) << "an edited campaign keeps its times";
    for (const char* shown : {"Panel_grade", "Panel_promulgator", "Panel_nothing"})
        EXPECT_TRUE(screen->shows(shown)) << shown;
    EXPECT_FALSE(screen->shows("Panel_more"));
    EXPECT_STREQ(screen->nameEdit()->GetText(), "Reading week");
    screen->nameEdit()->SetText("Changed");
    // Moves what was typed into the editor's record. Before this call the given record would look
    // unchanged even if both were the same object.
    screen->CollectFields();
    EXPECT_EQ(edited->active_name, "Reading week") << "the given record is never changed";
}

TEST_F(CampaignEditor, TheFirstFailedCheckIsTheOnlyMessageAndNothingIsSent) {
    // Most cases break more than one rule, which fixes the order of the checks. The first has no
    // content, no name and no cover, and reports the content. In the second the end is 3599
    // seconds after the begin, one short of an hour, and that comes before the missing cover. The
    // later cases show name before cover, cover before scope, scope before participants, and
    // participants before the kinds of work.
    const struct {
        const char* fields;
        const char* poster;
        const char* message;
        bool noScope = false;
    } cases[] = {
        {R"(,"active_content":"{\"list\":[]}","active_name":"")", "", "@campaign_edit_emptycontent"},
        {R"(,"end_time":)" "1830301199", "", "@campaign_edit_invalidtime"},
        {R"(,"active_name":"")", "", "@campaign_edit_emptyname"},
        {R"(,"active_name":"  \t")", "c/1.png", "@campaign_edit_spacename"},
        {"", "", "@campaign_edit_emptypostmp3", true},
        {R"(,"join_role":0)", "c/1.png", "@campaign_edit_emptyrange", true},
        {R"(,"join_role":0,"active_works_type":0)", "c/1.png", "@campaign_edit_emptyjoinfilter"},
        {R"(,"active_works_type":0)", "c/1.png", "@campaign_edit_emptycompositetype"},
    };
    for (const auto& c : cases) {
        CampaignData* record = vqtest::CampaignOf(ready(c.fields));
        record->posterImage = c.poster;
        // The ready text always names class 601, so a missing scope has to be made on the record.
        if (c.noScope)
            record->limit_zone.clear();
        vqCampaignNewActivityScene* screen = open(record);
        ASSERT_NE(screen, nullptr) << c.message;
        // Messages pile up over the cases, so the count is taken anew each time; exactly one more
        // means no second check spoke.
        const size_t before = dialogs.texts.size();
        submit(screen);
        // A few frames more, so that a second message or a request sent later would still be seen.
        harness.steps(3);
        ASSERT_EQ(dialogs.texts.size(), before + 1) << c.message;
        EXPECT_EQ(dialogs.texts.back(), c.message);
        close();
    }
    EXPECT_TRUE(server.requestsTo(kPublish).empty());
}

TEST_F(CampaignEditor, AnHourAfterTheBeginIsEnough) {
    server.on("POST", kPublish, vqtest::jsonReply(R"({"result":0})"));
    // Exactly 3600 seconds, one more than the case refused above, so the limit itself is allowed.
    vqCampaignNewActivityScene* screen = openReady(R"(,"end_time":)" + std::to_string(kNow + 3600));
    ASSERT_NE(screen, nullptr);
    submit(screen);
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kPublish).size() == 1; }));
}

TEST_F(CampaignEditor, ANewCampaignIsPublishedAndTheListsReload) {
    server.on("POST", kPublish, vqtest::jsonReply(R"({"result":0})"));
    vqCampaignNewActivityScene* screen = openReady();
    ASSERT_NE(screen, nullptr);
    // Adds teachers to the students the record already has: 1 + 2 gives the join_role 3 checked
    // below.
    screen->OnBoxClicked(CLCCheckButton::kEventClicked, screen->participantBox(vqCampaignNewActivityScene::kTeachers),
                         nullptr, nullptr);
    screen->nameEdit()->SetText("Poems of spring");
    // Opens the further settings first, as a user would have to before reaching the next two
    // controls.
    screen->OnRowClicked(vqEvents::kClicked, nullptr, nullptr, reinterpret_cast<void*>(6));
    // This box turns the ready record's limit_works from 1 to 0.
    screen->OnBoxClicked(CLCCheckButton::kEventClicked, FindChildAs<CLCCheckButton>(screen->panel("Panel_production"), "CheckBox_98"),
                         nullptr, nullptr);
    FindChildAs<CLCEdit>(screen->panel("Panel_promulgator"), "TextField_13")->SetText("Ms Wang");
    submit(screen);
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kPublish).size() == 1; }));
    vqJson data;
    // The form value is an encoded JSON text, so it is decoded before parsing. The active_content
    // in it is again JSON text and needs a parse of its own below.
    ASSERT_TRUE(data.parse(vq_url_decode(server.requestsTo(kPublish)[0].formValue("data")).c_str()));
    // The default -1 comes back when the key is absent, so it sets a missing id apart from an id
    // of 0.
    EXPECT_EQ(data.getInt("active_id", -1), -1) << "a new campaign has no id";
    EXPECT_STREQ(data.getString("active_name", ""), "Poems of spring");
    EXPECT_EQ(data.getInt("join_role", 0), 3) << "students and the teachers ticked";
    EXPECT_EQ(data.getInt("client_ver", 0), 122);
    EXPECT_EQ(data.getInt("limit_works", -1), 0) << "several works per participant";
    EXPECT_STREQ(data.getString("publish_user", ""), "Ms Wang");
    vqJson content;
    ASSERT_TRUE(content.parse(data.getString("active_content", ""))) << data.getString("active_content", "");
    // The summary was never typed: it comes from the first text of the content list.
    EXPECT_STREQ(content.getString("summary", ""), "Read a book");
    ASSERT_NE(content.getObject("poster", false), nullptr);
    EXPECT_STREQ(content.getObject("poster", false)->getString("image", ""), "c/1.png");
    // The event follows the reply, so seeing the request arrive is not enough.
    ASSERT_TRUE(harness.stepUntil([&] { return !listener.heard.empty(); }));
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"2 0"}));
    EXPECT_EQ(dialogs.texts.back(), "@campaign_new_successed");
    EXPECT_TRUE(server.requestsTo(kModify).empty());
}

TEST_F(CampaignEditor, AnEditedCampaignIsModifiedAndBothEventsGo) {
    server.on("POST", kModify, vqtest::jsonReply(R"({"result":0})"));
    // The id is what makes this an edit, and it sends the submit to the other path.
    vqCampaignNewActivityScene* screen = openReady(R"(,"active_id":9)");
    ASSERT_NE(screen, nullptr);
    submit(screen);
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kModify).size() == 1; }));
    vqJson data;
    ASSERT_TRUE(data.parse(vq_url_decode(server.requestsTo(kModify)[0].formValue("data")).c_str()));
    EXPECT_EQ(data.getInt("active_id", 0), 9);
    ASSERT_TRUE(harness.stepUntil([&] { return listener.heard.size() == 2; }));
    // The order counts as well: event 3 goes before event 4, both with the campaign's own id.
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"3 9", "4 9"}));
    EXPECT_EQ(dialogs.texts.back(), "@campaign_edit_successed");
}

TEST_F(CampaignEditor, AFailedPublishKeepsTheEditorAndItsContent) {
    server.on("POST", kPublish, vqtest::jsonReply(R"({"result":5,"msg":"Not allowed"})"));
    vqCampaignNewActivityScene* screen = openReady();
    ASSERT_NE(screen, nullptr);
    // Remembered so that a failed publish can be shown not to have left the editor.
    cocos2d::CCScene* running = harness.director().getRunningScene();
    submit(screen);
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kPublish).size() == 1; }));
    // Gives the error reply time to be handled; checking straight after the request would pass
    // before anything could go wrong.
    harness.steps(3);
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_EQ(harness.director().getRunningScene(), running);
    EXPECT_STREQ(screen->nameEdit()->GetText(), "Reading week");
}

TEST_F(CampaignEditor, TheScopesShapeDecidesWhatIsSent) {
    // The four lists of a range are areas, schools, classes and single people. Schools and classes
    // go into one zone list, schools first, and school_zone tells how many at the front are
    // schools: {501, 502} with {601} gives 501, 502, 601 and 2. Areas or schools set the grade to
    // 0xFFFF and show its panel, while classes alone set 0 and hide it. An area mixed with a
    // school, or a class with a person, gives an empty scope.
    const struct {
        GroupSelectorRange range;
        std::vector<int> areas, zones;
        int schools, grades;
        bool gradePanel;
    } cases[] = {
        {{{440106}, {}, {}, {}}, {440106}, {}, 0, 0xFFFF, true},
        {{{}, {501, 502}, {601}, {}}, {}, {501, 502, 601}, 2, 0xFFFF, true},
        {{{}, {}, {601, 602}, {}}, {}, {601, 602}, 0, 0, false},
        {{{}, {}, {}, {}}, {}, {}, 0, 0, false},
        {{{440106}, {501}, {}, {}}, {}, {}, 0, 0, false},
        {{{}, {}, {601}, {3001}}, {}, {}, 0, 0, false},
    };
    vqCampaignNewActivityScene* screen = openReady();
    ASSERT_NE(screen, nullptr);
    // Row 1 opens the scope selector, which the double records instead of showing.
    screen->OnRowClicked(vqEvents::kClicked, nullptr, nullptr, reinterpret_cast<void*>(1));
    ASSERT_EQ(tools.rangeSelectors.size(), 1u);
    EXPECT_EQ(tools.rangeSelectors[0].current.zoneIds, (std::vector<int>{601})) << "opened on the scope held";
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        // The same screen takes all the ranges in turn, so each case also checks that nothing of
        // the previous scope is left.
        screen->OnScopeSelected(c.range, nullptr);
        const CampaignData& record = *screen->campaign();
        EXPECT_EQ(record.limit_area, c.areas) << i;
        EXPECT_EQ(record.limit_zone, c.zones) << i;
        EXPECT_EQ(record.school_zone, c.schools) << i;
        EXPECT_EQ(record.grade_code, c.grades) << i;
        EXPECT_EQ(screen->shows("Panel_grade"), c.gradePanel) << i;
        auto* label = dynamic_cast<CLCText*>(screen->panel("Panel_scope")->FindByName("Label_56"));
        ASSERT_NE(label, nullptr);
        // Written as an equality, so a shown label without a scope fails just as a scope without a
        // label does.
        EXPECT_EQ(label->text.empty(), c.zones.empty() && c.areas.empty())
            << i << ": a scope not sent is not shown";
    }
}

TEST_F(CampaignEditor, LabelsAreCutAfterTwentyCharacters) {
    // Twenty characters stay as they are, while the twenty-first brings the cut and the two dots.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"12345678901234567890", "12345678901234567890"},
        {"123456789012345678901", "12345678901234567890.."},
        {std::string(21 * 3 / 3, 'x'), std::string(20, 'x') + ".."},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(vqCampaignNewActivityScene::CutLabel(text), shown) << text;
    std::string wide;
    // Each character takes three bytes, so 21 of them make 63 and a right cut keeps 60. A cut
    // after 20 bytes would split the seventh character.
    for (int i = 0; i < 21; ++i)
        wide += "\xE7\x8F\xAD";
    EXPECT_EQ(vqCampaignNewActivityScene::CutLabel(wide), wide.substr(0, 60) + "..") << "characters, not bytes";
}

TEST_F(CampaignEditor, TheTimesAreShownAndAZeroTimeIsIgnored) {
    vqCampaignNewActivityScene* screen = openReady();
    ASSERT_NE(screen, nullptr);
    // The flag tells which time was picked: false is the end, true the begin.
    screen->OnTimePicked(false, kNow + 14 * 86400);
    EXPECT_EQ(screen->campaign()->end_time, kNow + 14 * 86400);
    // A zero stands for no choice, so the begin must keep its value.
    screen->OnTimePicked(true, 0);
    EXPECT_EQ(screen->campaign()->begin_time, kNow);
    auto* label = dynamic_cast<CLCText*>(screen->panel("Panel_end_time")->FindByName("Label_64"));
    ASSERT_NE(label, nullptr);
    // Only the length of 16 is compared, so the check holds in any time zone.
    EXPECT_EQ(label->text.size(), std::string("yyyy/MM/dd hh:mm").size());
}

TEST_F(CampaignEditor, AReadyMadeCoverComesFromTheCoverList) {
    vqCampaignNewActivityScene* screen = open(vqtest::CampaignOf(ready()));
    // Opened on the ready text alone, without the cover that openReady adds, so the picture panel
    // starts hidden.
    ASSERT_NE(screen, nullptr);
    // The covers come from the server, and a click before they arrive would have nothing to choose
    // from.
    ASSERT_TRUE(harness.stepUntil([&] { return !screen->covers().empty(); }));
    EXPECT_FALSE(screen->shows("Panel_picture"));
    screen->OnRowClicked(vqEvents::kClicked, nullptr, nullptr, reinterpret_cast<void*>(4));
    // The first file of "c/1.png|c/2.png", so the list has been split at the bar.
    EXPECT_EQ(screen->campaign()->posterImage, "c/1.png");
    EXPECT_TRUE(screen->shows("Panel_picture"));
}

TEST_F(CampaignEditor, ClippingTurnedOnForACoverPickIsOffAgainAtEveryEndOfThePick) {
    vqJson* settings = GetSettingsDocumentServices().GetSettingsDocument();
    ASSERT_NE(settings, nullptr);
    // Three ways for a pick to end, each starting with clipping off. The last case starts with it
    // on, to show that the old value is put back and not simply set to 0.
    const struct {
        int before;
        const char* end;
    } cases[] = {{0, "finished"}, {0, "file"}, {0, "closed"}, {1, "closed"}};
    for (const auto& c : cases) {
        settings->setInt("ClipImage", c.before);
        vqCampaignNewActivityScene* screen = openReady();
        ASSERT_NE(screen, nullptr);
        screen->OnRowClicked(vqEvents::kClicked, nullptr, nullptr, reinterpret_cast<void*>(5));
        // Row 5 turns clipping on for the time of the pick, whatever the user had chosen.
        EXPECT_EQ(settings->getInt("ClipImage", -1), 1) << c.end << ": the pick is clipped";
        CEasyScene* scene = screen;
        // "closed" matches neither branch: there the pick ends just because the screen goes away.
        if (std::string(c.end) == "finished")
            scene->OnPickFinished();
        else if (std::string(c.end) == "file")
            scene->OnReturnFile("", 0, 0);
        close();
        harness.steps(2);
        EXPECT_EQ(settings->getInt("ClipImage", -1), c.before) << c.end << ": the user's setting comes back";
    }
}

TEST_F(CampaignEditor, AnAreaTheTableCannotPlaceStopsThePublish) {
    vqCampaignNewActivityScene* screen = openReady();
    ASSERT_NE(screen, nullptr);
    // The selector's answer replaces class 601, so this unknown area is the whole scope. Left out
    // without a word, it would open the campaign to everyone.
    screen->OnScopeSelected({{999999}, {}, {}, {}}, nullptr);
    submit(screen);
    harness.steps(3);
    ASSERT_FALSE(dialogs.texts.empty());
    EXPECT_EQ(dialogs.texts.back(), "@campaign_edit_emptyrange");
    EXPECT_TRUE(server.requestsTo(kPublish).empty()) << "never published without its limit";
}

TEST_F(CampaignEditor, ACoverFromTheComputerGoesUpWithTheBatchAndOneThatCannotBeReadStopsThePublish) {
    server.on("POST", kPublish, vqtest::jsonReply(R"({"result":0})"));
    const std::string readable = harness.home().root().string() + "/cover.png";
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the editor reads it.
    std::ofstream(readable) << "picture";
    const std::string gone = harness.home().root().string() + "/gone.png";
    // The missing file goes first. It must not publish, so the single request awaited at the end
    // can only come from the readable one.
    for (const std::string& path : {gone, readable}) {
        vqCampaignNewActivityScene* screen = openReady();
        ASSERT_NE(screen, nullptr);
        static_cast<CEasyScene*>(screen)->OnReturnFile(path.c_str(), 0, 0);
        EXPECT_EQ(screen->campaign()->posterImage, path);
        const size_t before = dialogs.texts.size();
        // Empties the record of earlier files, so the search below sees just this submit.
        uploads.files.clear();
        submit(screen);
        harness.steps(3);
        if (path == gone) {
            ASSERT_EQ(dialogs.texts.size(), before + 1);
            // The path was accepted when it was picked, so the missing file shows up only at the
            // submit.
            EXPECT_EQ(dialogs.texts.back(), "@msg_uploadingrscfail");
            close();
            continue;
        }
        EXPECT_NE(std::find(uploads.files.begin(), uploads.files.end(), path), uploads.files.end())
            << "the cover goes up with the batch";
        ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kPublish).size() == 1; }));
    }
}

TEST_F(CampaignEditor, TheGradeRowAndThePreviewTellTheUserTheyAreNotInThisVersion) {
    // A grade is given so that the grade row is visible and can be tapped.
    vqCampaignNewActivityScene* screen = openReady(R"(,"grade_code":3)");
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->shows("Panel_grade"));
    const size_t before = dialogs.texts.size();
    screen->OnRowClicked(vqEvents::kClicked, nullptr, nullptr, reinterpret_cast<void*>(7));
    screen->OnPreviewClicked(vqEvents::kClicked, nullptr, nullptr, nullptr);
    harness.steps(2);
    // Two taps and two messages, so neither the row nor the preview stays silent.
    EXPECT_EQ(dialogs.texts.size(), before + 2) << "each tap tells why nothing opens";
    EXPECT_TRUE(server.requestsTo(kPublish).empty());
}

}  // namespace
