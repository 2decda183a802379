#include "app/AppDelegateBase.h"
#include "app/public/vqApiSvr.h"

#include "runtime/vqTextTables.h"

#include <string>
#include <vector>

namespace {

std::string withoutScheme(const std::string& host) {
    size_t scheme = host.find("://");
    return scheme == std::string::npos ? host : host.substr(scheme + 3);
}

}  // namespace

void AppDelegateBase::DumpServerTable(std::string* out) {
    GetApiSvr()->DumpServerTable(out);
}

void AppDelegateBase::BuildNetCheckDomains(std::vector<vqNetCheckDomain>* list) {
    // The identity server is the login server, always reached over https.
    list->push_back({"https://" + withoutScheme(m_serverEntries.Get(kLoginServer).host),
                     GetMsgString("@msg_logindomain_showname"), 2});
    struct Line {
        int kind;
        const char* name;
        int lineKind;
    } const lines[] = {
        {10, "@msg_uploaddomain_showname", 4}, {1, "@msg_imagedomain_showname", 6},
        {2, "@msg_filedomain_showname", 5},    {4, "@msg_imdomain_showname", 7},
        {7, "@msg_paydomain_showname", 3},
    };
    for (const Line& line : lines) {
        const vqHostPort* server = m_serverEntries.GetServer(line.kind, false);
        if (server && !server->host.empty())
            list->push_back({vqNetCheckDomain::UrlOf(server->host), GetMsgString(line.name), line.lineKind});
    }
    GetApiSvr()->CollectAppDomains(list, GetMsgString("@msg_appdomain_typeshowname"));
}
