/*
 * Runs whole campaign exports against a fake server and checks the requests made, the files
 * written and the dialogs shown. The fixture answers works pages, user names, zone names and video
 * addresses from members that a test fills before it starts the export; the handlers read them at
 * request time. An export holds a reference to itself while it runs, so tests retain it too and
 * step the harness until theirs is the only one left. They then read the HTML page, the CSV table
 * and the images from the chosen folder.
 */
#include "features/newcampaign/export/vqCampaignExport.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CResourceRef.h"
#include "app/start/CDirMng.h"
#include "base/vqJson.h"
#include "features/newcampaign/records/CampaignData.h"
#include "runtime/CBackgroundThread.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDownloadCache.h"
#include "runtime/vqEventIds.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "tests/features/newcampaign/CampaignFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The tests compare against these texts with %s filled in, such as "Exporting Art: week", so a
// change here must be made in the expected boxes and CSV headers too.
constexpr const char* kTexts = R"({"RscStrings":{"common_province":"Province","common_city":"City",
 "common_county":"County","common_school":"School","common_class":"Class","common_username":"Name",
 "campaign_works_new_name":"Work","campaign_works_to_id":"User","campaign_works_new_note":"Note"},
 "MsgStrings":{"msg_export_campaign_Title":"Export %s to","msg_export_campaign_message":"Exporting %s",
 "msg_export_campaign_failed":"Not written: %s","campaign_stat_nodata":"Nothing to export"}})";
constexpr const char* kWorks = "/rest/activity/wklist.ashx";
constexpr const char* kUsers = "/rest/userinfo/simple/1";
constexpr const char* kZones = "/rest/zone/info.ashx";
constexpr const char* kVideoCheck = "/rest/video/check.ashx";

// One element of a works page; the content object is sent as JSON text, as the service does.
std::string Work(int id, int author, const std::string& content, int school = 501, int klass = 601, int area = 0) {
    vqJson work;
    work.setInt("ua_id", id);
    work.setInt("active_id", 9);
    work.setInt("user_id", author);
    work.setInt("school_id", school);
    work.setInt("class_id", klass);
    work.setInt("area_id", area);
    work.setStdString("ua_content", content);
    std::string text;
    work.toString(&text);
    return text;
}

// `total` is what the service claims and need not match the works given; one test below sends four
// works under a total of 3.
std::string Page(const std::vector<std::string>& works, int total) {
    std::string list;
    for (const std::string& work : works)
        list += (list.empty() ? "" : ",") + work;
    return R"({"result":0,"data":{"total":)" + std::to_string(total) + R"(,"activity":[)" + list + "]}}";
}

