/*
 * Tests the export of talent show works to an HTML page, from single records up to whole runs. The
 * first tests feed JSON straight to the record and file classes and check which works are kept,
 * what each content type writes and how copied files are named. The later ones run the exporter
 * against a loopback server that serves pages of works and downloads, with doubles for names,
 * session user and platform. runExport steps the harness and answers name requests until the
 * exporter stops. The last tests cover refused replies, folders that cannot be written and a
 * cancel during a download.
 */
#include "tests/features/talentshow/TalentShowFixture.h"

#include "app/public/CResourceRef.h"
#include "app/start/CDirMng.h"
#include "base/vqJson.h"
#include "engine/core/CCUserDefault.h"
#include "features/talentshow/export/CNewArtShowExport.h"
#include "features/talentshow/export/CNewArtShowInfoExport.h"
#include "features/talentshow/export/vqArtShowExportFiles.h"
#include "runtime/CBackgroundThread.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDownloadCache.h"
#include "runtime/vqExportTemplate.h"
#include "testing/PinnedLocalTime.h"
#include "testing/RecordingNames.h"
#include "testing/RecordingPlatform.h"
#include "testing/RecordingSessionUser.h"
#include "runtime/vqEventIds.h"
#include "testing/ScopedService.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using talentshow_test::TalentShowFixture;
using talentshow_test::WorkJson;

constexpr const char* kWorks = "/rest/talent/gettalent.ashx";

constexpr const char* kExportTexts =
    R"({"RscStrings":{"labeltxt_artshow_name":"Talent show","labeltxt_artshow_range_all":"All works",
  "labeltxt_artshow_range_award":"Awarded","labeltxt_artshow_range_special":"Of %s",
  "labeltxt_artshow_type_all":"All kinds","labeltxt_artshow_type_photo":"Photo",
  "labeltxt_artshow_type_painting":"Painting","labeltxt_artshow_graderange_all":"All grades",
  "labeltxt_artshow_graderange_senior":"Senior","labeltxt_artshow_graderange_prosenior":"Vocational"},
  "MsgStrings":{"msg_export_artshow_Title":"Export %s to","msg_export_artshow_message":"Exporting %s",
  "msg_export_date_string":"%04d-%02d-%02d %02d.%02d.%02d","msg_export_campaign_failed":"Not written: %s"}})";

// The pieces of the page named by their letters, so a fragment shows what was written where.
constexpr const char* kSmallTemplate =
    "<title>%s</title><body><!--head-->H[%s|%s|%s]<!--MainText-->T[%s]<!--MainImage-->I[%s|%s]"
    "<!--MainAudio-->A[%s|%s|%s]<!--MainVideo-->V[%s|%s]<!--MainVideoDownload-->D[%s]<!--MainDocList-->L"
    "<!--StartMainDocListItem-->l<!--EndMainDocListItem-->e<!--Attachment-->(<!--AttachmentImage-->a[%s|%s]"
    "<!--EndAttachment-->)<!--MainNote-->N[%s]<!--EndNote-->/<!--EndWorkItem-->END";

// The pinned time is 10:05:09 on the pinned day, which is where the 10.05.09 in the expected page
// name comes from.
int64_t PinnedNow() {
    return vqtest::PinnedLocalTime::kTodayStart + 10 * 3600 + 5 * 60 + 9;
}

// The comma is added only when there are further members: Work(1, 104, c) passes "type":104, and
// with "in_time":5 as the last argument it passes "type":104,"in_time":5.
std::string Work(int id, int type, const std::string& content, const std::string& members = "") {
    return WorkJson(id, "\"type\":" + std::to_string(type) + (members.empty() ? "" : "," + members), content);
}

// Page({}) is still a successful reply, only with an empty list, which the exporter treats
// differently from a reply without data.
std::string Page(const std::vector<std::string>& works) {
    std::string list;
    for (const std::string& work : works)
        list += (list.empty() ? "" : ",") + work;
    return R"({"result":0,"data":{"ut":[)" + list + "]}}";
}

