/*
 * Runs a real vqMiniHttpServer over a folder tree in the harness's home and judges it by its
 * replies on loopback connections. The fixture writes the files, sets the path mappings and
 * places, starts the server and keeps copies of its port and token, from which the fetch helper
 * builds its URLs. A test that restarts the server must refresh those copies before it fetches
 * again. Case tables cover statuses, types, headers and refused paths; other tests strain the
 * server with large or slow requests or take its port away. The last two tests reach the server
 * through vqWebViews, which starts and stops it for the session.
 */
#include "browser/server/vqMiniHttpServer.h"
#include "browser/vqWebViews.h"
#include "platform/vqWebPageAppServices.h"
#include "testing/ScopedAppServices.h"

#include "base/vqFile.h"
#include "base/vqFileSystem.h"
#include "testing/EngineHarness.h"
#include "testing/RawHttpClient.h"

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The tests fill this by position, as in Fetch{"/checkOnline", true}, so target and noToken must
// remain the first two fields.
struct Fetch {
    std::string target;  // path and query; the token is added unless noToken
    bool noToken = false;
    std::string host;    // Host header; the server's own by default
    std::string cookie;
    std::string origin;
    std::string range;
    std::string body;    // sent as a POST when not empty
    // Needed just to post an empty body: a body that is not empty is posted whatever this says.
    bool post = false;
};

struct Answer {
    // Stays 0 when no HTTP response came at all.
    long status = 0;
    std::string body;
    std::string type;
    // The raw header lines as received; tests search them for "Name: value" text, so case and
    // spacing count.
    std::string headers;
};

// Serves as both the body and the header callback. libcurl may call it many times for one
// response, hence the append, and it aborts the transfer if the returned count differs from the
// bytes it passed.
size_t appendTo(char* bytes, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(bytes, size * count);
    return size * count;
}

class MiniHttpServer : public ::testing::Test {
protected:
    void SetUp() override {
        root = harness.home().root() / "data";
        download = root / "share/download";
        packages = root / "share/apps";
        write("share/download/a.png", "PNGDATA");
        write("share/download/x", "XDATA");
        write("share/download/pic_png", "UNDERSCORE");
        write("share/download/plain", "PLAIN");
        // An ordinary name that merely starts with two dots; it must be served, while a path
        // segment of two dots must not.
        write("share/download/..name", "DOTS");
        write("share/download/ShareSettings.json", "{}");
        write("share/download/local_3.json", "{}");
        write("share/download/client.log", "log");
        write("share/ShareSettings.json", "{\"secret\":1}");
        write("share/apps/one/index.html", "<p>one</p>");
        write("share/apps/one/a.js", "ONE");
        write("share/apps/twelve/a.js", "TWELVE");
        write("share/apps/newer/a.js", "NEWER");
        write("profile/Cookies.json", "{}");
        write("outside/secret.txt", "SECRET");
        write("canned/one.json", "{\"answer\":1}");
        // Picks a reply by how the request body starts, ignoring case. Body "a=123" starts with
        // both params and gets the longer one's data, second; "a=1&b" starts with "a=1" alone and
        // gets first; an empty body gets the first entry.
        write("canned/pick.json",
              "[{\"param\":\"a=1\",\"data\":{\"first\":1}},{\"param\":\"A=12\",\"data\":{\"second\":2}}]");
        write("canned/empty.json", "[]");
        write("canned/nodata.json", "[{\"param\":\"x\"}]");
        write("canned/broken.json", "{\"a\":");
        // Both links lie inside the served folder but lead out of it, so a check of the path's
        // text alone would let them through.
        fs::create_symlink(root / "outside/secret.txt", download / "link-out");
        fs::create_symlink(root / "outside", download / "dir-out");

        vqLocalServerPlaces places;
        places.rootDir = root.string() + "/";
        places.appInfo = "{\"bundle\":\"dar.od.vqshell\"}";
        // The download folder is the one root for local files. The packages are not under it and
        // are reached by the path mappings below.
        places.localRoots = {download.string() + "/"};
        places.deniedPaths = {(root / "profile").string()};
        places.allowedOrigins = {"https://school.example"};
        server = new vqMiniHttpServer();
        // The path is absolute already, so this target begins with two slashes; the page is still
        // expected to be found.
        server->Handler().AddPathMapping("/reactapp/1/", "/" + (packages / "one").string() + "/");
        server->Handler().AddPathMapping("/reactapp/12/", "/" + (packages / "one").string() + "/");
        server->Handler().AddPathMapping("/reactapp/12/", (packages / "twelve").string() + "/");
        ASSERT_TRUE(server->StartWithRoot(places));
        // GetPort gives 0 when the server has no port within the wait, and the check after it
        // stops the set-up before the token is read.
        port = server->GetPort(5000);
        ASSERT_GT(port, 0);
        token = server->GetToken();
    }

