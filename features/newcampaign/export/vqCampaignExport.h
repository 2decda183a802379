#pragma once

#include "base/vqExportWriter.h"
#include "engine/core/CCObject.h"

#include <string>

class CampaignData;
class vqHttpResponse;
class vqJson;

// Writes a campaign's participation details into a folder the user chooses, behind a progress box whose
// Cancel ends it. The export holds itself from the chosen folder until its box closes, and ends as Cancel
// does when the session it started in is over.
class vqCampaignExport : public cocos2d::CCObject {
public:
    static constexpr const char* kStatisticsPath = "/rest/activity/statictics2.ashx";
    static constexpr const char* kFolderKey = "SaveDocDir";
    static constexpr float kPollSeconds = 1.0f;
    static constexpr int kStatisticsExport = -1;

    static vqCampaignExport* create(CampaignData* campaign);
    ~vqCampaignExport() override;

    // kStatisticsExport writes the detail table; the works exports are not in this version (the user is
    // told). False when nothing was started (cancelled, not offered).
    bool Start(int awardType);

    void OnStatisticsReply(int status, vqHttpResponse* response, void* userData);
    void OnPollDue(float);
    // Per frame while the export runs: a reply the ended session will never bring must not keep it alive.
    void update(float) override;
    void OnProgressBoxClosed(int eventId, int buttonId, void* box, void* sender);

    const std::string& GetFilePath() const { return m_file.Path(); }

private:
    vqCampaignExport() = default;
    bool ChooseFolder();
    void RequestStatistics(int taskId);
    bool WriteDetailTable(vqJson& data);
    bool IsSessionOver() const;
    void Finish();
    void Abort();
    void FailWriting();

    int m_campaignId = 0;
    std::string m_campaignName;
    std::string m_scopeName;
    std::string m_folder;
    int m_taskId = 0;
    int m_session = 0;
    int m_rowsWritten = 0;
    bool m_running = false;
    vqExportFile m_file;
};