std::string ReadFile(const fs::path& path) {
    // Binary mode keeps the byte order mark and the \r\n line ends as written. A file that can't
    // be opened reads as an empty string, so a match with non-empty text also shows that the file
    // exists.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keeps the fields in the order of the form, so comparing the result checks their order as well as
// their values.
std::vector<std::string> FieldsOf(const vqtest::RecordedRequest& request) {
    std::vector<std::string> fields;
    for (const auto& [name, value] : request.form)
        fields.push_back(name + "=" + value);
    return fields;
}

// A works export against the fake service: pages from `pages`, names from `users` and `zones` (ids not in
// them stay unknown), videos from `videos`, files from the fake file server.
class WorksExport : public vqtest::CampaignFixture {
protected:
    void SetUp() override {
        // Sends file downloads to the fake server too, where serveFile answers them.
        const std::string settings = R"({"setting":{"IMFileServer":")" + server.baseUrl() + "\"}}";
        // A failed launch ends SetUp here, as the steps below need the running app.
        ASSERT_NO_FATAL_FAILURE(launch(app, server, settings));
        signIn(app, vqtest::SessionUser::teacher(51, "Mr Li"));
        CDirMng* folders = app.GetDirMng();
        ASSERT_TRUE(folders && folders->SetLoginFolder("vqstudent") && folders->SetUserId(51));
        installTextTables(kTexts);
        runScene();
        // Downloads run on this thread, with the download cache as its worker object; TearDown
        // destroys it.
        ASSERT_TRUE(CBackgroundThread::CreateBackgroundThread(std::make_unique<vqDownloadCache>(), nullptr));
        folder = (harness.home().root() / "exports").string();
        fs::create_directories(folder);
        platform.chosenFolder = folder;
        server.on("POST", kWorks, [this](const vqtest::RecordedRequest& request) {
            // Pages are numbered from 1, so p=1 reads pages[0]. A number past the end gets an
            // empty page, which is what ends an export; p=0 would wrap to a huge index and get the
            // same.
            const size_t index = static_cast<size_t>(std::stoi(request.formValue("p"))) - 1;
            return vqtest::jsonReply(index < pages.size() ? pages[index] : Page({}, 0));
        });
        server.on("POST", kUsers, [this](const vqtest::RecordedRequest& request) {
            return vqtest::jsonReply(R"({"result":0,"uig":[)" + Named(request.formValue("uid_post"), users, "uid",
                                                                       "uname") + "]}");
        });
        server.on("POST", kZones, [this](const vqtest::RecordedRequest& request) {
            return vqtest::jsonReply(R"({"result":0,"data":[)" + Named(request.formValue("zone_id"), zones,
                                                                        "zone_id", "zone_name") + "]}");
        });
        server.on("GET", kVideoCheck, [this](const vqtest::RecordedRequest& request) {
            // An id without an entry is answered with result 3, as a refusal and not as an empty
            // list.
            const auto found = videos.find(request.queryValue("video_id"));
            if (found == videos.end())
                return vqtest::jsonReply(R"({"result":3,"msg":"no such video"})");
            return vqtest::jsonReply(R"({"result":0,"data":[{"uri":")" + found->second + "\"}]}");
        });
        // The creator is the signed-in teacher 51, so tests start with the creator's view. The
        // colon in the name is there to be replaced in file names.
        campaign = vqtest::CampaignOf(R"({"active_id":9,"active_name":"Art: week","create_user":51})");
        // The test's own reference, given back in TearDown, keeps the campaign alive across the
        // harness steps.
        campaign->retain();
    }
    void TearDown() override {
        campaign->release();
        CBackgroundThread::DestroyBackgroundThread();
    }

    // Builds the elements for those of the asked ids that have a name. With the default users,
    // "7_2099" yields one element for Ann and nothing for 2099, so the exporter has to cope with a
    // missing name.
    static std::string Named(const std::string& ids, const std::map<int, std::string>& names, const char* idKey,
                             const char* nameKey) {
        std::string list;
        std::stringstream in(ids);
        // Splits at the underscores; an empty text gives no ids and so an empty list. The ids must
        // be numbers, as std::stoi throws on other text.
        for (std::string id; std::getline(in, id, '_');) {
            const auto found = names.find(std::stoi(id));
            if (found == names.end())
                continue;
            vqJson element;
            element.setInt(idKey, found->first);
            element.setStdString(nameKey, found->second);
            std::string text;
            element.toString(&text);
            list += (list.empty() ? "" : ",") + text;
        }
        return list;
    }
    void serveFile(const std::string& name, const std::string& bytes, int status = 200) {
        // The bytes and status are captured by value, because the handler is called long after
        // this function has returned.
        server.on("GET", "/rest/dl/" + name, [bytes, status](const vqtest::RecordedRequest&) {
            vqtest::CannedReply reply;
            reply.status = status;
            reply.contentType = "application/octet-stream";
            reply.body = bytes;
            return reply;
        });
    }
    void cache(const std::string& reference, const std::string& bytes) {
        // Writes to the place where the app itself looks for the resource, so an export finds it
        // as already downloaded. The directories are made first, since std::ofstream does not
        // create them.
        const std::string path = CResourceRef(reference.c_str()).GetLocalPath();
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Counts GET requests only, so a request by another method for the same path does not pass for
    // a download.
    size_t getsOf(const std::string& path) const {
        size_t gets = 0;
        for (const vqtest::RecordedRequest& request : server.requestsTo(path))
            gets += request.method == "GET" ? 1 : 0;
        return gets;
    }

    // Runs the export to its end; the export stays held by the test.
    vqCampaignExport* runExport(int awardType, const vqCampaignExport::Scope& scope = {}) {
        vqCampaignExport* exporter = vqCampaignExport::create(campaign);
        // Retained before Start, so the object outlives the export's own release. While it runs
        // the count is above 1; a count of 1 means that only this reference is left. The caller
        // must release the result.
        exporter->retain();
        exporter->SetScope(scope);
        EXPECT_TRUE(exporter->Start(awardType));
        EXPECT_TRUE(harness.stepUntil([&] { return exporter->retainCount() == 1; }));
        return exporter;
    }

    // Declared before its registration, so it is built first and destroyed last.
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    std::string folder;
    std::vector<std::string> pages;
    // Author 7 has a name here; works by 2099 show what is written for an unknown one.
    std::map<int, std::string> users{{7, "Ann"}};
    // The names hold characters that need escaping in HTML and replacing in file names, so each
    // test with school 501 and class 601 covers both.
    std::map<int, std::string> zones{{501, "North <b>"}, {601, "Class: 1"}};
    std::map<std::string, std::string> videos;
    CampaignData* campaign = nullptr;
};