// A file that cannot be opened gives empty text.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ArtShowExport : public TalentShowFixture {
protected:
    void SetUp() override {
        // The file server address has to be in the settings at launch; it sends the export's
        // downloads to the loopback server, where serveFile answers them.
        const std::string settings = R"({"setting":{"IMFileServer":")" + server.baseUrl() + "\"}}";
        ASSERT_NO_FATAL_FAILURE(launch(app, server, settings));
        signIn(app, vqtest::SessionUser::teacher(3001));
        // The user's folders, the downloads' partial files among them, as a login makes them.
        CDirMng* folders = app.GetDirMng();
        ASSERT_TRUE(folders && folders->SetLoginFolder("vqstudent") && folders->SetUserId(3001));
        installTextTables(kExportTexts);
        runScene();
        folder = (harness.home().root() / "exports").string();
        // The folder is created up front because the platform double hands it out as an existing
        // choice of the user.
        fs::create_directories(folder);
        platform.chosenFolder = folder;
        // The flag in the key is true for schools and classes and false for persons: 501 and 601
        // are stored with true here, and the tests store user 2002 with false.
        names.names[vqtest::RecordingNames::Key(501, true)] = "North";
        names.names[vqtest::RecordingNames::Key(601, true)] = "Class 1";
    }
    // Ends the thread while the fixture's members still exist. This also covers the tests that put
    // a thread with a download cache in its place.
    void TearDown() override { CBackgroundThread::DestroyBackgroundThread(); }

    // Serves every page of works from `pages`; pages past its end are empty.
    void servePages() {
        server.on("POST", kWorks, [this](const vqtest::RecordedRequest& request) {
            // page_index counts from 1, so "1" serves pages[0]. An index of 0 would wrap to the
            // largest size_t and get an empty page like any index past the end. The field must be
            // a number, since std::stoi throws otherwise.
            const size_t index = static_cast<size_t>(std::stoi(request.formValue("page_index"))) - 1;
            return vqtest::jsonReply(index < pages.size() ? pages[index] : Page({}));
        });
    }
    // The exporter run to its end, answering its name requests with the names of `answers`.
    void runExport(const vqArtShowFilter& filter, CNewArtShowExport** kept = nullptr) {
        CNewArtShowExport* exporter = CNewArtShowExport::create();
        // The exporter drops its own reference when it ends, so the test needs one to be able to
        // ask IsRunning afterwards.
        exporter->retain();
        // The result is not checked, because a cancelled folder choice is a valid ending too:
        // IsRunning is then false at the first look and the loop ends.
        exporter->Start(filter);
        ASSERT_TRUE(harness.stepUntil([&] {
            // Names missing from the table arrive here as fetches. Each look answers one of them:
            // 2002 becomes "Ann #2002", while 2099 is answered as failed, so a test can include a
            // user whose name cannot be found.
            if (!names.fetches.empty()) {
                const auto fetch = names.fetches.front();
                names.AnswerFetch(fetch.id != 2099, "Ann #" + std::to_string(fetch.id));
            }
            return !exporter->IsRunning();
        }));
        // With `kept` the caller takes over the reference and has to release it. If the wait above
        // fails, `kept` is not written, so callers wrap this in ASSERT_NO_FATAL_FAILURE.
        if (kept)
            *kept = exporter;
        else
            exporter->release();
    }
    // Writes the bytes where CResourceRef looks for its local copy, so the export finds the file
    // as if it had been downloaded before.
    void cache(const std::string& reference, const std::string& bytes) {
        const std::string path = CResourceRef(reference.c_str()).GetLocalPath();
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    void serveFile(const std::string& name, const std::string& bytes, int status = 200) {
        // The body and status are captured by value, because the handler runs after this
        // function's arguments are gone.
        server.on("GET", "/rest/dl/" + name, [bytes, status](const vqtest::RecordedRequest&) {
            vqtest::CannedReply reply;
            reply.status = status;
            reply.contentType = "application/octet-stream";
            reply.body = bytes;
            return reply;
        });
    }

    // The requests of a path since the count `from`.
    std::vector<vqtest::RecordedRequest> requestsSince(size_t from, const char* path) const {
        std::vector<vqtest::RecordedRequest> all = server.requestsTo(path);
        return std::vector<vqtest::RecordedRequest>(all.begin() + static_cast<std::ptrdiff_t>(from), all.end());
    }
    // Counts only GET, so a request to the same path with another method does not pass for a
    // second download.
    size_t getsOf(const std::string& path) const {
        size_t gets = 0;
        for (const vqtest::RecordedRequest& request : server.requestsTo(path))
            gets += request.method == "GET" ? 1 : 0;
        return gets;
    }
    // Keeps the order of the form, so a comparison checks the order of the fields as well as their
    // values.
    static std::vector<std::string> FieldsOf(const vqtest::RecordedRequest& request) {
        std::vector<std::string> fields;
        for (const auto& [name, value] : request.form)
            fields.push_back(name + "=" + value);
        return fields;
    }

    vqtest::RecordingNames names;
    // Each double is declared before the ScopedService that refers to it. Destruction runs in
    // reverse, so the registration ends while the double is still alive; swapping the two lines
    // would break that.
    vqtest::RecordingSessionUser user;
    vqtest::ScopedService<vqSessionUserServices> userRegistered{user};
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    std::string folder;
    std::vector<std::string> pages;
};

