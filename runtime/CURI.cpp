#include "runtime/CURI.h"

#include "runtime/vqAppLaunchServices.h"

#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>

namespace {

constexpr const char* kShellScheme = "vqshell";
constexpr const char* kPackageParam = "_package_";

bool sameNoCase(const std::string& a, const char* b) {
    return strcasecmp(a.c_str(), b) == 0;
}

}  // namespace

CURI::CURI(const char* text) {
    Parse(text);
}

// A "://" ends the scheme only before the query or fragment starts: "vqapp?url=http://x/y" has no scheme
// of its own and keeps its parameters.
void CURI::Parse(const char* text) {
    m_strText = text ? text : "";
    const size_t queryStart = m_strText.find_first_of("?#");
    const size_t marker = m_strText.find("://");
    std::string rest;
    if (marker != std::string::npos && marker < queryStart) {
        m_strScheme = m_strText.substr(0, marker);
        rest = m_strText.substr(marker + 3);
    } else {
        m_strScheme = GetAppLaunchServices().GetOwnAppScheme();
        rest = m_strText;
    }
    m_strAddress = rest.substr(0, rest.find_first_of("/?"));
    const size_t question = rest.find('?');
    m_strLocation = rest.substr(0, question);
    if (question != std::string::npos)
        ReadQuery(rest.substr(question + 1));
}

// Each "&"-separated piece is a name, "=" and a value, or a name alone with an empty value; pieces without
// a name are skipped, so a doubled "&" never glues two names together.
void CURI::ReadQuery(const std::string& query) {
    m_strQuery.clear();
    size_t start = 0;
    while (start <= query.size()) {
        size_t end = std::min(query.find('&', start), query.size());
        std::string piece = query.substr(start, end - start);
        start = end + 1;
        size_t equals = piece.find('=');
        if (piece.empty() || equals == 0)
            continue;
        KeyValueItem item{piece.substr(0, equals),
                          equals == std::string::npos ? "" : piece.substr(equals + 1)};
        if (item.name == kPackageParam)
            m_strPackage = item.value;
        m_params.push_back(std::move(item));
        AppendToQuery(m_params.back());
    }
}

std::vector<KeyValueItem>::const_iterator CURI::Find(const char* name) const {
    if (!name)
        return m_params.end();
    return std::find_if(m_params.begin(), m_params.end(),
                        [name](const KeyValueItem& item) { return sameNoCase(item.name, name); });
}

const char* CURI::GetParam(const char* name, const char* defaultValue) const {
    auto found = Find(name);
    return found == m_params.end() ? defaultValue : found->value.c_str();
}

int CURI::GetParamInt(const char* name, int defaultValue) const {
    auto found = Find(name);
    if (found == m_params.end())
        return defaultValue;
    // Links come from messages and web pages: a number past the int range reads as 0, as text does, rather
    // than wrapping round to some other id.
    errno = 0;
    const long long value = std::strtoll(found->value.c_str(), nullptr, 10);
    const bool fits = errno != ERANGE && value >= std::numeric_limits<int>::min() &&
                      value <= std::numeric_limits<int>::max();
    return fits ? static_cast<int>(value) : 0;
}

void CURI::AddParam(const char* name, const char* value) {
    if (name && value)
        m_params.push_back({name, value});
}

void CURI::RemoveParam(const char* name) {
    auto found = Find(name);
    if (found != m_params.end())
        m_params.erase(found);
}

void CURI::ReplaceParamValue(const char* token, const char* value) {
    if (!token || !value)
        return;
    for (KeyValueItem& item : m_params) {
        if (sameNoCase(item.value, token))
            item.value = value;
    }
}

void CURI::RebuildQuery() {
    m_strQuery.clear();
    for (const KeyValueItem& item : m_params)
        AppendToQuery(item);
}

void CURI::AppendToQuery(const KeyValueItem& item) {
    if (!m_strQuery.empty())
        m_strQuery += '&';
    m_strQuery += item.name;
    if (!item.value.empty())
        m_strQuery += '=' + item.value;
}

std::string CURI::ToString(bool withQuery, bool useAppScheme) const {
    std::string text =
        useAppScheme && m_strScheme == kShellScheme ? GetAppLaunchServices().GetOwnAppScheme() : m_strScheme;
    text += "://";
    text += m_strLocation;
    if (withQuery && !m_strQuery.empty())
        text += m_cSeparator + m_strQuery;
    return text;
}

std::string CURI::GetPackageName() const {
    if (!m_strPackage.empty())
        return m_strPackage;
    std::string package = GetAppLaunchServices().GetPackageIdOfApp(m_strScheme);
    return package.empty() ? m_strScheme : package;
}
