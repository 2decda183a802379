#pragma once

#include "engine/core/CCObject.h"

class CCommonEditParamInfo;
class CLCBase;
class CLCButton;
class CLCListView;
class vqJson;
class vqTopicObject;

// The video of a micro-lesson homework in the editor's list: chosen through the content-edit flow, shown
// as one video control that is also an item of the content record's editor, and chosen again by a tap on
// it or on the add button.
class vqHWEditorLesson : public cocos2d::CCObject {
public:
    static constexpr int kVideoOrder = 100001;

    // Null without a list, a content record or an add button.
    static vqHWEditorLesson* create(CLCListView* list, vqTopicObject* content, CLCButton* add,
                                    bool reediting);
    ~vqHWEditorLesson() override;

    // Opens the flow for a new video; false when it cannot start.
    bool Add();
    CCommonEditParamInfo* GetRequest() const { return m_pRequest; }
    CLCBase* GetVideo() const { return m_pVideo; }

    void Check(float dt);
    bool OnVideoEvent(int id, void* p1, void* p2, void* userData);

private:
    vqHWEditorLesson(CLCListView* list, vqTopicObject* content, CLCButton* add);
    bool Start(CCommonEditParamInfo* request);
    void Stop();
    // Makes the video control the first time, then loads the JSON into it.
    bool SetVideo(vqJson* json);

    CLCListView* m_pList;
    vqTopicObject* m_pContent;  // retained
    CLCButton* m_pAdd;
    CCommonEditParamInfo* m_pRequest = nullptr;  // retained while the flow runs
    CLCBase* m_pVideo = nullptr;
};
