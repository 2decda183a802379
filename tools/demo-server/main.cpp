// quillan-demo-server: the local stand-in for the school platform's servers.
//
//   quillan-demo-server [--host 127.0.0.1] [--port N] [--db FILE] [--seed DIR] [--reset]
//                       [--client-home DIR] [--exit-with-parent] [--build-only]
//                       [--live-design first|second]
//
// --live-design chooses which design of the live lessons the client opens (the second, as seeded,
// unless asked); it is set at every start.
// The first line of the output is the server's base URL; the seeded accounts follow.

#include "tools/demo-server/DemoClientHome.h"
#include "tools/demo-server/DemoDatabase.h"
#include "tools/demo-server/DemoLiveDesign.h"
#include "tools/demo-server/DemoSeed.h"
#include "tools/demo-server/DemoServer.h"

#include <sys/prctl.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct Arguments {
    demo::DemoServer::Options server;
    std::filesystem::path db;  // empty: in memory
    std::filesystem::path seed = demo::DemoSeed::DefaultFolder();
    // Empty: no client settings are written.
    std::filesystem::path clientHome;
    // Matters for a database file; one in memory is built anew at each start.
    bool reset = false;
    bool exitWithParent = false;
    bool buildOnly = false;  // make sure the database exists, then end
    demo::DemoLiveDesign::Design liveDesign = demo::DemoLiveDesign::Design::Second;
};

// Stops at the first bad option, so *out may be partly filled when this returns false.
bool parse(int argc, char** argv, Arguments* out) {
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        // An option that needs a value but stands last fails its branch and falls to the final
        // else, so a closing "--port" is reported as incomplete. A value is taken as it stands:
        // "--db --reset" names a file "--reset".
        const bool hasValue = i + 1 < argc;
        if (name == "--reset") {
            out->reset = true;
        } else if (name == "--build-only") {
            out->buildOnly = true;
        } else if (name == "--exit-with-parent") {
            out->exitWithParent = true;
        } else if (name == "--host" && hasValue) {
            out->server.host = argv[++i];
        } else if (name == "--port" && hasValue) {
            out->server.port = std::atoi(argv[++i]);
        } else if (name == "--db" && hasValue) {
            out->db = argv[++i];
        } else if (name == "--seed" && hasValue) {
            out->seed = argv[++i];
        } else if (name == "--client-home" && hasValue) {
            out->clientHome = argv[++i];
        } else if (name == "--live-design" && hasValue) {
            if (!demo::DemoLiveDesign::Parse(argv[++i], &out->liveDesign)) {
                // argv[i] is already the rejected value here, since the Parse call moved i
                // forward.
                std::fprintf(stderr, "--live-design is first or second, not %s\n", argv[i]);
                return false;
            }
        } else {
            std::fprintf(stderr, "unknown or incomplete option: %s\n", name.c_str());
            return false;
        }
    }
    return true;
}

bool openDatabase(const Arguments& args, demo::DemoDatabase& db, std::string* error) {
    if (args.db.empty())
        return db.open("") && demo::DemoSeed::Build(args.seed, db, error);
    return demo::DemoSeed::OpenFile(args.seed, args.db, args.reset, db, error);
}

// Any number outside 1 to 3 prints as "user" rather than failing.
const char* roleName(int role) {
    switch (role) {
        case 1:
            return "pupil";
        case 2:
            return "parent";
        case 3:
            return "teacher";
        default:
            return "user";
    }
}

void printAccounts(const Arguments& args, demo::DemoDatabase& db) {
    std::printf("Demo accounts (login name / password / phone):\n");
    // The accounts are read from the seed folder, not from the database; the SMS code below does
    // come from the database.
    for (const demo::DemoAccount& account : demo::DemoSeed::Accounts(args.seed)) {
        std::printf("  %-14s %-10s %-12s %-7s %s%s\n", account.loginName.c_str(), account.password.c_str(),
                    account.phone.empty() ? "-" : account.phone.c_str(), roleName(account.role),
                    account.name.c_str(), account.locked ? " (locked)" : "");
    }
    std::printf("SMS sign-in code for every account: %s\n",
                db.selectOne("SELECT value FROM meta WHERE key = 'sms_code'", {}).c_str());
}

// Blocks until SIGINT or SIGTERM; the signals are blocked in every thread started after this.
sigset_t blockStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // The caller hands this same set to sigwait, which needs its signals blocked beforehand.
    return signals;
}

}  // namespace

// Exit codes: 2 for bad options, 1 for a start that failed, 0 after --build-only or a stop signal.
int main(int argc, char** argv) {
    Arguments args;
    if (!parse(argc, argv, &args))
        return 2;
    // The kernel sends SIGTERM when the parent dies, so that death takes the same way out as an
    // ordinary stop request: sigwait below receives it.
    if (args.exitWithParent)
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // Must come before the server starts its threads, which inherit the mask. A thread with
    // SIGTERM unblocked could take the signal and end the process without server.stop(). A signal
    // that arrives during the start stays pending until sigwait.
    sigset_t stopSignals = blockStopSignals();

    std::string error;
    demo::DemoDatabase db;
    if (!openDatabase(args, db, &error)) {
        std::fprintf(stderr, "quillan-demo-server: %s\n", error.c_str());
        return 1;
    }
    // Applied before the --build-only exit, so a database that is only built carries the chosen
    // design too.
    if (!demo::DemoLiveDesign::Apply(db, args.liveDesign)) {
        std::fprintf(stderr, "quillan-demo-server: cannot set the live lessons' design\n");
        return 1;
    }
    if (args.buildOnly) {
        std::printf("Demo database ready: %s\n", args.db.empty() ? "(in memory)" : args.db.c_str());
        return 0;
    }
    // The server is declared after db and so is destroyed before it.
    demo::DemoServer server(db, args.server);
    if (!server.start(&error)) {
        std::fprintf(stderr, "quillan-demo-server: %s\n", error.c_str());
        return 1;
    }
    // Whoever launches the program reads the base URL from the first line, so nothing may be
    // printed to stdout ahead of it on this path.
    std::printf("%s\n", server.baseUrl().c_str());
    std::printf("IM server: %s\n", server.imAddress().c_str());
    std::printf("Object store: %s\n", server.ossEndpoint().c_str());
    // Written after the start because the settings take the running server's base URL and IM
    // address.
    if (!args.clientHome.empty()) {
        if (!demo::DemoClientHome::Write(args.clientHome, demo::DemoClientHome::ProgramDataFolders(),
                                         server.baseUrl(), db, &error, server.imAddress())) {
            std::fprintf(stderr, "quillan-demo-server: %s\n", error.c_str());
            return 1;
        }
        std::printf("Client settings written under %s\n", args.clientHome.c_str());
    }
    printAccounts(args, db);
    // Output to a pipe is buffered in full, and main now blocks: without the flush a reader would
    // not see the URL until the server ended.
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
    server.stop();
    return 0;
}
