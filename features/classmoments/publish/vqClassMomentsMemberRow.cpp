/*
 * Works out which child a post is for and writes the id and name into the post, offering a
 * drop-down list when there is a choice. Bind prepares the widgets and the row template, Setup
 * filters the friend list by class and builds the rows, and taps then run through Choose and
 * Toggle. Bind has to succeed before Setup, which uses the widgets and the template without a
 * test. The post is kept by pointer and written again on later taps, so it has to live as long as
 * the rows can be tapped.
 */
#include "features/classmoments/publish/vqClassMomentsMemberRow.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqAppSession.h"
#include "features/classmoments/publish/vqClassMomentsPost.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

namespace {

constexpr int kChildRelation = 201;

}  // namespace

vqClassMomentsMemberRow::~vqClassMomentsMemberRow() {
    if (m_pRowTemplate)
        m_pRowTemplate->release();
}

std::vector<vqClassMomentsMember> vqClassMomentsMemberRow::RelatedMembers() {
    std::vector<vqClassMomentsMember> members;
    for (CFriendUserInfo* friendInfo : GetSessionDataServices().GetFriendList()) {
        if (!friendInfo || friendInfo->m_nRelMode != kChildRelation)
            continue;
        members.push_back(
            {friendInfo->m_nUserId,
             friendInfo->m_strRemark.empty() ? friendInfo->m_strUserName : friendInfo->m_strRemark,
             friendInfo->m_nClassId});
    }
    return members;
}

bool vqClassMomentsMemberRow::Bind(CLCBase* record, CLCBase* more) {
    m_pRecord = record;
    m_pMore = more;
    if (!record || !more)
        return false;
    // The sample row leaves the list here, so the list later holds clones only. The destructor
    // releases it.
    m_pRowTemplate = CLCBase::TakeOut(more->FindByName("Panel_name"));
    if (CLCBase* line = more->FindByName("Panel_70")) {
        line->setContentSize(CCSize(more->getContentSize().width, line->getContentSize().height));
        line->removeFromParent();
    }
    more->setVisible(false);
    if (auto* name = FindChildAs<CLCText>(record, "Label_65"))
        name->SetOverflowEllipsis(true, "..");
    return m_pRowTemplate != nullptr;
}

void vqClassMomentsMemberRow::showName(const std::string& name) {
    if (auto* label = FindChildAs<CLCText>(m_pRecord, "Label_65"))
        label->SetText(name.c_str());
}

void vqClassMomentsMemberRow::Setup(int classId, vqClassMomentsPost* post) {
    m_pPost = post;
    const std::vector<vqClassMomentsMember> related = RelatedMembers();
    m_classMembers.clear();
    for (const vqClassMomentsMember& member : related) {
        if (member.classId == classId)
            m_classMembers.push_back(member);
    }
    CLCBase* arrow = m_pRecord->FindByName("Button_xiala");
    // Cleared first, so that a post for which nobody is chosen carries no member from before.
    post->memberId = 0;
    post->memberName.clear();
    // related holds the children of all classes, so this branch is for a user with none at all,
    // not for one with none in this class.
    if (related.empty()) {
        CUserLoginInfo* user = vqApp::GetLoginUserInfo();
        showName(user ? user->m_strUserName : std::string());
        if (arrow)
            arrow->setVisible(false);
        return;
    }
    // One match leaves nothing to choose. m_bToggle is not set on this path, and Toggle does
    // nothing without it.
    if (m_classMembers.size() == 1) {
        Choose(0);
        if (arrow)
            arrow->setVisible(false);
        return;
    }
    m_bToggle = true;
    if (arrow)
        arrow->setVisible(true);
    if (CLCBase* area = m_pRecord->FindByName("Panel_62"))
        m_pRecord->AddTouchNode(area, this, touchnode_selector(vqClassMomentsMemberRow::onRecordTouched),
                                false);
    if (!m_classMembers.empty())
        Choose(0);
    const float rowHeight = m_pRowTemplate->getContentSize().height;
    // y grows upwards, so the top edge is the position plus the height. With a top of 500 and
    // three rows of 40, the list becomes 120 high and moves to 380.
    const float top = m_pMore->getPositionY() + m_pMore->getContentSize().height;
    m_fListHeight = rowHeight * static_cast<float>(m_classMembers.size());
    // Rows stack upwards from the bottom in list order; the list keeps its top edge.
    for (size_t i = 0; i < m_classMembers.size(); ++i) {
        CLCBase* row = CLCBase::Clone(m_pRowTemplate);
        if (!row)
            continue;
        if (auto* label = FindChildAs<CLCText>(row, "Label_69"))
            label->SetText(m_classMembers[i].name.c_str());
        // The tag carries the index into m_classMembers, which onRowTouched reads back.
        row->setTag(static_cast<int>(i));
        row->setPosition(CCPoint(0, rowHeight * static_cast<float>(i)));
        m_pMore->addChild(row);
        m_pMore->AddTouchNode(row, this, touchnode_selector(vqClassMomentsMemberRow::onRowTouched), false);
        // The row lives as a child of m_pMore; m_rows holds plain pointers.
        m_rows.push_back(row);
    }
    m_pMore->setContentSize(CCSize(m_pMore->getContentSize().width, m_fListHeight));
    m_pMore->setPositionY(top - m_fListHeight);
}

void vqClassMomentsMemberRow::Toggle() {
    if (!m_bToggle)
        return;
    m_bOpen = !m_bOpen;
    m_pMore->setVisible(m_bOpen);
    if (auto* arrow = FindChildAs<CLCButton>(m_pRecord, "Button_xiala"))
        arrow->SetSelected(m_bOpen);
    // An opening and a closing cancel out: with three rows of 40 the listener gets 120 and then
    // -120.
    if (onToggled)
        onToggled(m_bOpen ? m_fListHeight : -m_fListHeight);
}

void vqClassMomentsMemberRow::Choose(size_t index) {
    // The bound also catches a negative tag, which turns into a huge size_t.
    if (index >= m_classMembers.size() || !m_pPost)
        return;
    m_pPost->memberId = m_classMembers[index].id;
    m_pPost->memberName = m_classMembers[index].name;
    showName(m_pPost->memberName);
}

void vqClassMomentsMemberRow::onRecordTouched(CCNode*, int phase) {
    if (phase == kTouchNodeTapped)
        Toggle();
}

void vqClassMomentsMemberRow::onRowTouched(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped || !node)
        return;
    Choose(static_cast<size_t>(node->getTag()));
    // The test keeps this call from opening a list that is already closed.
    if (m_bOpen)
        Toggle();
}
