#pragma once

#include "features/ebook/rsc/CBookKPRsc.h"

class vqHttpResponse;

// The teacher's own list of a chapter kept on the platform: record type 1 the selection used in class,
// 2 the favourites. Saves go one at a time, in order.
class CBookKPRscFromKV : public CBookKPRsc {
public:
    enum RecordType { kSelection = 1, kFavourites = 2 };
    static constexpr size_t kMaxElements = 10000;

    static CBookKPRscFromKV* create();

    bool CopyFrom(const CBookKPRsc* other) override;
    int GetSourceCode() const override;
    bool Load() override;
    // False, sending nothing, while no load of the list has succeeded: what the server holds is unknown
    // and must not be written over.
    bool Save(bool interactive) override;
    // owner 0: the signed-in user.
    bool SetKPId(uint64_t chapterId, int recordType, int owner);
    bool ParseContent(vqJson& content);
    bool ToJson(vqJson& out) const;

    bool IsLoadSucceeded() const { return m_bLoadSucceeded; }
    bool IsSaving() const { return m_bSaving; }

private:
    CBookKPRscFromKV();
    void AddMember(vqJson& content, const char* word, int type);
    void OnLoaded(int status, vqHttpResponse* response, void* userData);
    void SendSave();
    void OnSaved(int status, vqHttpResponse* response, void* userData);

    bool m_bLoadSucceeded = false;
    bool m_bSaving = false;
    bool m_bSaveWaiting = false;
    bool m_bInteractive = false;
    uint64_t m_nSavedSerial = 0;
};
