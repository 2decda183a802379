#pragma once

#include "features/login/registration/vqRegisterItems.h"
#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

class CLCBase;
class CLCListView;
class vqHttpResponse;
class vqRegisterSPScene;

namespace cocos2d {
class CCScene;
}

// The pupils of the class that already have the typed name, each with its masked login name, its gender and
// the parents bound to it: the parent takes one as the child (the bind screen) or gives the new pupil
// another name. The form stays below, retained, and is the owner of the pupils.
class vqRegisterSameNameScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/Register/pdcm.json";
    // A pupil may have at most this many parents.
    static constexpr int kMaxParents = 6;

    static cocos2d::CCScene* scene(vqRegisterSPScene* form, int classId, bool phoneRegistered, int mode,
                                   const std::string& phone);
    ~vqRegisterSameNameScene() override;

    void onEnter() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    // The parents counted for the pupil's row so far (0 before its list arrived); -1 for no such row.
    int GetParentCount(int pupilId) const;
    size_t GetRowCount() const { return m_rows.size(); }

private:
    struct Row {
        int pupilId = 0;
        int parentCount = 0;
        CLCBase* node = nullptr;  // in the list
    };

    vqRegisterSameNameScene(vqRegisterSPScene* form, int classId, bool phoneRegistered, int mode,
                            std::string phone);
    bool initScreen();
    void AddRow(const vqRegisterUserItem& pupil);
    void OnParentListReply(int status, vqHttpResponse* response, void* userData);
    void AddParentLines(Row& row, const std::vector<vqRegisterUserItem>& parents);
    bool OnBindClicked(int id, void* data1, void* data2, void* userData);
    void OnRenameTouched(cocos2d::CCNode* node, int phase);
    bool OnBackButton(int id, void* data1, void* data2, void* userData);

    vqRegisterSPScene* m_pForm;  // retained
    int m_nClassId;
    bool m_bPhoneRegistered;
    int m_nMode;
    std::string m_strPhone;
    CLCListView* m_pList = nullptr;
    CLCBase* m_pRowTemplate = nullptr;     // retained, out of the tree
    CLCBase* m_pParentTemplate = nullptr;  // retained, out of the tree
    std::vector<Row> m_rows;
};
