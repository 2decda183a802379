#pragma once

#include "ui/scene/CCommonScene.h"

#include <vector>

class CListView;
class CLCTable;
class CRscAuditHistroyInfo;
class CRscHistroyInfo;
class CRscInfo;

// The revisions of a resource ("RscInfo", with the revisions read so far in "HistroyList"): the current
// version first, then each stored one from the newest, with its time, its person and the note of the
// modification that replaced it. A tap on an older version opens it in the viewer; coming back after a
// modification reads the revisions again. With "RscHistroyType" 1 it shows the resource's audit log
// ("HistroyList" of audit entries) instead: reviewer, day and outcome.
class CRscHistroy : public CCommonScene {
public:
    static constexpr int kRowsPerPage = 12;
    static constexpr int kAuditMode = 1;

    static CRscHistroy* create();
    ~CRscHistroy() override;

    bool init() override;
    void onEnter() override;

    void ShowRevisionPage(int page);
    bool OnRevisionTableEvent(int id, void* p1, void* p2, void* userData);
    void ShowAuditPage(int page);
    bool OnAuditTableEvent(int id, void* p1, void* p2, void* userData);
    bool IsAuditMode() const { return mode == kAuditMode; }

    CLCTable* GetTable() const { return table; }
    CListView* GetList() const { return listView; }
    const std::vector<CRscInfo*>& GetVersions() const { return versions; }

private:
    CRscHistroy() = default;
    void TakeRevisions(const std::vector<CRscHistroyInfo*>& revisions);
    void BuildRevisionTable();
    void BuildAuditTable();
    void FillRevisionRow(int row, size_t version);
    void LoadHistory();
    void ClearVersions();

    CListView* listView = nullptr;
    CRscInfo* record = nullptr;               // retained
    std::vector<CRscHistroyInfo*> revisions;  // retained, newest first
    std::vector<CRscAuditHistroyInfo*> auditEntries;  // retained, in the log's order
    int mode = 0;
    std::vector<CRscInfo*> versions;          // retained: the record, then one per revision
    std::vector<int> versionRevisions;        // each version's revision number (the record's count first)
    CLCTable* table = nullptr;
    int shownRevisionCount = 0;
    float captionFontSize = 35;
};
