// Small pages of the demo platform's own: one for each seeded web app whose address is on this server
// (its name and what it stands for), the agreements the login and registration screens link to, and the
// public site's frame that shows such a page under a title.

#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <initializer_list>
#include <string>

namespace demo {
namespace {

constexpr const char* kPageStyle =
    "<style>body{font-family:sans-serif;margin:40px;color:#333;font-size:20px}h1{color:#079f98}</style>";

std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

DemoReply htmlPage(const std::string& title, const std::string& body) {
    DemoReply reply;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>" + escaped(title) + "</title>" +
                 kPageStyle + "</head><body><h1>" + escaped(title) + "</h1>" + body + "</body></html>\n";
    return reply;
}

DemoReply notFound() {
    DemoReply reply;
    reply.status = 404;
    reply.contentType = "text/plain";
    reply.body = "No such page.";
    return reply;
}

// The path part of a seeded address on this server ("{base}/web/news/?x=1" gives "/web/news/").
std::string seededPath(const std::string& url) {
    const std::string base = "{base}";
    if (url.compare(0, base.size(), base) != 0)
        return std::string();
    return url.substr(base.size(), url.find_first_of("?#") - base.size());
}

// "/web/<name>/": the page of the seeded web app at that address. A partner's page says whether the open
// platform's code came with it; a code is shown as text only.
DemoReply seededWebAppPage(const DemoRequest& request, DemoContext& context) {
    for (const DbRow& row : context.db.select("SELECT name, kind, url FROM apps WHERE kind IN ('web', 'partner')")) {
        if (seededPath(row[2]) != request.path)
            continue;
        std::string body = "<p>This is the demo school's own page for <b>" + escaped(row[0]) + "</b>.</p>";
        if (row[1] == "partner")
            body += request.param("code").empty() ? "<p id=\"code\">No sign-in code came with this visit.</p>"
                                                  : "<p id=\"code\">Signed in with the code " +
                                                        escaped(request.param("code")) + ".</p>";
        return htmlPage(row[0], body);
    }
    return notFound();
}

// Each agreement answers for the student program's page and the parent program's document names (with
// their "_l" variant of some markets).
struct Agreement {
    std::initializer_list<const char*> pages;
    const char* title;
    const char* text;
};

const Agreement kAgreements[] = {
    {{"userservice_x.html", "userservice.html", "userservice_l.html"},
     "User agreement",
     "Use the Quillan demo school for learning and teaching only. Everything here is made up for the demo."},
    {{"userprivacy_x.html", "userprivacy.html", "userprivacy_l.html"},
     "Privacy policy",
     "The demo school keeps its data on this computer only and sends nothing to anyone."},
    {{"children.html", "children_l.html"},
     "Pupils' privacy agreement",
     "Pupils' names, classes and work in the demo school are invented and stay on this computer."},
    {{"schooluser.html", "schooluser_l.html"},
     "School service and privacy agreement",
     "The demo school's staff accounts exist for trying the client out; no real school is named."},
};

// "/vqzo/public/<page>": the agreements of the public site.
DemoReply agreementPage(const DemoRequest& request, DemoContext&) {
    const std::string prefix = "/vqzo/public/";
    const std::string page = request.path.substr(prefix.size());
    for (const Agreement& agreement : kAgreements) {
        for (const char* name : agreement.pages)
            if (page == name)
                return htmlPage(agreement.title, std::string("<p>") + agreement.text + "</p>");
    }
    return notFound();
}

// The public site's frame: a title over a page of this same site, given by "title" and "url". Any other
// address (another site, a script) is not framed.
constexpr const char* kFrameScript = R"(<iframe id="page" style="width:100%;height:80vh;border:0"></iframe>
<p id="refused" hidden>This frame shows only the platform's own pages.</p>
<script>
var query = new URLSearchParams(location.search);
document.getElementById('title').textContent = query.get('title') || '';
var target = null;
try { target = new URL(query.get('url') || '', location.href); } catch (e) {}
if (target && target.origin === location.origin) document.getElementById('page').src = target.href;
else document.getElementById('refused').hidden = false;
</script>)";

DemoReply framePage(const DemoRequest&, DemoContext&) {
    DemoReply reply = htmlPage("", kFrameScript);
    const std::string emptyHeading = "<h1></h1>";
    reply.body.replace(reply.body.find(emptyHeading), emptyHeading.size(), "<h1 id=\"title\"></h1>");
    return reply;
}

}  // namespace

void AddSeededPageRoutes(DemoRouter& router) {
    router.addPrefix("GET", "/web/", DemoAccess::Public, seededWebAppPage);
    router.addPrefix("GET", "/vqzo/public/", DemoAccess::Public, agreementPage);
    router.add("GET", "/public/web-frame/", DemoAccess::Public, framePage);
}

}  // namespace demo
