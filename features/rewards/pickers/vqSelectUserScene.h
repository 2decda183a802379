#pragma once

#include "features/rewards/pickers/vqSelectUserItem.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/base/CLCBase.h"

#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCButton;
class CLCEdit;
class CLCHorImageList;
class CLCListView;
class CListView;

// The user picker: the opener's candidates in alphabetical order of their initials under letter headers,
// a search over names and initials, the chosen people as avatars in the search bar. The forwarding kind also
// offers one zone through vqSelectGroupScene. It sends no request; the result goes back through the opener's
// parameter record.
class vqSelectUserScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/searchUser/member_0.json";
    static constexpr int kRowsPerCall = 25;
    static constexpr int kSelectAllTag = 1;
    static constexpr int kGroupEntryTag = 2;
    static constexpr int kOtherHeaderTag = '#';
    // At a fifth name the forwarding confirmation stops listing names.
    static constexpr size_t kNamesConfirmed = 4;

    // The search bar over the list: the avatars of the selection, then the search field.
    class vqSelectUserSearchPanel : public CLCBase {
    public:
        static vqSelectUserSearchPanel* create(vqSelectUserScene* picker, CLCBase* barTemplate);
        void AddUser(int userId, bool layout);
        void RemoveUser(int userId, bool layout);
        void LayoutBar();
        void ClearSearch();
        CLCEdit* searchField() const { return m_pSearch; }
        CLCHorImageList* avatars() const { return m_pAvatars; }

    private:
        bool initPanel(vqSelectUserScene* picker, CLCBase* barTemplate);
        bool OnSearchEdit(int id, void* p1, void* p2, void* userData);
        bool OnAvatarTouched(int id, void* p1, void* p2, void* userData);

        vqSelectUserScene* m_pPicker = nullptr;  // owns this panel
        CLCBase* m_pIcon = nullptr;
        CLCHorImageList* m_pAvatars = nullptr;
        CLCEdit* m_pSearch = nullptr;
        float m_fSearchX = 0;
        float m_fSearchRight = 0;
        float m_fAvatarWidth = 0;
        float m_fGap = 0;
    };

    CREATE_FUNC(vqSelectUserScene);
    vqSelectUserScene();
    ~vqSelectUserScene() override;
    // The picker in a new scene over the opener (a screen that is a vqSelectUserOpener), which it holds.
    static cocos2d::CCScene* sceneFor(cocos2d::CCObject* opener);

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    void FillList(bool reset);
    void SelectAll(bool on);
    void SetItemSelected(int userId, bool selected);
    void UpdateOkTitle();
    void OnOkTouched();
    void OnReturnTouched();
    void OnConfirmForward(int eventId, int buttonId, void* box, void* sender);
    // The zone picker confirmed a zone.
    void ConfirmGroup(int zoneId);
    void Close();

    int kind() const { return m_nKind; }
    vqSelectUserParam* param() const { return m_param.get(); }
    const std::vector<int>& workingSelection() const { return m_selection; }
    const std::string& searchText() const { return m_strSearch; }
    void SetSearchText(const std::string& text);
    CListView* list() const;
    vqSelectUserSearchPanel* searchPanel() const { return m_pPanel; }
    const std::string& headerFolder() const { return m_strHeaderFolder; }

private:
    bool takeTemplates();
    void makeList();
    void readOpener();
    void addSpecialRows();
    bool addCandidateRows();
    CLCBase* makeHeaderRow(char header) const;
    CLCBase* makeCandidateRow(vqSelectUserItem* item, bool closesSection) const;
    vqSelectUserItem* findCandidate(int userId) const;
    CLCBase* findRow(const vqSelectUserItem* item) const;
    void addToSelection(int userId);
    bool removeFromSelection(int userId);
    std::string confirmationText() const;
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    bool OnTopButton(int id, void* p1, void* p2, void* userData);

    int m_nKind = 0;
    std::unique_ptr<vqSelectUserParam> m_param;
    cocos2d::CCObject* m_pOpener = nullptr;  // retained
    std::vector<int> m_selection;
    std::vector<vqSelectUserItem*> m_order;
    std::string m_strSearch;
    int m_nLastShown = -1;
    char m_cHeader = 0;
    std::string m_strHeaderFolder;
    std::string m_strOkTitle;
    cocos2d::ccColor3B m_okColour = {255, 255, 255};
    bool m_bEntered = false;
    CLCBase* m_pBar = nullptr;        // retained templates
    CLCBase* m_pHeader = nullptr;
    CLCBase* m_pSelectAll = nullptr;
    CLCBase* m_pRow = nullptr;
    CLCBase* m_pGroupEntry = nullptr;
    CLCBase* m_pSectionEnd = nullptr;
    CLCButton* m_pOk = nullptr;
    CLCBase* m_pTitle = nullptr;
    CLCListView* m_pList = nullptr;
    vqSelectUserSearchPanel* m_pPanel = nullptr;
};
