// Requests of the demo platform come from the network. The input is one request as text:
//   "METHOD /path?query\n" then the Cookie header's value, a line, then the body. A cookie of "$session" is
// replaced by a live session's token so that the session routes are reached too. Every request must get a
// reply with a status, never a crash.
#include "tests/fuzz/FuzzLines.h"
#include "tools/demo-server/DemoDatabase.h"
#include "tools/demo-server/DemoHttp.h"
#include "tools/demo-server/DemoPasswords.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/DemoSeed.h"
#include "tools/demo-server/DemoSessions.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

struct Platform {
    demo::DemoDatabase db;
    demo::DemoSessions sessions{db, 3600, demo::DemoSessions::SystemClock()};
    demo::DemoRouter router{db, sessions, "http://127.0.0.1:1"};
    std::string token;

    Platform() {
        std::string error;
        if (!db.open("") || !demo::DemoSeed::Build(demo::DemoSeed::DefaultFolder(), db, &error))
            std::abort();
        demo::AddDemoRoutes(router);
        token = sessions.open(2001);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Platform platform;
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t at = 0;
    const std::string requestLine = lineAt(text, &at);
    const std::string cookie = lineAt(text, &at);

    demo::DemoRequest request;
    size_t space = requestLine.find(' ');
    request.method = requestLine.substr(0, space);
    std::string target = space == std::string::npos ? "/" : requestLine.substr(space + 1);
    size_t question = target.find('?');
    request.path = target.substr(0, question);
    if (question != std::string::npos)
        request.query = demo::ParseUrlEncoded(target.substr(question + 1));
    request.cookies = demo::ParseCookieHeader(cookie == "$session" ? "sc1=" + platform.token : cookie);
    request.body = text.substr(at);
    request.form = demo::ParseUrlEncoded(request.body);

    demo::DemoReply reply = platform.router.handle(request);
    if (reply.status < 100 || reply.status > 599)
        std::abort();
    return 0;
}
