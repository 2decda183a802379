#include "ui/widgets/CListViewCellInfo.h"

#include "ui/widgets/CListView.h"
#include "ui/widgets/vqListViewCellDelegate.h"
#include "ui/widgets/vqListViewCellNodeData.h"

using namespace cocos2d;

namespace {

CCSize ScaledSize(CCNode* node) {
    const CCSize& size = node->getContentSize();
    return CCSize(size.width * node->getScaleX(), size.height * node->getScaleY());
}

bool IsReadyNode(vqListViewCellNodeData* data) {
    return data && data->GetKind() == vqListViewCellNodeData::kNode;
}

}  // namespace

CListViewCellInfo::~CListViewCellInfo() {
    if (m_pData) {
        m_pData->SetCellInfo(nullptr);
        m_pData->release();
    }
}

void CListViewCellInfo::SetSize(const CCSize& size) {
    m_size = size;
    m_bSizeKnown = true;
    setContentSize(size);
}

void CListViewCellInfo::SetNode(CCNode* node) {
    m_pNode = node;
    m_bLoaded = true;
    if (!node) {
        SetSize(CCSize(0, 0));
        return;
    }
    node->setAnchorPoint(CCPoint(0, 0));
    node->setPosition(CCPoint(0, 0));
    if (node->getParent() != this) {
        node->removeFromParent();
        addChild(node);
    }
    SetSize(ScaledSize(node));
}

bool CListViewCellInfo::Init(CListView* list, vqListViewCellNodeData* data, int group) {
    if (!list || !data)
        return false;
    setNodeType(kNodeType);
    m_pList = list;
    m_nGroup = group;
    data->retain();
    m_pData = data;
    data->SetCellInfo(this);
    m_bInList = true;
    if (IsReadyNode(data)) {
        SetNode(data->GetNode());
    } else {
        vqListViewCellDelegate* delegate = list->GetDelegate();
        const float width = delegate ? delegate->GetCellWidth(data) : data->GetWidth();
        const float height = delegate ? delegate->GetCellHeight(data) : data->GetHeight();
        if (width >= 0 || height >= 0)
            SetSize(CCSize(width > 0 ? width : 10, height > 0 ? height : 10));
    }
    Park();
    return true;
}

void CListViewCellInfo::LoadNode() {
    if (IsReadyNode(m_pData) || m_pNode || m_bLoaded)
        return;
    CCNode* node = m_pData->CreateNode();
    if (!node) {
        if (vqListViewCellDelegate* delegate = m_pList->GetDelegate())
            node = delegate->CreateCellNode(m_pData);
    }
    SetNode(node);
}

void CListViewCellInfo::UnloadNode() {
    if (IsReadyNode(m_pData) || !m_pNode || !m_pData->CanUnload(m_pNode))
        return;
    if (vqListViewCellDelegate* delegate = m_pList->GetDelegate()) {
        if (!delegate->CanReleaseCell(m_pData, m_pNode))
            return;
        delegate->OnReleaseCell(m_pData, m_pNode);
    }
    m_pNode->removeFromParent();
    m_pNode = nullptr;
    m_bLoaded = false;
}

void CListViewCellInfo::EnsureSize() {
    if (!m_bSizeKnown) {
        LoadNode();
        return;
    }
    if (IsReadyNode(m_pData) && m_pNode)
        SetSize(ScaledSize(m_pNode));
}

float CListViewCellInfo::GetMeasuredLength() {
    if (!m_pData)
        return -1;
    const float length = m_pData->GetLength();
    if (length >= 0)
        return length;
    vqListViewCellDelegate* delegate = m_pList ? m_pList->GetDelegate() : nullptr;
    return delegate ? delegate->MeasureCell(m_pData, m_pNode) : -1;
}

void CListViewCellInfo::Layout(float viewWidth, float margin, float contentHeight, int alignment) {
    CCSize nodeSize(viewWidth, 20);
    if (m_pNode) {
        nodeSize = ScaledSize(m_pNode);
        m_pNode->setAnchorPoint(CCPoint(0, 0));
        float x = (viewWidth - nodeSize.width) / 2;
        if (alignment == 0)
            x = margin;
        else if (alignment == 2)
            x = viewWidth - margin - nodeSize.width;
        m_pNode->setPosition(CCPoint(x, 0));
    }
    setContentSize(CCSize(viewWidth, nodeSize.height + 2 * margin));
    setPosition(CCPoint(0, position.y + contentHeight));
}

void CListViewCellInfo::Detach() {
    if (m_pNode) {
        m_pNode->removeFromParent();
        if (!IsReadyNode(m_pData))
            m_pNode = nullptr;
    }
    removeFromParent();
    m_bLoaded = false;
}
