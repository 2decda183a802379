/*
 * Runs the statistics export against a fake polling task and checks the CSV file it leaves behind.
 * Start asks the platform for a folder, then polls the server until the task is done, writes the
 * table and opens it. The server's handler reads the fixture's poll counter, row text and progress
 * total at each request, so a test steers the task by changing those fields. Cancelling, signing
 * out, a refusal, an empty result and a failed write each end the export without opening anything.
 */
#include "features/newcampaign/export/vqCampaignExport.h"

#include "engine/core/CCUserDefault.h"
#include "features/newcampaign/records/CampaignData.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqEventIds.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "tests/features/newcampaign/CampaignFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kTexts = R"({"RscStrings":{"campaign_works_new_uaid":"Id","common_username":"Name",
 "common_school":"School","common_class":"Class","campaign_works_to_id":"User","btntxt_status":"State",
 "common_deleted":"Deleted","mysetup_online":"Online","ic_text":"Text"},
 "MsgStrings":{"msg_export_campaign_Title":"Export %s to","msg_export_campaign_message":"Exporting %s",
 "msg_export_campaign_failed":"Not written: %s","campaign_stat_nodata":"Nothing to export"}})";
constexpr const char* kPath = "/rest/activity/statictics2.ashx";
// The colon of "Art: week" may not stay in a file name and becomes a space, which together with
// the space after it gives the two spaces here.
constexpr const char* kFileName = "Art  week-_detail.csv";

// The statistics task of the fake service: unfinished for the first two polls, then done with `rows`.
class StatisticsExport : public vqtest::CampaignFixture {
protected:
    void SetUp() override {
        startSignedIn(app, server, vqtest::SessionUser::teacher(51, "Mr Li"), kTexts);
        folder = (harness.home().root() / "exports").string();
        fs::create_directories(folder);
        platform.chosenFolder = folder;
        server.on("POST", kPath, [this](const vqtest::RecordedRequest& request) {
            ++polls;
            // The statistics belong to campaign 9 alone; another id gets result 5, which the
            // refused case below uses.
            if (request.formValue("active") != "9")
                return vqtest::jsonReply(R"({"result":5,"msg":"no such campaign"})");
            // Polls 1 and 2 answer status 100 with the poll number as current progress; from poll
            // 3 on the status is 200 and the rows are included.
            if (polls < 3)
                return vqtest::jsonReply(R"({"result":0,"data":{"task_id":55,"status":100,"cnt_count":)" + count +
                                         R"(,"cnt_current":)" + std::to_string(polls) + "}}");
            return vqtest::jsonReply(R"({"result":0,"data":{"task_id":55,"status":200,"list":)" + rows + "}}");
        });
        campaign = vqtest::CampaignOf(R"({"active_id":9,"active_name":"Art: week","create_user":51})");
        // The fixture holds its own reference so that the record lasts through the whole test;
        // TearDown gives it back.
        campaign->retain();
    }
    void TearDown() override { campaign->release(); }

    bool waitForPolls(int count) {
        return harness.stepUntil([&] { return polls >= count; });
    }
    std::string written() const {
        // Opened as binary so that the byte order mark and the \r\n line ends are compared exactly
        // as written.
        std::ifstream in(folder + "/" + kFileName, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    vqtest::RecordingPlatform platform;
    // Declared after platform, so it is destroyed first and the service is never left pointing at
    // a dead object.
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    std::string folder;
    // Atomic, so the handler may count on another thread than the one that waits for the number.
    std::atomic<int> polls{0};
    std::string count = "4";
    // The first row has a name starting with an equals sign and a state of 4. The second has a
    // comma in its name, no state, and a remark that is itself JSON inside a string.
    std::string rows = R"([{"ua_id":1,"name":"=Ann","sch_name":"North","active_state":4,"user_id":7},)"
                       R"({"ua_id":2,"name":"Bo, B","remark":"{\"main\":{\"type\":1}}","user_id":8}])";
    CampaignData* campaign = nullptr;
};