// Work 1 has an unknown author and a picture whose download fails. Work 2 has markup and path
// characters in its name and shares a picture with work 1. Works 3 and 4 are videos, one with a
// web address and one with a script address.
TEST_F(WorksExport, TwoPagesWithAHostileWorkAreWrittenEscapedWithTheirFilesBesideThePage) {
    serveFile("shared.png", "shared picture");
    serveFile("lost.png", "", 500);
    cache("cached.png", "cached picture");
    videos["v1"] = "https://v.example/v1.mp4?a=1&b=2";
    videos["v2"] = "javascript:alert(1)";
    pages = {
        Page({Work(1, 2099, R"({"name":"Kite","main":{"type":21,"imagelist":[{"rsc":"shared.png"},)"
                                R"({"rsc":"lost.png"},{"rsc":"cached.png"}]}})"),
              Work(2, 7,
                   R"({"name":")" + std::string(R"x(<script>alert(\"x\")</script> ../a:b')x") +
                       R"(","main":{"type":1,"text":"=1+2 & <i>"},"note":"50% <done>",)"
                       R"("attachment":{"type":21,"imagelist":[{"rsc":"shared.png"}]}})")},
             3),
        Page({Work(3, 7, R"({"name":"Dance","main":{"type":30,"rsc":"v1.mp4"}})"),
              Work(4, 7, R"({"name":"Trick","main":{"type":30,"rsc":"v2.mp4"}})")},
             3),
    };
    vqCampaignExport* exporter = runExport(vqCampaignExport::kAllWorks);
    exporter->release();

    const auto pageRequests = server.requestsTo(kWorks);
    // The export goes by the empty page, not by the claimed total: four works have already come
    // under a total of 3 when it asks for page 3.
    ASSERT_EQ(pageRequests.size(), 3u) << "the third page is empty and ends the export";
    // The client version is taken from the request itself, so its place in the form is checked but
    // not its value.
    EXPECT_EQ(FieldsOf(pageRequests[0]), (std::vector<std::string>{"active=9", "p=1", "size=50", "award_type=0",
                                                                   "work_type=63", "client_version=" +
                                                                   pageRequests[0].formValue("client_version")}));
    EXPECT_EQ(pageRequests[2].formValue("p"), "3");
    ASSERT_FALSE(server.requestsTo(kUsers).empty());
    // The authors are sent in numeric order, not in the order of the works (2099 comes first on
    // the page). A sort as text would give "2099_7".
    EXPECT_EQ(server.requestsTo(kUsers)[0].formValue("uid_post"), "7_2099");
    // Schools and classes go out together in one zone request.
    EXPECT_EQ(server.requestsTo(kZones)[0].formValue("zone_id"), "501_601");
    EXPECT_EQ(getsOf("/rest/dl/shared.png"), 1u) << "two works, one download";
    EXPECT_EQ(getsOf("/rest/dl/cached.png"), 0u) << "a cached copy is not fetched again";

    // The colon becomes a space, which makes two in a row in "Art  week". The part after the dash
    // is the scope's name, empty here.
    const fs::path page = fs::path(folder) / "Art  week-.html";
    ASSERT_EQ(platform.openedPages.size(), 1u);
    EXPECT_EQ(platform.openedPages[0].page, page.string());
    const std::string html = ReadFile(page);
    EXPECT_EQ(html.find("<script>"), std::string::npos);
    EXPECT_NE(html.find("<title>Art: week</title>"), std::string::npos);
    // In the heading the markup characters and quotes are escaped and the colon becomes the
    // full-width one, while the title above keeps the plain colon. The literal is split before the
    // b because a hex escape takes in all hex digits that follow: \x9Ab would be read as one
    // escape.
    EXPECT_NE(html.find("<h2>&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; ../a\xEF\xBC\x9A"
                        "b&#39;</h2><div class=\"author\">North &lt;b&gt;\tClass: 1\tAnn</div>"),
              std::string::npos)
        << html;
    // In the page the leading = stays as it is; only the CSV list puts an apostrophe before it.
    EXPECT_NE(html.find("<div class=\"text\">=1+2 &amp; &lt;i&gt;</div>"), std::string::npos);
    EXPECT_NE(html.find("<div class=\"note\">50% &lt;done&gt;</div>"), std::string::npos);
    // The author line is school, class and name parted by tabs, with "#U" and the id in place of
    // an unknown name.
    EXPECT_NE(html.find("<h2>Kite</h2><div class=\"author\">North &lt;b&gt;\tClass: 1\t#U2099</div>"),
              std::string::npos);
    // The prefix is made from the names as file name parts: in "North <b>" both brackets become
    // spaces and the last one is dropped, leaving "North  b". The link is percent-encoded on top
    // of that; a bare # would start a fragment and cut the file name short.
    EXPECT_NE(html.find("<img src=\"images/North%20%20b_Class%20%201_%23U2099_shared.png\""), std::string::npos)
        << html;
    // The creator sees the download piece; only a web address becomes the playable one.
    EXPECT_NE(html.find("<video controls src=\"https://v.example/v1.mp4?a=1&amp;b=2\"></video></div>\n\n"
                        "<div class=\"video-download\">v1.mp4</div>"),
              std::string::npos)
        << html;
    // A script address leaves the player's src empty, but the work and its download piece still
    // appear.
    EXPECT_NE(html.find("<video controls src=\"\"></video></div>\n\n<div class=\"video-download\">v2.mp4</div>"),
              std::string::npos);

    const fs::path images = fs::path(folder) / "images";
    // On disk the name has the plain spaces and # that the link spells as %20 and %23.
    EXPECT_EQ(ReadFile(images / "North  b_Class  1_#U2099_shared.png"), "shared picture");
    const std::string hostilePrefix = "North  b_Class  1_Ann_";
    EXPECT_EQ(ReadFile(images / (hostilePrefix + "shared.png")), "shared picture") << "each prefix its copy";
    EXPECT_FALSE(fs::exists(images / "North  b_Class  1_#U2099_lost.png")) << "a failed download is missing";
    EXPECT_EQ(ReadFile(images / "North  b_Class  1_#U2099_cached.png"), "cached picture");
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        EXPECT_TRUE(entry.path().string().rfind(folder, 0) == 0);
        // Directories need the owner's execute bit to be entered; the files written must not carry
        // it.
        EXPECT_EQ(fs::status(entry.path()).permissions() & fs::perms::owner_exec,
                  entry.is_directory() ? fs::perms::owner_exec : fs::perms::none)
            << entry.path();
    }
}

