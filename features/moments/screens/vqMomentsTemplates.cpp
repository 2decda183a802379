/*
 * Keeps one master copy of each layout panel and builds post cells from clones of them. TakeFrom
 * must run first, since the lookups read the map it fills. AddCell picks a content panel by the
 * post's object types, clones it with the poster's id in global parameters, and gives the cell
 * that clone along with the shared masters.
 */
#include "features/moments/screens/vqMomentsTemplates.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/moments/cells/vqMomentsCell.h"
#include "runtime/vqGlobalParams.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"

namespace {

constexpr const char* kNameParam = "_UserNickName_Widget_UserID";
constexpr const char* kImageParam = "_userImage_Widget_UserID";

}  // namespace

vqMomentsTemplates::~vqMomentsTemplates() {
    // Drops the reference held on each panel since TakeFrom.
    for (auto& [name, panel] : m_templates)
        panel->release();
}

bool vqMomentsTemplates::TakeFrom(CEasyScene* screen, CLCListView* list) {
    for (const char* name : {"Panel_one", "Panel_two", "Panel_three", "Panel_four", "Panel_time", "Panel_5",
                             "Panel_zan", "Panel_blank", "Panel_01", "Panel_02", "Panel_03", "Panel_04"}) {
        // A panel may already be a row of the list, so the list is searched before the screen's
        // controls.
        CLCBase* found = list ? list->FindRow(name) : nullptr;
        if (!found)
            found = CLCBase::AsControl(screen->FindControl(name));
        if (CLCBase* panel = CLCBase::TakeOut(found)) {
            panel->setPosition(cocos2d::CCPointZero);
            m_templates[name] = panel;
        }
    }
    // Only these four are required. Get returns null for any other panel the layout lacks.
    return Get("Panel_two") && Get("Panel_four") && Get("Panel_time") && Get("Panel_5");
}

CLCBase* vqMomentsTemplates::Get(const char* name) const {
    auto found = m_templates.find(name);
    return found == m_templates.end() ? nullptr : found->second;
}

CLCBase* vqMomentsTemplates::CloneFor(CLCBase* source, int userId) {
    if (!source)
        return nullptr;
    // The user id is global only while the clone is built, and is removed right after, so widgets
    // made later don't pick up this user.
    return WithUser(userId, [source] { return CLCBase::Clone(source); });
}

void vqMomentsTemplates::SetUserParams(int userId) {
    for (const char* name : {kNameParam, kImageParam}) {
        if (userId != 0)
            SetGlobalParam(name, GlobalParamInt(userId));
        else
            RemoveGlobalParam(name);
    }
}

vqMomentsCell* vqMomentsTemplates::AddCell(const vqMomentsPostCache::Item& item,
                                           const std::shared_ptr<vqMomentsPostCache>& cache, CLCListView* list,
                                           CEasyScene* owner, bool withExtra) const {
    const char* chosen = nullptr;
    if (std::vector<vqJsonNode*>* objects = item ? item->getArray("object") : nullptr) {
        // The loop doesn't stop at a match, so the last known type wins: a text object followed by
        // a link gives "Panel_four". Unknown types leave the choice as it was, and a post with
        // none of the three gets no cell.
        for (vqJsonNode* node : *objects) {
            const int type = node && node->getObject() ? node->getObject()->getInt("type", 0) : 0;
            if (type == vqMomentsPost::kText || type == vqMomentsPost::kPictures)
                chosen = "Panel_two";
            else if (type == vqMomentsPost::kLink)
                chosen = "Panel_four";
        }
    }
    CLCBase* content = chosen ? CloneFor(Get(chosen), item->getInt("uid", 0)) : nullptr;
    if (!content || !list || !list->listView)
        return nullptr;
    vqMomentsCellArgs args;
    args.item = item;
    args.cache = cache;
    args.content = content;
    // These are the masters themselves, not clones. The last slot is null unless the caller asks
    // for the extra panel.
    args.templates = {Get("Panel_time"), Get("Panel_5"), Get("Panel_zan"), withExtra ? Get("Panel_blank") : nullptr};
    args.list = list->listView;
    args.owner = owner;
    vqMomentsCell* cell = vqMomentsCell::create(args);
    if (cell)
        list->listView->AddNode(cell);
    return cell;
}
