#pragma once

#include "features/classspace/CClassSpaceFileInfo.h"
#include "ui/widgets/base/CLCBase.h"

class CClassSpaceScene;
class CLCCheckButton;
class vqHttpResponse;

// The panel in which a manager of a class space sets which roles may view, upload into (folders) and
// download one entry, and for a folder passes the mask on to everything inside it. Lies over the class
// space screen's menus and goes with them.
class CClassSpaceSettingLayer : public CLCBase {
public:
    static constexpr const char* kFileLayout = "ui/ClassSpace/permissions_one.json";
    static constexpr const char* kFolderLayout = "ui/ClassSpace/permissions_two.json";
    static constexpr int kPriority = -10;
    static constexpr int kButtonPriority = -30;

    static CClassSpaceSettingLayer* create();
    // The owner is not retained: replies find it again through the open class space.
    void SetEntry(CClassSpaceScene* owner, const CClassSpaceFileInfo& entry);
    bool BuildContent() override;

    int GetEditedMask() const { return m_nMask; }
    void OnRoleBoxTapped(const char* name);
    void OnConfirmClicked();
    void OnCancelClicked();
    bool IsStoring() const { return m_bStoring; }

private:
    struct Box {
        const char* name;
        int bit;
    };

    CClassSpaceSettingLayer() = default;
    std::vector<Box> Boxes() const;
    int ZoneKind() const;
    void StartWalk();
    CClassSpaceScene* Owner() const;
    bool OnButton(int id, void* p1, void* p2, void* userData);
    bool OnRoleBox(int id, void* p1, void* p2, void* userData);
    void OnSetRoleReply(int status, vqHttpResponse* response, void* userData);

    CClassSpaceScene* m_pOwner = nullptr;
    CClassSpaceFileInfo m_entry;
    int m_nMask = 0;
    int m_nZoneKind = 0;
    int m_nRole = 0;
    CLCBase* m_pContent = nullptr;
    CLCCheckButton* m_pPassOn = nullptr;
    bool m_bStoring = false;
};
