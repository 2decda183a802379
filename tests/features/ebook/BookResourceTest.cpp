/*
 * Checks the resource records attached to a book, from their JSON forms to the counters and the
 * download history kept about them. Records are created from JSON, and what they write back,
 * answer or clone is compared. Whether a record may name a local file depends on the content
 * origin in force while it is read. Counters are gathered into one server request, and the history
 * is a file that is loaded, extended and saved. Both are reached through process-wide accessors,
 * and the history tests reset theirs on either side.
 */
#include "base/vqClock.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "features/ebook/rsc/CBookRscBase.h"
#include "features/ebook/rsc/CBookRscKinds.h"
#include "features/ebook/rsc/CBookRscMainInfo.h"
#include "features/ebook/rsc/CRscCountMsg.h"
#include "features/ebook/rsc/CRscDownloadHistroyMng.h"
#include "testing/RecordingClassroomTools.h"
#include "tests/features/ebook/EbookFixture.h"
#include "ui/widgets/base/CLCContentOrigin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The JSON lives only for this call, so the resource must hold its own copies. Null means that the
// form describes no usable resource.
CBookRscBase* Resource(const std::string& text, bool nameFromPath = false) {
    vqJson json;
    EXPECT_TRUE(json.parse(text.c_str())) << text;
    return CBookRscBase::CreateFromJson(json, nameFromPath);
}

// Comparing the written text checks key order and left-out keys along with the values. The origin
// is written only on request.
std::string Written(const CBookRscBase* rsc, bool withOrigin = false) {
    vqJson out;
    rsc->ToJson(out, withOrigin);
    std::string text;
    out.toString(&text);
    return text;
}

TEST(BookResourceForms, EachKindReadsAndWritesItsForm) {
    // "name" loses a known ending, so plan.docx becomes plan, but "note" is taken as it is and the
    // unknown .xyz stays. A position counts only with its page number: 12.7 is cut to 12 with pno
    // and dropped without it. "image" is read as another key for "rsc", and list pictures without
    // a file are skipped. A startpos of 50 is left out while 200 is kept.
    const struct {
        const char* in;
        const char* written;  // null: no resource
    } cases[] = {
        {R"({"medtype":1,"name":"plan.docx","rsc":"r1.docx"})",
         R"({"medtype":1,"note":"plan","rsc":"r1.docx"})"},
        {R"({"medtype":1,"note":"plan.docx","rsc":"r1.docx"})",
         R"({"medtype":1,"note":"plan.docx","rsc":"r1.docx"})"},
        {R"({"medtype":1,"docname":"notes.xyz","rsc":"r1.xyz"})",
         R"({"medtype":1,"note":"notes.xyz","rsc":"r1.xyz"})"},
        {R"({"medtype":1,"rsc":"r1.pdf","pno":3,"x":12.7,"y":50})",
         R"({"medtype":1,"pno":3,"x":12,"y":50,"rsc":"r1.pdf"})"},
        {R"({"medtype":1,"rsc":"r1.pdf","x":12,"y":50})", R"({"medtype":1,"rsc":"r1.pdf"})"},
        {R"({"medtype":2,"image":"p.jpg","w":30,"h":20})", R"({"medtype":2,"rsc":"p.jpg","w":30,"h":20})"},
        {R"({"medtype":3,"imagelist":[{"rsc":"a.jpg","w":1,"h":2},{"image":"b.jpg"},{"w":3}]})",
         R"({"medtype":3,"imagelist":[{"rsc":"a.jpg","w":1,"h":2},{"rsc":"b.jpg","w":0,"h":0}]})"},
        {R"({"medtype":4,"rsc":"a.mp3","d":3000,"startpos":50,"endpos":200})",
         R"({"medtype":4,"rsc":"a.mp3","d":3000,"endpos":200})"},
        {R"({"medtype":4,"rsc":"a.mp3","d":3000,"startpos":200})",
         R"({"medtype":4,"rsc":"a.mp3","d":3000,"startpos":200})"},
        {R"({"medtype":5,"rsc":"v.mp4","w":640,"h":480,"d":1500,"preview":"c.jpg","pw":64,"ph":48})",
         R"({"medtype":5,"rsc":"v.mp4","w":640,"h":480,"d":1500,"preview":"c.jpg","pw":64,"ph":48})"},
        {R"({"medtype":6,"note":"Quiz","list":[7,8]})", R"({"medtype":6,"note":"Quiz","list":[7,8]})"},
        {R"({"medtype":7,"rsc":"r.pdf"})", nullptr},
        {R"({"medtype":0,"rsc":"r.pdf"})", nullptr},
        {R"({"medtype":1,"name":"x"})", nullptr},
        {R"({"medtype":3,"imagelist":[{"w":3}]})", nullptr},
        {R"({"medtype":3,"imagelist":"a.jpg"})", nullptr},
        {R"({"medtype":6,"list":[]})", nullptr},
        {R"({"medtype":"1","rsc":"r.pdf"})", nullptr},
    };
    for (const auto& c : cases) {
        CBookRscBase* rsc = Resource(c.in);
        if (!c.written) {
            EXPECT_EQ(nullptr, rsc) << c.in;
            // A refused form has nothing to write, so the case ends here.
            continue;
        }
        ASSERT_NE(nullptr, rsc) << c.in;
        EXPECT_EQ(c.written, Written(rsc)) << c.in;
    }
}

