/*
 * Shows the province, city and county of an invitation and lets each be changed on a pushed list.
 * The names come from the area tree, which init requests if it is empty and OnAreasReply fills.
 * Both the reply and a choice on a list end in RefreshRegion, which reads the ids in m_invite and
 * writes the labels. Levels 1, 2 and 3 stand for province, city and county throughout, in panel
 * tags, label names and list callbacks. Derived screens can swap layouts, buttons, tree and
 * follow-up steps through the virtual methods.
 */
#include "features/login/teacher/CSelectionRegionScene.h"

#include "app/public/vqApiSvr.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "features/login/teacher/CSelectionAreaTree.h"
#include "features/login/teacher/CSelectionClassScene.h"
#include "features/login/teacher/CSelectionSchoolScene.h"
#include "features/login/vqSideScene.h"
#include "features/login/teacher/vqTeacherRoad.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

namespace {

constexpr const char* kAreasPath = "/rest/area/areainfo.ashx";
// Both arrays are indexed by level - 1, so their order must stay province, city, county.
constexpr const char* kPanels[] = {"Panel_99", "Panel_100", "Panel_97"};
constexpr const char* kTitles[] = {"@qrcodegeneration_selection_province", "@qrcodegeneration_selection_city",
                                   "@qrcodegeneration_selection_county"};
}  // namespace

const CSelectionRegionScene::Family& CSelectionRegionScene::GetFamily() const {
    // Static because callers receive a reference. The number beside each button name is the kind
    // OnButton later gets back through its user data.
    static const Family family{kLayout,
                               kListLayout,
                               "ScrollView_14",
                               {{"return2", kBack}, {"Button_Next", kNext}, {"Button_Skip_Login", kSkip}}};
    return family;
}

CSelectionAreaTree& CSelectionRegionScene::AreaTree() const {
    return CSelectionAreaTree::Registration();
}

void CSelectionRegionScene::Open(const CTeacherInviteInfo* invite) {
    OpenStep<CSelectionRegionScene>(invite);
}

bool CSelectionRegionScene::init() {
    const Family& family = GetFamily();
    if (!CEasyScene::init() || !LoadLayoutAsControls(family.layout))
        return false;
    if (!vqTeacherRoad::BindButtons(this, family.layout, family.buttons,
                                    event_selector(CSelectionRegionScene::OnButton)))
        return false;
    // A layout lacking any panel or label fails init here, so the later steps can count on all
    // three rows.
    for (int level = 1; level <= 3; ++level) {
        CLCBase* panel = CLCBase::AsControl(FindControl(kPanels[level - 1]));
        if (!panel || !dynamic_cast<CLCText*>(FindControl(("Label_name" + std::to_string(level)).c_str()))) {
            CCLog("teacher registration: %s lacks its place rows", family.layout);
            return false;
        }
        // OnPanelTouched reads the level back from this tag.
        panel->setTag(level);
        panel->AddTouchNode(panel, this, touchnode_selector(CSelectionRegionScene::OnPanelTouched), false);
        ShowName(("Label_name" + std::to_string(level)).c_str(), "");
    }
    // A tree that is already filled is used as it is; StartStep then shows the names without a
    // request.
    if (AreaTree().IsEmpty())
        RequestAreas();
    return true;
}

void CSelectionRegionScene::ShowName(const char* label, const std::string& name) {
    if (auto* text = dynamic_cast<CLCText*>(FindControl(label)))
        text->SetText(name.c_str());
}

void CSelectionRegionScene::RequestAreas() {
    CVQHttpClient* client = GetRunningApiClient();
    vqHttpParams form;
    // The waiting display appears only if the request was really started; without a client nothing
    // happens.
    if (client &&
        client->PostForm(kAreasPath, this, httpresponse_selector(CSelectionRegionScene::OnAreasReply),
                         nullptr, true, &form))
        vqTeacherRoad::ShowWaiting();
}

void CSelectionRegionScene::OnAreasReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    // After a failed reply the tree is left as it was. If it is still empty, the labels stay blank
    // and taps on the panels do nothing.
    if (!reply)
        return;
    AreaTree().Replace(reply);
    RefreshRegion();
}

