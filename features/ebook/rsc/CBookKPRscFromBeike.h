#pragma once

#include "features/ebook/rsc/CBookKPRsc.h"

#include <string>

class CBookRscMainInfo;
class vqHttpResponse;

// The lesson preparations of one teacher or of one school for a chapter, in one group.
class CBookKPRscFromBeike : public CBookKPRsc {
public:
    static constexpr size_t kMaxRecords = 1000;
    static CBookKPRscFromBeike* create();

    bool CopyFrom(const CBookKPRsc* other) override;
    int GetSourceCode() const override { return teacherId == 1 ? 12 : 13; }
    bool Load() override;
    // False unless exactly one of the two ids is set.
    bool SetQuery(uint64_t indexId, int teacherId, int schoolId);
    // The preparation's items (a JSON array text) into the preparation group.
    void ConvertContent(const char* text, CBookRscMainInfo* origin);

    int teacherId = 0;
    int schoolId = 0;
    int pageSize = 20;

private:
    CBookKPRscFromBeike();
    void OnList(int status, vqHttpResponse* response, void* userData);
    std::string GroupName(const CBookRscMainInfo* origin) const;
};
