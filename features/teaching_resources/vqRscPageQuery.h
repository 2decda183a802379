#pragma once

class vqHttpParams;

// The fields of a resource list page after the kind and the node: sort order, sharing scope with its area
// or school, whose resources ("user_id"), list kind and the page. Both library designs send them.
struct vqRscPageQuery {
    enum ListKind { kAllResources = 1, kInAudit = 5, kRejected = 6 };
    enum Scope { kSchoolScope = 1, kPrivateScope = 4, kProvince = 5, kCity = 6, kCounty = 7, kNoScope = -1 };
    static constexpr int kPageSize = 15;

    int order = 0;
    int scope = kNoScope;
    int scopeAreaId = 0;  // the province, city, county or school of those scopes; 0 sends no scope
    int specialUserId = 0;
    int specialSchoolId = 0;
    int listKind = kAllResources;
    int pagesShown = 0;

    void AddTo(vqHttpParams* params) const;
};