    void TearDown() override {
        // Null when a test has already stopped and released the server itself, which keeps it from
        // being released twice.
        if (server) {
            EXPECT_TRUE(server->StopAndWait(5000));
            server->release();
        }
        // The file mode outlives the fixture object, so it is put back here even for tests that
        // have no server left; otherwise the next test would write its files in the wrong store.
        vq_set_file_mode(0);
    }

    // Paths are relative to the data folder. The write goes through vq_write_file and so follows
    // the current file mode. A failed assertion here leaves just this helper; the calling test
    // runs on.
    void write(const std::string& relative, const std::string& bytes) {
        const fs::path path = harness.home().root() / "data" / relative;
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(vq_write_file(path.string().c_str(), bytes.data(), static_cast<int64_t>(bytes.size())));
    }

    // "/checkOnline" gets "?_vqtoken=..." and "/checkOnline?x=1" gets "&_vqtoken=...".
    // "/reactapp/1/a.js&__update__=123" has no question mark, so the token follows the update mark
    // as "?_vqtoken=...", and the server has to cut the path at the "&".
    std::string withToken(const std::string& target) const {
        return target + (target.find('?') == std::string::npos ? "?" : "&") + "_vqtoken=" + token;
    }

    // Each call makes its own curl handle, so no cookie or connection passes from one request to
    // the next. It changes no member, which is why the range test can run two calls at once.
    Answer fetch(const Fetch& request) const {
        Answer answer;
        CURL* curl = curl_easy_init();
        const std::string target = request.noToken ? request.target : withToken(request.target);
        const std::string url = "http://127.0.0.1:" + std::to_string(port) + target;
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        // Without this curl resolves "/../" itself before sending, and the cases that try to climb
        // out of a folder would not reach the server as written.
        curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendTo);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer.body);
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, appendTo);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &answer.headers);
        curl_slist* headers = nullptr;
        if (!request.host.empty()) {
            // A Host line given here replaces the one curl would derive from the URL, while the
            // connection still goes to 127.0.0.1.
            headers = curl_slist_append(headers, ("Host: " + request.host).c_str());
        }
        if (!request.origin.empty()) {
            headers = curl_slist_append(headers, ("Origin: " + request.origin).c_str());
        }
        // Null when neither header was asked for, which leaves curl's defaults. curl keeps the
        // pointer and does not copy the list, so it is freed after the transfer.
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        if (!request.cookie.empty()) {
            curl_easy_setopt(curl, CURLOPT_COOKIE, request.cookie.c_str());
        }
        if (!request.range.empty()) {
            // curl adds the unit: "0-3" is sent as "Range: bytes=0-3".
            curl_easy_setopt(curl, CURLOPT_RANGE, request.range.c_str());
        }
        if (request.post || !request.body.empty()) {
            // Setting the fields turns the request into a POST. curl does not copy them, so
            // request.body has to stay alive until the transfer is done.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
        }
        // A refused range ends the transfer with an error after the status came.
        curl_easy_perform(curl);
        // curl owns the string it returns here, so it is copied into the answer before the handle
        // is cleaned up; it is null when the response named no type.
        char* type = nullptr;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
        curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type);
        answer.type = type ? type : "";
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
        return answer;
    }

    Answer get(const std::string& target) const { return fetch(Fetch{target}); }

    vqtest::EngineHarness harness;
    fs::path root, download, packages;
    vqMiniHttpServer* server = nullptr;
    int port = 0;
    std::string token;
};

