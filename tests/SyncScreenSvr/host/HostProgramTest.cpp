// Drives libvqSyncScreenSvr.so the way a host program does: loaded at run time, only its exports seen.
// A classroom is one teacher host and pupil hosts; each host is its own copy of the library, since the
// library keeps one client id and one message client per process.
#include "SyncScreenSvr/vqSyncScreenSvr.h"
#include "testing/TempHome.h"
#include "testing/SyncMediaPeer.h"
#include "tests/SyncScreenSvr/SyncTestSupport.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

#define VQ_SYNC_EXPORTS(X)                                                                                         \
    X(init_sync_svr) X(deinit_sync_svr) X(sync_svr_thread_roll) X(get_sync_svr_listen_ip) X(start_sync_msg_svr)    \
    X(stop_sync_msg_svr) X(set_sync_svr_callback) X(send_msg_to_client) X(set_sync_server_info)                    \
    X(set_sync_client_callback) X(start_sync_msg_client) X(close_sync_msg_client) X(get_client_self_id)            \
    X(send_msg_to_peer) X(start_sync_http_svr) X(stop_sync_http_svr) X(send_file_to_server)                        \
    X(update_screenshot_to_server) X(update_file_in_server) X(sync_screen_log) X(set_sync_screen_log_func)         \
    X(start_sync_media_svr) X(stop_sync_media_svr) X(start_sync_media_client_boardcast)                            \
    X(start_sync_media_client_receiver) X(stop_sync_media_client_boardcast) X(stop_sync_media_client_receiver)     \
    X(send_sync_media_data) X(set_sync_client_media_callback)

// Everything one host program records from the library: events of both callbacks and log lines.
struct HostRecord {
    struct Event {
        int event;
        std::string sendId;
        std::string recvId;
        int msgId;
        std::string data;
        std::thread::id thread;
    };
    std::mutex lock;
    std::condition_variable changed;
    std::vector<Event> server;
    std::vector<Event> client;
    std::vector<std::string> log;

    static void onServer(int e, const char* s, const char* r, int m, void* d, int n, void* user) {
        static_cast<HostRecord*>(user)->add(&HostRecord::server, e, s, r, m, d, n);
    }
    static void onClient(int e, const char* s, const char* r, int m, void* d, int n, void* user) {
        static_cast<HostRecord*>(user)->add(&HostRecord::client, e, s, r, m, d, n);
    }
    static void onLog(int, const char* text, void* user) {
        auto* self = static_cast<HostRecord*>(user);
        {
            std::lock_guard guard(self->lock);
            self->log.emplace_back(text);
        }
        self->changed.notify_all();
    }
    void add(std::vector<Event> HostRecord::*list, int e, const char* s, const char* r, int m, void* d, int n) {
        {
            std::lock_guard guard(lock);
            (this->*list).push_back({e, s ? s : "", r ? r : "", m,
                                     d ? std::string(static_cast<char*>(d), static_cast<size_t>(n)) : "",
                                     std::this_thread::get_id()});
        }
        changed.notify_all();
    }
    std::vector<Event> find(std::vector<Event> HostRecord::*list, int event) {
        std::lock_guard guard(lock);
        std::vector<Event> found;
        for (const Event& e : this->*list) {
            if (e.event == event) {
                found.push_back(e);
            }
        }
        return found;
    }
    size_t logLinesWith(const std::string& text) {
        std::lock_guard guard(lock);
        size_t n = 0;
        for (const std::string& line : log) {
            n += line.find(text) != std::string::npos;
        }
        return n;
    }
    // Waits (at most 10 s) for a log line holding text.
    bool waitForLog(const std::string& text) {
        std::unique_lock guard(lock);
        return changed.wait_for(guard, std::chrono::seconds(10), [&] {
            for (const std::string& line : log) {
                if (line.find(text) != std::string::npos) {
                    return true;
                }
            }
            return false;
        });
    }
};

// One host program: a private copy of the library with every export resolved.
struct Host {
#define VQ_DECLARE(name) decltype(&::name) name = nullptr;
    VQ_SYNC_EXPORTS(VQ_DECLARE)
#undef VQ_DECLARE
    void* handle = nullptr;
    std::filesystem::path path;
    HostRecord record;
    std::function<void()> roll;  // set in roll mode: the test steps this host

