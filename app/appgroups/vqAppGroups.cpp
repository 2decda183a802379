/*
 * Holds two independent sets of app groups: those from the agreement document, split by kind, and
 * the user's own list. The first set is replaced as a whole when the document's version changes,
 * the second whenever LoadMyAppList runs. The vectors own one reference to each group, so a
 * pointer taken from them is good only until the next reload unless it is retained.
 */
#include "app/appgroups/vqAppGroups.h"

#include "app/agreements/vqAgreements.h"
#include "app/public/vqAppGroupInfo.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"

#include <memory>

namespace {

// Indexed by Kind, so the order must follow that enum.
const char* const kListKeys[] = {"grouplist", "grouplist_teacher", "grouplist_student", "grouplist_manager"};

// A null document, a missing array and elements that are not objects are passed over silently.
template <typename Each>
void forEachObject(vqJson* json, const char* key, Each each) {
    std::vector<vqJsonNode*>* elements = json ? json->getArray(key) : nullptr;
    if (!elements)
        return;
    for (vqJsonNode* element : *elements)
        if (element->kind == vqJsonNode::kObject && element->getObject())
            each(element->getObject());
}

}  // namespace

vqAppGroups::vqAppGroups(std::shared_ptr<const vqSessionStoreHost> host, vqAgreements& agreements)
    : m_pHost(std::move(host)), m_agreements(agreements) {}

vqAppGroups::~vqAppGroups() {
    ClearAppGroups();
    ReleaseAll(&m_myApps);
}

void vqAppGroups::ReleaseAll(std::vector<vqAppGroupInfo*>* groups) {
    for (vqAppGroupInfo* group : *groups)
        group->release();
    groups->clear();
}

// The cached document is applied before this returns. If a refresh brings a newer one, the
// agreement calls OnAppGroupsAgreement.
bool vqAppGroups::RequestAppGroups() {
    vqUserRuleInfo* rule = m_agreements.GetAgreement(
        kAgreementType, this, (SEL_vqRuleCallBack)(&vqAppGroups::OnAppGroupsAgreement));
    return rule && LoadAppGroups(rule);
}

void vqAppGroups::OnAppGroupsAgreement(int, vqUserRuleInfo* rule) {
    if (!rule)
        return;
    LoadAppGroups(rule);
    // Fired after loading, so listeners already find the new groups.
    CGlobalEvent::Fire(vqEvents::kAppGroupsChanged, nullptr, nullptr);
}

bool vqAppGroups::LoadAppGroups(vqUserRuleInfo* rule) {
    if (!rule)
        rule = m_agreements.GetAgreement(kAgreementType, nullptr, nullptr);
    if (rule->m_nVersion == m_nVersion)
        return true;
    ClearAppGroups();
    // Set after ClearAppGroups, which resets it to 0, and before parsing, so a document that does
    // not parse is not tried again under the same version. With version 3 applied, another 3
    // changes nothing and a 4 replaces all groups.
    m_nVersion = rule->m_nVersion;
    auto document = std::make_unique<vqJson>();
    if (!document->parse(rule->m_strContent.c_str()))
        return true;
    for (int kind = 0; kind < kKinds; ++kind)
        forEachObject(document.get(), kListKeys[kind], [&](vqJson* object) {
            auto* group = new vqAppGroupInfo();
            group->ParseJson(object);
            m_groups[kind].push_back(group);
        });
    return true;
}

void vqAppGroups::ClearAppGroups() {
    for (std::vector<vqAppGroupInfo*>& groups : m_groups)
        ReleaseAll(&groups);
    m_nVersion = 0;
}

std::string vqAppGroups::MyAppsFile() const {
    const std::string folder = m_pHost->userFolder();
    return folder.empty() ? std::string() : folder + "myapplist.json";
}

bool vqAppGroups::LoadMyAppList(vqJson* appList) {
    // The user's own group goes too and is read back from its file, so additions not yet written
    // by SaveMyApps are lost here.
    ReleaseAll(&m_myApps);
    if (vqJson* recommended = appList ? appList->getObject("recom", false) : nullptr) {
        auto* group = new vqAppGroupInfo();
        group->ParseRecommendJson(recommended);
        m_myApps.push_back(group);
    }
    forEachObject(appList, "type", [this](vqJson* object) {
        auto* group = new vqAppGroupInfo();
        group->ParseTypeJson(object);
        m_myApps.push_back(group);
    });
    const std::string file = MyAppsFile();
    auto mine = std::make_unique<vqJson>();
    if (!file.empty() && mine->loadFromFile(file.c_str())) {
        auto* group = new vqAppGroupInfo();
        group->ParseJson(mine.get());
        // Overrides the id from the file, because FindMyAppsGroup recognises the group by this id
        // alone.
        group->m_nGroupId = vqAppGroupInfo::kMyAppsId;
        m_myApps.push_back(group);
    }
    return true;
}

vqAppGroupInfo* vqAppGroups::FindMyAppsGroup() const {
    for (vqAppGroupInfo* group : m_myApps)
        if (group->m_nGroupId == vqAppGroupInfo::kMyAppsId)
            return group;
    return nullptr;
}

vqAppGroupInfo* vqAppGroups::MakeMyAppsGroup() {
    vqAppGroupInfo* mine = FindMyAppsGroup();
    if (!mine) {
        mine = new vqAppGroupInfo();
        mine->m_nGroupId = vqAppGroupInfo::kMyAppsId;
        // The reference from new passes to the vector and is given back by ReleaseAll.
        m_myApps.push_back(mine);
    }
    return mine;
}

void vqAppGroups::AddToMyApps(int appId) {
    vqAppGroupInfo* mine = MakeMyAppsGroup();
    // Removing first keeps the id unique: adding 5 to 3, 5, 8 gives 3, 8, 5. The change stays in
    // memory until SaveMyApps.
    mine->RemoveApp(appId);
    mine->m_appIds.push_back(appId);
}

bool vqAppGroups::SaveMyApps() {
    vqAppGroupInfo* mine = FindMyAppsGroup();
    const std::string file = MyAppsFile();
    if (!mine || file.empty())
        return false;
    vqJson json;
    mine->SaveJson(&json);
    vq_make_parent_dirs(file.c_str());
    return json.saveToFile(file.c_str());
}
