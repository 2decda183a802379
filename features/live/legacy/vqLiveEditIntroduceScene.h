#pragma once

#include "features/live/vqLiveEditIntroduceBase.h"

class vqLiveData;
class vqLiveItemInfo;

namespace cocos2d {
class CCScene;
}

// The first design's introduction of a course or meeting, or of its teacher, as blocks of text, pictures
// with voice, voice and video. "Button_complete" writes the blocks into the record without uploading:
// files of this computer stay named by their paths until the lesson is published. The record is not owned.
class vqLiveEditIntroduceScene : public vqLiveEditIntroduceBase {
public:
    static constexpr const char* kLayout = "ui/NewLive/course_introduction.json";
    // Text, picture with voice, voice and video.
    static constexpr int kInsertMask = 0xF;

    static cocos2d::CCScene* scene(vqLiveData* hub, vqLiveItemInfo* item, int kind);
    ~vqLiveEditIntroduceScene() override;
    bool init() override;
    bool onCompleteClicked(int id, void* sender, void* data, void* userData) override;

private:
    vqLiveEditIntroduceScene(vqLiveData* hub, vqLiveItemInfo* item, int kind);
    std::string& stored() const;

    vqLiveData* m_pHub;  // retained
    vqLiveItemInfo* m_pItem;
};