// An invitation without a province shows the default one with its lowest city and county.
void CSelectionRegionScene::RefreshRegion() {
    const CSelectionAreaTree& tree = AreaTree();
    // Leaving before the default is applied keeps province 0 until the areas arrive; the reply
    // then calls this again.
    if (tree.IsEmpty())
        return;
    if (m_invite.province == 0) {
        m_invite.province = kDefaultProvince;
        // The county is looked up under the city set here, so the city has to come first.
        m_invite.city = CSelectionAreaTree::FirstChild(tree.Province(m_invite.province));
        m_invite.county = CSelectionAreaTree::FirstChild(tree.City(m_invite.province, m_invite.city));
    }
    const std::string names[] = {tree.Province(m_invite.province).name,
                                 tree.City(m_invite.province, m_invite.city).name,
                                 tree.County(m_invite.province, m_invite.city, m_invite.county).name};
    for (int level = 1; level <= 3; ++level)
        ShowName(("Label_name" + std::to_string(level)).c_str(), names[level - 1]);
    // The names live only for the duration of this call; an override that needs them later has to
    // copy them.
    OnRegionShown(names);
}

void CSelectionRegionScene::OnPanelTouched(CCNode* node, int phase) {
    if (phase == kTouchNodeTapped && node && !AreaTree().IsEmpty())
        OpenAreaList(node->getTag());
}

void CSelectionRegionScene::OpenAreaList(int level) {
    const CSelectionAreaTree& tree = AreaTree();
    if (level < 1 || level > 3 || tree.IsEmpty())
        return;
    CSelectionScene* list = CSelectionScene::create(GetFamily().listLayout, GetFamily().listArea);
    if (!list)
        return;
    // The level goes along with the target, so that OnAreaSelected knows which part of the place
    // was chosen.
    list->SetTarget(this, level);
    // Levels 2 and 3 offer only the children of the current province or city. Rebuild has to
    // follow, since filling the items alone shows nothing.
    if (level == 1)
        list->GetLayout()->Items() = tree.Provinces();
    else if (level == 2)
        list->GetLayout()->Items() = CSelectionAreaTree::ItemsOf(tree.Province(m_invite.province));
    else
        list->GetLayout()->Items() = CSelectionAreaTree::ItemsOf(tree.City(m_invite.province, m_invite.city));
    list->GetLayout()->Rebuild();
    list->SetTitle(GetRscString(kTitles[level - 1], ""));
    vqTeacherRoad::Push(list);
}

// A new province or city starts its lower levels at their lowest ids.
void CSelectionRegionScene::OnAreaSelected(int level, const std::string*, int id) {
    // Takes the list off the scene stack first, whatever the level, so that this screen is on top
    // again when its labels change.
    CCDirector::sharedDirector()->popScene();
    const CSelectionAreaTree& tree = AreaTree();
    if (level == 1) {
        m_invite.province = id;
        m_invite.city = CSelectionAreaTree::FirstChild(tree.Province(id));
        m_invite.county = CSelectionAreaTree::FirstChild(tree.City(id, m_invite.city));
    } else if (level == 2) {
        m_invite.city = id;
        m_invite.county = CSelectionAreaTree::FirstChild(tree.City(m_invite.province, id));
    } else if (level == 3) {
        m_invite.county = id;
    } else {
        return;
    }
    RefreshRegion();
}

void CSelectionRegionScene::OnNext() {
    // School 0 means none is known yet, so one must be chosen first; otherwise the school screen
    // is passed over.
    if (m_invite.school != 0)
        CSelectionClassScene::Open(&m_invite);
    else
        CSelectionSchoolScene::Open(&m_invite);
}

bool CSelectionRegionScene::OnButton(int id, void*, void*, void* userData) {
    // Events other than a click are answered with true as well, but have no effect.
    if (id != CLCButton::kEventClicked)
        return true;
    switch (vqTeacherRoad::KindOf(userData)) {
        case kBack:
            vqSideScene::Pop(this);
            break;
        case kNext:
            OnNext();
            break;
        case kSkip:
            OnSkip();
            break;
    }
    return true;
}

void CSelectionRegionScene::OnSkip() {
    // Hands over the invitation with the places chosen so far.
    vqTeacherRoad::Finish(&m_invite);
}

void CSelectionRegionScene::OnBackClicked(CCObject*, int) {
    vqSideScene::Pop(this);
}
