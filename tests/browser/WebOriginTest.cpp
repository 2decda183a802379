/*
 * Checks, in two tables, how an address is cut down to the origin it belongs to and which pages
 * count as trusted. Web addresses keep scheme, host and port, local files keep their whole path,
 * and an empty origin means that the address names no usable page.
 */
#include "browser/vqWebOrigin.h"

#include "platform/vqWebPageAppServices.h"

#include <gtest/gtest.h>

namespace {

TEST(WebOrigin, NamesThePageAnAddressBelongsTo) {
    struct Case {
        const char* url;
        const char* origin;
    } cases[] = {
        {"https://School.Example.com/app/index.html?x=1#top", "https://school.example.com"},
        {"https://school.example.com:443/", "https://school.example.com"},
        {"http://127.0.0.1:8080/a", "http://127.0.0.1:8080"},
        {"http://127.0.0.1:80", "http://127.0.0.1"},
        {"https://user@evil.example@school.example.com/", "https://school.example.com"},
        {"https://[::1]:9000/x", "https://[::1]:9000"},
        {"https://host:12x/", ""},
        {"https:///path", ""},
        {"file:///opt/apps/pkg/index.html?x#y", "file:///opt/apps/pkg/index.html"},
        {"file:///opt/apps/pkg/%2e%2e/secret.html", "file:///opt/apps/secret.html"},
        {"javascript:alert(1)", ""},
        {"vqshell://app", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(vqPageOriginOf(c.url), c.origin);
    }
}

TEST(WebOrigin, TrustsOnlyThePlatformsOwnPlaces) {
    vqTrustedWebPlaces places;
    // A bare host stands for https on the default port, so http or port 8443 on the same host is
    // refused.
    places.origins = {"school.example.com", "http://127.0.0.1:8080"};
    // The closing slash matters: without it /opt/apps/pkgother would match as well.
    places.folders = {"/opt/apps/pkg/"};
    struct Case {
        const char* page;
        bool trusted;
    } cases[] = {
        {"https://school.example.com", true},
        {"http://school.example.com", false},
        {"https://school.example.com:8443", false},
        {"https://evil.school.example.com", false},
        {"http://127.0.0.1:8080", true},
        {"https://school.example.com/app/index.html?a=1", true},
        // The local web-app server: its web apps, never its local files or canned replies.
        {"http://127.0.0.1:9090/reactapp/1005/index.html", true},
        {"http://127.0.0.1:9090/getlocal/shared.html?path=/home/u/Downloads/", false},
        {"http://127.0.0.1:9090/canned/a", false},
        {"http://127.0.0.1:9090", false},
        {"http://127.0.0.1:9091/reactapp/1/index.html", false},
        {"file:///opt/apps/pkg/index.html", true},
        {"file:///opt/apps/pkg", false},
        {"file:///opt/apps/pkgother/index.html", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(vqIsTrustedPage(c.page, places, "http://127.0.0.1:9090"), c.trusted);
    }
}

}  // namespace
