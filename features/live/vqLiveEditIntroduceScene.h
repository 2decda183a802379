#pragma once

#include "features/live/vqLiveEditIntroduceBase.h"

class CLCCheckButton;

namespace cocos2d {
class CCScene;
}

namespace vqLiveVideoV2 {

class vqLiveData;
class vqLiveItemInfo;

// The introduction of a lesson or meeting, or of its teacher, as mixed content. Local files inserted here
// are uploaded on "Button_complete" and the content is written into the record only after they all went
// up; "return" leaves the record as it was. In supervise mode two options say whether the items keep no
// gaps and whether their pictures open the viewer; outside it they are not shown. The record is not owned.
class vqLiveEditIntroduceScene : public vqLiveEditIntroduceBase {
public:
    static constexpr const char* kLayout = "ui/NewLiveV2/course_introduction.json";
    static constexpr int kInsertMask = 79;

    vqLiveEditIntroduceScene(vqLiveData* hub, vqLiveItemInfo* item, int kind);
    ~vqLiveEditIntroduceScene() override;
    static cocos2d::CCScene* scene(vqLiveData* hub, vqLiveItemInfo* item, int kind);

    bool init() override;
    bool onCompleteClicked(int id, void* sender, void* data, void* userData) override;
    void onUploadEvent(int code, void* userData);

    cocos2d::CCObject* uploads() const { return m_pUploads; }

private:
    void initOptions();
    void uploadAndSave();
    void saveContent();

    vqLiveData* m_pHub;  // retained
    vqLiveItemInfo* m_pItem;
    cocos2d::CCObject* m_pUploads = nullptr;  // the current upload batch, owned
    CLCCheckButton* m_noGapBox = nullptr;
    CLCCheckButton* m_noViewerBox = nullptr;
};

}  // namespace vqLiveVideoV2