TEST_F(ArtShowExport, WorksAreKeptOrDroppedByTheExportsRules) {
    struct Case {
        const char* name;
        std::string work;
        bool kept;
        // Compared only for works that are kept.
        size_t attachments;
    };
    // 10 x 10 is enough for an attachment, although a painting of that size is refused. Of the
    // five attachments in the case below, these two stay; the one with an empty rsc, the one 9
    // wide and the bare number 7 are dropped, which leaves 2.
    const std::string tiny = R"({"rsc":"t.png","w":10,"h":10})";
    const std::string fine = R"({"rsc":"f.png","w":10,"h":12})";
    // The limits are tested from both sides: a painting must be larger than 10 x 10, and a song of
    // exactly 4000 ms is long enough while 3999 is not. An empty picture list is no reason to drop
    // a work, but an unknown type or an id of 0 is.
    const Case cases[] = {
        {"painting of 10 x 10", Work(1, 102, R"({"type":0,"name":"P","rsc":"p.png","w":10,"h":10})"), false, 0},
        {"painting of 11 x 11", Work(1, 102, R"({"type":0,"name":"P","rsc":"p.png","w":11,"h":11})"), true, 0},
        {"song of 3999 ms", Work(1, 105, R"({"type":0,"name":"S","rsc":"s.mp3","d":3999})"), false, 0},
        {"song of 4000 ms", Work(1, 105, R"({"type":0,"name":"S","rsc":"s.mp3","d":4000})"), true, 0},
        {"attachments need 10 x 10 and a rsc",
         Work(1, 104,
              R"({"type":0,"name":"P","rsc":"p.png","w":40,"h":40,"attachment":[)" + tiny + "," + fine +
                  R"(,{"rsc":"","w":50,"h":50},{"rsc":"n.png","w":9,"h":50},7]})"),
         true, 2},
        {"picture list without pictures", Work(1, 104, R"({"type":21,"imagelist":[]})"), true, 0},
        {"unknown type", Work(1, 100, R"({"type":21,"imagelist":[]})"), false, 0},
        {"content that is no JSON", Work(1, 104, "{"), false, 0},
        {"no id", Work(0, 104, R"({"type":21,"imagelist":[]})"), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqJson work;
        // The work around the content has to parse in every case, the one with the content "{"
        // included, so that a refusal below comes from ParseJson.
        ASSERT_TRUE(work.parse(c.work.c_str()));
        CNewArtShowInfoExport* record = CNewArtShowInfoExport::create(nullptr);
        EXPECT_EQ(record->ParseJson(work), c.kept);
        if (c.kept) {
            EXPECT_EQ(record->attachments.size(), c.attachments);
        }
    }
}

TEST_F(ArtShowExport, EachContentTypeWritesItsMediaAndEscapesItsTexts) {
    vqtest::PinnedLocalTime clock(PinnedNow);
    // The name contains markup characters, so the head shows whether names are escaped as well.
    names.names[vqtest::RecordingNames::Key(2002, false)] = "Ann <A&B>";
    struct Case {
        const char* name;
        int type;
        const char* content;
        const char* media;  // what follows the head
    };
    const Case cases[] = {
        {"photo with voice and attachment", 104,
         R"({"type":0,"name":"K","rsc":"k.png","w":64,"h":48,"voice":"v.mp3","note":"<i>%s</i>",)"
         R"("attachment":[{"rsc":"a.png","w":20,"h":20}]})",
         "I[images/k.png|images/k.png]A[images/v.mp3|images/v.mp3|images/v.mp3](a[images/a.png|images/a.png])"
         "N[&lt;i&gt;%s&lt;/i&gt;]/"},
        {"recitation with its picture", 103, R"({"type":0,"name":"K","rsc":"r.mp3","d":5000,"image":"c.png"})",
         "I[images/c.png|images/c.png]A[images/r.mp3|images/r.mp3|images/r.mp3]/"},
        {"recording with background", 105, R"({"type":22,"rsc":"r.mp3","image":"c.png"})",
         "I[images/c.png|images/c.png]A[images/r.mp3|images/r.mp3|images/r.mp3]/"},
        {"one picture", 104, R"({"type":21,"imagelist":[{"rsc":"1.png","w":30,"h":30}]})",
         "I[images/1.png|images/1.png]/"},
        {"three pictures", 104,
         R"({"type":21,"imagelist":[{"rsc":"1.png","w":30,"h":30},{"rsc":"2.png","w":30,"h":30},)"
         R"({"rsc":"3.png","w":30,"h":30}]})",
         "I[images/1.png|images/1.png](a[images/2.png|images/2.png]a[images/3.png|images/3.png])/"},
        {"video on the web", 110, R"({"type":30,"rsc":"https://v.example/a?b=1&c=2"})",
         "V[https://v.example/a?b=1&amp;c=2|]D[https://v.example/a?b=1&amp;c=2]/"},
        {"video that is no web address", 110, R"x({"type":30,"rsc":"javascript:alert(1)"})x",
         "V[|]D[javascript:alert(1)]/"},
        {"picture with recording kind", 104, R"({"type":23,"image":"x.png"})", "/"},
        {"hostile references", 104,
         R"({"type":21,"imagelist":[{"rsc":"../../etc/passwd","w":30,"h":30},{"rsc":"/abs/x y.png","w":30,"h":30},)"
         R"({"rsc":"a\\b:c.png","w":30,"h":30}]})",
         "I[images/etc%20passwd|images/etc%20passwd](a[images/abs%20x%20y.png|images/abs%20x%20y.png]"
         "a[images/a%20b%20c.png|images/a%20b%20c.png])/"},
    };
    // Cut once and shared by all cases, since BuildHtml takes the pieces without changing them
    // between works.
    const vqExportTemplate pieces = vqExportTemplate::Cut(kSmallTemplate);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqJson element;
        ASSERT_TRUE(element.parse(Work(7, c.type, c.content, R"("in_time":1679997600)").c_str()));
        CNewArtShowInfoExport* work = CNewArtShowInfoExport::create(nullptr);
        ASSERT_TRUE(work->ParseJson(element));
        vqArtShowExportFiles files;
        const std::string html = work->BuildHtml(pieces, &files);
        // Only the start of the head is compared, up to the bar before its last field. School,
        // class and person are joined by tabs.
        const std::string head = "H[" + work->name + "|North\tClass 1\tAnn &lt;A&amp;B&gt;|";
        ASSERT_EQ(html.substr(0, head.size()), head) << html;
        // The first "]" closes the head, because none of the names used here contains one. What
        // follows is the media part.
        const size_t media = html.find(']') + 1;
        EXPECT_EQ(html.substr(media), c.media);
        // A slash in a copy's name would put the file in a folder below or outside the pictures'
        // folder.
        for (const vqArtShowExportFiles::Copy& copy : files.copies())
            EXPECT_EQ(copy.name.find('/'), std::string::npos) << copy.name;
    }
}