    static std::unique_ptr<Host> load(const std::filesystem::path& copy) {
        std::filesystem::copy_file(VQ_SYNC_LIBRARY, copy, std::filesystem::copy_options::overwrite_existing);
        auto host = std::make_unique<Host>();
        host->path = copy;
        host->handle = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!host->handle) {
            ADD_FAILURE() << dlerror();
            return nullptr;
        }
#define VQ_RESOLVE(name) host->name = reinterpret_cast<decltype(&::name)>(dlsym(host->handle, #name));
        VQ_SYNC_EXPORTS(VQ_RESOLVE)
#undef VQ_RESOLVE
        return host;
    }
    // After deinit nothing of the library is left running or allocated, so the copy can be unloaded.
    ~Host() {
        if (handle) {
            deinit_sync_svr();
            EXPECT_EQ(dlclose(handle), 0) << dlerror();
            EXPECT_EQ(dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << "the copy is still loaded";
        }
    }
    // Starts the library and routes its callbacks and log into the record.
    void start(bool threaded) {
        ASSERT_TRUE(init_sync_svr(threaded));
        ASSERT_TRUE(set_sync_screen_log_func(HostRecord::onLog, &record));
        ASSERT_TRUE(set_sync_svr_callback(HostRecord::onServer, &record));
        ASSERT_TRUE(set_sync_client_callback(HostRecord::onClient, &record));
        if (!threaded) {
            roll = [this] { sync_svr_thread_roll(0.0f); };
        }
    }
};

using syncTest::freePort;

// The library takes a port number, not 0: try free ports until a start succeeds (another test may take
// one between the look-up and the start).
int startOnFreePort(const std::function<bool(int)>& start) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        int port = freePort();
        if (start(port)) {
            return port;
        }
    }
    return 0;
}

size_t collect(char* bytes, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(bytes, size * count);
    return size * count;
}

struct Fetched {
    long status = 0;
    std::string body;
    std::string contentType;
};

Fetched fetch(int port, const std::string& path) {
    Fetched result;
    CURL* curl = curl_easy_init();
    std::string url = "http://127.0.0.1:" + std::to_string(port) + path;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
    if (curl_easy_perform(curl) == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
        char* type = nullptr;
        curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type);
        result.contentType = type ? type : "";
    }
    curl_easy_cleanup(curl);
    return result;
}

// A classroom of one teacher host and pupil hosts.
class Classroom : public ::testing::Test {
protected:
    std::unique_ptr<Host> addHost() {
        return Host::load(home.root() / ("libhost" + std::to_string(copies++) + ".so"));
    }
    // Waits until the condition holds: in roll mode by stepping every rolling host, otherwise on the
    // hosts' recorded events, with a bounded wait either way.
    bool waitFor(const std::vector<Host*>& hosts, const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            bool rolled = false;
            for (Host* host : hosts) {
                if (host->roll) {
                    host->roll();
                    rolled = true;
                }
            }
            if (!rolled) {
                std::unique_lock guard(hosts[0]->record.lock);
                hosts[0]->record.changed.wait_for(guard, std::chrono::milliseconds(20));
            }
            if (std::chrono::steady_clock::now() > deadline) {
                return done();
            }
        }
        return true;
    }
    void joinPupil(Host& pupil, int port, std::vector<Host*> everyone) {
        std::string list = std::string("127.0.0.1") + '\0' + '\0';
        ASSERT_TRUE(pupil.set_sync_server_info(list.c_str(), port));
        ASSERT_TRUE(pupil.start_sync_msg_client());
        ASSERT_TRUE(waitFor(everyone, [&] { return !pupil.record.find(&HostRecord::client, 1).empty(); }));
        auto connected = pupil.record.find(&HostRecord::client, 1)[0];
        EXPECT_EQ(connected.sendId, "127.0.0.1");
        EXPECT_EQ(connected.msgId, 0);
    }

    vqtest::TempHome home;
    int copies = 0;
};