TEST_F(MiniHttpServer, AnswersEachKindOfRequest) {
    const std::string dl = download.string();
    struct Case {
        std::string target;
        // Empty means a GET, anything else a POST of this text.
        std::string body;
        long status;
        std::string answer;
        std::string type;
    };
    // For /getlocal the folder comes from the path parameter: absolute or relative to the root,
    // with or without a final slash, the parameter name in either case. The type follows the file
    // name, where "pic_png" counts as a png, or ext when the name has no extension. A canned name
    // maps to its .json file: an empty list or an entry without data is a format error, broken
    // JSON a parse error, and a name with no file a 405.
    const Case cases[] = {
        {"/checkOnline", "", 200, "success", "text/plain"},
        {"/checkOnline?x=1", "", 200, "success", "text/plain"},
        {"/getappinfo", "", 200, "{\"bundle\":\"dar.od.vqshell\"}", "text/plain;charset=utf-8"},
        {"/reactapp/1/index.html", "", 200, "<p>one</p>", "text/html"},
        {"/reactapp/1/a.js&__update__=123", "", 200, "ONE", "text/javascript"},
        // The longer prefix is not taken by the shorter one; registered twice, the newest target holds.
        {"/reactapp/12/a.js", "", 200, "TWELVE", "text/javascript"},
        {"/reactapp/1/missing.js", "", 404, "Open failed", "text/plain"},
        {"/getlocal/a.png?path=" + dl + "/", "", 200, "PNGDATA", "image/png"},
        {"/getlocal/x?path=" + dl + "/&ext=.png", "", 200, "XDATA", "image/png"},
        {"/getlocal/x?path=share/download/", "", 200, "XDATA", "application/octet-stream"},
        {"/getlocal/pic_png?path=" + dl, "", 200, "UNDERSCORE", "image/png"},
        {"/getlocal/plain?PATH=" + dl, "", 200, "PLAIN", "application/octet-stream"},
        {"/getlocal/a.png", "", 404, "Not Found", "text/plain"},
        {"/canned/one", "anything", 200, "{\"answer\":1}", "text/plain"},
        {"/canned/pick", "a=123", 200, "{\"second\":2}", "text/plain"},
        {"/canned/pick", "a=1&b", 200, "{\"first\":1}", "text/plain"},
        {"/canned/pick", "", 200, "{\"first\":1}", "text/plain"},
        {"/canned/empty", "", 404, "file format error", "text/plain"},
        {"/canned/nodata", "x", 404, "file format error", "text/plain"},
        {"/canned/broken", "", 404, "file parse error", "text/plain"},
        {"/canned/none", "", 405, "Method Not Allowed", "text/plain"},
    };
    for (const Case& c : cases) {
        Fetch request{c.target};
        request.body = c.body;
        request.post = !c.body.empty();
        const Answer answer = fetch(request);
        EXPECT_EQ(answer.status, c.status) << c.target;
        EXPECT_EQ(answer.body, c.answer) << c.target;
        EXPECT_EQ(answer.type, c.type) << c.target;
        EXPECT_NE(answer.headers.find("Connection: close"), std::string::npos) << c.target;
        // None of these requests sends an Origin, so no reply may carry the cross-origin header,
        // not even a successful one.
        EXPECT_EQ(answer.headers.find("Access-Control-Allow-Origin"), std::string::npos) << c.target;
    }
}

// A shared document opened through its local address is no page of the client: it runs no script, and
// "&ext=" never makes a file a document or a script.
TEST_F(MiniHttpServer, LocalFilesAndCannedRepliesAreNeverPages) {
    write("share/download/shared.html", "<script>steal()</script>");
    const std::string dl = download.string() + "/";
    const struct {
        std::string target;
        std::string type;
        // Compared in both directions below: the packaged page must come without the two headers,
        // since a bare sandbox policy would stop its own scripts from running.
        bool inert;
    } cases[] = {
        {"/getlocal/shared.html?path=" + dl, "text/html", true},
        {"/getlocal/x?path=" + dl + "&ext=.html", "application/octet-stream", true},
        {"/getlocal/x?path=" + dl + "&ext=.svg", "application/octet-stream", true},
        {"/getlocal/x?path=" + dl + "&ext=.xml", "application/octet-stream", true},
        {"/getlocal/x?path=" + dl + "&ext=.js", "application/octet-stream", true},
        {"/getlocal/x?path=" + dl + "&ext=.png", "image/png", true},
        {"/canned/one", "text/plain", true},
        {"/reactapp/1/index.html", "text/html", false},
    };
    for (const auto& c : cases) {
        Fetch request{c.target};
        // rfind from position 0 can match just at the start, so this asks whether the target
        // begins with "/canned/".
        request.post = c.target.rfind("/canned/", 0) == 0;
        request.body = request.post ? "x" : "";
        const Answer answer = fetch(request);
        EXPECT_EQ(answer.status, 200) << c.target;
        EXPECT_EQ(answer.type, c.type) << c.target;
        EXPECT_EQ(answer.headers.find("Content-Security-Policy: sandbox") != std::string::npos, c.inert) << c.target;
        EXPECT_EQ(answer.headers.find("X-Content-Type-Options: nosniff") != std::string::npos, c.inert) << c.target;
    }
}

