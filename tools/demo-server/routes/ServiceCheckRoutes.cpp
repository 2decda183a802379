// The web service's health page the client's network check asks for.

#include "tools/demo-server/DemoHttp.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

namespace demo {
namespace {

// Open to anyone, signed in or not, and telling nothing about the platform: the check runs before and
// after a login, and only the status counts.
DemoReply serviceCheck(const DemoRequest&, DemoContext&) {
    DemoReply reply;
    reply.contentType = "text/plain";
    reply.body = "OK";
    return reply;
}

}  // namespace

void AddServiceCheckRoutes(DemoRouter& router) {
    router.add("GET", "/monitor.aspx", DemoAccess::Public, serviceCheck);
}

}  // namespace demo
