#pragma once

#include <string>

struct vqTrustedWebPlaces;

// Which page a text came from, as the bridge compares pages: "scheme://host[:port]" for http and https
// (lower case, default port left out), "file://" and the plain path for a local file; "" for any other
// address or a malformed one.
std::string vqPageOriginOf(const std::string& url);

// Only pages of the platform's origins, the web-app package folders and the local web-app server's web-app
// folders ("/reactapp/...") may call the client's modules: the local server's other files are data.
bool vqIsTrustedPage(const std::string& pageUrl, const vqTrustedWebPlaces& places,
                     const std::string& localServerBase);