TEST_F(MiniHttpServer, OnlyTheClientsOwnRequestsAreAnswered) {
    const std::string own = "127.0.0.1:" + std::to_string(port);
    struct Case {
        const char* what;
        Fetch request;
        long status;
    };
    Fetch noToken{"/checkOnline", true};
    // noToken is set here too, or fetch would append the real token after the wrong one.
    Fetch wrongToken{"/checkOnline?_vqtoken=00112233445566778899aabbccddeeff", true};
    Fetch emptyToken{"/checkOnline?_vqtoken=", true};
    Fetch otherHost{"/checkOnline"};
    otherHost.host = "evil.example:" + std::to_string(port);
    Fetch hostWithoutPort{"/checkOnline"};
    hostWithoutPort.host = "127.0.0.1";
    Fetch loopbackName{"/checkOnline"};
    loopbackName.host = "localhost:" + std::to_string(port);
    Fetch loopbackNameOtherPort{"/checkOnline"};
    loopbackNameOtherPort.host = "localhost:" + std::to_string(port + 1);
    Fetch otherPortCookie{"/checkOnline", true};
    // Browsers do not separate cookies by port, so the port is part of the cookie's name. A cookie
    // named for port + 1 must not count, even with the right token as its value.
    otherPortCookie.cookie = "vqtoken_" + std::to_string(port + 1) + "=" + token;
    Fetch ownCookie{"/checkOnline", true};
    // The server's cookie stands second, so the header has to be split into its pairs and not just
    // compared from its start.
    ownCookie.cookie = "other=1; vqtoken_" + std::to_string(port) + "=" + token;
    const Case cases[] = {
        {"no token", noToken, 403},
        {"wrong token", wrongToken, 403},
        {"empty token", emptyToken, 403},
        {"rebinding host name", otherHost, 403},
        {"host without port", hostWithoutPort, 403},
        {"the loopback name, which web-app pages use", loopbackName, 200},
        {"the loopback name with another port", loopbackNameOtherPort, 403},
        {"cookie of another port", otherPortCookie, 403},
        {"own cookie", ownCookie, 200},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fetch(c.request).status, c.status) << c.what;
    }

    // This request brings the token in its URL, and the reply hands it back as a cookie, which
    // later requests can send in its place.
    const Answer page = get("/reactapp/1/index.html");
    EXPECT_NE(page.headers.find("Set-Cookie: vqtoken_" + std::to_string(port) + "=" + token +
                                "; Path=/; HttpOnly; SameSite=Strict"),
              std::string::npos)
        << page.headers;

    Fetch trusted{"/getappinfo"};
    trusted.origin = "https://school.example";
    EXPECT_NE(fetch(trusted).headers.find("Access-Control-Allow-Origin: https://school.example"), std::string::npos);
    Fetch stranger{"/getappinfo"};
    stranger.origin = "https://evil.example";
    const Answer strange = fetch(stranger);
    // The stranger has the token and is answered, but without the allow header a browser does not
    // let the page read the reply.
    EXPECT_EQ(strange.status, 200);
    EXPECT_EQ(strange.headers.find("Access-Control-Allow-Origin"), std::string::npos);
}

