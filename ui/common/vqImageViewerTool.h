#pragma once

#include "engine/core/CCObject.h"
#include "runtime/CVQEvent.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCArray;
}
class CImageCellInfo;

// The one entry through which controls and screens show their pictures full screen. Controls add their
// viewable pictures to it, several controls of one content sharing one tool; after the viewer closed,
// SyncAfterView drops the pictures the user deleted there. The handler set on the tool's event gets the
// viewer's events. The viewer screen itself belongs to the viewer subsystem (vqImageViewerServices).
class vqImageViewerTool : public cocos2d::CCObject, public CVQEvent {
public:
    static vqImageViewerTool* create();
    ~vqImageViewerTool() override;

    // Drops an earlier record of the same picture and appends this one (retained): adding a picture
    // again moves it to the end.
    virtual bool AddImage(CImageCellInfo* cell);
    // Removes every picture the control added.
    virtual void RemoveImagesOf(cocos2d::CCObject* owner);
    // Drops the pictures that the viewer opened last no longer holds; true when any were dropped. False
    // at once when no viewer was opened since the last call.
    virtual bool SyncAfterView();
    // Opens the viewer on the pictures, each once, starting at the one of that name (the first when
    // none has it); false, changing nothing, when there is none or no viewer could open.
    virtual bool Show(const std::string& startName);

    // The viewer's events, handed to the tool's own handler.
    bool OnViewerEvent(int id, void* p1, void* p2, void* userData);

    void SetViewMode(int mode) { m_nViewMode = mode; }
    void SetDocumentMode(bool on) { m_bDocumentMode = on; }
    const std::vector<CImageCellInfo*>& GetImages() const { return m_cells; }

private:
    void ForgetOpenList();

    std::vector<CImageCellInfo*> m_cells;
    int m_nViewMode = 0;
    bool m_bDocumentMode = false;
    cocos2d::CCArray* m_pOpenList = nullptr;  // retained until the next SyncAfterView
};
