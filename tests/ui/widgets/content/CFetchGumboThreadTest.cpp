/*
 * Runs web page imports against a local fake server and compares the resulting JSON, the final
 * state and the status. Import drives a fetch to its end: Start loads the page, ParsePage turns it
 * into pieces, and the pictures are then loaded until the state is kFinished. A page that cannot
 * be read stays in kPageFetched with its status. Blog links take another way, through a scripted
 * content parser and without the server. A fetcher is retained by the test, which ends it with
 * Finish.
 */
#include "ui/widgets/content/CFetchGumboThread.h"

#include "base/vqJson.h"
#include "engine/core/CCImage.h"
#include "testing/FakeHttpServer.h"
#include "testing/ScopedService.h"
#include "testing/ScriptedContentParsers.h"
#include "testing/WebImportApp.h"
#include "tests/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using vqtest::CannedReply;

CannedReply Reply(const std::string& type, const std::string& body, int status = 200) {
    CannedReply reply;
    reply.status = status;
    reply.contentType = type;
    reply.body = body;
    return reply;
}

class FetchGumboThreadTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        // The site rules are kept by the class and outlive a single fetcher, so they are cleared
        // before and after a test. Otherwise a test would run with the rules of the one before it.
        CFetchGumboThread::ClearSiteRules();
    }
    void TearDown() override {
        CFetchGumboThread::ClearSiteRules();
        UiSceneTest::TearDown();
    }
    // Makes a real PNG with the given side, so that the importer can decode it and find its size.
    // The buffer holds four bytes per pixel; it is saved to a file in the test's home folder and
    // read back in binary mode.
    std::string Png(int side) {
        std::vector<unsigned char> rgba(static_cast<size_t>(side) * side * 4, 200);
        cocos2d::CCImage image;
        const std::string path = (harness.home().root() / "made.png").string();
        EXPECT_TRUE(image.initWithImageData(rgba.data(), static_cast<int>(rgba.size()), cocos2d::CCImage::kFmtRawData,
                                            side, side, 8) &&
                    image.saveToFile(path.c_str(), false));
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // Runs an import to its end as the editor does; the fetcher, still held by the caller.
    CFetchGumboThread* Import(const std::string& url) {
        // The extra reference keeps the fetcher alive through the frames stepped below, after the
        // autorelease pool has let go of it. The caller must hand it to Finish.
        CFetchGumboThread* fetcher = CFetchGumboThread::create();
        fetcher->retain();
        EXPECT_TRUE(fetcher->Start(url.c_str()));
        // Waits for either state, because not each import stops at the page. If ParsePage fails,
        // the fetcher is returned as it is and the caller can read its status.
        EXPECT_TRUE(harness.stepUntil([&] { return fetcher->GetState() == CFetchGumboThread::kPageFetched ||
                                                   fetcher->GetState() == CFetchGumboThread::kFinished; }));
        if (fetcher->GetState() == CFetchGumboThread::kPageFetched && fetcher->ParsePage()) {
            EXPECT_TRUE(harness.stepUntil([&] { return fetcher->GetState() == CFetchGumboThread::kFinished; }));
        }
        return fetcher;
    }
    // Gives an empty string for a null result, so a failed import shows up as a mismatch in the
    // comparison and not as a crash.
    static std::string Text(vqJson* json) {
        std::string text;
        if (json)
            json->toString(&text);
        return text;
    }
    // Stops the work before giving up the reference, then runs two frames so that what is still
    // queued can finish within this test.
    void Finish(CFetchGumboThread* fetcher) {
        fetcher->Stop();
        fetcher->release();
        harness.steps(2);
    }

    vqtest::WebImportApp app;
    vqtest::FakeHttpServer server;
};

TEST_F(FetchGumboThreadTest, ImportsTheArticleWithItsPicturesAndSendsNoLoginCookie) {
    // This rule picks the element with the class "story", so the menu beside it must not appear in
    // the result.
    app.siteRules = R"({"list": [{"name": "demo", "class": "story"}]})";
    server.on("GET", "/news/today.html",
              Reply("text/html", "<html><head><title>Sports day</title></head><body><div class='menu'>menu</div>"
                                 "<div class='story'><p>Before <strong>bold</strong></p><img src='./img/run.png'>"
                                 "<img src='/gone.png'><p>After</p></div></body></html>"));
    // The picture addresses in the page are relative: "./img/run.png" is resolved against the
    // page's folder, /news/, and "/gone.png" against the root of the server.
    server.on("GET", "/news/img/run.png", Reply("image/png", Png(24)));
    server.on("GET", "/gone.png", Reply("text/plain", "missing", 404));
    CFetchGumboThread* fetcher = Import(server.baseUrl() + "/news/today.html");
    ASSERT_EQ(fetcher->GetState(), CFetchGumboThread::kFinished);
    EXPECT_EQ(fetcher->GetStatus(), 200);
    // The picture splits the text into two items of type 10, with the picture between them as type
    // 23, its width and height of 24 taken from the file. The picture answered with 404 leaves no
    // item behind, and the import still finishes.
    EXPECT_EQ(Text(fetcher->GetResult()),
              R"({"title":"Sports day","list":[{"type":10,"content":"<type=\"text\",size=7,bold=0>Before )"
              R"(<type=\"text\",size=4,bold=1>bold<type=\"text\",size=2,bold=0>\n\n"},)"
              R"({"type":23,"image":"stored0.png","w":24,"h":24},)"
              R"({"type":10,"content":"<type=\"text\",size=7,bold=0>After\n\n"}]})");
    ASSERT_EQ(app.stored.size(), 1u);
    EXPECT_EQ(app.stored[0].kind, "imfile");
    // Checks the requests for pictures as well as the one for the page.
    for (const auto& request : server.requests())
        EXPECT_FALSE(request.hasHeader("Cookie")) << request.path;
    Finish(fetcher);

    // The rules are read once per run.
    CFetchGumboThread* again = Import(server.baseUrl() + "/news/today.html");
    EXPECT_EQ(again->GetState(), CFetchGumboThread::kFinished);
    // After two imports the key has been asked for just once, so the second one used the rules
    // that were already loaded.
    EXPECT_EQ(app.valuesAsked, std::vector<std::string>({CFetchGumboThread::kSiteRulesKey}));
    Finish(again);
}

