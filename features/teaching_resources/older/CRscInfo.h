#pragma once

#include "app/public/CNewRscInfo.h"

namespace cocos2d {
class CCArray;
}
class vqHttpResponse;

// One resource of the older library: the shared resource record with the questions of its content, the
// marks a viewer leaves for the list that opened it, and opening by type (3 test, 4 micro-lecture,
// 5 survey template, 6 campaign template; the viewer keeps "RscInfo" while it lives).
class CRscInfo : public CNewRscInfo {
public:
    enum ScoredState { kScoreUnknown = 0, kNotScored = 1, kScored = 2 };

    static CRscInfo* create();
    CRscInfo();
    ~CRscInfo() override;

    // Every field a record carries of its resource; not the row, the loaded questions or the marks.
    int CopyFrom(const CRscInfo* other);
    // What a viewer may have changed, back into the listed record.
    void RefreshFrom(const CRscInfo& other);
    // The older library's rule: pupils and parents never; the author; mode 0 anyone; mode 2 the school.
    bool CanRevise() const;
    // Some question carries an answer (types 2 to 6).
    bool HasAnswerItems() const;

    // Opens at once when the content is there, otherwise fetches it first; false when nothing started.
    virtual bool LoadAndOpen();
    // A tap on the record's row in a list opens it, or hands it back to a picking screen.
    bool OpenKind() override { return LoadAndOpen(); }
    // Hands the record back to the picking screen, or opens the viewer of its type.
    virtual bool OpenDetail();
    bool OnTitleEvent(int id, void* p1, void* p2, void* userData);
    bool OnSelectEvent(int id, void* p1, void* p2, void* userData);

    cocos2d::CCArray* GetItems() const { return items; }

    bool removed = false;
    bool changed = false;
    int scoredState = kScoreUnknown;

protected:
    virtual void OnProblemReply(int status, vqHttpResponse* response, void* userData);
    // Reads the questions of the content's (or its kind's) "item_array"; note and time limit.
    void ReadQuestions();
    // Retains the record for the reader of "SelectedRsc" and leaves the picking screen.
    void HandBack();

    cocos2d::CCArray* items = nullptr;  // CNewTestItemInfo, retained
};
