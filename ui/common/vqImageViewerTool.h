#pragma once

#include "engine/core/CCObject.h"

#include <string>
#include <vector>

class CImageCellInfo;

// The list of pictures of one content that the image viewer shows together. Controls add their viewable
// pictures to it, several controls of one content sharing one list; the viewer screen itself belongs to
// the viewer subsystem (vqImageViewerServices).
class vqImageViewerTool : public cocos2d::CCObject {
public:
    static vqImageViewerTool* create();
    ~vqImageViewerTool() override;

    // Drops an earlier cell of the same path (case-insensitive) and appends this one (retained).
    virtual bool AddImage(CImageCellInfo* cell);
    // Removes every picture the control added.
    virtual void RemoveImagesOf(cocos2d::CCObject* owner);
    // True when the viewer, on closing, dropped pictures that the user removed there.
    virtual bool SyncAfterView() { return false; }
    // Opens the viewer on every cell, starting at the one of this path; false when the list is empty.
    virtual bool ShowViewer(const std::string& path);

    const std::vector<CImageCellInfo*>& GetImages() const { return m_cells; }

private:
    std::vector<CImageCellInfo*> m_cells;
};
