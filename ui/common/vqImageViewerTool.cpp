#include "ui/common/vqImageViewerTool.h"

#include "engine/core/CCArray.h"
#include "ui/common/CImageCellInfo.h"
#include "ui/common/vqImageViewerServices.h"

#include <algorithm>

namespace {

bool ListHolds(cocos2d::CCArray* list, const CImageCellInfo* cell) {
    for (unsigned i = 0; i < list->count(); ++i) {
        auto* kept = dynamic_cast<CImageCellInfo*>(list->objectAtIndex(i));
        if (kept && kept->IsSamePicture(*cell))
            return true;
    }
    return false;
}

}  // namespace

vqImageViewerTool* vqImageViewerTool::create() {
    auto* tool = new vqImageViewerTool();
    tool->autorelease();
    return tool;
}

vqImageViewerTool::~vqImageViewerTool() {
    ForgetOpenList();
    for (CImageCellInfo* cell : m_cells)
        cell->release();
}

bool vqImageViewerTool::AddImage(CImageCellInfo* cell) {
    if (!cell)
        return false;
    cell->retain();
    auto same = std::find_if(m_cells.rbegin(), m_cells.rend(),
                             [cell](CImageCellInfo* old) { return old->IsSamePicture(*cell); });
    if (same != m_cells.rend()) {
        (*same)->release();
        m_cells.erase(std::next(same).base());
    }
    m_cells.push_back(cell);
    return true;
}

void vqImageViewerTool::RemoveImagesOf(cocos2d::CCObject* owner) {
    auto gone = std::remove_if(m_cells.begin(), m_cells.end(), [owner](CImageCellInfo* cell) {
        if (cell->owner != owner)
            return false;
        cell->release();
        return true;
    });
    m_cells.erase(gone, m_cells.end());
}

bool vqImageViewerTool::Show(const std::string& startName) {
    vqImageViewerRequest request;
    bool started = false;
    for (CImageCellInfo* cell : m_cells) {
        auto shown = [cell](CImageCellInfo* earlier) { return earlier->IsSamePicture(*cell); };
        if (std::any_of(request.cells.begin(), request.cells.end(), shown))
            continue;
        if (!started && cell->IsSamePicture(startName, cell->remote)) {
            request.start = request.cells.size();
            started = true;
        }
        request.cells.push_back(cell);
    }
    if (request.cells.empty())
        return false;
    request.viewMode = m_nViewMode;
    request.documentMode = m_bDocumentMode;
    if (GetTarget()) {
        request.eventTarget = this;
        request.eventHandler = event_selector(vqImageViewerTool::OnViewerEvent);
    }
    cocos2d::CCArray* list = GetImageViewerServices().ShowImageViewer(request);
    if (!list)
        return false;
    list->retain();
    ForgetOpenList();
    m_pOpenList = list;
    return true;
}

bool vqImageViewerTool::OnViewerEvent(int id, void* p1, void* p2, void*) {
    return Fire(id, p1, p2);
}

bool vqImageViewerTool::SyncAfterView() {
    if (!m_pOpenList)
        return false;
    cocos2d::CCArray* list = m_pOpenList;
    auto gone = std::remove_if(m_cells.begin(), m_cells.end(), [list](CImageCellInfo* cell) {
        if (ListHolds(list, cell))
            return false;
        cell->release();
        return true;
    });
    const bool removed = gone != m_cells.end();
    m_cells.erase(gone, m_cells.end());
    ForgetOpenList();
    return removed;
}

void vqImageViewerTool::ForgetOpenList() {
    if (m_pOpenList)
        m_pOpenList->release();
    m_pOpenList = nullptr;
}
