// A full receiver of the broadcast benchmark: a host process that loads libvqSyncScreenSvr.so, connects
// its message client to the message relay, starts the media receiver and shows the stream in a "testApp"
// window of its own. It writes one line "stamp microseconds" for every new stamp its window shows (the
// monotonic clock, which all the benchmark's processes share) until it is sent SIGTERM.
//   sync_full_receiver_host <message port> <media port> <window x> <window y> <paint log> <sound file>
#include "bench/SyncScreenSvr/BroadcastStamp.h"
#include "testing/X11TestScreen.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

std::atomic<bool> gRunning{true};

template <class F>
F* exported(void* library, const char* name) {
    return reinterpret_cast<F*>(dlsym(library, name));
}

int64_t nowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: %s message-port media-port x y paint-log sound-file\n", argv[0]);
        return 2;
    }
    std::signal(SIGTERM, [](int) { gRunning = false; });
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", argv[6], 1);
    void* library = dlopen(VQ_SYNC_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 1;
    }
    auto init = exported<bool(bool)>(library, "init_sync_svr");
    auto deinit = exported<void()>(library, "deinit_sync_svr");
    auto roll = exported<bool(float)>(library, "sync_svr_thread_roll");
    auto logTo = exported<bool(void (*)(int, const char*, void*), void*)>(library, "set_sync_screen_log_func");
    auto server = exported<bool(const char*, int)>(library, "set_sync_server_info");
    auto messages = exported<bool()>(library, "start_sync_msg_client");
    auto closeMessages = exported<void()>(library, "close_sync_msg_client");
    auto receive = exported<bool(int)>(library, "start_sync_media_client_receiver");
    auto stopReceiving = exported<bool()>(library, "stop_sync_media_client_receiver");

    vqtest::X11TestScreen screen;
    uint32_t window = screen.titledWindow("testApp", std::atoi(argv[3]), std::atoi(argv[4]), broadcastStamp::kWindowWidth,
                                          broadcastStamp::kWindowHeight, 0x336699, static_cast<uint32_t>(getpid()));
    init(true);
    logTo([](int, const char*, void*) {}, nullptr);
    const char addresses[] = "127.0.0.1\0";
    server(addresses, std::atoi(argv[1]));
    messages();
    receive(std::atoi(argv[2]));
    std::thread rolling([&] {
        while (gRunning) {
            roll(0.002f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });

    FILE* log = std::fopen(argv[5], "w");
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    int last = -1;
    while (gRunning && log) {
        int stamp = broadcastStamp::read(connection, window);
        if (stamp > last) {
            last = stamp;
            std::fprintf(log, "%d %lld\n", stamp, static_cast<long long>(nowUs()));
            std::fflush(log);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    xcb_disconnect(connection);
    if (log) {
        std::fclose(log);
    }
    rolling.join();
    stopReceiving();
    closeMessages();
    deinit();
    return 0;
}