TEST_F(MiniHttpServer, PathsNeverLeaveTheirFolders) {
    // Names the permitted folder, so a refusal of a target that uses it comes from the name part
    // and not from the folder.
    const std::string dl = "?path=" + download.string() + "/";
    struct Case {
        std::string target;
        long status;
    };
    // "..name" passes because the two dots are just part of a name. The escapes stand for
    // characters that matter after decoding: %2e a dot, %2f a slash, %5c a backslash, and %00 a
    // zero byte, at which a C string would end and leave "a". ShareSettings.json, local_3.json and
    // client.log do exist in the download folder, so their 404 is a refusal and not a miss. The
    // profile folder is refused by its denied path as well as by lying outside the local roots.
    const Case cases[] = {
        {"/getlocal/..name" + dl, 200},
        {"/getlocal/../outside/secret.txt" + dl, 404},
        {"/getlocal/%2e%2e/outside/secret.txt" + dl, 404},
        {"/getlocal/%2e%2e%2foutside%2fsecret.txt" + dl, 404},
        {"/getlocal/....//x" + dl, 404},
        {"/getlocal/.../x" + dl, 404},
        {"/getlocal/..%5cx" + dl, 404},
        {"/getlocal/a//b" + dl, 404},
        {"/getlocal/a%00.png" + dl, 404},
        {"/getlocal/link-out" + dl, 404},
        {"/getlocal/dir-out/secret.txt" + dl, 404},
        {"/getlocal/ShareSettings.json" + dl, 404},
        {"/getlocal/local_3.json" + dl, 404},
        {"/getlocal/client.log" + dl, 404},
        {"/getlocal/secret.txt?path=" + (root / "outside").string(), 404},
        {"/getlocal/secret.txt?path=" + download.string() + "/../../../outside/", 404},
        {"/getlocal/passwd?path=/etc/", 404},
        {"/getlocal/Cookies.json?path=" + (root / "profile").string(), 404},
        {"/getlocal//etc/passwd" + dl, 404},
        {"/reactapp/1/../twelve/a.js", 404},
        {"/reactapp/1/%2e%2e/twelve/a.js", 404},
        {"/reactapp/1//etc/passwd", 404},
        {"/share/ShareSettings", 404},
        {"/canned/../canned/one", 404},
        {"/canned//one", 404},
    };
    for (const Case& c : cases) {
        const Answer answer = get(c.target);
        EXPECT_EQ(answer.status, c.status) << c.target;
        // Looks at the content apart from the status, so an error reply that carried the file's
        // text would fail as well.
        EXPECT_EQ(answer.body.find("SECRET"), std::string::npos) << c.target;
    }

    const std::string outside = (root / "outside/secret.txt").string();
    // Opens a single file outside the roots while the server runs. The same address is a 404 in
    // the table above, so this has to come after the loop.
    server->Handler().AllowLocalFile(outside);
    EXPECT_EQ(get("/getlocal/secret.txt?path=" + (root / "outside").string()).body, "SECRET");
}

TEST_F(MiniHttpServer, FilesAreServedInRangesBesideTheClientsOwnOpens) {
    write("share/download/digits.txt", "0123456789");
    const std::string target = "/getlocal/digits.txt?path=" + download.string();
    Fetch head{target};
    // Both ends of a range are included: 0-3 gives the four bytes "0123", and 2-9 gives eight. The
    // file has ten bytes, so a range that starts at 100 cannot be met and gets 416.
    head.range = "0-3";
    Fetch tail{target};
    tail.range = "2-9";
    Fetch beyond{target};
    beyond.range = "100-200";
    // Held open through all three range requests, to show that the server can read a file the
    // client itself has open.
    VQFILE* own = vq_fopen((download / "digits.txt").string().c_str(), "rb");
    ASSERT_NE(own, nullptr);
    Answer first, second;
    std::thread parallel([&] { first = fetch(head); });
    second = fetch(tail);
    // The thread writes into first, so first may be read after the join and not before.
    parallel.join();
    EXPECT_EQ(first.status, 206);
    EXPECT_EQ(first.body, "0123");
    EXPECT_EQ(second.status, 206);
    EXPECT_EQ(second.body, "23456789");
    EXPECT_EQ(fetch(beyond).status, 416);
    vq_fclose(own);
    EXPECT_TRUE(vq_remove((download / "digits.txt").string().c_str()));
    // Once the file is removed the same address is a 404, so no earlier content is served from a
    // cache.
    EXPECT_EQ(get(target).status, 404);
}

