/*
 * Builds and reads a class's share link against the host of the configured share server. Both
 * directions reduce the setting to its bare host through HostOf, so LinkOf writes the same host
 * that ClassOf looks for. The free functions supply the setting, and the service method forwards
 * to them.
 */
#include "features/classmgr/vqClassShareLink.h"

#include "app/public/vqAppSettings.h"

#include <strings.h>

#include <climits>
#include <string_view>

namespace {

constexpr std::string_view kClassPage = "/class.aspx";
constexpr std::string_view kClassIdName = "class_id";
constexpr std::string_view kSchemeMark = "://";

// The digits the value starts with after blanks and a sign, as atol reads them; 0 when they are no
// positive number or do not fit 32 bits.
int LeadingNumber(std::string_view value) {
    size_t at = 0;
    while (at < value.size() && (value[at] == ' ' || (value[at] >= '\t' && value[at] <= '\r')))
        ++at;
    bool negative = false;
    if (at < value.size() && (value[at] == '+' || value[at] == '-'))
        negative = value[at++] == '-';
    long long number = 0;
    for (; at < value.size() && value[at] >= '0' && value[at] <= '9'; ++at) {
        number = number * 10 + (value[at] - '0');
        // Checked after each digit, so the long long cannot overflow however many digits follow.
        if (number > INT_MAX)
            return 0;
    }
    // "12abc" gives 12, while "-5" and "abc" give 0.
    return negative ? 0 : static_cast<int>(number);
}

}  // namespace

std::string vqClassShareLink::HostOf(const std::string& shareServer) {
    const size_t scheme = shareServer.find(kSchemeMark);
    std::string host =
        scheme == std::string::npos ? shareServer : shareServer.substr(scheme + kSchemeMark.size());
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    return host;
}

int vqClassShareLink::ClassOf(const std::string& text, const std::string& shareServer) {
    const std::string host = HostOf(shareServer);
    if (host.empty())
        return 0;
    const std::string_view whole(text);
    const size_t query = whole.find('?');
    const std::string_view beforeQuery = whole.substr(0, query);
    // Sought before the "?" alone, so a "://" inside a parameter value is not taken for the
    // scheme.
    const size_t scheme = beforeQuery.find(kSchemeMark);
    const std::string_view address =
        scheme == std::string_view::npos ? beforeQuery : beforeQuery.substr(scheme + kSchemeMark.size());
    // The length is compared first: it rules out extra text on either side and keeps the second
    // substr from starting past the end, which would throw.
    if (query == std::string_view::npos || address.size() != host.size() + kClassPage.size() ||
        address.substr(0, host.size()) != host || address.substr(host.size()) != kClassPage)
        return 0;
    std::string_view pairs = whole.substr(query + 1);
    pairs = pairs.substr(0, pairs.find('#'));
    while (!pairs.empty()) {
        const size_t stop = pairs.find('&');
        const std::string_view pair = pairs.substr(0, stop);
        const size_t equals = pair.find('=');
        const std::string_view name = pair.substr(0, equals);
        // Equal lengths come first because a string_view has no terminator and strncasecmp would
        // accept a mere prefix.
        if (name.size() == kClassIdName.size() &&
            strncasecmp(name.data(), kClassIdName.data(), name.size()) == 0)
            return equals == std::string_view::npos ? 0 : LeadingNumber(pair.substr(equals + 1));
        if (stop == std::string_view::npos)
            break;
        pairs = pairs.substr(stop + 1);
    }
    return 0;
}

std::string vqClassShareLink::LinkOf(unsigned classId, const std::string& shareServer) {
    return "http://" + HostOf(shareServer) + std::string(kClassPage) +
           "?webtype=1&class_id=" + std::to_string(classId);
}

int vqClassShareLink::ParseClassShareUrl(const std::string& url) {
    // The leading "::" picks the free function; without it the method would call itself.
    return ::ParseClassShareUrl(url);
}

int ParseClassShareUrl(const std::string& text) {
    return vqClassShareLink::ClassOf(text, vqApp::GetShareServer());
}

std::string MakeClassShareUrl(unsigned classId) {
    return vqClassShareLink::LinkOf(classId, vqApp::GetShareServer());
}
