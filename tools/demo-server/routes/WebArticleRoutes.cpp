// A news site outside the platform, for pasting web addresses into content: an article page whose story
// the seeded site rule ("WebSiteProterty" of app 11) picks out of its menu and footer, with a picture
// beside the page, a lazy-loading one and one that is missing. An outside site never sees the platform's
// login: a request carrying the session cookie is refused, so a client that leaked it gets no article.

#include "tools/demo-server/DemoPng.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <string>

namespace demo {
namespace {

constexpr const char* kArticlePage = R"(<!doctype html>
<html><head><meta charset="utf-8"><title>Sports day at Riverside Primary</title></head>
<body><div class="site-menu">Home | News | Contact</div>
<div class="news-story" id="story">
<p>The pupils ran in the <strong>relay</strong> race.</p>
<img src="./pictures/track.png">
<p>Parents cheered from the stands.</p>
<img src="data:image/gif;base64,R0lGODlhAQABAAAAACw=" data-src="{base}/demo/web/pictures/cup.png">
<img src="./pictures/missing.png">
<script>trackVisit();</script>
</div>
<div class="site-footer">Copyright Riverside News</div></body></html>
)";

DemoReply refusedIfSignedIn(const DemoRequest& request, DemoReply reply) {
    if (!request.cookie("sc1").empty()) {
        DemoReply refused;
        refused.status = 403;
        refused.contentType = "text/plain";
        refused.body = "An outside site was sent the platform's login.";
        return refused;
    }
    return reply;
}

DemoReply articlePage(const DemoRequest& request, DemoContext& context) {
    DemoReply reply;
    reply.contentType = "text/html";
    reply.body = kArticlePage;
    for (size_t at = reply.body.find("{base}"); at != std::string::npos; at = reply.body.find("{base}", at))
        reply.body.replace(at, 6, context.baseUrl);
    return refusedIfSignedIn(request, reply);
}

// A square in one colour.
DemoReply picture(const DemoRequest& request, int side, unsigned char r, unsigned char g, unsigned char b) {
    std::string pixels;
    for (int i = 0; i < side * side; ++i)
        pixels += {static_cast<char>(r), static_cast<char>(g), static_cast<char>(b)};
    DemoReply reply;
    reply.contentType = "image/png";
    reply.body = DemoPng::Encode(side, side, 3, pixels);
    return refusedIfSignedIn(request, reply);
}

}  // namespace

void AddWebArticleRoutes(DemoRouter& router) {
    router.add("GET", "/demo/web/article.html", DemoAccess::Public, articlePage);
    router.add("GET", "/demo/web/pictures/track.png", DemoAccess::Public,
               [](const DemoRequest& request, DemoContext&) { return picture(request, 64, 40, 160, 60); });
    router.add("GET", "/demo/web/pictures/cup.png", DemoAccess::Public,
               [](const DemoRequest& request, DemoContext&) { return picture(request, 32, 230, 190, 30); });
}

}  // namespace demo
