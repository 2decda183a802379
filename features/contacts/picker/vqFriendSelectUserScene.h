#pragma once

#include "app/public/vqSpaceCodeDialog.h"
#include "features/contacts/vqFriendListBaseScene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class vqFriendLabelTagPanel;
class vqFriendSearchListView;
class vqSelectUserSearchPanel;
class vqSpaceCodeDialog;
class vqZoneChangeRequest;
struct vqLabelPickRecord;
struct vqPickerRequest;

// The user picker: the contact list (or a zone's members) with a check box on every friend row, the search
// bar that shows the chosen users, and a confirm button whose action depends on the opener: a new group
// chat after the user's SMS code, the users of a label, or users added to or removed from a zone.
class vqFriendSelectUserScene : public vqFriendListBaseScene {
public:
    static constexpr const char* kLayout = "ui/FriendList/member.json";
    static constexpr const char* kConfirmName = "upload";

    static vqFriendSelectUserScene* create();
    // A picker whose opener answers GetPickerKind and GetPickerRequest; the opener is the scene's user data
    // and the zone the one its zone modes change. Null when the screen cannot be made.
    static cocos2d::CCScene* SceneFor(CEasyScene* opener, int zoneId);
    // A picker for a new group chat with the user chosen in advance (0: none); once the group is made the
    // picker pops itself and calls onCreated with the new zone.
    static cocos2d::CCScene* SceneForNewGroup(int presetUserId, std::function<void(int zoneId)> onCreated);
    ~vqFriendSelectUserScene() override;

    bool init() override;
    void onEnter() override;

    void OnFriendClicked(vqFriendObject* row) override;
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;

    // Leaves without a choice, as the back button does.
    void keyBackClicked() override;

    // A user id of 0 is ignored.
    void SetChosen(int userId, bool on, bool relayout);
    bool IsChosen(int userId) const;
    // A text lists the friends (or members) it matches, best first, in the result panel over the list; no
    // text the whole list again, or the label tags while the search field is being edited.
    void ShowSearch(const std::string& text);
    // The search field is being edited: the label tags show over the list (never in the remove modes,
    // nor without labels). When editing ends they give way to the list after 0.4 s.
    void OnSearchFocus();
    void OnSearchBlur();
    // The label member picker of that label, over the choice saved for it.
    void OpenLabelMembers(int labelId);
    void SaveSelection(int labelId);
    // Back from the label member picker: the list again, and the users it picked are chosen.
    void RestoreSelection();
    enum SearchState { kShowList = 0, kShowTags = 1, kShowResults = 2 };
    int SearchState() const { return m_nSearchState; }
    vqFriendLabelTagPanel* TagPanel() const { return m_pTags; }
    vqFriendSearchListView* ResultPanel() const { return m_pResults.get(); }
    vqLabelPickRecord* PickRecord() const { return m_pPickRecord.get(); }
    // Marks or unmarks the rows of the user, their check boxes with them.
    void MarkRows(int userId, bool marked);
    // The confirm button's title: its first title, followed by "(n)" while n users are chosen.
    void UpdateConfirmTitle();
    void OnConfirm(cocos2d::CCObject* sender, int type);

    int PickMode() const { return m_nMode; }
    int ZoneId() const { return m_nZoneId; }
    vqSelectUserSearchPanel* SearchPanel() const { return m_pSearch; }
    // The SMS-code dialog while it is open.
    vqSpaceCodeDialog* CodeDialog() const;

private:
    vqFriendSelectUserScene() = default;
    void FirstEnter();
    void ReadOpener();
    bool MakeList();
    void Fill();
    void Preselect();
    void ConfirmByMode();
    void StartGroupCreation();
    void OnCodeEntered(const std::string& code);
    void HandIdsToOpener();
    void PostBuild();
    void PostMembers();
    void Complete();
    void Close();
    void OnBackTapped(cocos2d::CCObject* sender, int type);
    void OnMissingZoneAnswered(int eventId, int buttonId, void* box, void* sender);
    void Tell(const char* msgKey);
    void SwitchSearchState(int state);
    void ReturnToList(float dt);

    CEasyScene* m_pOpener = nullptr;  // below the picker on the scene stack
    std::function<void(int)> m_onCreated;
    int m_nKind = 0;
    int m_nMode = 0;
    int m_nZoneId = 0;
    int m_nPresetUser = 0;
    cocos2d::ui::Widget* m_pConfirm = nullptr;
    std::string m_strTitle;
    std::string m_strCode;
    vqCodeDialogHolder m_dialog;
    vqSelectUserSearchPanel* m_pSearch = nullptr;
    vqZoneChangeRequest* m_pRequest = nullptr;  // retained
    vqFriendLabelTagPanel* m_pTags = nullptr;
    std::unique_ptr<vqFriendSearchListView> m_pResults;
    std::unique_ptr<vqLabelPickRecord> m_pPickRecord;
    int m_nSearchState = kShowList;
};
