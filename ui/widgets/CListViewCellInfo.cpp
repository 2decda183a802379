/*
 * Moves one list row between measured, loaded, laid out and released, keeping its node, layer and
 * size in step. A row whose data holds a ready node keeps that node throughout; any other row gets
 * one from LoadNode and gives it up in UnloadNode or Detach. SetNode and DropNode make these
 * changes and report them to the list, so Init stores the list first. EnsureSize settles a size
 * that is unknown or only guessed.
 */
#include "ui/widgets/CListViewCellInfo.h"

#include "ui/layers/vqLayerColor.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/vqListCellControl.h"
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

vqListCellControl* AsCellControl(CCNode* node) {
    return dynamic_cast<vqListCellControl*>(node);
}

}  // namespace

// A node that has since been given another parent stays there and only loses this row's reference.
// The data's back pointer is cleared only while it still names this row, so a newer row for the
// same data keeps its link.
CListViewCellInfo::~CListViewCellInfo() {
    if (m_pNode) {
        if (m_pLayer && m_pNode->getParent() == m_pLayer)
            m_pNode->removeFromParent();
        m_pNode->release();
    }
    DropLayer();
    if (m_pData) {
        if (m_pData->GetCellInfo() == this)
            m_pData->SetCellInfo(nullptr);
        m_pData->release();
    }
}

void CListViewCellInfo::SetSize(const CCSize& size) {
    m_size = size;
    m_bSizeKnown = true;
    m_bGuessed = false;
    if (m_pLayer)
        m_pLayer->setContentSize(size);
}

bool CListViewCellInfo::SizeNeedsBuild() const {
    return !m_bSizeKnown && IsReadyNode(m_pData) && m_pNode;
}

// m_bSizeKnown stays false, so SizeNeedsBuild still holds and EnsureSize later replaces the guess
// with the built size.
void CListViewCellInfo::GuessLength(float length) {
    if (!SizeNeedsBuild())
        return;
    m_size = CCSize(ScaledSize(m_pNode).width, length);
    m_bGuessed = true;
    if (m_pLayer)
        m_pLayer->setContentSize(m_size);
}

// A null node counts as loaded, with size 0 x 0, so LoadNode does not try to create it again until
// Detach clears the flag.
void CListViewCellInfo::SetNode(CCNode* node) {
    CCNode* before = m_pNode;
    m_bLoaded = true;
    if (node != before) {
        if (node)
            node->retain();
        m_pNode = node;
        // The cast walks the node's whole class tree: rows ask for it on every measure and load.
        m_pControl = AsCellControl(node);
        m_pList->OnRowNodeChanged(this, before);
        if (before)
            before->release();
    }
    if (!node) {
        SetSize(CCSize(0, 0));
        return;
    }
    node->setAnchorPoint(CCPoint(0, 0));
    node->setPosition(CCPoint(0, 0));
    if (!m_pLayer || node->getParent() != m_pLayer) {
        node->removeFromParent();
        if (m_pLayer)
            m_pLayer->addChild(node);
    }
    SetSize(ScaledSize(node));
}

// The size is kept, so the row holds its place without a node. The release comes last because the
// list is still handed the old pointer.
void CListViewCellInfo::DropNode() {
    CCNode* node = m_pNode;
    if (!node)
        return;
    node->removeFromParent();
    m_pNode = nullptr;
    m_pControl = nullptr;
    m_pList->OnRowNodeChanged(this, node);
    node->release();
}

bool CListViewCellInfo::Init(CListView* list, vqListViewCellNodeData* data, int group) {
    if (!list || !data)
        return false;
    m_pList = list;
    m_nGroup = group;
    data->retain();
    m_pData = data;
    data->SetCellInfo(this);
    if (IsReadyNode(data)) {
        SetNode(data->GetNode());
        // Measured when the list first needs the row, after the control built.
        if (m_pControl && m_pControl->NeedsBuildForSize())
            m_bSizeKnown = false;
    } else {
        vqListViewCellDelegate* delegate = list->GetDelegate();
        const float width = delegate ? delegate->GetCellWidth(data) : data->GetWidth();
        const float height = delegate ? delegate->GetCellHeight(data) : data->GetHeight();
        // One declared side is enough, and a side of zero or less becomes 10: width -1 with height
        // 60 gives 10 x 60. With both negative the size stays unknown until EnsureSize loads the
        // node.
        if (width >= 0 || height >= 0)
            SetSize(CCSize(width > 0 ? width : 10, height > 0 ? height : 10));
    }
    return true;
}