TEST_F(MiniHttpServer, FilesOfTheMemoryStoreAreServedLikeDiskFiles) {
    // In this mode new files go to the memory store, as the check that no disk file exists
    // confirms, while files already on disk, such as x, are still found.
    vq_set_file_mode(2);
    const std::string path = (download / "memory.txt").string();
    ASSERT_TRUE(vq_write_file(path.c_str(), "IN MEMORY", 9));
    ASSERT_FALSE(fs::exists(path));
    Fetch part{"/getlocal/memory.txt?path=" + download.string()};
    EXPECT_EQ(get(part.target).body, "IN MEMORY");
    // Counted from zero, bytes 3 to 8 of the nine in "IN MEMORY" are "MEMORY".
    part.range = "3-8";
    EXPECT_EQ(fetch(part).body, "MEMORY");
    EXPECT_EQ(get("/getlocal/x?path=" + download.string()).body, "XDATA");
    // In this mode the disk is not consulted: x, served a moment ago, is now a 404.
    vq_set_file_mode(1);
    EXPECT_EQ(get("/getlocal/x?path=" + download.string()).status, 404);
}

TEST_F(MiniHttpServer, OversizedRequestsAreRefusedAndTheServerStaysUp) {
    const Answer longPath = get("/canned/" + std::string(3000, 'a'));
    EXPECT_EQ(longPath.status, 414);
    Fetch bigBody{"/canned/one"};
    // One byte more than 1 MiB, 1048577 in all.
    bigBody.body = std::string(1024 * 1024 + 1, 'b');
    EXPECT_EQ(fetch(bigBody).status, 413);
    // Valid JSON, an empty list padded with 8 MiB of spaces. The short "[]" of empty.json gives a
    // format error, so the parse error expected here shows that the size was refused before the
    // content was judged.
    write("canned/huge.json", "[" + std::string(8 * 1024 * 1024, ' ') + "]");
    EXPECT_EQ(get("/canned/huge").body, "file parse error");
    // Balanced and so well formed, but nested 100000 deep, which could exhaust the stack of a
    // parser that recurses once per level.
    write("canned/deep.json", std::string(100000, '[') + std::string(100000, ']'));
    EXPECT_EQ(get("/canned/deep").body, "file parse error");
    EXPECT_EQ(get("/checkOnline").body, "success");
}

// Slow clients (another local user, say) hold no worker, and a head beyond its bounds is refused before it
// is held: the client's own requests are answered meanwhile.
TEST_F(MiniHttpServer, SlowClientsAndGarbageLeaveItServing) {
    // Keeps the forty connections open until the test ends; a client destroyed earlier would no
    // longer be in the way.
    std::vector<std::unique_ptr<vqtest::RawHttpClient>> slow;
    for (int i = 0; i < 40; ++i) {
        slow.push_back(std::make_unique<vqtest::RawHttpClient>(port));
        ASSERT_TRUE(slow.back()->connected());
        // Stops in the middle of the Host line, so the head is never complete and the server is
        // left waiting for the rest.
        slow.back()->send("GET /checkOnline?_vqtoken=" + token + " HTTP/1.1\r\nHost: 127.0.0.1:");
    }
    EXPECT_EQ(get("/checkOnline").body, "success");
    vqtest::RawHttpClient flooding(port);
    flooding.send("GET /checkOnline?_vqtoken=" + token + " HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    const std::string line = "X-Filler: " + std::string(8192, 'v') + "\r\n";
    // The condition does the work. It looks for a reply before sending another line and ends at
    // the first reply or failed send. The count is just a last bound: 40000 lines of 8204 bytes
    // are about 328 MB.
    for (int i = 0; i < 40000 && !flooding.readable(0) && flooding.send(line); ++i) {
    }
    EXPECT_EQ(flooding.receive().status, 431);
    // A connection that sends garbage gets its refusal; the server goes on.
    vqtest::RawHttpClient garbage(port);
    ASSERT_TRUE(garbage.connected());
    garbage.send(std::string(64, '\x01') + "\r\n\r\n");
    const Answer answer = get("/getappinfo");
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, "{\"bundle\":\"dar.od.vqshell\"}");
}

// A port held by another program, for as long as the guard lives.
class PortHolder {
public:
    // Address reuse lets the bind succeed while old connections of the stopped server still linger
    // on the port. A port that someone else is listening on still makes it fail, and held() is
    // then false.
    explicit PortHolder(int port) : m_fd(::socket(AF_INET, SOCK_STREAM, 0)) {
        int yes = 1;
        ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        m_held = ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(m_fd, 1) == 0;
    }
    ~PortHolder() { ::close(m_fd); }
    bool held() const { return m_held; }

private:
    int m_fd;
    bool m_held = false;
};

