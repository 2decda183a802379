#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class CLCBase;
class CListView;
class vqHttpResponse;
class vqJson;

// One arrival of a pupil in a class's sign-in list: who, who signed in for the pupil, and when (local
// "YYYY-MM-DD HH:MM:SS").
struct vqClassSignRecord {
    int studentId = 0;
    int userId = 0;
    std::string signTime;
};

// The sign-in tab of the class moments screen: today's arrivals of the class, asked for in one request
// of up to 200 and shown ten at a time under a header with the date and the first pupil to arrive, and a
// button to the user's own sign-in screen.
class vqClassMomentsSignIns : public cocos2d::CCObject {
public:
    static constexpr const char* kPath = "/rest/zonesign/getZoneSignDetailedInfo.ashx";
    static constexpr int kPageRows = 10;
    static constexpr int kRequestRows = 200;
    static constexpr int kArrival = 1;

    // The templates by name ("Image_20", "Panel_5", "Image_25", "Button_28" and the empty panel
    // "Panel_ nothing"); the rows go into list.
    vqClassMomentsSignIns(const std::map<std::string, CLCBase*>& templates, CLCBase* emptyPanel);
    ~vqClassMomentsSignIns() override;
    // The rows of a reply's "data" with sign type 1, in reply order, at most kRequestRows; a date the
    // server wrote as "/Date(ms+0800)/" becomes local time.
    static std::vector<vqClassSignRecord> ParseRows(vqJson* data);

    // Asks for today's sign-ins of the class with the waiting box; false when nothing was asked.
    bool request(int classId, bool member, CListView* list);
    // Another kind takes the list: a reply still on its way writes nothing into it.
    void leaveList();
    // The next ten rows; false when none were left.
    bool showNextPage();
    void onReply(int status, vqHttpResponse* response, void* userData);

    // The header's sign-in button was tapped.
    std::function<void()> onSignInTapped;

    const std::vector<vqClassSignRecord>& rows() const { return m_rows; }
    int pagesShown() const { return m_nPages; }

private:
    CLCBase* clone(const char* name) const;
    void showHeader(bool withRows);
    void showNoSignIns();
    CLCBase* makeRow(const vqClassSignRecord& record) const;
    bool OnButton(int id, void* p1, void* p2, void* userData);

    std::map<std::string, CLCBase*> m_templates;  // not owned: the screen keeps them
    CLCBase* m_pEmptyPanel;
    CListView* m_pList = nullptr;
    std::vector<vqClassSignRecord> m_rows;
    int m_nPages = 0;
    bool m_bMember = false;
    bool m_bAsked = false;  // a request is on its way behind the waiting box
};
