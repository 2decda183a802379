#pragma once

#include "ui/widgets/CListView.h"

#include <string>
#include <vector>

class CFriendUserInfo;
class vqFriendListBaseScene;
class vqFriendObject;

// The list of a contact screen: rows are records appended at each filling and built by the owner's cell
// delegate when they come into view; every row's height comes from the owner's two measured templates.
// It collects the heading letters of its letter sections for the owner's index bar.
class vqFriendListView : public CListView {
public:
    static constexpr int kMaxLetters = 32;

    static vqFriendListView* create();

    bool initWithScene(cocos2d::CCPoint position, cocos2d::CCSize size, vqFriendListBaseScene* owner);

    // The contact list: spacer, top entries, customer service, stars, letters. (The list's own Reload
    // lays the rows out again.)
    void ReloadContactList();
    // The user picker: spacer, stars, letters; or the friends of a zone with membership marks (mode 0),
    // or its members (mode 1).
    void ReloadStarAndLetters();
    void ReloadZone(int zoneId, int mode);
    // The user picker's search results: plain rows of the users, in that order.
    void ReloadUsers(const std::vector<int>& userIds);
    void SetRowMark(int userId, bool marked);

    float RowHeight(int kind) const;
    vqFriendObject* RecordAt(int index) const;
    const char* Letters() const { return m_letters; }
    int LetterCount() const { return m_nLetterCount; }

    // A row tap goes to OnCellClicked.
    bool NotifyOwnerTap(cocos2d::CCNode* node) override;
    virtual bool OnCellClicked(cocos2d::CCNode* row);

private:
    struct Entry {
        std::string initials;
        int userId = 0;
    };
    // A row of the filling being made, put in the list when the filling ends.
    struct Row {
        int id;
        int kind;
        int mark;
    };

    void BeginFilling();
    void EndFilling(float zoneRowsHeight);
    float Append(int id, int kind);
    float AddSpacer(int height);
    float AddTopEntries();
    float AddServiceSection();
    float AddStarSection();
    float AddLetterSections();
    float AddZoneRows(int zoneId, int mode);
    float AddLettered(const std::vector<Entry>& entries, bool sectionKinds, const std::vector<int>* marked);
    // Puts the filling's rows in the list, keeping the rows that stand as they stood at its start and end.
    void ApplyFill();
    void ReplaceRows(int from, int removed, int added);

    vqFriendListBaseScene* m_pScene = nullptr;
    std::vector<Row> m_fill;
    int m_nTopSpacer = 0;
    int m_nBottomSpacer = 0;
    char m_letters[kMaxLetters] = {};
    int m_nLetterCount = 0;
};
