// The platform's links for rating it and for reporting a problem, which the settings home opens in the
// browser with the user's id after them.

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <string>

namespace demo {
namespace {

// The two pages the links lead to: the demo keeps no ratings or reports, and says so.
DemoReply page(const char* title, const char* text) {
    DemoReply reply;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = std::string("<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>") + title +
                 "</title></head><body><h1>" + title + "</h1><p>" + text + "</p></body></html>\n";
    return reply;
}

DemoReply evaluatePage(const DemoRequest&, DemoContext&) {
    return page("Rate the platform", "The demo school keeps no ratings: thank you for looking.");
}

DemoReply reportPage(const DemoRequest&, DemoContext&) {
    return page("Report a problem", "The demo school takes no reports; tell whoever runs this demo.");
}

DemoReply accessReport(const DemoRequest&, DemoContext& context) {
    vqJson body;
    body.setStdString("evaluate", WithBaseUrl(context.db.meta("access_evaluate"), context.baseUrl));
    body.setStdString("report", WithBaseUrl(context.db.meta("access_report"), context.baseUrl));
    return JsonReply(body);
}

}  // namespace

void AddAccessReportRoutes(DemoRouter& router) {
    router.add("GET", "/connect/access/report", DemoAccess::Session, accessReport);
    router.add("GET", "/connect/access/evaluate.html", DemoAccess::Public, evaluatePage);
    router.add("GET", "/connect/access/report.html", DemoAccess::Public, reportPage);
}

}  // namespace demo