// Both references reduce to "a b.png", so the second gets the prefix "2_". Asking for the first
// again returns its old path and adds no copy, which leaves two. The copies keep the original
// reference, since that is what the file is fetched by.
TEST_F(ArtShowExport, TwoReferencesThatMakeTheSameSafeNameGetTwoCopies) {
    vqArtShowExportFiles files;
    EXPECT_EQ(files.PathOf("a:b.png"), "images/a%20b.png");
    EXPECT_EQ(files.PathOf("a/b.png"), "images/2_a%20b.png");
    EXPECT_EQ(files.PathOf("a:b.png"), "images/a%20b.png");
    ASSERT_EQ(files.copies().size(), 2u);
    EXPECT_EQ(files.copies()[1].reference, "a/b.png");
}

TEST_F(ArtShowExport, TheRangeTitleAndThePagesFieldsFollowTheFilter) {
    names.names[vqtest::RecordingNames::Key(2002, false)] = "Ann";
    struct Case {
        vqArtShowFilter filter;
        // The value for the user's stageMask, which affects the name of the grade range but not
        // the fields sent.
        int stages;
        const char* title;
        std::vector<std::string> fields;  // of the first page, beside page_size and page_index
    };
    // The filter's values are range, id within the range, type and grade, then a last one that is
    // 0 throughout. Grade 16 asks for grades 10 to 12 in both cases, but is called Vocational with
    // stage mask 8 and Senior with 0. Type 100 means all kinds and sends no type field. Grade 99
    // has no name, so its title ends in a dash and no grade fields are sent.
    const Case cases[] = {
        {{vqArtShowFilter::kAwarded, 0, 100, 0, 0}, 0, "Awarded-All kinds-All grades", {"award=1"}},
        {{vqArtShowFilter::kAll, 0, 102, 16, 0}, 8, "All works-Painting-Vocational",
         {"type=102", "start_grade_id=10", "end_grade_id=12"}},
        {{vqArtShowFilter::kUser, 2002, 104, 16, 0}, 0, "Of Ann-Photo-Senior",
         {"type=104", "user_id=2002", "start_grade_id=10", "end_grade_id=12"}},
        {{vqArtShowFilter::kClass, 601, 100, 99, 0}, 0, "Of Class 1-All kinds-", {"class_id=601"}},
        {{vqArtShowFilter::kSchool, 501, 100, 0, 0}, 0, "Of North-All kinds-All grades", {"school_id=501"}},
    };
    servePages();
    // The first question starts nowhere; every later one in the folder chosen before.
    std::string remembered;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Has to be set before the run, because the exporter asks for the title's folder question
        // at its start.
        user.stageMask = c.stages;
        platform.folderChoices.clear();
        // The server keeps the requests of earlier cases, so each case remembers the count and
        // looks only at what came after it.
        const size_t before = server.requestsTo(kWorks).size();
        dialogs.boxes.clear();
        ASSERT_NO_FATAL_FAILURE(runExport(c.filter));
        ASSERT_EQ(platform.folderChoices.size(), 1u);
        // The platform double records the question and the starting folder, joined by a bar.
        EXPECT_EQ(platform.folderChoices[0], std::string("Export ") + c.title + " to|" + remembered);
        remembered = folder;
        ASSERT_FALSE(dialogs.boxes.empty());
        EXPECT_EQ(dialogs.boxes[0].text, std::string("Exporting ") + c.title);
        const auto requests = requestsSince(before, kWorks);
        // Empty pages do not stop the loop: six are asked for, then nothing is written.
        ASSERT_EQ(requests.size(), 6u);
        // The filter's own fields come first and the paging fields follow, in this order.
        std::vector<std::string> expected = c.fields;
        expected.push_back("page_size=20");
        expected.push_back("page_index=1");
        EXPECT_EQ(FieldsOf(requests[0]), expected);
        EXPECT_EQ(requests[5].formValue("page_index"), "6");
        EXPECT_TRUE(platform.openedPages.empty());
        // The pictures' folder is not created either when there are no works to write.
        EXPECT_FALSE(fs::exists(folder + "/images"));
    }
}