void CListViewCellInfo::LoadNode() {
    if (IsReadyNode(m_pData)) {
        if (m_pControl && m_pControl->IsContentReleased())
            m_pControl->RestoreContent(false);
        return;
    }
    if (m_pNode || m_bLoaded)
        return;
    CCNode* node = m_pData->CreateNode();
    if (!node) {
        if (vqListViewCellDelegate* delegate = m_pList->GetDelegate())
            node = delegate->CreateCellNode(m_pData);
    }
    SetNode(node);
}

// A refusal by the data or the delegate leaves both node and layer in place. Clearing m_bLoaded
// lets LoadNode create a new node later.
void CListViewCellInfo::UnloadNode() {
    if (!IsReadyNode(m_pData)) {
        if (!m_pNode || !m_pData->CanUnload(m_pNode))
            return;
        if (vqListViewCellDelegate* delegate = m_pList->GetDelegate()) {
            if (!delegate->CanReleaseCell(m_pData, m_pNode))
                return;
            delegate->OnReleaseCell(m_pData, m_pNode);
        }
        DropNode();
        m_bLoaded = false;
    } else if (m_pNode) {
        if (m_pControl)
            m_pControl->ReleaseContent(false);
        // The caller's node keeps its actions and timers for when the row shows again.
        m_pNode->removeFromParentAndCleanup(false);
    }
    // Must follow the removal above: dropping the layer with a ready node still inside would clean
    // up that node's actions too.
    DropLayer();
}

// A ready control is built here once, since SetSize marks the size known. Later calls measure a
// ready node afresh, which catches a changed content size or scale.
void CListViewCellInfo::EnsureSize() {
    if (SizeNeedsBuild()) {
        if (m_pControl)
            m_pControl->BuildForSize();
        SetSize(ScaledSize(m_pNode));
        return;
    }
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

vqLayerColor* CListViewCellInfo::EnsureLayer() {
    if (m_pLayer)
        return m_pLayer;
    m_pLayer = vqLayerColor::create();
    m_pLayer->retain();
    m_pLayer->setNodeType(kNodeType);
    m_pLayer->setContentSize(m_size);
    Park();
    if (m_pNode) {
        m_pNode->removeFromParentAndCleanup(false);
        m_pLayer->addChild(m_pNode);
    }
    return m_pLayer;
}

void CListViewCellInfo::Layout(float viewWidth, float margin, float contentHeight, int alignment) {
    if (!m_pLayer)
        return;
    CCSize nodeSize(viewWidth, 20);
    if (m_pNode) {
        nodeSize = ScaledSize(m_pNode);
        m_pNode->setAnchorPoint(CCPoint(0, 0));
        // In a view 300 wide, a node 100 wide with margin 10 gets x = 100 centred, 10 at the left,
        // 190 at the right.
        float x = (viewWidth - nodeSize.width) / 2;
        if (alignment == 0)
            x = margin;
        else if (alignment == 2)
            x = viewWidth - margin - nodeSize.width;
        m_pNode->setPosition(CCPoint(x, 0));
    }
    m_pLayer->setContentSize(CCSize(viewWidth, nodeSize.height + 2 * margin));
    // Turns the top-relative position into upward coordinates: y = -60 in content 1000 high lands
    // at 940.
    m_pLayer->setPosition(CCPoint(0, position.y + contentHeight));
}

void CListViewCellInfo::PlaceAt(const CCPoint& at) {
    if (m_pLayer)
        m_pLayer->setPosition(at);
}

void CListViewCellInfo::Park() {
    PlaceAt(CCPoint(kParked, kParked));
}

// Unlike UnloadNode this asks neither data nor delegate. A ready node leaves the scene but stays
// retained by the row.
void CListViewCellInfo::Detach() {
    if (IsReadyNode(m_pData)) {
        if (m_pNode)
            m_pNode->removeFromParent();
    } else {
        DropNode();
    }
    DropLayer();
    m_bLoaded = false;
}

void CListViewCellInfo::DropLayer() {
    if (!m_pLayer)
        return;
    m_pLayer->removeFromParent();
    m_pLayer->release();
    m_pLayer = nullptr;
}
