#pragma once

#include "engine/core/CCObject.h"
#include "runtime/CVQEvent.h"

#include <vector>

class CBookRangeBase;
class vqHttpResponse;

// The stage, subject and volume the catalogue is narrowed to, each step's choices loaded from the server
// once the step before is chosen, and the choice kept in the settings ("classtool"/"selectbook", or
// "selectbook_admin" for the administrators' lists). Fires kReady whenever every request has been
// answered, so that the screen builds its controls again.
class CBookRangeSelection : public cocos2d::CCObject, public CVQEvent {
public:
    enum Event { kReady = 1 };
    static constexpr size_t kMaxChoices = 200;
    static CBookRangeSelection* create(bool isVoice, bool readerMode, bool adminList, bool isAdmin);
    ~CBookRangeSelection() override;

    // Starts from the saved range (reader mode without a stage: the primary stage).
    void Load();
    // The teacher chose an id of that kind; the same choice again reloads nothing.
    void Choose(int kind, int id);
    void SaveRange() const;
    bool IsLoading() const { return m_nPending > 0; }
    const std::vector<CBookRangeBase*>& GetChoices(int kind) const { return m_choices[kind]; }

    int stageId = 0;
    int subjectId = 0;
    int grade = 0;

private:
    CBookRangeSelection() = default;
    const char* SettingName() const;
    void LoadStages();
    void LoadSubjects();
    void LoadVolumes();
    void Fixed(int kind, const std::vector<std::pair<int, const char*>>& records);
    void Request(const std::string& path, int kind);
    void OnReply(int status, vqHttpResponse* response, void* userData);
    void EndRequest();
    void ClearChoices(int kind);

    bool m_bVoice = false;
    bool m_bReader = false;
    bool m_bAdminList = false;
    bool m_bAdmin = false;
    int m_nPending = 0;
    bool m_bNotSent = false;                    // a request of the current load could not be sent
    std::vector<CBookRangeBase*> m_choices[3];  // retained
};
