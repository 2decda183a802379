#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class vqHttpResponse;

// The small screen behind the home page's switch-user button: the other accounts the user may switch to
// (linked accounts and children of the friend list, accounts saved on this computer). A tap signs the
// user out and opens the login screen prepared for that account. UI thread only.
class vqSelectAccount : public CEasyScene {
public:
    static constexpr size_t kMaxEntries = 10;
    static constexpr int kMinColumns = 5;
    // Kinds of entries: saved accounts are 1-5 (slot + 1).
    static constexpr int kKindChild = -1;
    static constexpr int kKindRelation = -2;
    static constexpr int kRelationLinked = 103;
    static constexpr int kRelationChild = 201;

    struct Entry {
        int kind = 0;
        int userId = 0;
        std::string name;
        std::string loginName;
    };

    ~vqSelectAccount() override;
    static vqSelectAccount* create();
    // An engine scene holding a new screen; null on failure.
    static cocos2d::CCScene* scene();

    bool init() override;
    void onEnter() override;

    void BuildEntries();
    // Adds or merges one entry; false when it was merged or dropped, or the list is full.
    bool AddEntry(int kind, int userId, const std::string& name, const std::string& loginName);
    const std::vector<Entry>& GetEntries() const { return entries; }
    // The cell of each entry, in the entries' order.
    const std::vector<CLCBase*>& GetCells() const { return cells; }
    CLCBase* GetScrollView() const { return scrollView; }

    // Places a cell per entry: one row, or two when there are more entries than columns.
    void LayoutCells();
    void OnCellTouch(cocos2d::CCNode* node, int phase);
    bool OnSignOut(int id, void* p1, void* p2, void* userData);
    bool OnClose(int id, void* p1, void* p2, void* userData);
    // The back key closes the sheet as its Cancel button does.
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;
    void OnUserInfoReply(int status, vqHttpResponse* response, void* userData);

private:
    void Choose(const Entry& entry);
    CLCBase* MakeCell(const Entry& entry);
    void SwitchToLoginName(const std::string& loginName);
    void SwitchOnNextFrame(float dt);
    static void SignOutToLogin();

    CLCBase* scrollView = nullptr;    // in the layout
    CLCBase* cellTemplate = nullptr;  // retained, out of the layout
    cocos2d::CCSize viewSize;
    std::vector<Entry> entries;
    std::vector<CLCBase*> cells;  // children of the scroll view
    std::string switchLoginName;
};