TEST_F(MiniHttpServer, APortLostAcrossInstancesIsSearchedAgainWithANewToken) {
    EXPECT_GE(port, vqMiniHttpServer::kFirstPort);
    EXPECT_LT(port, vqMiniHttpServer::kFirstPort + vqMiniHttpServer::kPortCount);
    ASSERT_TRUE(harness.stepUntil([&] { return server->ListenCount() > 0; }));
    const int listens = server->ListenCount();
    server->RequestRestart();
    // The port may be the same after the restart, so the growing listen count is what shows that
    // it has happened.
    ASSERT_TRUE(harness.stepUntil([&] { return server->ListenCount() > listens; }));
    // Another process may take the port while it is closed: then, and only then, the token changes too.
    EXPECT_EQ(server->GetPort(0) == port, server->GetToken() == token);
    // Both copies are refreshed, since the helpers build their URLs from them and the restart may
    // have changed either.
    port = server->GetPort(0);
    token = server->GetToken();
    EXPECT_EQ(get("/checkOnline").body, "success");

    // Only one instance serves at a time: the next waits until this one has gone.
    vqMiniHttpServer* waiting = new vqMiniHttpServer();
    ASSERT_TRUE(waiting->StartWithRoot(vqLocalServerPlaces()));
    // Starting succeeds even while another instance serves; what the waiting one lacks is a port,
    // so GetPort gives 0 when its wait is over.
    EXPECT_EQ(waiting->GetPort(200), 0);
    EXPECT_TRUE(waiting->StopAndWait(5000));
    waiting->release();

    // Another program takes the port once this instance has gone: the next one never offers it the token.
    ASSERT_TRUE(server->StopAndWait(5000));
    server->release();
    // Tells TearDown that there is nothing left to stop or release.
    server = nullptr;
    // (Another test's server may have it for a moment: it is taken as soon as it is free.)
    std::unique_ptr<PortHolder> other;
    ASSERT_TRUE(harness.stepUntil([&] {
        // Each try replaces the last holder. The one that succeeds is kept outside the lambda, so
        // the port stays taken while the next server looks for its own.
        other = std::make_unique<PortHolder>(port);
        return other->held();
    }));
    vqMiniHttpServer* next = new vqMiniHttpServer();
    ASSERT_TRUE(next->StartWithRoot(vqLocalServerPlaces()));
    const int nextPort = next->GetPort(5000);
    EXPECT_GT(nextPort, 0);
    EXPECT_NE(nextPort, port);
    // The holder could read whatever is sent to the old port, so a server on another port must not
    // go on using the old token.
    EXPECT_NE(next->GetToken(), token);
    EXPECT_EQ(next->GetToken().size(), 32u);
    EXPECT_TRUE(next->StopAndWait(5000));
    next->release();
}


// The application's side as the web views see it: its folders and identity.
class PlacesApp : public vqWebPageAppServices {
public:
    vqLocalServerPlaces places;
    // Returns a copy, so the tests fill in places before they start the server.
    vqLocalServerPlaces GetLocalServerPlaces() override { return places; }
};

TEST(LocalServerOfTheSession, ServesTheApplicationsFoldersUntilTheSessionEnds) {
    vqtest::EngineHarness harness;
    PlacesApp app;
    app.places.rootDir = harness.home().root().string() + "/";
    app.places.appInfo = "{\"scheme\":\"vqshell\"}";
    vqtest::ScopedAppServices registration(app);
    // Created after the registration and so destroyed before it: the web views have the
    // application's services for their whole life.
    vqWebViews webViews;
    const int port = webViews.StartLocalServer();
    ASSERT_GT(port, 0);
    // A second start gives back the running server's port and opens no other.
    EXPECT_EQ(webViews.StartLocalServer(), port);
    vqMiniHttpServer* server = webViews.GetManager().GetLocalServer();
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->GetBaseUrl(), "http://127.0.0.1:" + std::to_string(port));

    // Built as a string of its own because fetchInfo is used again after StopLocalServer, when the
    // server pointer may no longer be followed.
    const std::string url = server->GetBaseUrl() + "/getappinfo?_vqtoken=" + server->GetToken();
    auto fetchInfo = [&url] {
        std::string body;
        CURL* curl = curl_easy_init();
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendTo);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        const bool done = curl_easy_perform(curl) == CURLE_OK;
        curl_easy_cleanup(curl);
        // Keeps a failed transfer apart from a reply with an empty body.
        return done ? body : std::string("<no answer>");
    };
    EXPECT_EQ(fetchInfo(), "{\"scheme\":\"vqshell\"}");

    // An answering server is checked without being opened again.
    ASSERT_TRUE(harness.stepUntil([&] { return server->ListenCount() > 0; }));
    const int listens = server->ListenCount();
    server->CheckOnline();
    // The check goes on after CheckOnline returns, so the listen count is compared once it has
    // finished.
    ASSERT_TRUE(harness.stepUntil([&] { return !server->IsChecking(); }));
    EXPECT_EQ(server->ListenCount(), listens);

    webViews.StopLocalServer();
    EXPECT_EQ(webViews.GetManager().GetLocalServer(), nullptr);
    // Closed (or by now another test's server, which does not know this token).
    EXPECT_NE(fetchInfo(), "{\"scheme\":\"vqshell\"}");
}


