#pragma once

#include "runtime/CVQHttpClient.h"
#include "ui/scene/CEasyScene.h"

#include <vector>

class CLCBase;
class CLCListView;
class vqHttpResponse;

namespace cocos2d {
class CCObject;
}

// What the new-lesson screens of both designs share: the layout's list with its row template, top and
// meeting sections, the title, the back button, a published lesson read again before its rows are built
// (a lesson that cannot be read closes the screen after saying so), and the rows with their taps. Each
// design gives its lesson, its rows and what a row opens.
class vqLiveNewSceneBase : public CEasyScene {
public:
    ~vqLiveNewSceneBase() override;
    void onEnter() override;

    // The row kinds shown for the lesson (or the own-lessons menu), in order.
    virtual std::vector<int> rowKinds() const = 0;
    virtual void onRowClicked(int kind) = 0;
    const std::vector<CLCBase*>& rows() const { return m_rows; }

protected:
    // The hub is retained for the screen's life.
    explicit vqLiveNewSceneBase(cocos2d::CCObject* hub);
    // Loads the layout and takes its parts; false when the layout lacks the list or its parts.
    bool initFrame(const char* layout);
    CLCBase* meetingSection() const { return m_pMeetingSection; }
    // Taps on preview and draft wait until the lesson's full record is there.
    bool isReady() const { return m_bReady; }

    // The lesson shown; none for the own-lessons menu.
    virtual bool hasLesson() const = 0;
    virtual bool isMeeting() const = 0;
    virtual bool isDraft() const = 0;
    // Asks the server for the published lesson, answering to `onLiveInfo`; false when it cannot go out.
    virtual bool requestLesson() = 0;
    virtual bool readLesson(int status, vqHttpResponse* response) = 0;
    void onLiveInfo(int status, vqHttpResponse* response, void* userData);

private:
    void buildRows();
    void addRow(int kind);
    void onNotFoundClosed(int eventId, int buttonId, void* box, void* sender);
    bool onBackClicked(int id, void* sender, void* data, void* userData);
    // The back key leaves as "return" does.
    void keyBackClicked() override;
    bool onListEvent(int id, void* node, void* data, void* userData);

    cocos2d::CCObject* m_pHub;
    CLCListView* m_pList = nullptr;
    // Taken out of the layout (retained).
    CLCBase* m_pRowTemplate = nullptr;
    CLCBase* m_pTopSection = nullptr;
    CLCBase* m_pMeetingSection = nullptr;
    std::vector<CLCBase*> m_rows;  // retained
    bool m_bFirstEntry = true;
    bool m_bReady = false;
};

// The lesson of a new-lesson screen and the hub that reads it again, which both designs' hubs do alike.
template <class Hub, class Record>
class vqLiveNewSceneOver : public vqLiveNewSceneBase {
protected:
    vqLiveNewSceneOver(Hub* hub, Record* record) : vqLiveNewSceneBase(hub), m_pHub(hub), m_pRecord(record) {}

    bool hasLesson() const override { return m_pRecord != nullptr; }
    bool isDraft() const override { return m_pRecord && m_pRecord->isDraft; }
    bool requestLesson() override {
        return m_pHub->requestLiveInfo(m_pRecord, this, httpresponse_selector(vqLiveNewSceneOver::onLiveInfo),
                                       nullptr);
    }
    bool readLesson(int status, vqHttpResponse* response) override {
        return m_pHub->parseLiveInfo(m_pRecord, status, response);
    }

    Hub* m_pHub;
    Record* m_pRecord;
};
