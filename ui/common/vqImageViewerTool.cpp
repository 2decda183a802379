#include "ui/common/vqImageViewerTool.h"

#include "ui/common/CImageCellInfo.h"
#include "ui/common/vqImageViewerServices.h"

#include <algorithm>
#include <strings.h>

namespace {

bool SamePath(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

}  // namespace

vqImageViewerTool* vqImageViewerTool::create() {
    auto* tool = new vqImageViewerTool();
    tool->autorelease();
    return tool;
}

vqImageViewerTool::~vqImageViewerTool() {
    for (CImageCellInfo* cell : m_cells)
        cell->release();
}

bool vqImageViewerTool::AddImage(CImageCellInfo* cell) {
    if (!cell)
        return false;
    cell->retain();
    auto same = std::find_if(m_cells.begin(), m_cells.end(),
                             [cell](CImageCellInfo* old) { return SamePath(old->path, cell->path); });
    if (same != m_cells.end()) {
        (*same)->release();
        m_cells.erase(same);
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

bool vqImageViewerTool::ShowViewer(const std::string& path) {
    if (m_cells.empty())
        return false;
    auto at = std::find_if(m_cells.begin(), m_cells.end(),
                           [&path](CImageCellInfo* cell) { return SamePath(cell->path, path); });
    size_t start = at == m_cells.end() ? 0 : static_cast<size_t>(at - m_cells.begin());
    return GetImageViewerServices().ShowImageViewer(m_cells, start);
}