TEST(BookResourceForms, OutsideContentNamesNoFileOfThisComputer) {
    // The refused forms are an absolute path, a step to the parent folder, a file address and a
    // local path tucked into the query.
    for (const char* in :
         {R"({"medtype":1,"rsc":"/etc/passwd"})", R"({"medtype":4,"rsc":"../a.mp3"})",
          R"({"medtype":2,"rsc":"file:///tmp/a.jpg"})", R"({"medtype":5,"rsc":"v.mp4?local=/x"})"})
        EXPECT_EQ(nullptr, Resource(in)) << in;
    // This must run before the scope below is opened, as the same kind of text is read differently
    // once content counts as the user's own.
    auto* video =
        dynamic_cast<CBookRscVideo*>(Resource(R"({"medtype":5,"rsc":"v.mp4","local":"/home/t/v.mp4"})"));
    ASSERT_NE(nullptr, video);
    EXPECT_EQ("", video->local) << "a server list's video never names a local file";

    // The scope holds until the end of the test, so only the video read after it may keep its
    // local path.
    CLCContentOriginScope own(vqContentOrigin::Own);
    video =
        dynamic_cast<CBookRscVideo*>(Resource(R"({"medtype":5,"rsc":"v.mp4","local":"/home/t/clip.mp4"})"));
    ASSERT_NE(nullptr, video);
    EXPECT_EQ("/home/t/clip.mp4", video->local);
    EXPECT_EQ("clip", video->name) << "a video without a name takes its file's title";
}

TEST(BookResourceForms, PathsSamenessNamesAndCounts) {
    CBookRscBase* test = Resource(R"({"medtype":6,"list":[7,8]})");
    ASSERT_NE(nullptr, test);
    // A test has no file, so its path is built from its list: [7,8] gives "7,8.test". The path
    // still serves as a key, for example for counters.
    EXPECT_STREQ("7,8.test", test->GetPath());
    EXPECT_FALSE(test->HasFile());
    EXPECT_FALSE(test->AddDownloads(nullptr));

    CBookRscBase* two = Resource(R"({"medtype":3,"imagelist":[{"rsc":"a.jpg"},{"rsc":"b.jpg"}]})");
    CBookRscBase* same = Resource(R"({"medtype":3,"imagelist":[{"rsc":"a.jpg","w":5},{"rsc":"b.jpg"}]})");
    CBookRscBase* reversed = Resource(R"({"medtype":3,"imagelist":[{"rsc":"b.jpg"},{"rsc":"a.jpg"}]})");
    CBookRscBase* first = Resource(R"({"medtype":2,"rsc":"a.jpg"})");
    // Sameness goes by the paths and their order. The width of 5 makes no difference, while
    // swapping the two pictures does.
    EXPECT_TRUE(two->IsSameFile(same));
    EXPECT_FALSE(two->IsSameFile(reversed));
    EXPECT_FALSE(two->IsSameFile(first)) << "a picture is not the set that begins with it";
    // The kind is not compared: a picture and a document with one path are the same file.
    EXPECT_TRUE(first->IsSameFile(Resource(R"({"medtype":1,"rsc":"a.jpg"})")));

    // The kind label replaces names that tell a reader nothing: an empty one, one of digits only,
    // and one of 32 lower-case hex digits. The same 32 digits in upper case count as a real name,
    // so null here means that the name itself is shown.
    const struct {
        const char* name;
        const char* shown;
    } names[] = {{"Poem", "Poem"},
                 {"", "Plans"},
                 {"12345", "Plans"},
                 {"0123456789abcdef0123456789abcdef", "Plans"},
                 {"0123456789ABCDEF0123456789ABCDEF", nullptr}};
    for (const auto& c : names) {
        CBookRscBase* doc = Resource(R"({"medtype":1,"rsc":"r.pdf"})");
        doc->name = c.name;
        doc->SetKindLabel("Plans");
        EXPECT_EQ(c.shown ? c.shown : c.name, doc->GetShownName()) << c.name;
    }
    EXPECT_EQ("999+", FormatRscCount(1000));
    EXPECT_EQ("999", FormatRscCount(999));
}

TEST(BookResourceForms, ClonesKeepTheirOriginLabelAndOnlyTheirOwnUpload) {
    CBookRscBase* server = Resource(
        R"({"medtype":5,"note":"Clip","rsc":"v.mp4","from":{"res_id":9,"author":4,"author_city":12,"rec_time":"2026-05-01 10:00:00"}})");
    ASSERT_NE(nullptr, server);
    ASSERT_NE(nullptr, server->GetOrigin());
    // The city of the author is what the origin keeps as its area.
    EXPECT_EQ(12, server->GetOrigin()->areaId);
    server->SetKindLabel("Videos");
    server->needsUpload = false;
    // The label and the upload flag are not part of the written form, so they are checked apart
    // from the text comparison.
    CBookRscBase* copy = server->Clone();
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ("Videos", copy->GetKindLabel());
    EXPECT_EQ(Written(server, true), Written(copy, true));
    EXPECT_FALSE(copy->needsUpload);

    // Declared outside the block because the scope has to end before Clone is called.
    CBookRscVideo* added = nullptr;
    {
        CLCContentOriginScope own(vqContentOrigin::Own);
        added =
            dynamic_cast<CBookRscVideo*>(Resource(R"({"medtype":5,"rsc":"new.mp4","local":"/tmp/new.mp4"})"));
    }
    ASSERT_NE(nullptr, added);
    added->needsUpload = true;
    // By now the content no longer counts as the user's own, and reading such a form afresh would
    // drop the local path. Clone has to carry it over all the same, or the upload would have no
    // file.
    auto* kept = dynamic_cast<CBookRscVideo*>(added->Clone());
    ASSERT_NE(nullptr, kept);
    EXPECT_TRUE(kept->needsUpload);
    EXPECT_EQ("/tmp/new.mp4", kept->local) << "the clone still uploads the teacher's file";

    CBookRscBase* lesson =
        Resource(R"({"medtype":1,"rsc":"r.pdf","from":{"beike":1,"res_id":3,"author":4}})");
    ASSERT_NE(nullptr, lesson->GetOrigin());
    // The author's school and area were not given and are written as 0, while "beike" is written
    // back because it was set.
    EXPECT_EQ(
        R"({"medtype":1,"from":{"beike":1,"res_id":3,"author":4,"author_school":0,"area":0},"rsc":"r.pdf"})",
        Written(lesson, true));
    // The document itself is still created; it merely has no origin.
    EXPECT_EQ(nullptr, Resource(R"({"medtype":1,"rsc":"r.pdf","from":{"author":4}})")->GetOrigin())
        << "an origin without an id is dropped";
}

class BookResourceScreen : public ebooktest::EbookScreen {
protected:
    // Declared ahead of the slot that refers to it, so the recorder is there when it is registered
    // and is destroyed last.
    vqtest::RecordingClassroomTools tools;
    vqtest::ScopedService<vqClassroomToolServices> toolsSlot{tools};
};

TEST_F(BookResourceScreen, ATestIsHandedToTheClassTest) {
    CBookRscBase* test = Resource(R"({"medtype":6,"list":[11,12]})");
    ASSERT_TRUE(test->Open());
    // The list is compared in order: the data has to be stored before the class test is opened,
    // since the second call carries none of the questions.
    const std::vector<std::string> expected = {
        R"(local data 1205 1205_RES_TO_KTGK_KEY {"appid":1205,"key":"1205_RES_TO_KTGK_KEY","object":{"type":"homework","data":[11,12]}})",
        "class test 0 from resources"};
    EXPECT_EQ(expected, tools.calls);
}

TEST_F(BookResourceScreen, CountersAreAskedForTogetherOnceAndKeepTheirTimeWhenUnchanged) {
    server.on("POST", "/ebook/get_res_stats",
              vqtest::jsonReply(R"({"result":0,"data":[{"res":"c0.pdf","download":3,"favorite":-2},)"
                                R"({"res":"c1.pdf","download":1000,"favorite":5}]})"));
    CRscCountMsg* counters = CRscCountMsg::Get();
    std::vector<CRscCountInfo*> asked;
    // The counters are handed out before the server has answered. The pointers are kept to show
    // that the reply fills in these same objects.
    for (int i = 0; i < 10; ++i)
        asked.push_back(counters->GetCounter(("c" + std::to_string(i) + ".pdf").c_str()));
    EXPECT_NE(counters->GetCounter("C0.pdf"), asked[0]) << "paths differing in case are different counters";
    EXPECT_EQ(nullptr, counters->GetCounter(""));
    EXPECT_EQ(asked[3], counters->GetCounter("c3.pdf"));
    ASSERT_TRUE(harness.stepUntil([&] { return asked[1]->downloads == 1000; }));
    ASSERT_EQ(1u, server.requestsTo("/ebook/get_res_stats").size());
    vqJson body;
    ASSERT_TRUE(body.parse(server.requestsTo("/ebook/get_res_stats")[0].body.c_str()));
    std::vector<const char*> paths;
    body.getStringVector("res_list", &paths);
    // Ten paths from the loop and "C0.pdf" make 11. The empty path and the second request for
    // c3.pdf add nothing, and the order is that of the first calls.
    ASSERT_EQ(11u, paths.size());
    EXPECT_STREQ("c0.pdf", paths[0]);
    EXPECT_STREQ("C0.pdf", paths[10]);
    EXPECT_EQ(3, asked[0]->downloads);
    EXPECT_EQ(0, asked[0]->favourites) << "a negative count reads as 0";
    EXPECT_EQ("999+", FormatRscCount(asked[1]->downloads));

    const int64_t drawn = asked[0]->updateTime;
    // These are the values already held, 3 and the 0 that replaced -2, so the time must not move.
    // It changes only with the counts.
    asked[0]->SetCounts(3, 0);
    EXPECT_EQ(drawn, asked[0]->updateTime);
    counters->GetCounter("c0.pdf");
    // The steps give a wrongly queued request the time to go out before the requests are counted.
    harness.step(0.2f);
    harness.step(0.2f);
    EXPECT_EQ(1u, server.requestsTo("/ebook/get_res_stats").size()) << "a known path is not asked again";
}

class DownloadHistory : public ebooktest::EbookScreen {
protected:
    void SetUp() override {
        EbookScreen::SetUp();
        // The history outlives a single test, so entries left by an earlier one are cleared first,
        // and TearDown clears those of this one.
        CRscDownloadHistroyMng::Get().Reset();
    }
    void TearDown() override { CRscDownloadHistroyMng::Get().Reset(); }
};

TEST_F(DownloadHistory, ALongHistoryIsCutToTheNewestAndCaseMatters) {
    CRscDownloadHistroyMng& history = CRscDownloadHistroyMng::Get();
    std::string text = R"({"list":[)";
    // Entries r0 to r800 carry the times 1000 to 1800, so a higher number means a newer download.
    for (int i = 0; i < 801; ++i)
        text += (i ? "," : "") + std::string(R"({"rsc":"r)") + std::to_string(i) +
                R"(.pdf","pathname":"r.pdf","time":)" + std::to_string(1000 + i) + "}";
    text += R"(,{"rsc":"","pathname":"x"},{"rsc":"y.pdf"},7]})";
    ASSERT_TRUE(vq_write_file(history.GetPath(), text.data(), static_cast<int64_t>(text.size())));
    ASSERT_TRUE(history.Load());
    // All 801 are still there, so loading does not shorten the list. The empty path, the missing
    // pathname and the bare 7 are left out.
    EXPECT_EQ(801u, history.GetCount()) << "entries without both texts are dropped";
    ASSERT_NE(nullptr, history.Find("r5.pdf"));
    EXPECT_EQ(nullptr, history.Find("R5.pdf"));

    // R5.pdf differs from r5.pdf in case and is a new entry, while r0.pdf replaces the one already
    // there. That gives 801 + 1 = 802.
    std::vector<CRscDownloadHistroy*> added = {CRscDownloadHistroy::create("R5.pdf", "big.pdf", 5000),
                                               CRscDownloadHistroy::create("r0.pdf", "again.pdf", 4000)};
    ASSERT_TRUE(history.AddAll(added));
    EXPECT_EQ(802u, history.GetCount());
    EXPECT_EQ("again.pdf", history.Find("r0.pdf")->pathname);
    ASSERT_TRUE(history.Save());

    // Dropping what is in memory makes the next load show what Save has written.
    history.Reset();
    ASSERT_TRUE(history.Load());
    // Saving keeps the 500 newest: R5.pdf at 5000, r0.pdf at 4000 and the 498 from r800 down to
    // r303. With its old time of 1000, r0.pdf would have been cut like r1.pdf.
    EXPECT_EQ(500u, history.GetCount());
    EXPECT_NE(nullptr, history.Find("R5.pdf")) << "the newest downloads are kept";
    EXPECT_NE(nullptr, history.Find("r0.pdf"));
    EXPECT_NE(nullptr, history.Find("r800.pdf"));
    EXPECT_EQ(nullptr, history.Find("r1.pdf"));
}

TEST_F(DownloadHistory, AnUnreadableFileLeavesTheHistoryEmptyAndNothingAddedWritesNothing) {
    CRscDownloadHistroyMng& history = CRscDownloadHistroyMng::Get();
    // The hex escape ends at the "g", so this is one control byte and seven letters, 8 bytes in
    // all.
    ASSERT_TRUE(vq_write_file(history.GetPath(), "\x01garbage", 8));
    EXPECT_EQ(nullptr, history.Find("a.pdf"));
    EXPECT_EQ(0u, history.GetCount());
    // Save reports success although it has nothing to write.
    ASSERT_TRUE(history.Save());
    int64_t size = 0;
    char* kept = vq_read_file(history.GetPath(), &size, 0, 1, 0, 0);
    ASSERT_NE(nullptr, kept);
    EXPECT_EQ(8, size) << "nothing changed, nothing written";
    // The buffer belongs to the caller and is released with free.
    free(kept);
}

}  // namespace