TEST_F(WorksExport, AHundredAndTwentyWorksComeInPagesOfFiftyAsACsvListWithTheScopesFilters) {
    for (int page = 0; page < 3; ++page) {
        std::vector<std::string> works;
        // Gives pages of 50, 50 and 20 works: the last loop runs from 100 up to 120, not to 150.
        for (int i = page * 50; i < std::min(120, page * 50 + 50); ++i)
            works.push_back(Work(i + 1, 7, R"({"name":"=W)" + std::to_string(i + 1) + R"(","main":{"type":1}})"));
        pages.push_back(Page(works, 120));
    }
    vqCampaignExport::Scope scope;
    scope.provinceId = 11;
    scope.cityId = 1101;
    scope.schoolId = 501;
    // The slash must not reach the file name, where it would part directories; the table's name
    // below has a space instead.
    scope.name = "North/1";
    runExport(vqCampaignExport::kWorksTable, scope)->release();

    const auto requests = server.requestsTo(kWorks);
    // Three pages with works and the empty fourth that ends the export.
    ASSERT_EQ(requests.size(), 4u);
    for (size_t i = 0; i < requests.size(); ++i)
        EXPECT_EQ(requests[i].formValue("p"), std::to_string(i + 1));
    std::vector<std::string> fields = FieldsOf(requests[0]);
    // Without this check, resize would pad a shorter list with empty strings. Only the first seven
    // fields are compared: the scope's three come before the usual ones.
    ASSERT_GE(fields.size(), 7u);
    fields.resize(7);
    EXPECT_EQ(fields, (std::vector<std::string>{"pro=11", "city=1101", "school_id=501", "active=9", "p=1", "size=50",
                                                "award_type=0"}));
    EXPECT_TRUE(server.requestsTo(kVideoCheck).empty());
    // The page count is 3: each page starts at its share of the bar.
    EXPECT_EQ(dialogs.progress, (std::vector<int>{0, 33, 66, 100}));

    const fs::path table = fs::path(folder) / "Art  week-North 1_detail.csv";
    ASSERT_EQ(platform.opened, std::vector<std::string>{table.string()});
    const std::string text = ReadFile(table);
    // The UTF-8 byte order mark comes first, so the header starts at offset 3.
    ASSERT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
    const std::string header = "Province,City,County,School,Class,Name,Work\r\n";
    EXPECT_EQ(text.substr(3, header.size()), header);
    // The apostrophe keeps a spreadsheet from taking "=W120" as a formula. The three leading
    // fields are empty because these works have area 0, and the school's name keeps its brackets,
    // as CSV needs no HTML escaping.
    EXPECT_NE(text.find("\r\n,,,North <b>,Class: 1,Ann,'=W120\r\n"), std::string::npos) << text.substr(0, 300);
    size_t lines = 0;
    for (char c : text)
        lines += c == '\n';
    // The header and 120 works, each ended by a newline; no field in this test holds one.
    EXPECT_EQ(lines, 121u);
}