TEST_F(Classroom, EveryExportResolvesAndOnlyTheListenListWorksBeforeInit) {
    auto host = addHost();
    ASSERT_TRUE(host);
#define VQ_CHECK(name) EXPECT_NE(reinterpret_cast<void*>(host->name), nullptr) << #name;
    VQ_SYNC_EXPORTS(VQ_CHECK)
#undef VQ_CHECK
    char byte = 1;
    EXPECT_FALSE(host->sync_svr_thread_roll(0.5f));
    EXPECT_FALSE(host->start_sync_msg_svr(freePort()));
    EXPECT_FALSE(host->set_sync_svr_callback(HostRecord::onServer, nullptr));
    EXPECT_FALSE(host->send_msg_to_client("vqid_x", 1, &byte, 1));
    EXPECT_FALSE(host->set_sync_server_info("127.0.0.1\0", 1));
    EXPECT_FALSE(host->set_sync_client_callback(HostRecord::onClient, nullptr));
    EXPECT_FALSE(host->start_sync_msg_client());
    EXPECT_STREQ(host->get_client_self_id(), "");
    EXPECT_FALSE(host->send_msg_to_peer("vqid_x", 1, &byte, 1));
    EXPECT_FALSE(host->start_sync_http_svr(freePort(), "/tmp"));
    EXPECT_FALSE(host->send_file_to_server("/a", "b", 0, 1, &byte, 1));
    EXPECT_FALSE(host->update_screenshot_to_server(&byte, 1));
    EXPECT_FALSE(host->update_file_in_server("/a", "b", true, 0, 1, &byte, 1));
    EXPECT_FALSE(host->sync_screen_log(2, "%s", "x"));
    EXPECT_FALSE(host->set_sync_screen_log_func(HostRecord::onLog, nullptr));
    EXPECT_FALSE(host->start_sync_media_svr(freePort()));
    EXPECT_FALSE(host->stop_sync_media_svr());
    EXPECT_FALSE(host->stop_sync_media_client_boardcast());
    EXPECT_FALSE(host->set_sync_client_media_callback(nullptr, nullptr));
    host->stop_sync_msg_svr();
    host->close_sync_msg_client();
    host->stop_sync_http_svr();
    // The listen list: dotted IPv4 texts, each with its NUL, ended by an empty text.
    const char* list = host->get_sync_svr_listen_ip();
    ASSERT_NE(list, nullptr);
    size_t used = 0;
    for (const char* text = list; *text; text += std::strlen(text) + 1) {
        in_addr address{};
        EXPECT_EQ(inet_pton(AF_INET, text, &address), 1) << text;
        EXPECT_NE(std::string(text).rfind("127.", 0), 0u) << "loopback is no use to classroom clients";
        used += std::strlen(text) + 1;
    }
    EXPECT_LT(used, 256u);
}

TEST_F(Classroom, ClientIdsAreRandomPerStartAndKeepTheirFormat) {
    auto first = addHost();
    auto second = addHost();
    ASSERT_TRUE(first && second);
    first->start(true);
    second->start(true);
    auto wellFormed = [](const std::string& id) {
        return id.size() == 37 && id.rfind("vqid_", 0) == 0 &&
               id.find_first_not_of("0123456789abcdef", 5) == std::string::npos;
    };
    std::string a = first->get_client_self_id();
    std::string b = second->get_client_self_id();
    EXPECT_TRUE(wellFormed(a)) << a;
    EXPECT_TRUE(wellFormed(b)) << b;
    EXPECT_NE(a, b);
    first->deinit_sync_svr();
    EXPECT_STREQ(first->get_client_self_id(), "");
    first->start(true);
    EXPECT_NE(first->get_client_self_id(), a);
}

TEST_F(Classroom, LogSinkGetsFormattedLinesAndTooLongOnesAreRefused) {
    auto host = addHost();
    ASSERT_TRUE(host);
    host->start(true);
    EXPECT_TRUE(host->sync_screen_log(2, "value=%d %s", 42, "ok"));
    std::string huge(5000, 'x');
    EXPECT_FALSE(host->sync_screen_log(2, "%s", huge.c_str()));
    EXPECT_EQ(host->record.log, std::vector<std::string>{"value=42 ok"});
}

