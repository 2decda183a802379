#pragma once

#include "features/notices/current/CMyEasyScene.h"

class CLCButton;
class CLCListView;
class CLCText;
class CNoticeEditNew;

// A notice being written as its receivers will see it: the title, the header and the content the editor
// handed over in "VAR_NOTICE_CONTENT", with a button back to the editor and one that publishes.
class CNoticePreviewScene : public CMyEasyScene {
public:
    static constexpr const char* kLayout = "ui/NoticeScene2/preview.json";
    static constexpr int kAppId = 1005;
    // A title that wraps is shown this much smaller.
    static constexpr float kWrappedTitleShrink = 2;

    CREATE_FUNC(CNoticePreviewScene);
    // A scene with a preview of the editor's notice; null when it cannot be made.
    static cocos2d::CCScene* sceneFor(CNoticeEditNew* owner);

    bool init() override;

    CLCListView* GetContentList() const { return contentList; }
    CLCText* GetTitleLabel() const { return titleLabel; }
    CLCButton* GetBackButton() const { return backButton; }
    CLCButton* GetPublishButton() const { return publishButton; }

    CNoticeEditNew* owner = nullptr;  // not retained: the editor lies below

private:
    CNoticePreviewScene() = default;
    bool InitControls();
    void ShowTitle(const char* title);
    bool OnButtonClicked(int id, void* p1, void* p2, void* userData);

    CLCListView* contentList = nullptr;
    CLCText* titleLabel = nullptr;
    CLCButton* backButton = nullptr;
    CLCButton* publishButton = nullptr;
};