TEST_F(WorksExport, ATopManagersListHasNineColumnsWithTheWorksAreas) {
    // This entry makes the signed-in teacher a top manager, which adds the User and Note columns
    // to the list.
    session.powers[1036].zones = {0};
    auto* province = new CAreaInfo();
    province->m_nId = 11;
    province->m_nLevel = 1;
    province->m_strName = "Hill";
    auto* city = new CAreaInfo();
    city->m_nId = 1101;
    city->m_nLevel = 2;
    city->m_strName = "Lake, East";
    // The areas are linked from province to county and each is also entered in the session by its
    // id. A work carries only one area id; from 110101 the row gets all three names.
    province->AddChild(city);
    auto* county = new CAreaInfo();
    county->m_nId = 110101;
    county->m_nLevel = 3;
    county->m_strName = "Old town";
    city->AddChild(county);
    session.areas[11] = province;
    session.areas[1101] = city;
    session.areas[110101] = county;
    // The second work has no author, school or class, and area 99 is not in the session, so its
    // row is blank but for the name and the author id 0. The commas in "Lake, East" and "a, b"
    // force quotes around those fields.
    pages = {Page({Work(1, 7, R"({"name":"Kite","note":"a, b","main":{"type":1}})", 501, 601, 110101),
                   Work(2, 0, R"({"name":"Anon","main":{"type":1}})", 0, 0, 99)},
                  2)};
    runExport(vqCampaignExport::kWorksTable)->release();

    const std::string text = ReadFile(fs::path(folder) / "Art  week-_detail.csv");
    EXPECT_NE(text.find("Province,City,County,School,Class,Name,Work,User,Note\r\n"
                        "Hill,\"Lake, East\",Old town,North <b>,Class: 1,Ann,Kite,7,\"a, b\"\r\n"
                        ",,,,,,Anon,0,\r\n"),
              std::string::npos)
        << text;
}