TEST_F(FetchGumboThreadTest, PagesThatCannotBeReadEndInThePageStateWithTheirStatus) {
    server.on("GET", "/missing.html", Reply("text/html", "gone", 404));
    server.on("GET", "/empty.html", Reply("text/html", ""));
    // The body is a little longer than the limit: 16 extra characters and the tags around them.
    server.on("GET", "/huge.html",
              Reply("text/html", "<p>" + std::string(CFetchGumboThread::kLargestPageBytes + 16, 'x') + "</p>"));
    server.on("GET", "/plain.html", Reply("text/html", "<html><body></body></html>"));
    // The server's own error status is passed on, as with 404. An empty or too large page arrives
    // with 200 but is reported as 400, and so are addresses that are no web pages, which need no
    // server.
    struct Case {
        const char* path;
        int status;
        bool ownServer;
    } cases[] = {{"/missing.html", 404, true}, {"/empty.html", 400, true}, {"/huge.html", 400, true},
                 {"vqshell://homework?id=3", 400, false}, {"file:///etc/passwd", 400, false}};
    for (const auto& c : cases) {
        CFetchGumboThread* fetcher = Import(c.ownServer ? server.baseUrl() + c.path : std::string(c.path));
        EXPECT_EQ(fetcher->GetState(), CFetchGumboThread::kPageFetched) << c.path;
        EXPECT_EQ(fetcher->GetStatus(), c.status) << c.path;
        // Parsing must refuse after a failed fetch, so a caller may call it without checking the
        // status first.
        EXPECT_FALSE(fetcher->ParsePage()) << c.path;
        Finish(fetcher);
    }
    // Without rules the body is read; a page without pieces gives an empty list.
    CFetchGumboThread* plain = Import(server.baseUrl() + "/plain.html");
    EXPECT_EQ(plain->GetState(), CFetchGumboThread::kFinished);
    EXPECT_EQ(Text(plain->GetResult()), R"({"list":[]})");
    Finish(plain);
    CFetchGumboThread* refused = CFetchGumboThread::create();
    // An empty address is turned down by Start itself, so there is nothing to wait for and no
    // reference to give back.
    EXPECT_FALSE(refused->Start(""));
}

TEST_F(FetchGumboThreadTest, ABlogLinkIsTakenFromTheBlogsOwnContent) {
    vqtest::ScriptedContentParsers parsers(CFetchGumboThread::kBlogApp);
    // Declared after parsers and therefore destroyed before it, so the service is unregistered
    // while the object it points to still exists.
    vqtest::ScopedService<vqContentParserServices> registered(&parsers);
    const std::string link = "vqshell://blog?id=77";
    // Tells the app how to read the link: it belongs to the blog app and its record is "77", which
    // is the id the parser is asked for below.
    app.appLinks[link] = {CFetchGumboThread::kBlogApp, "77"};
    CFetchGumboThread* fetcher = CFetchGumboThread::create();
    fetcher->retain();
    ASSERT_TRUE(fetcher->Start(link.c_str()));
    // The parser holds its callback in pending, so the test decides when and with what the answer
    // comes.
    ASSERT_TRUE(harness.stepUntil([&] { return static_cast<bool>(parsers.parser->pending); }));
    EXPECT_EQ(parsers.parser->asked, std::vector<std::string>({"77"}));
    // The record's content is itself JSON held in a string. It becomes the result, and the title
    // from the outer record is added to it.
    parsers.parser->pending(0, 0, R"({"title":"My post","content":"{\"list\":[{\"type\":10,\"content\":\"hi\"}]}"})");
    EXPECT_EQ(fetcher->GetState(), CFetchGumboThread::kFinished);
    EXPECT_EQ(Text(fetcher->GetResult()), R"({"list":[{"type":10,"content":"hi"}],"title":"My post"})");
    EXPECT_TRUE(server.requests().empty());
    Finish(fetcher);

    // A record that does not read fails the import; an answer after the end changes nothing.
    CFetchGumboThread* broken = CFetchGumboThread::create();
    broken->retain();
    ASSERT_TRUE(broken->Start(link.c_str()));
    // Waits for the second question and not for pending, because both fetchers use the same parser
    // object and pending was already set by the first.
    ASSERT_TRUE(harness.stepUntil([&] { return parsers.parser->asked.size() == 2; }));
    parsers.parser->pending(0, 0, "not a record");
    // An unreadable record ends like an unreadable page, in kPageFetched with status 400, so
    // callers need one way of handling both.
    EXPECT_EQ(broken->GetState(), CFetchGumboThread::kPageFetched);
    EXPECT_EQ(broken->GetStatus(), 400);
    Finish(broken);
}

}  // namespace