TEST_F(ArtShowExport, AMixedSelectionIsWrittenWithItsFilesBesideItAndOpened) {
    vqtest::PinnedLocalTime clock(PinnedNow);
    // Replaced by a thread with its own download cache, so that the files are really fetched from
    // the loopback server.
    CBackgroundThread::DestroyBackgroundThread();
    ASSERT_TRUE(CBackgroundThread::CreateBackgroundThread(std::make_unique<vqDownloadCache>(), nullptr));
    // This picture is only on disk and not served, so it can reach the export folder only through
    // the cached copy.
    cache("cached.png", "cached picture");
    serveFile("shared.png", "shared picture");
    serveFile("voice.mp3", "voice");
    serveFile("lost.png", "", 500);
    // Quotes, markup, an ampersand and %s in one name; together with the tab and %n in the note
    // they test both escaping and the filling of the template.
    const std::string hostile = R"x(<script>alert("x")</script> & 100%s)x";
    vqJson named;
    // Built through vqJson, so the quotes and the tab are escaped correctly inside the JSON.
    named.setStdString("name", hostile);
    named.setStdString("note", "a\tb <br> %n");
    std::string hostileName;
    named.toString(&hostileName);
    // The substr takes the closing brace off the JSON with the name and note, so that type and
    // picture list can be appended to the same object. Page two repeats id 11 under another name.
    // Work 13 is a painting of 10 x 10, which ParseJson refuses. User 2099 is the one whose name
    // request runExport answers as failed.
    pages = {
        Page({Work(11, 104,
                   R"({"type":0,"name":"Kite","rsc":"shared.png","w":64,"h":48,"voice":"voice.mp3",)"
                   R"("attachment":[{"rsc":"lost.png","w":20,"h":20}]})",
                   R"("in_time":1679997600,"user_id":2099)"),
              Work(12, 104, hostileName.substr(0, hostileName.size() - 1) +
                                R"(,"type":21,"imagelist":[{"rsc":"shared.png","w":30,"h":30},)"
                                R"({"rsc":"cached.png","w":30,"h":30},{"rsc":"../shared.png","w":30,"h":30}]})",
                   R"("in_time":1679911200)"),
              Work(13, 102, R"({"type":0,"name":"Small","rsc":"small.png","w":10,"h":10})")}),
        Page({Work(11, 104, R"({"type":21,"name":"Again","imagelist":[]})"),
              Work(14, 110, R"({"type":30,"name":"Dance","rsc":"https://v.example/d.mp4"})",
                   R"("in_time":1679997600)")}),
    };
    servePages();
    ASSERT_NO_FATAL_FAILURE(runExport({vqArtShowFilter::kAll, 0, 100, 0, 0}));

    // The chosen folder is stored, and the next export's folder question starts there.
    EXPECT_EQ(cocos2d::CCUserDefault::sharedUserDefault()->getStringForKey("SaveDocDir"), folder);
    // The name is made of the show's name, the title in brackets and the pinned time, so it is the
    // same on each run.
    const std::string page = folder + "/Talent show[All works-All kinds-All grades] 2023-03-28 10.05.09.html";
    ASSERT_EQ(platform.openedPages.size(), 1u);
    EXPECT_EQ(platform.openedPages[0].folder, folder);
    EXPECT_EQ(platform.openedPages[0].page, page);
    // VQ_SOURCE_DIR must be set when the tests run, since a path cannot be built from a null
    // pointer. The page is compared byte for byte, which is possible only because the clock is
    // pinned.
    const fs::path expected = fs::path(std::getenv("VQ_SOURCE_DIR")) / "tests/features/talentshow/data/export.html";
    EXPECT_EQ(ReadFile(page), ReadFile(expected));
    // One download of the shared picture, none of the video, a failed one that still lets the page go.
    EXPECT_EQ(getsOf("/rest/dl/shared.png"), 1u);
    // Only checked for being asked at all; how often a failed download is tried again is left
    // open.
    EXPECT_NE(server.requestsTo("/rest/dl/lost.png").size(), 0u);
    // The picture of the refused painting is not fetched, so works are sorted out before the
    // downloads.
    EXPECT_TRUE(server.requestsTo("/rest/dl/small.png").empty());
    EXPECT_EQ(ReadFile(folder + "/images/shared.png"), "shared picture");
    EXPECT_EQ(ReadFile(folder + "/images/cached.png"), "cached picture");
    EXPECT_EQ(ReadFile(folder + "/images/voice.mp3"), "voice");
    // A reference that climbs out of its folder is refused: named safely on the page, fetched from nowhere.
    EXPECT_FALSE(fs::exists(folder + "/images/2_.. shared.png"));
    EXPECT_TRUE(server.requestsTo("/rest/dl/../shared.png").empty());
    EXPECT_FALSE(fs::exists(folder + "/images/lost.png"));
    // Copies belong in the images folder; nothing may land beside the page.
    EXPECT_FALSE(fs::exists(folder + "/shared.png"));
    // The progress reaches 100 even though one download failed.
    EXPECT_EQ(dialogs.progress.back(), 100);
}