TEST_F(WorksExport, TheVideosDownloadPieceIsForTheCreatorAndTopManagersOnly) {
    videos["v1"] = "https://v.example/v1.mp4";
    const struct {
        const char* name;
        int creator;
        bool topManager;
        bool shown;
    } cases[] = {
        {"the creator", 51, false, true},
        {"a top manager", 99, true, true},
        {"another teacher", 99, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the page of the case before, so a failed export can't pass by leaving the old
        // one to be read.
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The powers carry over between cases, so the top manager's entry must go before "another
        // teacher" runs.
        session.powers.clear();
        if (c.topManager)
            session.powers[1036].zones = {0};
        campaign->create_user = c.creator;
        pages = {Page({Work(1, 7, R"({"name":"Dance","main":{"type":30,"rsc":"v1.mp4"}})")}, 1)};
        runExport(vqCampaignExport::kAllWorks)->release();
        const std::string html = ReadFile(fs::path(folder) / "Art  week-.html");
        // The player is there for everyone; only the download piece depends on who exports.
        EXPECT_NE(html.find("src=\"https://v.example/v1.mp4\""), std::string::npos) << html;
        EXPECT_EQ(html.find("video-download") != std::string::npos, c.shown);
    }
}

// The first work's page is finished before the second work's picture hangs, so the cancel falls
// between one work written and one still waiting for its file.
TEST_F(WorksExport, CancelDuringTheDownloadsStopsTheExportAndKeepsWhatWasWritten) {
    serveFile("first.png", "first");
    vqtest::CannedReply held;
    held.contentType = "application/octet-stream";
    held.body = "held";
    held.holdUntilReleased = true;
    server.on("GET", "/rest/dl/held.png", held);
    pages = {Page({Work(1, 7, R"({"name":"One","main":{"type":21,"imagelist":[{"rsc":"first.png"}]}})")}, 2),
             Page({Work(2, 7, R"({"name":"Two","main":{"type":21,"imagelist":[{"rsc":"held.png"}]}})")}, 2)};
    vqCampaignExport* exporter = vqCampaignExport::create(campaign);
    exporter->retain();
    ASSERT_TRUE(exporter->Start(vqCampaignExport::kAllWorks));
    // The request for the held picture shows that the export has got to the second page and is
    // waiting in its download.
    ASSERT_TRUE(harness.stepUntil([&] { return getsOf("/rest/dl/held.png") == 1; }));
    dialogs.press(vqAnswers::kCancel);
    harness.steps(5);
    // The reply is let go only after the cancel, so the checks below also cover a download that
    // ends late.
    server.release();
    harness.steps(5);

    EXPECT_EQ(exporter->retainCount(), 1u) << "the export let itself go";
    // The empty third page was never asked for, so the export stopped at the cancel.
    EXPECT_EQ(server.requestsTo(kWorks).size(), 2u);
    EXPECT_TRUE(platform.openedPages.empty());
    // The page on disk keeps the first work although it is not opened for the user.
    const std::string html = ReadFile(fs::path(folder) / "Art  week-.html");
    EXPECT_NE(html.find("<h2>One</h2>"), std::string::npos);
    EXPECT_EQ(html.find("<h2>Two</h2>"), std::string::npos);
    EXPECT_EQ(ReadFile(fs::path(folder) / "images" / "North  b_Class  1_Ann_first.png"), "first");
    EXPECT_FALSE(fs::exists(fs::path(folder) / "images" / "North  b_Class  1_Ann_held.png"));
    exporter->release();
}

TEST_F(WorksExport, EachEndingWithoutAPageOpensNothingAndSaysWhy) {
    // `boxes` lists the expected dialog texts in order; it is empty where no folder is chosen, as
    // the export then stops before its progress box.
    struct Case {
        const char* name;
        std::string firstPage;
        std::string chosen;  // relative to the folder; "-" cancels the chooser
        std::vector<std::string> boxes;
    };
    // Choosing this file as the folder makes writing below it fail.
    std::ofstream(folder + "/blocker") << "a file where the folder should be";
    const std::string one = Page({Work(1, 7, R"({"name":"One","main":{"type":1}})")}, 1);
    const Case cases[] = {
        {"no folder chosen", one, "-", {}},
        {"no works", Page({}, 0), "", {"Exporting Art: week", "Nothing to export"}},
        {"only unreadable works", Page({Work(1, 7, R"({"name":"No main"})"), Work(0, 7, "{}")}, 2), "",
         {"Exporting Art: week", "Nothing to export"}},
        {"refused page", R"({"result":5,"msg":"not yours"})", "", {"Exporting Art: week", ""}},
        {"unwritable folder", one, "blocker", {"Exporting Art: week", "Not written: "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorders keep what earlier cases left, so both are emptied for each one.
        dialogs.boxes.clear();
        platform.openedPages.clear();
        pages = {c.firstPage};
        // "-" gives an empty path, as from a cancelled chooser; an empty text gives the folder
        // itself; "blocker" gives the file inside it.
        platform.chosenFolder = c.chosen == "-" ? "" : c.chosen.empty() ? folder : folder + "/" + c.chosen;
        vqCampaignExport* exporter = vqCampaignExport::create(campaign);
        exporter->retain();
        // The result of Start is not checked here, unlike in runExport, since the cases include
        // one that ends at the chooser.
        exporter->Start(vqCampaignExport::kAllWorks);
        ASSERT_TRUE(harness.stepUntil([&] { return exporter->retainCount() == 1; }));
        std::vector<std::string> texts = dialogs.boxTexts();
        if (texts.size() == 2 && c.boxes.size() == 2)
            texts[1] = texts[1].substr(0, c.boxes[1].size());
        EXPECT_EQ(texts, c.boxes);
        EXPECT_TRUE(platform.openedPages.empty());
        EXPECT_FALSE(fs::exists(fs::path(folder) / "Art  week-.html"));
        exporter->release();
    }
}

}  // namespace
