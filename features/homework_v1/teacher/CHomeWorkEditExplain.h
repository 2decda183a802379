#pragma once

#include "engine/core/ccMacros.h"
#include "ui/scene/CCommonScene.h"

#include <string>

class CListView;
class CLCBase;
class CLCSwitchs;
class CLCEdit;
class CLCVoiceImage;
class CLCVoice;
class CLCImageList;
class CHWInfo;
class CHWItemInfo;
class vqHttpResponse;

// The sender writes or records the explanation of one item of a sent homework: text, a picture with voice,
// voice or a picture list, any of them; files are uploaded first. Made while "HomeWorkInfo" and "ItemInfo"
// are published; a successful send leaves "refresh-item" for the views below.
class CHomeWorkEditExplain : public CCommonScene {
public:
    static constexpr int kKinds = 4;

    CREATE_FUNC(CHomeWorkEditExplain);
    static cocos2d::CCScene* scene();
    ~CHomeWorkEditExplain() override;

    bool init() override;
    void onEnter() override;
    void UpdateContentRect() override;
    void OnSendButton(cocos2d::CCObject* sender, int event) override;

    bool Submit();
    bool IsExplainEmpty();
    bool OnKindChanged(int id, void* p1, void* p2, void* userData);
    void OnUploadEvent(int step, void* userData);
    void OnSubmitReply(int status, vqHttpResponse* response, void* userData);
    bool OnSuccessClosed(int id, void* p1, void* p2, void* userData);

    CListView* listView = nullptr;
    CHWInfo* homework = nullptr;  // retained
    CHWItemInfo* item = nullptr;  // retained
    CLCSwitchs* kindSwitch = nullptr;
    CLCEdit* textEdit = nullptr;          // retained
    CLCVoiceImage* voiceImage = nullptr;  // retained
    CLCVoice* voice = nullptr;            // retained
    CLCImageList* imageList = nullptr;    // retained
    cocos2d::CCObject* uploader = nullptr;  // the running upload batch
    std::string sentExplain;

private:
    CHomeWorkEditExplain() = default;
    void BuildContent();
    // The editor of a kind in the chooser's order (text, picture with voice, voice, picture list).
    CLCBase* Editor(int kind) const;
    bool IsChosen(int kind) const;
    bool InList(CLCBase* editor) const;
};
