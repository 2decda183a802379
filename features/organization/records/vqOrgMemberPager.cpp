/*
 * Loads a member list page by page and keeps the records. Request asks from the count received so
 * far and sends that start, packed with the load number, as the user value. Take compares both
 * with the present state before it changes any of it, then appends the members. Restart raises the
 * load number, so replies still travelling no longer match.
 */
#include "features/organization/records/vqOrgMemberPager.h"

#include "base/vqJson.h"
#include "features/organization/records/vqNewOrganizationMemberInfo.h"
#include "features/organization/records/vqOrgPlatform.h"
#include "runtime/vqDialogServices.h"

#include <cstdint>

namespace {

// A page request's user value: the load it belongs to and the start it asked.
void* PageValue(int load, int start) {
    // With 64-bit pointers, load 2 and start 40 become 0x0000000200000028. The cast to uint32_t
    // keeps the start from spilling into the load's half.
    return reinterpret_cast<void*>((static_cast<intptr_t>(load) << 32) | static_cast<uint32_t>(start));
}
int LoadOf(void* value) {
    return static_cast<int>(reinterpret_cast<intptr_t>(value) >> 32);
}
int StartOf(void* value) {
    return static_cast<int>(static_cast<uint32_t>(reinterpret_cast<intptr_t>(value)));
}

}  // namespace

vqOrgMemberPager::~vqOrgMemberPager() {
    clear();
}

void vqOrgMemberPager::clear() {
    for (vqNewOrganizationMemberInfo* record : m_records) {
        // The title read has the record as its target, so it is cancelled before the pager lets go
        // of the record.
        record->cancelLoad();
        record->release();
    }
    m_records.clear();
}

void vqOrgMemberPager::Restart() {
    ++m_nLoad;
    m_nLoaded = 0;
    // Lets the new load ask at once, even while a page of the old one is on its way.
    m_bLoading = false;
    clear();
}

bool vqOrgMemberPager::Request(const std::string& pathAndQuery, cocos2d::CCObject* target,
                               SEL_HttpResponse handler) {
    CVQHttpClient* client = vqOrgPlatform::ApiClient();
    if (m_bLoading || !client)
        return false;
    const std::string url =
        pathAndQuery + "&start=" + std::to_string(m_nLoaded) + "&count=" + std::to_string(kPageSize);
    if (!client->Request(url.c_str(), target, handler, PageValue(m_nLoad, m_nLoaded)))
        return false;
    m_bLoading = true;
    GetDialogServices().ShowWaitingBoxOnRunningScene("", cocos2d::ccWHITE, cocos2d::ccBLACK);
    return true;
}

vqOrgMemberPager::Page vqOrgMemberPager::Take(int status, vqHttpResponse* response, void* userData) {
    // Comes before the check below, because a request whose page is dropped showed the box too.
    GetDialogServices().HideWaitingBox();
    Page page;
    // A reply of load 1 arriving in load 2 stops here and leaves m_bLoading to the newer request.
    if (LoadOf(userData) != m_nLoad || StartOf(userData) != m_nLoaded)
        return page;
    page.current = true;
    m_bLoading = false;
    vqJson* reply = vqOrgPlatform::GoodReply(status, response);
    page.data = reply ? reply->getObject("data", false) : nullptr;
    if (!page.data) {
        // Told, and the next "ShowNext" or entry asks again.
        vqOrgPlatform::ShowFailure(status, response);
        return page;
    }
    page.ok = true;
    if (m_nLoaded == 0)
        clear();
    page.firstNew = m_records.size();
    std::vector<vqJsonNode*>* list = page.data->getArray("memberlist");
    const int received = list ? static_cast<int>(list->size()) : 0;
    for (int i = 0; i < received; ++i) {
        vqJsonNode* element = (*list)[i];
        vqJson* object = element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        vqNewOrganizationMemberInfo* member = vqNewOrganizationMemberInfo::create(object);
        if (!member || member->userId <= 0)
            continue;
        if (m_fields == Fields::TitlesAndRoles) {
            member->isAdmin = false;
        } else if (m_fields == Fields::AdministratorMarks) {
            member->title = 0;
            member->role = 0;
        }
        // Balances the release in clear; the reference from create belongs to the autorelease
        // pool.
        member->retain();
        m_records.push_back(member);
    }
    // The next page starts after every entry the platform gave, shown or not.
    m_nLoaded += received;
    // Counts entries received, not records kept: 20 entries with 2 unusable ones add 18 records,
    // yet the page is full and the next start is 20 further on.
    page.full = received >= kPageSize;
    return page;
}