TEST_F(Classroom, SecondInitKeepsRollModeAndRollSteppingRunsTheCallbacks) {
    auto teacher = addHost();
    auto pupil = addHost();
    ASSERT_TRUE(teacher && pupil);
    teacher->start(false);
    EXPECT_TRUE(teacher->init_sync_svr(true));
    pupil->start(false);
    int port = startOnFreePort(teacher->start_sync_msg_svr);
    ASSERT_GT(port, 0);
    joinPupil(*pupil, port, {teacher.get(), pupil.get()});
    ASSERT_TRUE(waitFor({teacher.get(), pupil.get()},
                        [&] { return !teacher->record.find(&HostRecord::server, 1).empty(); }));
    // Roll mode: the callbacks ran inside the test's own roll calls, whatever float those were given.
    EXPECT_EQ(teacher->record.find(&HostRecord::server, 1)[0].thread, std::this_thread::get_id());
    EXPECT_EQ(pupil->record.find(&HostRecord::client, 1)[0].thread, std::this_thread::get_id());
    EXPECT_TRUE(teacher->sync_svr_thread_roll(-3.0f));
    EXPECT_TRUE(teacher->sync_svr_thread_roll(1e9f));
}

// The whole exchange of a lesson, in both modes.
class Lesson : public Classroom, public ::testing::WithParamInterface<bool> {};

