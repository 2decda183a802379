#pragma once

#include "features/homework_v1/public/CHWItemInfo.h"

#include <string>

class CHWWrongListView;
class vqHttpResponse;
class vqJson;

// One wrongly answered item of a pupil's own book: the item with the pupil's answer, its result and
// mastery, how the class answered it, and the pupil's note. It builds its own rows in the book, collapsed
// to its question or expanded with key, explanation, answer and note, and marks its mastery.
class CHWWrongInfo : public CHWItemInfo {
public:
    static constexpr int kNoteEntry = 6;

    static CHWWrongInfo* create();
    ~CHWWrongInfo() override;

    // The item and the book's keys; false for an element the item parse rejects.
    bool ParseJson(vqJson* item) override;
    // Joins the list under the row id and builds the rows. Always true.
    virtual bool Attach(CHWWrongListView* list, int rowId, bool expanded);
    // Removes the item's cells and builds them again; with resort the list is sorted and laid out.
    void BuildRows(bool resort);
    // The kind title, with the share of pupils who answered right when any answered.
    std::string KindTitle() const;
    // The text key of a mastery state.
    static const char* MasteryText(int state);

    bool OnShowClicked(int id, void* p1, void* p2, void* userData);
    bool OnHeaderRowTapped(int id, void* p1, void* p2, void* userData);
    bool OnStatusChosen(int id, void* p1, void* p2, void* userData);
    // Sends the states and the note unless nothing changes; false without a client.
    bool SendUpdate(int newResultState, int newMasterState, const std::string* newNote);
    void OnUpdateReply(int status, vqHttpResponse* response, void* userData);
    // An update is on its way: a second one waits for its reply.
    bool IsUpdating() const { return m_updating; }

    int resultState = 2;
    int masterState = 1;
    int publicRight = 0;
    int publicWrong = 0;
    std::string note;
    std::string noteBuffer;
    bool expanded = false;
    bool editing = false;
    int rowId = 0;
    int pendingResultState = 0;
    int pendingMasterState = 0;
    std::string pendingNote;

private:
    CHWWrongInfo() = default;
    bool ReadOnly() const;
    void AddNoteRows(cocos2d::CCArray* rows, int* order);
    void AddControl(cocos2d::CCArray* rows, CLCBase* control, int* order);

    CHWWrongListView* list = nullptr;  // not retained: the list holds the item
    bool m_updating = false;
};
