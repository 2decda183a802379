#pragma once

#include "features/ebook/rsc/CBookKPRsc.h"

class CBookRscMainInfo;
class vqHttpResponse;

// A query of the school resource centre for a chapter (or of one user's own uploads there): records
// without content are asked for one by one.
class CBookKPRscFromRsc : public CBookKPRsc {
public:
    static constexpr size_t kMaxRecords = 1000;
    static CBookKPRscFromRsc* create();
    ~CBookKPRscFromRsc() override;

    bool CopyFrom(const CBookKPRsc* other) override;
    int GetSourceCode() const override;
    bool Load() override;
    bool Clear() override;
    bool SetQuery(uint64_t startIndex, int owner, int areaType, int areaId, int sortType, int extra);
    // False (asking for its detail) for a record without content.
    bool AddRecord(vqJson& record);

    int areaType = 0;
    int areaId = 0;
    int sortType = 0;
    int extra = 0;
    int pageSize = 40;

private:
    CBookKPRscFromRsc();
    void OnList(int status, vqHttpResponse* response, void* userData);
    void OnDetail(int status, vqHttpResponse* response, void* userData);
    void FinishRequest();
    bool IsKnown(int resourceId) const;
    void ConvertOldContent(vqJson& content, vqJson& record, CBookRscMainInfo* origin);
    void ConvertNewContent(std::vector<class vqJsonNode*>& entries, CBookRscMainInfo* origin);
    // Builds the element as a resource of that kind into the group, with the origin.
    void AddBuilt(vqJson& element, int kind, int groupType, bool nameFromPath, CBookRscMainInfo* origin);

    std::vector<CBookRscMainInfo*> m_records;  // retained
    int m_nOutstanding = 0;
};
