// The server table and the DNS cache come from servers (the table reply, the login reply's "dns_list")
// and from files they were saved to. Any of them may be applied and then routed with: nothing may crash,
// and a routed request always names the server of the item it found.
#include "app/public/vqApiSvr.h"
#include "base/vqJson.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

class FuzzOwner : public vqApiSvrOwner {
public:
    bool IsDnsCacheOn() override { return true; }
    std::string GetShareDir() override {
        static const std::string folder = [] {
            char name[] = "/tmp/fuzz_server_table.XXXXXX";
            const char* made = mkdtemp(name);
            return std::string(made ? made : "/tmp");
        }();
        return folder;
    }
    CVQHttpClient* CreateApiClient(int) override { return nullptr; }
    bool ReleaseHttpClient(CVQHttpClient*) override { return true; }
    void WriteRawLog(const std::string&) override {}
};

struct TableRelease {
    void operator()(vqApiSvr* table) const {
        table->clear();
        table->release();
    }
};

void routeEvery(vqApiSvr* table, vqJson* reply) {
    std::vector<std::string> paths = {"/", "/x.ashx", "//", "/rest/common/app_setting.ashx", "a/b", ""};
    if (std::vector<vqJsonNode*>* map = reply->getArray("path_map")) {
        for (vqJsonNode* node : *map) {
            if (node && node->kind == vqJsonNode::kObject && node->getObject())
                paths.push_back(std::string(node->getObject()->getString("key", "")) + "/f.ashx");
        }
    }
    for (const std::string& path : paths) {
        const char* host = nullptr;
        int port = -1;
        const char* server = table->ResolvePath(path.c_str(), &host, &port);
        if (!server && port != 0)
            std::abort();
        if (server && !host)
            std::abort();
        table->LookupDns(path);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    vqJson reply;
    if (!reply.parse(text.c_str()))
        return 0;
    std::unique_ptr<vqApiSvr, TableRelease> table(new vqApiSvr(std::make_shared<FuzzOwner>()));
    if (vqJson* dnsList = reply.getObject("dns_list", false))
        table->LoadDnsCache(dnsList);
    table->ApplyServerTable(&reply);
    table->ApplyDnsCache();
    routeEvery(table.get(), &reply);
    std::string dump;
    table->DumpServerTable(&dump);
    std::vector<vqNetCheckDomain> domains;
    table->CollectAppDomains(&domains, "app");
    return 0;
}
