#pragma once

#include "features/rewards/pickers/vqSelectUserItem.h"
#include "ui/scene/CEasyScene.h"

#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCButton;
class CLCEdit;
class CLCListView;
class vqHttpResponse;

// What the red-flower list shares with the giving screen; the lists belong to the list screen, which
// outlives it.
struct vqPresentFlowerParam {
    int classId = 0;
    std::vector<int>* selectedIds = nullptr;
    std::vector<vqSelectUserItem>* candidates = nullptr;
    bool* changed = nullptr;
};

// A screen that hands the giving screen its pupils (the red-flower list).
class vqPresentFlowerOpener {
public:
    virtual ~vqPresentFlowerOpener() = default;
    virtual std::unique_ptr<vqPresentFlowerParam> CreatePresentParam() = 0;
};

// Gives one to three red flowers with a remark to the pupils chosen in the user picker: their tiles (a tap
// removes one, the add tile opens the picker on the same choice), the flower count, the preset words as
// chips that fill the remark, and "give_gifts" on sending.
class vqPresentFlowerScene : public CEasyScene, public vqSelectUserOpener {
public:
    static constexpr const char* kLayout = "ui/RedFlower/giveflowers.json";
    static constexpr int kMaxRemarkChars = 32;
    static constexpr int kRemarkInputChars = 64;
    static constexpr int kChipChars = 20;
    // A name of this many bytes or more shows its first three characters on a tile.
    static constexpr size_t kLongNameBytes = 6;
    static constexpr int kShortNameChars = 3;

    CREATE_FUNC(vqPresentFlowerScene);
    vqPresentFlowerScene();
    ~vqPresentFlowerScene() override;
    // The giving screen in a new scene over the opener (a vqPresentFlowerOpener screen), which it holds.
    static cocos2d::CCScene* sceneFor(cocos2d::CCObject* opener);

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;
    int GetPickerSourceKind() override { return kPlainPick; }
    std::unique_ptr<vqSelectUserParam> CreatePickerParam(int kind) override;

    void RememberPresentWord(const std::string& text);
    void SetFlowerCount(int count);
    void SetEditMode(bool on);
    void RebuildTiles();
    void RebuildChips();
    void Send();
    void OnGiveReply(int status, vqHttpResponse* response, void* userData);

    int flowerCount() const { return m_nFlowerCount; }
    bool editMode() const { return m_bEditMode; }
    vqPresentFlowerParam* param() const { return m_param.get(); }
    const std::vector<std::string>& words() const { return m_words; }
    const std::vector<CLCButton*>& chips() const { return m_chips; }
    const std::vector<CLCBase*>& deleteMarks() const { return m_deleteMarks; }
    CLCListView* tiles() const { return m_pTiles; }
    CLCEdit* remarkField() const { return m_pRemark; }
    // The name a tile shows for the user.
    static std::string TileName(const std::string& name);

private:
    bool takeTemplates();
    void bindButtons();
    void measureChips(CLCBase* panel);
    CLCBase* makeTile(int userId) const;
    void removeUser(int userId);
    void placeChips();
    void removeWord(const std::string& word);
    void tell(const char* key);
    std::string remarkText() const;
    bool OnTileEvent(int id, void* p1, void* p2, void* userData);
    bool OnFlowerTouched(int id, void* p1, void* p2, void* userData);
    bool OnButton(int id, void* p1, void* p2, void* userData);
    bool OnChip(int id, void* p1, void* p2, void* userData);
    bool OnDeleteMark(int id, void* p1, void* p2, void* userData);
    bool OnRemarkEvent(int id, void* p1, void* p2, void* userData);

    std::unique_ptr<vqPresentFlowerParam> m_param;
    cocos2d::CCObject* m_pOpener = nullptr;  // retained
    int m_nFlowerCount = 1;
    bool m_bEditMode = false;
    bool m_bEntered = false;
    bool m_bSending = false;
    std::vector<std::string> m_words;
    CLCBase* m_pContent = nullptr;
    CLCListView* m_pTiles = nullptr;
    CLCBase* m_pTile = nullptr;     // retained templates
    CLCBase* m_pAddTile = nullptr;
    CLCBase* m_pDelete = nullptr;
    CLCBase* m_pPanel = nullptr;
    CLCBase* m_pNumber = nullptr;
    CLCEdit* m_pRemark = nullptr;
    CLCBase* m_pChoices[3] = {};
    std::vector<CLCButton*> m_chips;
    std::vector<CLCBase*> m_deleteMarks;
    float m_fChipHeight = 70;
    float m_fFontSize = 30;
    float m_fLeft = 0;
    float m_fTop = 0;
    float m_fGapX = 20;
    float m_fGapY = 20;
    cocos2d::CCPoint m_deleteOffset;
    cocos2d::ccColor3B m_chipFill = {251, 241, 240};
    cocos2d::ccColor3B m_chipText = {102, 102, 102};
};
