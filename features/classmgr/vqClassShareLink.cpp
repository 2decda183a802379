#include "features/classmgr/vqClassShareLink.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "base/vqJson.h"

#include <strings.h>

#include <climits>
#include <string_view>

namespace {

constexpr const char* kClassPage = "/class.aspx";
constexpr int kWebServerKind = 5;
constexpr std::string_view kClassIdName = "class_id";

// 0 unless every character is a digit and the number fits a positive int.
int PositiveNumber(const std::string& text) {
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
        if (value > INT_MAX)
            return 0;
    }
    return static_cast<int>(value);
}

}  // namespace

int vqClassShareLink::ParseClassShareUrl(const std::string& url) {
    const vqHostPort* server = vqApp::GetServer(kWebServerKind, false);
    return server ? ClassOf(url, vqApiSvr::AddressOf(*server)) : 0;
}

int vqClassShareLink::ClassOf(const std::string& url, const std::string& webServer) {
    const size_t query = url.find('?');
    if (webServer.empty() || query == std::string::npos || url.compare(0, query, webServer + kClassPage) != 0)
        return 0;
    const size_t end = url.find('#', query);
    const std::string pairs =
        url.substr(query + 1, end == std::string::npos ? std::string::npos : end - query - 1);
    int classId = 0;
    bool named = false;
    for (size_t start = 0; start <= pairs.size();) {
        size_t stop = pairs.find('&', start);
        if (stop == std::string::npos)
            stop = pairs.size();
        const std::string pair = pairs.substr(start, stop - start);
        const size_t equals = pair.find('=');
        if (equals == kClassIdName.size() && strncasecmp(pair.c_str(), kClassIdName.data(), equals) == 0) {
            // Two values would leave the class to whoever reads the link.
            if (named)
                return 0;
            named = true;
            classId = PositiveNumber(pair.substr(equals + 1));
        }
        start = stop + 1;
    }
    return classId;
}
