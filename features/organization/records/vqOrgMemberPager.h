#pragma once

#include "runtime/CVQHttpClient.h"

#include <string>
#include <vector>

class vqJson;
class vqNewOrganizationMemberInfo;

// The member pages of a list screen: the records loaded so far, the start of the next page and the page
// on its way. Each request carries its load and start, so a page of an earlier load, or one that is not
// the page now expected, is dropped instead of showing old rows or rows twice. UI thread only.
class vqOrgMemberPager {
public:
    static constexpr int kPageSize = 20;
    // Which fields of a member the list's reply is read for.
    enum class Fields { All, TitlesAndRoles, AdministratorMarks };

    explicit vqOrgMemberPager(Fields fields) : m_fields(fields) {}
    void SetFields(Fields fields) { m_fields = fields; }
    ~vqOrgMemberPager();
    vqOrgMemberPager(const vqOrgMemberPager&) = delete;
    vqOrgMemberPager& operator=(const vqOrgMemberPager&) = delete;

    // A new load from the first page; the records go, with their title reads.
    void Restart();
    // GETs the path with "&start=&count=" added, unless a page is on its way; shows the waiting box.
    bool Request(const std::string& pathAndQuery, cocos2d::CCObject* target, SEL_HttpResponse handler);

    struct Page {
        bool current = false;  // false: dropped, nothing changed
        bool ok = false;       // false: the failure was shown
        vqJson* data = nullptr;
        size_t firstNew = 0;  // the index of the page's first record
        bool full = false;    // a whole page came: another may follow
    };
    // Takes a page's reply in: its members are appended to the records.
    Page Take(int status, vqHttpResponse* response, void* userData);

    const std::vector<vqNewOrganizationMemberInfo*>& Records() const { return m_records; }
    int LoadedCount() const { return m_nLoaded; }
    bool IsLoading() const { return m_bLoading; }

private:
    void clear();

    Fields m_fields;
    std::vector<vqNewOrganizationMemberInfo*> m_records;  // retained
    int m_nLoaded = 0;
    bool m_bLoading = false;
    int m_nLoad = 0;
};