TEST_F(StatisticsExport, TheTaskIsPolledUntilDoneThenItsTableIsWrittenAndOpened) {
    ASSERT_TRUE(vqCampaignExport::create(campaign)->Start(vqCampaignExport::kStatisticsExport));
    ASSERT_EQ(platform.folderChoices.size(), 1u);
    // The 18 characters cover "Export Art: week" and the start of the word "to", enough to show
    // that the campaign's name was filled in.
    EXPECT_EQ(platform.folderChoices[0].substr(0, 18), "Export Art: week t") << platform.folderChoices[0];
    EXPECT_EQ(cocos2d::CCUserDefault::sharedUserDefault()->getStringForKey("SaveDocDir"), folder);
    ASSERT_TRUE(waitForPolls(1));
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "Exporting Art: week");

    // The next poll waits a second and carries the task's id.
    harness.steps(10);
    EXPECT_EQ(polls, 1);
    ASSERT_TRUE(waitForPolls(3));
    const auto requests = server.requestsTo(kPath);
    // The first request has no task id yet. The reply names task 55, and later polls must send
    // that id back.
    EXPECT_EQ(requests[0].formValue("task_id"), "");
    EXPECT_EQ(requests[2].formValue("task_id"), "55");
    EXPECT_EQ(requests[2].formValue("active"), "9");
    ASSERT_TRUE(harness.stepUntil([&] { return !platform.opened.empty(); }));

    EXPECT_EQ(platform.opened, std::vector<std::string>{folder + "/" + kFileName});
    const std::string table = written();
    // These three bytes are the UTF-8 byte order mark.
    EXPECT_EQ(table.substr(0, 3), "\xEF\xBB\xBF");
    // The name "=Ann" gets a leading apostrophe so that a spreadsheet does not take it for a
    // formula, and "Bo, B" is quoted because of its comma. State 4 reads as Deleted, a missing
    // state as Online, and remark type 1 as Text.
    EXPECT_NE(table.find("\r\n1,'=Ann,,North,,,,,,,,7,,,,Deleted\r\n2,\"Bo, B\",,,,,,,Text,,,8,,,,Online\r\n"),
              std::string::npos)
        << table;
    // With a total of 4, poll 1 gives 25 percent and poll 2 gives 50; the finished task brings it
    // to 100.
    EXPECT_EQ(dialogs.progress, (std::vector<int>{25, 50, 100}));
}

TEST_F(StatisticsExport, EachEndingWithoutATableOpensNothing) {
    struct Case {
        const char* name;
        int campaignId;
        std::string rows;
        std::string chosen;  // relative to the folder; "-" cancels the chooser
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {"no folder chosen", 9, "[]", "-", {}},
        {"no rows", 9, "[]", "", {"Exporting Art: week", "Nothing to export"}},
        {"refused task", 4, "[]", "", {"Exporting Art: week", ""}},
        {"unwritable folder", 9, "[{\"ua_id\":1}]", "blocker", {"Exporting Art: week", "Not written: "}},
    };
    // An ordinary file stands where the case expects a folder, so the table cannot be created
    // beneath it.
    std::ofstream(folder + "/blocker") << "a file where the folder should be";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.boxes.clear();
        platform.opened.clear();
        rows = c.rows;
        // A dash becomes an empty path, which is how the chooser reports a cancel; an empty string
        // means the normal folder.
        platform.chosenFolder = c.chosen == "-" ? "" : c.chosen.empty() ? folder : folder + "/" + c.chosen;
        campaign->active_id = c.campaignId;
        vqCampaignExport* exporter = vqCampaignExport::create(campaign);
        // The extra reference keeps the exporter alive past its own end. A count back at 1 means
        // that only the test still holds it, which is the sign that the export is over.
        exporter->retain();
        exporter->Start(vqCampaignExport::kStatisticsExport);
        ASSERT_TRUE(harness.stepUntil([&] { return exporter->retainCount() == 1; }));
        // The second box is compared by its beginning: the reply check words the refusal.
        std::vector<std::string> texts = dialogs.boxTexts();
        // The refused case expects an empty text, so its second box is cut to nothing and may hold
        // any wording.
        if (texts.size() == 2 && c.boxes.size() == 2)
            texts[1] = texts[1].substr(0, c.boxes[1].size());
        EXPECT_EQ(texts, c.boxes);
        EXPECT_TRUE(platform.opened.empty());
        exporter->release();
        // Without this the next case would start with a high count and get a finished task on its
        // first poll.
        polls = 0;
    }
}

TEST_F(StatisticsExport, CancelAndTheEndOfTheSessionStopThePolling) {
    count = "0";  // no progress to show, and no division by it
    for (bool signOut : {false, true}) {
        SCOPED_TRACE(signOut ? "signed out" : "cancelled");
        dialogs.boxes.clear();
        polls = 0;
        vqCampaignExport* exporter = vqCampaignExport::create(campaign);
        exporter->retain();
        ASSERT_TRUE(exporter->Start(vqCampaignExport::kStatisticsExport));
        ASSERT_TRUE(waitForPolls(1));
        if (signOut)
            app.Logout(false, false, false);
        else
            dialogs.press(vqAnswers::kCancel);
        // Five seconds would fit several of the one-second waits, so polling that went on would
        // show in the count.
        harness.advance(5.0f);
        EXPECT_EQ(polls, 1);
        EXPECT_EQ(exporter->retainCount(), 1u) << "the export let itself go";
        EXPECT_FALSE(fs::exists(folder + "/" + kFileName));
        EXPECT_TRUE(platform.opened.empty());
        exporter->release();
    }
}

}  // namespace
