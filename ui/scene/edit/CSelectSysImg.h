#pragma once

#include "base/vqJson.h"
#include "ui/scene/CMultiViewScene.h"

#include <memory>

class CLCMultiNodeButton;
class CSelectSysImgView;

// The system pictures the platform keeps in its key-value store ("SysImg_List"), one page per category:
// a tap chooses a picture and OK hands its reference and size to the screen that opened the picker, once
// the picture has been downloaded. The stored list is outside content: its references are read as
// another user's, never as files of this computer.
class CSelectSysImg : public CMultiViewScene {
public:
    static constexpr const char* kListKey = "SysImg_List";
    static constexpr const char* kTabKey = "sysimg_default_view";
    static constexpr int kOk = 3;
    // The app whose power makes a user an editor of the list.
    static constexpr int kEditorApp = 11;

    CREATE_FUNC(CSelectSysImg);
    ~CSelectSysImg() override;
    static cocos2d::CCScene* scene();

    bool init() override;
    void onEnter() override;
    cocos2d::CCNode* CreatePage(int index, int type, vqJson* param) override;

    void LoadList();
    void OnListReply(int result, void* userData, const char* text);
    // The frame becomes the chosen one, or, when it already is, nothing is chosen.
    void ToggleImage(cocos2d::CCNode* frame);
    bool OnHeaderButton(int event, void* sender, void* value, void* userData);

    bool IsEditor() const { return m_bEditor; }
    cocos2d::CCNode* GetSelectedFrame() const { return m_pSelected; }
    CLCMultiNodeButton* GetHeader() const { return m_pHeader; }

private:
    bool ChooseSelected();

    CEasyScene* m_pCaller = nullptr;          // retained: the screen the picture goes to
    cocos2d::CCNode* m_pSelected = nullptr;   // a frame on a page
    CLCMultiNodeButton* m_pHeader = nullptr;  // the footer
    bool m_bEditor = false;
    // The list as last read; its categories are the pages' declarations.
    std::unique_ptr<vqJson> m_list;
};