TEST_F(ArtShowExport, EndingsWithoutAPageOpenNothingAndSayWhy) {
    struct Case {
        const char* name;
        std::string chosen;  // relative to the folder; "-" cancels the chooser
        std::string reply;
        // The expected texts in order. The second is only a beginning, so "" accepts whatever
        // wording the refusal has.
        std::vector<std::string> boxes;
        // A refused page or one without data ends the run after 1 request. Where only the writing
        // fails, all six pages have been asked for before.
        size_t requests;
    };
    const std::string one = Page({Work(1, 104, talentshow_test::kPhoto)});
    const Case cases[] = {
        {"no folder chosen", "-", one, {}, 0},
        {"a refused page", "", R"({"result":3,"msg":"not allowed"})", {"Exporting All works-All kinds-", ""}, 1},
        {"no data", "", R"({"result":0})", {"Exporting All works-All kinds-"}, 1},
        {"a folder that is a file", "blocker", one, {"Exporting All works-All kinds-", "Not written: "}, 6},
        {"a picture that cannot be copied", "pictures", one, {"Exporting All works-All kinds-", "Not written: "}, 6},
    };
    // A plain file under the chosen name makes it impossible to write a page inside it.
    std::ofstream(folder + "/blocker") << "a file where the folder should be";
    fs::create_directories(folder + "/pictures");
    // Here the chosen folder itself is fine, but the name of the pictures' folder is taken by a
    // file, so copying a picture fails.
    std::ofstream(folder + "/pictures/images") << "a file where the pictures' folder should be";
    cache("k.png", "kite");
    std::string reply;
    // Captured by reference, so the loop changes the reply for each case without registering a new
    // handler. Every page of a run gets the same reply.
    server.on("POST", kWorks, [&reply](const vqtest::RecordedRequest&) { return vqtest::jsonReply(reply); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.boxes.clear();
        const size_t before = server.requestsTo(kWorks).size();
        reply = c.reply;
        // "-" becomes an empty choice, which stands for a cancelled chooser; "" becomes the export
        // folder itself and "blocker" the path below it.
        platform.chosenFolder = c.chosen == "-" ? "" : c.chosen.empty() ? folder : folder + "/" + c.chosen;
        CNewArtShowExport* exporter = nullptr;
        // The text table has no name for grade 7, which is why the expected titles end in a dash.
        ASSERT_NO_FATAL_FAILURE(runExport({vqArtShowFilter::kAll, 0, 100, 7, 0}, &exporter));
        // The second box is compared by its beginning: the reply check words the refusal.
        std::vector<std::string> texts = dialogs.boxTexts();
        // Shortened only if both lists have two entries. With a different number of boxes the full
        // texts are compared and shown in the failure.
        if (texts.size() == 2 && c.boxes.size() == 2)
            texts[1] = texts[1].substr(0, c.boxes[1].size());
        EXPECT_EQ(texts, c.boxes);
        EXPECT_EQ(requestsSince(before, kWorks).size(), c.requests);
        EXPECT_TRUE(platform.openedPages.empty());
        // The export lets go of itself once it ended.
        ASSERT_TRUE(harness.stepUntil([&] { return exporter->retainCount() == 1; }));
        exporter->release();
    }
}

TEST_F(ArtShowExport, CancelEndsTheDownloadsAndNothingReportsToTheEndedExport) {
    CBackgroundThread::DestroyBackgroundThread();
    ASSERT_TRUE(CBackgroundThread::CreateBackgroundThread(std::make_unique<vqDownloadCache>(), nullptr));
    // The reply is held back until server.release(), which keeps the download open while the test
    // cancels.
    server.on("GET", "/rest/dl/held.png", [](const vqtest::RecordedRequest&) {
        vqtest::CannedReply reply;
        reply.holdUntilReleased = true;
        reply.contentType = "application/octet-stream";
        reply.body = "late";
        return reply;
    });
    // The name is known beforehand, because this test steps the harness itself and does not answer
    // fetches as runExport does.
    names.names[vqtest::RecordingNames::Key(2002, false)] = "Ann";
    pages = {Page({Work(1, 104, R"({"type":0,"name":"Held","rsc":"held.png","w":40,"h":40})")})};
    servePages();
    CNewArtShowExport* exporter = CNewArtShowExport::create();
    exporter->retain();
    ASSERT_TRUE(exporter->Start({vqArtShowFilter::kAll, 0, 100, 0, 0}));
    // Waits until the download has reached the server, so the cancel falls into the middle of it
    // and not before it.
    ASSERT_TRUE(harness.stepUntil([&] { return !server.requestsTo("/rest/dl/held.png").empty(); }));
    exporter->OnCancel(0, vqAnswers::kCancel, nullptr, nullptr);
    EXPECT_FALSE(exporter->IsRunning());
    // Released only after the cancel: the picture now arrives for an export that has ended, and
    // the steps that follow give it time to be delivered.
    server.release();
    harness.steps(20);
    ASSERT_TRUE(harness.stepUntil([&] { return exporter->retainCount() == 1; }));
    exporter->release();
    // The test's reference was the last one. These steps would bring out a callback still pointing
    // at the exporter.
    harness.steps(5);
    EXPECT_TRUE(platform.openedPages.empty());
    // The late picture must not be copied, nor its folder created.
    EXPECT_FALSE(fs::exists(folder + "/images"));
}

}  // namespace
