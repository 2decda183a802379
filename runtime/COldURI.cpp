/*
 * Splits the text once, in the constructor, and answers lookups from the stored pieces, which are
 * kept as written with no percent decoding. The command is what follows the first slash before the
 * query, or else the last dotted part of the name.
 */
#include "runtime/COldURI.h"

#include <strings.h>

#include <algorithm>

COldURI::COldURI(const char* text) {
    const std::string whole = text ? text : "";
    const size_t nameEnd = whole.find_first_of("/?");
    m_strName = whole.substr(0, nameEnd);
    const size_t dot = m_strName.rfind('.');
    m_strCommand = dot == std::string::npos ? m_strName : m_strName.substr(dot + 1);
    const size_t question = whole.find('?');
    // For a.b/go?x=1 nameEnd is 3 and question is 6, so the 2 characters "go" are taken.
    if (nameEnd != std::string::npos && whole[nameEnd] == '/')
        m_strCommand = whole.substr(
            nameEnd + 1, question == std::string::npos ? std::string::npos : question - nameEnd - 1);
    if (question == std::string::npos)
        return;
    // Pairs until the end; a piece without "=" ends the reading.
    const std::string query = whole.substr(question + 1);
    size_t start = 0;
    while (start < query.size()) {
        size_t end = std::min(query.find('&', start), query.size());
        size_t equals = query.find('=', start);
        if (equals == std::string::npos || equals > end)
            break;
        m_params.push_back({query.substr(start, equals - start), query.substr(equals + 1, end - equals - 1)});
        start = end + 1;
    }
}

const char* COldURI::GetParam(const char* name) const {
    if (!name)
        return "";
    // Names match without regard to case and the first match wins.
    auto found = std::find_if(m_params.begin(), m_params.end(), [name](const KeyValueItem& item) {
        return strcasecmp(item.name.c_str(), name) == 0;
    });
    return found == m_params.end() ? "" : found->value.c_str();
}
