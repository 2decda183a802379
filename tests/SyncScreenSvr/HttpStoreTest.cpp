/*
 * Tests the HTTP server's file store by handing it uploads through updateFile and asking for them
 * over loopback connections. The HttpStore fixture starts a threaded server on a free port with an
 * empty root folder and stops it and joins its threads after the test. Most requests go through a
 * raw socket, so that malformed, split and back-to-back messages arrive byte for byte; one test
 * uses libcurl as an ordinary client. The last test needs no server or thread: it attaches a
 * connection to a socket pair and steps it by hand.
 */
#include "SyncScreenSvr/core/vqBaseThread.h"
#include "SyncScreenSvr/http/vqSyncHttpServer.h"
#include "base/vqClock.h"
#include "base/vqFile.h"
#include "testing/TempHome.h"
#include "tests/SyncScreenSvr/SyncTestSupport.h"

#include <curl/curl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

// A response as the wire carried it.
struct Response {
    // Set last, once the whole body is in. A response cut off in its body has its status line and
    // headers but stays incomplete.
    bool complete = false;
    std::string statusLine;
    // Names are matched exactly as sent, case included. Looking one up with [] adds an empty
    // entry, so tests for a missing header use count().
    std::map<std::string, std::string> headers;
    std::string body;
};

// One raw connection to the server, so tests can send exactly the bytes they mean.
class RawConnection {
public:
    // The five-second receive timeout turns a silent server into a failed read instead of a hang.
    // A failed connection is only remembered here, and send() then returns false.
    explicit RawConnection(int port) {
        handle_ = ::socket(AF_INET, SOCK_STREAM, 0);
        timeval wait{5, 0};
        setsockopt(handle_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
        connected_ = syncTest::connectLoopback(handle_, port);
    }
    ~RawConnection() { ::close(handle_); }
    bool send(const std::string& bytes) {
        // True only when the one call took every byte. MSG_NOSIGNAL keeps a connection the server
        // has closed from ending the test program with SIGPIPE.
        return connected_ && ::send(handle_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
    }
    // Reads one response (headers and Content-Length body); incomplete when the server closed or went quiet.
    Response read(bool headOnly = false) {
        Response response;
        size_t headerEnd;
        // Looks at the kept bytes before receiving, because the last read may already have brought
        // in the start of this response.
        while ((headerEnd = pending_.find("\r\n\r\n")) == std::string::npos) {
            if (!fill()) {
                return response;
            }
        }
        std::string head = pending_.substr(0, headerEnd);
        size_t lineEnd = head.find("\r\n");
        response.statusLine = head.substr(0, lineEnd);
        // at stands on the line break before a header line, so the line starts two characters
        // later. With a status line alone there is no break and the loop does not run.
        for (size_t at = lineEnd; at != std::string::npos && at < head.size();) {
            size_t next = head.find("\r\n", at + 2);
            std::string line = head.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2);
            size_t colon = line.find(':');
            if (colon != std::string::npos) {
                // Skips the colon and the one space after it.
                response.headers[line.substr(0, colon)] = line.substr(colon + 2);
            }
            at = next;
        }
        // A HEAD answer announces a length but sends no body, so waiting for one would end in the
        // timeout. A full answer must carry Content-Length, since std::stoul throws on an empty
        // string.
        size_t length = headOnly ? 0 : std::stoul(response.headers["Content-Length"]);
        pending_.erase(0, headerEnd + 4);
        while (pending_.size() < length) {
            if (!fill()) {
                return response;
            }
        }
        response.body = pending_.substr(0, length);
        // Whatever follows the body stays for the next read(), which keeps several responses on
        // one connection apart.
        pending_.erase(0, length);
        response.complete = true;
        return response;
    }
    // True when the server closed the connection (reading gives end of stream).
    bool closedByServer() {
        char byte;
        return ::recv(handle_, &byte, 1, 0) == 0;
    }

private:
    // Adds what has arrived, up to 64 KB, however it was split on the way. False on end of stream,
    // error or timeout alike.
    bool fill() {
        char chunk[65536];
        ssize_t n = ::recv(handle_, chunk, sizeof(chunk), 0);
        if (n <= 0) {
            return false;
        }
        pending_.append(chunk, static_cast<size_t>(n));
        return true;
    }
    int handle_ = -1;
    bool connected_ = false;
    // Bytes received and not yet returned as part of a response.
    std::string pending_;
};

// A threaded store on a system-chosen port, its root folder in a fresh temporary home.
class HttpStore : public vqtest::TempHomeTest {
protected:
    // Port 0 lets the system choose, so the real port can be asked for only after the server has
    // started.
    void SetUp() override {
        root = home.root() / "root";
        server = new vqSyncHttpServer;
        ASSERT_TRUE(server->startThreaded(0));
        server->setRootFolder(root.string());
        port = server->listenPort();
    }
    // The server's threads are joined while the temporary home still exists, as the base class
    // removes it later.
    void TearDown() override {
        server->stop();
        ASSERT_TRUE(vqBaseThread::joinWorkers(10000));
        syncTest::rollUntil([] { return vqRollRegistry::empty(); });
    }
    // Opens a new connection for each call. Header lines in extra must each end with a line break,
    // because the blank line that closes the block follows directly.
    Response get(const std::string& target, const std::string& method = "GET", const std::string& extra = "") {
        RawConnection connection(port);
        connection.send(method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra + "\r\n");
        return connection.read(method == "HEAD");
    }
    // Reads past the server, straight from the disk; a missing file gives an empty string, the
    // same as an empty one.
    std::string diskFile(const std::string& relative) {
        std::ifstream in(root / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The false argument sends the part to disk rather than to memory. A total of 0 announces no
    // size.
    void upload(const char* path, const char* name, int offset, const std::string& bytes, int total = 0) {
        server->updateFile("vqid_up", path, name, false, offset, total, bytes.data(), static_cast<int>(bytes.size()));
    }

    std::filesystem::path root;
    vqSyncHttpServer* server = nullptr;
    int port = 0;
};

// The id is found with or without a slash after the word screenshot. The second upload is shorter,
// so the answer J2 also shows that no bytes of JPG1 are left behind it.
TEST_F(HttpStore, ScreenshotIsServedByClientIdAndALaterUploadReplacesIt) {
    server->updateFile("vqid_0a", "/screenshot", "", false, 0, 4, "JPG1", 4);
    for (const char* target : {"/screenshot/vqid_0a", "/screenshotvqid_0a"}) {
        Response response = get(target);
        EXPECT_EQ(response.statusLine, "HTTP/1.1 200 OK") << target;
        EXPECT_EQ(response.headers["Content-Type"], "image/jpg");
        EXPECT_EQ(response.headers["Content-Length"], "4");
        EXPECT_EQ(response.headers["Server"], "vqzo http svr 1.1");
        EXPECT_EQ(response.body, "JPG1");
    }
    server->updateFile("vqid_0a", "/screenshot", "", false, 0, 2, "J2", 2);
    EXPECT_EQ(get("/screenshot/vqid_0a").body, "J2");
}

// Paths that begin with /screenshot are answered from the uploaded pictures alone and never fall
// back to a file on disk.
TEST_F(HttpStore, UnknownScreenshotsAre404EvenWhenAFileOfThatNameExists) {
    home.writeFile("root/screenshots", "a file");
    home.writeFile("root/screenshot/vqid_none", "a file");
    for (const char* target : {"/screenshot/vqid_none", "/screenshots", "/screenshot/"}) {
        Response response = get(target);
        EXPECT_EQ(response.statusLine, "HTTP/1.1 404 Not Found") << target;
        EXPECT_EQ(response.headers["Content-Type"], "text/html; charset=iso-8859-1");
        EXPECT_EQ(response.headers.count("Connection"), 0u);
    }
}

// The first upload fixes the size at 10. The part at 8 would end at 12, past that size, while the
// part at 6 ends exactly at 10 and replaces the last four bytes. HEAD looks only at the disk: 404
// at first, then length 4 once a disk file of that name exists.
TEST_F(HttpStore, MemoryFileKeepsItsFirstSizeAndOnlyGetSeesIt) {
    server->updateFile("vqzo_sync_server", "/docs", "a.png", true, 0, 10, "0123456789", 10);
    server->updateFile("vqzo_sync_server", "/docs", "a.png", true, 8, 10, "abcd", 4);
    server->updateFile("vqzo_sync_server", "/docs", "a.png", true, 6, 10, "WXYZ", 4);
    Response response = get("/docs/a.png");
    EXPECT_EQ(response.statusLine, "HTTP/1.1 200 OK");
    EXPECT_EQ(response.headers["Content-Type"], "image/jpg");
    EXPECT_EQ(response.body, "012345WXYZ");
    EXPECT_EQ(get("/docs/a.png", "HEAD").statusLine, "HTTP/1.1 404 Not Found");
    home.writeFile("root/docs/a.png", "disk");
    EXPECT_EQ(get("/docs/a.png", "HEAD").headers["Content-Length"], "4");
}

// A fixed clock for the file layer; this second is 14 July 2017, 02:40:00 UTC, the date expected
// below.
int64_t july2017() {
    return 1500000000;
}

TEST_F(HttpStore, FilesKeptInMemoryByTheFileLayerCarryTheirOwnModificationTime) {
    // File mode and clock source are set for the whole process, so they are put back by a
    // destructor, which also runs when an ASSERT leaves the test early.
    struct Restore {
        ~Restore() {
            vq_set_file_mode(0);
            vq_set_now_source(nullptr);
        }
    } restore;
    vq_set_now_source(july2017);
    vq_set_file_mode(1);
    VQFILE* file = vq_fopen((root / "docs/kept.txt").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(vq_fwrite("in memory", 1, 9, file), 9);
    ASSERT_TRUE(vq_fclose(file));
    // The real clock is back before the request, so the 2017 date in the answer can only come from
    // the file.
    vq_set_now_source(nullptr);

    Response response = get("/docs/kept.txt");
    EXPECT_EQ(response.statusLine, "HTTP/1.1 200 OK");
    EXPECT_EQ(response.body, "in memory");
    EXPECT_EQ(response.headers["Last-Modified"], "Fri, 14 Jul 2017 02:40:00 GMT");
}

// 100 + 50 bytes make 150. The part for offset 500 lies beyond the end and is appended there,
// which gives 152. Offset 0 then empties the file first, so nothing of the old 152 bytes follows
// the new 5.
TEST_F(HttpStore, DiskPartsLandAtTheirOffsetOrTheEndAndANewUploadStartsAfresh) {
    upload("/up", "f.bin", 0, std::string(100, 'a'));
    upload("/up", "f.bin", 100, std::string(50, 'b'));
    EXPECT_EQ(diskFile("up/f.bin"), std::string(100, 'a') + std::string(50, 'b'));
    upload("/up", "f.bin", 500, "cc");
    EXPECT_EQ(diskFile("up/f.bin").size(), 152u);
    upload("/up", "f.bin", 0, "short");
    EXPECT_EQ(diskFile("up/f.bin"), "short");
    Response response = get("/up/f.bin");
    EXPECT_EQ(response.body, "short");
    EXPECT_EQ(response.headers["Content-Type"], "application/octet-stream");
    EXPECT_FALSE(response.headers["Last-Modified"].empty());
}

// Four senders each upload the whole 2 MB file, 512 parts of 4,096 bytes, under ids of their own
// while this thread keeps asking for it.
TEST_F(HttpStore, ParallelUploadsOfOneFileAndRequestsDuringThemLeaveEveryPartAtItsOffset) {
    constexpr int kPart = 4096;
    constexpr int kParts = 512;
    std::string content(size_t(kPart) * kParts, '\0');
    for (size_t i = 0; i < content.size(); ++i) {
        // The second term shifts the pattern from part to part: part 0 starts with 0 and part 1
        // with 190, so a part in its neighbour's place is noticed.
        content[i] = static_cast<char>((i * 131 + i / kPart) % 251);
    }
    // Counts the senders still at work; the request loop below runs until it reaches 0.
    std::atomic<int> uploading{4};
    std::atomic<bool> allWritten{true};
    std::vector<std::thread> uploaders;
    for (int sender = 0; sender < 4; ++sender) {
        // sender is captured by value, because the loop changes it while the threads run.
        uploaders.emplace_back([&, sender] {
            std::string id = "vqid_up" + std::to_string(sender);
            for (int part = 0; part < kParts; ++part) {
                bool written = server->updateFile(id.c_str(), "/up", "same.bin", false, part * kPart,
                                                  static_cast<int>(content.size()),
                                                  content.data() + size_t(part) * kPart, kPart);
                allWritten = allWritten && written;
            }
            --uploading;
        });
    }
    // Whatever a request sees while the uploads run is the start of the file, never a part out of place.
    bool consistent = true;
    while (uploading > 0 && consistent) {
        Response response = get("/up/same.bin");
        // A request may come before the file exists, so another status is accepted. A 200 may be
        // short, but its bytes must equal the start of the content.
        consistent = response.complete && (response.statusLine != "HTTP/1.1 200 OK" ||
                                           response.body == content.substr(0, response.body.size()));
    }
    EXPECT_TRUE(consistent) << "a request during the uploads saw a part out of place";
    // The loop above can end early on a bad answer, and the threads must be joined even then:
    // destroying a running std::thread ends the program.
    for (std::thread& uploader : uploaders) {
        uploader.join();
    }
    EXPECT_TRUE(allWritten);
    // Compared inside EXPECT_TRUE, so a failure does not print two files of 2 MB.
    EXPECT_TRUE(diskFile("up/same.bin") == content) << "the file differs from what was uploaded";
    EXPECT_EQ(get("/up/same.bin").body.size(), content.size());
}

// The limit includes its last byte. Four bytes at limit - 4 end exactly on it and are kept; at
// limit - 2 they would end two past it and are refused. Those two cases announce no total, so
// offset and length alone decide.
TEST_F(HttpStore, PartsThatCannotBeKeptAreReportedAndNothingPastTheServedSizeIsWritten) {
    constexpr int kLimit = 20 * 1024 * 1024;
    home.writeFile("root/blocked", "a file where a folder should be");
    struct Case {
        const char* path;
        const char* name;
        int offset;
        int total;
        bool kept;
    };
    const Case cases[] = {
        {"/blocked", "a.bin", 0, 4, false},          // its folder cannot be made
        {"/big", "over.bin", 0, kLimit + 1, false},  // announced larger than a served file
        {"/big", "tail.bin", kLimit - 2, 0, false},  // its last part would end past the limit
        {"/big", "fits.bin", 0, kLimit, true},
        {"/big", "end.bin", kLimit - 4, 0, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(server->updateFile("vqid_up", c.path, c.name, false, c.offset, c.total, "abcd", 4), c.kept)
            << c.name;
    }
    // A refused part leaves no file at all, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(root / "big/over.bin"));
    EXPECT_FALSE(std::filesystem::exists(root / "big/tail.bin"));
    EXPECT_EQ(diskFile("big/fits.bin"), "abcd");
}

TEST_F(HttpStore, UploadsThatWouldLeaveTheRootFolderWriteNothing) {
    struct Case {
        const char* path;
        const char* name;
    };
    // Covers dots in the folder and in the name, a backslash as separator, and a name that starts
    // with a slash. A single dot is refused too, although it would not leave the root.
    const Case cases[] = {{"/..", "escape.txt"}, {"/docs", "../escape.txt"}, {"/docs/../..", "escape.txt"},
                          {"/docs\\..", "x.txt"},  {"/docs", "/etc-escape.txt"}, {"/./docs", "x.txt"}};
    for (const Case& c : cases) {
        upload(c.path, c.name, 0, "bad");
    }
    std::vector<std::string> written;
    // Searches the whole temporary home, because /.. from the root folder leads to the folder
    // beside it, which a search of the root would miss.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home.root())) {
        if (entry.is_regular_file()) {
            written.push_back(entry.path().string());
        }
    }
    // front() is evaluated only when the check fails, so it is never called on an empty list.
    EXPECT_TRUE(written.empty()) << written.front();
}

// With an empty root, simply joining root and request path would give the absolute path itself.
// Both directions are tried, an upload and a request, with a path that really exists.
TEST_F(HttpStore, WithoutARootFolderNothingIsWrittenOrServedFromDisk) {
    server->setRootFolder("");
    std::string absolute = (home.root() / "abs.txt").string();
    upload(home.root().c_str(), "abs.txt", 0, "bad");
    EXPECT_FALSE(std::filesystem::exists(absolute));
    home.writeFile("abs.txt", "outside");
    EXPECT_EQ(get(absolute).statusLine, "HTTP/1.1 404 Not Found");
}

TEST_F(HttpStore, RequestPathsAreDecodedAndKeptInsideTheRootFolder) {
    home.writeFile("secret.txt", "outside the root");
    home.writeFile("root/inside.txt", "inside");
    home.writeFile("root/a/b.txt", "nested");
    home.writeFile("root/plus+sign.txt", "plus");
    struct Case {
        const char* target;
        int status;
    };
    // Escapes are decoded before the path is judged, so %2e%2e is refused like two plain dots and
    // %2F works as a slash. Repeated slashes count as one, a plus sign stays a plus sign, and a
    // path with a dot segment, a backslash or a zero byte is not found.
    const Case cases[] = {
        {"/../secret.txt", 404},       {"/%2e%2e/secret.txt", 404}, {"/%2E%2E%2Fsecret.txt", 404},
        {"/....//secret.txt", 404},    {"/.../secret.txt", 404},    {"/a/./b.txt", 404},
        {"/a%5c..%5cinside.txt", 404}, {"/a\\b.txt", 404},          {"/inside.txt%00.png", 404},
        {"//inside.txt", 200},         {"/a//b.txt", 200},          {"/in%73ide.txt", 200},
        {"/a%2Fb.txt", 200},           {"/plus+sign.txt", 200},     {"/missing.txt", 404},
    };
    for (const Case& c : cases) {
        Response response = get(c.target);
        // The code starts after the nine characters of "HTTP/1.1 ".
        EXPECT_EQ(response.statusLine.substr(9, 3), std::to_string(c.status)) << c.target;
        // Only the file above the root contains this word, so its content would show up here
        // whatever the status.
        EXPECT_EQ(response.body.find("outside"), std::string::npos) << c.target;
    }
}

// The upper limit is exact: one byte more than 20 * 1024 * 1024 is answered as not found, and so
// is an empty file. HEAD reports the size and type of a served file.
TEST_F(HttpStore, FilesServedAreBetweenOneByteAndTwentyMegabytes) {
    home.writeFile("root/empty.txt", "");
    home.writeFile("root/big.bin", std::string(20 * 1024 * 1024 + 1, 'x'));
    home.writeFile("root/five.txt", "12345");
    EXPECT_EQ(get("/empty.txt").statusLine, "HTTP/1.1 404 Not Found");
    EXPECT_EQ(get("/big.bin").statusLine, "HTTP/1.1 404 Not Found");
    Response head = get("/five.txt", "HEAD");
    EXPECT_EQ(head.statusLine, "HTTP/1.1 200 OK");
    EXPECT_EQ(head.headers["Content-Length"], "5");
    EXPECT_EQ(head.headers["Content-Type"], "text/plain");
}

TEST_F(HttpStore, MethodsAreMatchedExactlyAndUnservedOnesGetTheirPages) {
    struct Case {
        std::string request;
        std::string statusLine;
    };
    // Lower case and a doubled space both make the method unknown, which gives 405. POST and
    // UPLOAD are recognised but end in 500. A negative length is refused with 400 even on a GET
    // that would otherwise succeed.
    const Case cases[] = {
        {"get /five.txt HTTP/1.1\r\n\r\n", "HTTP/1.1 405 Method Not Allowed"},
        {"PUT /five.txt HTTP/1.1\r\n\r\n", "HTTP/1.1 405 Method Not Allowed"},
        {"GET  /five.txt HTTP/1.1\r\n\r\n", "HTTP/1.1 405 Method Not Allowed"},
        {"POST /five.txt HTTP/1.1\r\n\r\n", "HTTP/1.1 500 Internal Server Error"},
        {"UPLOAD /five.txt HTTP/1.1\r\n\r\n", "HTTP/1.1 500 Internal Server Error"},
        {"GET /five.txt HTTP/1.1\r\nContent-Length: -4\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"GET /five.txt HTTP/1.1\r\n\r\n", "HTTP/1.1 200 OK"},
    };
    // The file exists for all the cases, so a refusal comes from the request and not from a
    // missing file.
    home.writeFile("root/five.txt", "12345");
    for (const Case& c : cases) {
        RawConnection connection(port);
        connection.send(c.request);
        Response response = connection.read();
        EXPECT_EQ(response.statusLine, c.statusLine) << c.request;
        if (c.statusLine.find(" 200 ") == std::string::npos) {
            // The reason starts after 13 characters: the version, a space, the code and a space.
            std::string reason = c.statusLine.substr(13);
            EXPECT_NE(response.body.find("<h1>" + reason + "</h1>"), std::string::npos) << response.body;
        }
    }
}

// The same file is asked for with both spellings, so the letter case alone makes the difference.
// The third request has the right spelling but ends in a 404.
TEST_F(HttpStore, KeepAliveIsAnsweredOnlyForTheExactValueAndNeverOnErrors) {
    home.writeFile("root/five.txt", "12345");
    EXPECT_EQ(get("/five.txt", "GET", "Connection: Keep-Alive\r\n").headers.count("Connection"), 0u);
    EXPECT_EQ(get("/five.txt", "GET", "Connection: keep-alive\r\n").headers["Connection"], "keep-alive");
    EXPECT_EQ(get("/none.txt", "GET", "Connection: keep-alive\r\n").headers.count("Connection"), 0u);
}

TEST_F(HttpStore, HeaderBlockSplitAnywhereIsAnsweredOnceComplete) {
    home.writeFile("root/five.txt", "12345");
    std::string request = "GET /five.txt HTTP/1.1\r\nHost: x\r\n\r\n";
    // The cuts fall inside the request line, after the first character of the closing line breaks,
    // and before the very last one. TCP may still join the two pieces, and the answer has to be
    // the same then.
    for (size_t cut : {size_t(5), request.size() - 3, request.size() - 1}) {
        RawConnection connection(port);
        connection.send(request.substr(0, cut));
        connection.send(request.substr(cut));
        EXPECT_EQ(connection.read().body, "12345") << "cut at " << cut;
    }
}

TEST_F(HttpStore, LongHeaderBlockWithinTheLimitIsAnswered) {
    home.writeFile("root/five.txt", "12345");
    RawConnection connection(port);
    // 200 KB stays under the limit of 0x40000 (262,144) bytes but is far more than one receive is
    // likely to bring, so the block has to be gathered over several.
    connection.send("GET /five.txt HTTP/1.1\r\nX-Long: " + std::string(200 * 1024, 'h') + "\r\n\r\n");
    EXPECT_EQ(connection.read().body, "12345");
    RawConnection endless(port);
    endless.send("GET /five.txt HTTP/1.1\r\nX-Long: " + std::string(0x40000, 'h'));
    EXPECT_FALSE(endless.read().complete) << "a header block that never ends within the limit closes";
}

TEST_F(HttpStore, RequestsWithoutABodyFollowEachOtherOnOneConnection) {
    home.writeFile("root/one.txt", "1");
    home.writeFile("root/two.txt", "22");
    RawConnection connection(port);
    // Three requests leave in one send and must be answered in that order. The second ends its
    // lines with a bare line feed, which the server accepts as well.
    connection.send("GET /one.txt HTTP/1.1\r\n\r\nGET /two.txt HTTP/1.1\nHost: x\n\nHEAD /two.txt HTTP/1.1\r\n\r\n");
    EXPECT_EQ(connection.read().body, "1");
    EXPECT_EQ(connection.read().body, "22");
    // Read without a body, because two bytes are announced for HEAD and none follow.
    EXPECT_EQ(connection.read(true).headers["Content-Length"], "2");
}

TEST_F(HttpStore, MessageOfTheReceiveLimitIsAnsweredAndOneByteMoreClosesTheConnection) {
    std::string head = "POST /x HTTP/1.1\r\nContent-Length: ";
    // Builds a POST of exactly total bytes. The length field always has six digits, so the head
    // stays at 44 bytes whatever the body: for 262,144 the body is 262,100.
    auto request = [&](size_t total) {
        std::string start = head + "000000\r\n\r\n";
        size_t body = total - start.size();
        std::string digits = std::to_string(body);
        return head + std::string(6 - digits.size(), '0') + digits + "\r\n\r\n" + std::string(body, 'b');
    };
    {
        RawConnection connection(port);
        connection.send(request(0x40000));
        // The 500 is the usual answer to a POST, so the message was taken in whole.
        EXPECT_EQ(connection.read().statusLine, "HTTP/1.1 500 Internal Server Error");
    }
    RawConnection connection(port);
    connection.send(request(0x40000 + 1));
    Response response = connection.read();
    // Nothing arrives for the larger message, not even an error page.
    EXPECT_FALSE(response.complete);
    EXPECT_TRUE(response.statusLine.empty());
}

TEST_F(HttpStore, RealClientFetchesAScreenshotAndAFile) {
    server->updateFile("vqid_cafe", "/screenshot", "", false, 0, 3, "JPG", 3);
    home.writeFile("root/page.html", "<p>hi</p>");
    struct Case {
        std::string path;
        long status;
        std::string body;
        std::string type;
    };
    const Case cases[] = {{"/screenshot/vqid_cafe", 200, "JPG", "image/jpg"},
                          {"/page.html", 200, "<p>hi</p>", "text/html"},
                          {"/nothing", 404, "", "text/html; charset=iso-8859-1"}};
    // One handle serves all the cases. Its options persist between transfers, so the address and
    // the target string are set anew each time.
    CURL* curl = curl_easy_init();
    for (const Case& c : cases) {
        std::string body;
        std::string url = "http://127.0.0.1:" + std::to_string(port) + c.path;
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
        // The plus turns the lambda into a plain function pointer, which the variadic
        // curl_easy_setopt needs. Returning fewer bytes than were given would make curl abort the
        // transfer.
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, +[](char* bytes, size_t size, size_t count, void* out) {
            static_cast<std::string*>(out)->append(bytes, size * count);
            return size * count;
        });
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        // A 404 also counts as a completed transfer here, so the status is checked separately.
        ASSERT_EQ(curl_easy_perform(curl), CURLE_OK) << c.path;
        long status = 0;
        char* type = nullptr;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        // The string belongs to the handle and may be null, so it is copied right away and not
        // kept for the next round.
        curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type);
        EXPECT_EQ(status, c.status) << c.path;
        EXPECT_EQ(std::string(type ? type : ""), c.type) << c.path;
        if (c.status == 200) {
            EXPECT_EQ(body, c.body);
        }
    }
    curl_easy_cleanup(curl);
}

}  // namespace

namespace {

// An HTTP connection over a socket pair, so a test can call its answers directly and read the wire.
class PairedHttpClient : public vqHttpClient {
public:
    using vqHttpClient::sendError;
};

// 418 is not among the statuses the server knows and becomes 400 in both the status line and the
// page, while 503 and 401 keep their own code and reason.
TEST(HttpErrors, UnknownStatusIsAnsweredAsBadRequestAndKnownOnesKeepTheirReason) {
    struct Case {
        int status;
        const char* statusLine;
        const char* title;
    };
    const Case cases[] = {{418, "HTTP/1.1 400 Bad Request", "<title>400 Bad Request</title>"},
                          {503, "HTTP/1.1 503 Service Unavailable", "<title>503 Service Unavailable</title>"},
                          {401, "HTTP/1.1 401 Unauthorized", "<h1>Unauthorized</h1>"}};
    for (const Case& c : cases) {
        int ends[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
        auto* connection = new PairedHttpClient;
        // The connection takes over the first end; the test keeps the second, reads from it and
        // closes it.
        ASSERT_TRUE(connection->attachSocket(ends[0]));
        connection->sendError(c.status);
        // One step by hand, so that the answer is on the wire before the read below, which does
        // not wait.
        connection->onRollStep(0);
        char bytes[2048] = {};
        ssize_t n = ::recv(ends[1], bytes, sizeof(bytes) - 1, MSG_DONTWAIT);
        // If nothing came, recv returns -1 and the string is empty, so the checks fail instead of
        // hanging.
        std::string wire(bytes, n > 0 ? static_cast<size_t>(n) : 0);
        // rfind from position 0 asks whether the text begins with this line.
        EXPECT_EQ(wire.rfind(std::string(c.statusLine) + "\r\n", 0), 0u) << wire;
        EXPECT_NE(wire.find(c.title), std::string::npos) << wire;
        EXPECT_EQ(wire.find("Connection:"), std::string::npos);
        // Given back with release() instead of delete, as the object is reference counted.
        connection->release();
        ::close(ends[1]);
    }
}

}  // namespace