// An unpacked web app at its offline address: the page by "localhost" with the token, its script by the
// cookie the page load set; nothing outside the app's folder, and nothing without the token.
TEST(LocalServerOfTheSession, ServesAnUnpackedWebAppAtItsOfflineAddress) {
    vqtest::EngineHarness harness;
    PlacesApp app;
    app.places.rootDir = harness.home().root().string() + "/";
    vqtest::ScopedAppServices registration(app);
    const fs::path folder = harness.home().root() / "share/app/react/7";
    fs::create_directories(folder / "js");
    // The unnamed stream closes at the end of the statement, so the file is complete on disk
    // before the server reads it.
    std::ofstream(folder / "digest.html") << "<script src=\"js/app.js\"></script>";
    std::ofstream(folder / "js/app.js") << "document.title = 'app';";
    std::ofstream(harness.home().root() / "share/secret.txt") << "SECRET";
    vqWebViews webViews;
    EXPECT_EQ(webViews.GetLocalServerTokenParam(), "") << "no server, no token";
    // Called before there is a server: the web views have to keep the mapping and apply it when
    // the server starts.
    ASSERT_TRUE(webViews.ServeLocalFolder("/reactapp/7/", folder.string()));
    const int port = webViews.StartLocalServer();
    ASSERT_GT(port, 0);
    const std::string token = webViews.GetLocalServerTokenParam();
    // The parameter comes ready as name and value, which is why the page address below just adds
    // it after an "&".
    ASSERT_EQ(token.rfind("_vqtoken=", 0), 0u);
    const std::string base = "http://localhost:" + std::to_string(port);
    const std::string page = base + "/reactapp/7/digest.html?x=1&" + token;

    // One handle keeps the cookie between its requests, as the page's web view does.
    CURL* curl = curl_easy_init();
    // An empty file name reads no cookies but turns on curl's cookie handling; without it the
    // Set-Cookie of the page load would be dropped and the script request refused.
    curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendTo);
    auto fetch = [curl](const std::string& url, std::string* body) {
        // appendTo adds to what is there, and the requests share one body, so the last reply is
        // cleared first.
        body->clear();
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, body);
        long status = 0;
        if (curl_easy_perform(curl) == CURLE_OK)
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        return status;
    };
    std::string body;
    // Has to come before the page load. The same address without a token is answered 200
    // afterwards, and the cookie is what has changed.
    EXPECT_EQ(fetch(base + "/reactapp/7/js/app.js", &body), 403) << "not before the page load with the token";
    EXPECT_EQ(fetch(page, &body), 200);
    EXPECT_EQ(body, "<script src=\"js/app.js\"></script>");
    EXPECT_EQ(fetch(base + "/reactapp/7/js/app.js", &body), 200);
    EXPECT_EQ(body, "document.title = 'app';");
    // The handle now holds the cookie, so a refusal here is due to the path and not to a missing
    // token. The last address names an app folder that was not registered.
    for (const char* escape : {"/reactapp/7/../../secret.txt", "/reactapp/7/%2e%2e/%2e%2e/secret.txt",
                               "/reactapp/7/..%2f..%2fsecret.txt", "/reactapp/8/digest.html"}) {
        EXPECT_NE(fetch(base + escape, &body), 200) << escape;
        EXPECT_EQ(body.find("SECRET"), std::string::npos) << escape;
    }
    curl_easy_cleanup(curl);
    webViews.StopLocalServer();
}

}  // namespace