TEST_P(Lesson, HostsExchangeMessagesScreenshotsAndFilesThroughTheRelay) {
    bool threaded = GetParam();
    auto teacher = addHost();
    auto anna = addHost();
    auto ben = addHost();
    ASSERT_TRUE(teacher && anna && ben);
    std::vector<Host*> all = {teacher.get(), anna.get(), ben.get()};
    for (Host* host : all) {
        host->start(threaded);
    }
    std::filesystem::path root = home.root() / "share";
    int port = startOnFreePort(teacher->start_sync_msg_svr);
    int httpPort = startOnFreePort([&](int p) { return teacher->start_sync_http_svr(p, root.c_str()); });
    ASSERT_GT(port, 0);
    ASSERT_GT(httpPort, 0);
    joinPupil(*anna, port, all);
    joinPupil(*ben, port, all);
    std::string annaId = anna->get_client_self_id();
    std::string benId = ben->get_client_self_id();
    ASSERT_TRUE(waitFor(all, [&] { return teacher->record.find(&HostRecord::server, 1).size() == 2; }));

    // Pupil to pupil, pupil to teacher, teacher to pupils.
    ASSERT_TRUE(anna->send_msg_to_peer(benId.c_str(), 21, const_cast<char*>("to ben"), 6));
    ASSERT_TRUE(anna->send_msg_to_peer("vqzo_sync_server", 22, const_cast<char*>("to teacher"), 10));
    std::string both = annaId + "," + benId;
    ASSERT_TRUE(teacher->send_msg_to_client(both.c_str(), 23, const_cast<char*>("to all"), 6));
    ASSERT_TRUE(waitFor(all, [&] {
        return ben->record.find(&HostRecord::client, 3).size() == 2 &&
               anna->record.find(&HostRecord::client, 3).size() == 1 &&
               teacher->record.find(&HostRecord::server, 3).size() == 1;
    }));
    auto atBen = ben->record.find(&HostRecord::client, 3);
    bool fromAnna = atBen[0].msgId == 21 ? true : atBen[1].msgId == 21;
    EXPECT_TRUE(fromAnna);
    auto atTeacher = teacher->record.find(&HostRecord::server, 3)[0];
    EXPECT_EQ(atTeacher.sendId, annaId);
    EXPECT_EQ(atTeacher.data, "to teacher");
    EXPECT_EQ(anna->record.find(&HostRecord::client, 3)[0].sendId, "vqzo_sync_server");

    // A screenshot and a file in two parts, uploaded through the relay and fetched over HTTP.
    std::string jpeg = "\xFF\xD8 not really a picture \xFF\xD9";
    ASSERT_TRUE(anna->update_screenshot_to_server(jpeg.data(), static_cast<int>(jpeg.size())));
    ASSERT_TRUE(anna->send_file_to_server("/docs", "notes.txt", 0, 11, const_cast<char*>("hello "), 6));
    ASSERT_TRUE(anna->send_file_to_server("/docs", "notes.txt", 6, 11, const_cast<char*>("world"), 5));
    // The upload is logged before its part is written: wait for the file itself too.
    auto stored = [&] {
        std::ifstream in(root / "docs" / "notes.txt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {}) == "hello world";
    };
    ASSERT_TRUE(waitFor(all, [&] {
        return teacher->record.logLinesWith("update screen shot") == 1 &&
               teacher->record.logLinesWith("http svr upload file") == 2 && stored();
    }));
    std::thread fetcher([&] {
        Fetched shot = fetch(httpPort, "/screenshot/" + annaId);
        EXPECT_EQ(shot.status, 200);
        EXPECT_EQ(shot.body, jpeg);
        EXPECT_EQ(shot.contentType, "image/jpg");
        Fetched file = fetch(httpPort, "/docs/notes.txt");
        EXPECT_EQ(file.status, 200);
        EXPECT_EQ(file.body, "hello world");
        EXPECT_EQ(fetch(httpPort, "/screenshot/" + benId).status, 404);
    });
    // In roll mode the HTTP server answers only while the hosts roll.
    std::atomic<bool> fetched{false};
    std::thread done([&] {
        fetcher.join();
        fetched = true;
    });
    waitFor(all, [&] { return fetched.load(); });
    done.join();

    // Ben leaves: his host hears it at once, the teacher's through the relay.
    ben->close_sync_msg_client();
    auto benGone = ben->record.find(&HostRecord::client, 2);
    ASSERT_EQ(benGone.size(), 1u);
    EXPECT_EQ(benGone[0].msgId, 1);
    EXPECT_FALSE(ben->send_msg_to_peer(annaId.c_str(), 1, const_cast<char*>("x"), 1));
    ASSERT_TRUE(waitFor(all, [&] { return teacher->record.find(&HostRecord::server, 2).size() == 1; }));
    EXPECT_EQ(teacher->record.find(&HostRecord::server, 2)[0].recvId, benId);

    // The teacher stops the relay: Anna is disconnected normally.
    teacher->stop_sync_msg_svr();
    ASSERT_TRUE(waitFor(all, [&] { return !anna->record.find(&HostRecord::client, 2).empty(); }));
    EXPECT_EQ(anna->record.find(&HostRecord::client, 2)[0].msgId, 1);
}

INSTANTIATE_TEST_SUITE_P(BothModes, Lesson, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Threaded" : "Roll"; });

TEST_F(Classroom, MediaRelayForwardsABroadcastAndMediaClientsNeedAServerAddress) {
    auto host = addHost();
    ASSERT_TRUE(host);
    host->start(true);
    int port = startOnFreePort([&](int p) { return host->start_sync_media_svr(p); });
    ASSERT_NE(port, 0);

    vqtest::MediaPeer receiver(port);
    ASSERT_TRUE(receiver.sayReceiver());
    ASSERT_TRUE(host->record.waitForLog("Media receiver client bitrate"));
    vqtest::MediaPeer broadcaster(port);
    ASSERT_TRUE(broadcaster.sayBroadcaster());
    vqtest::Bytes format = vqtest::leWord(3);
    format.resize(8);  // a format of no streams
    ASSERT_TRUE(broadcaster.sendRecord(format));
    EXPECT_EQ(receiver.readRecord(), format);
    EXPECT_TRUE(host->stop_sync_media_svr());
    EXPECT_TRUE(receiver.closedByRelay());

    // No server address was given: nothing to connect to.
    EXPECT_FALSE(host->start_sync_media_client_boardcast(freePort()));
    EXPECT_FALSE(host->start_sync_media_client_receiver(freePort()));
    EXPECT_TRUE(host->stop_sync_media_client_boardcast());
    EXPECT_TRUE(host->stop_sync_media_client_receiver());
    EXPECT_FALSE(host->send_sync_media_data(nullptr));
    EXPECT_TRUE(host->set_sync_client_media_callback(nullptr, nullptr));
}

}  // namespace
