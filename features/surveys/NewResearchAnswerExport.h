#pragma once

#include "engine/core/CCObject.h"

#include <deque>
#include <string>
#include <vector>

class CUserAnswerInfo;
class NewResearchInfo;
class vqHttpResponse;

// The export of every answer sheet of a survey to one CSV file in a folder the user chooses: the
// respondents' ids, then for each their answers, zones, school name and profile (four replies, whatever
// fails), eight respondents at a time, under a progress box whose Cancel ends the export. The file is
// written once every reply is in and opened in the desktop's program. An anonymous survey's export asks
// nothing about the people.
class NewResearchAnswerExport : public cocos2d::CCObject {
public:
    static constexpr const char* kRespondentsPath =
        "/questionnaire/base/getsubmmituseridlist?questid=%s&begin=0&count=-1";
    static constexpr int kMostRespondents = 5000;
    static constexpr size_t kInFlight = 8;
    static constexpr int kRepliesEach = 4;

    explicit NewResearchAnswerExport(NewResearchInfo* survey);
    ~NewResearchAnswerExport() override;

    bool IsRunning() const { return running; }
    // Asks for the folder, then fetches and writes; nothing when an export is on its way.
    void ChooseExportFolder();
    void RequestRespondents();
    void OnRespondentsReply(int status, vqHttpResponse* response, void* userData);
    void OnAnswerReply(int status, vqHttpResponse* response, void* userData);
    void OnZonesReply(int status, vqHttpResponse* response, void* userData);
    void OnSchoolNameReply(int status, vqHttpResponse* response, void* userData);
    void OnExtInfoReply(int status, vqHttpResponse* response, void* userData);
    void OnProgressBoxButton(int eventId, int buttonId, void* box, void* sender);

    const std::string& GetFilePath() const { return filePath; }

private:
    void Start(const std::vector<int>& ids);
    void SendNext();
    void RequestUserAnswer(CUserAnswerInfo* record);
    void RequestUserZones(CUserAnswerInfo* record);
    void RequestSchoolName(CUserAnswerInfo* record);
    void RequestUserExtInfo(CUserAnswerInfo* record);
    size_t IndexOf(const CUserAnswerInfo* record) const;
    CUserAnswerInfo* RecordOf(void* userData) const;
    void Count(CUserAnswerInfo* record, int replies = 1);
    void CheckExportDone();
    bool OpenExportFile(const std::string& text, std::string* error);
    void Finish();
    void Tell(const char* key) const;

    NewResearchInfo* survey = nullptr;  // retained
    bool running = false;
    std::string saveFolder;
    std::string filePath;
    std::vector<CUserAnswerInfo*> records;  // retained, in the list's order
    std::deque<CUserAnswerInfo*> waiting;   // not asked about yet
    std::vector<int> repliesOf;             // by record, counted so far
    size_t inFlight = 0;
    int expectedReplies = 0;
    int receivedReplies = 0;
};
