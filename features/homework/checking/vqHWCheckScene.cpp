/*
 * Shows a teacher's check of one homework: it loads the layout, requests the homework's figures
 * and builds the list from the reply. A scene starts from a class row, a link's homework id or one
 * section of a homework; each factory fills its fields before init, which branches on them. The
 * first onEnter sends the request, and the reply handlers keep the data in `info`, from which
 * homework, header and rows are made. Rows are cloned from templates that init takes out of the
 * layout. The menu sits on an overlay that is attached only while open.
 */
#include "features/homework/checking/vqHWCheckScene.h"

#include "features/homework/common/vqHWDateTexts.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqCommentServices.h"
#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ccMacros.h"
#include "features/homework/checking/vqHWCheckMenu.h"
#include "features/homework/checking/vqHWStudentSlots.h"
#include "features/homework/check/vqHWCheckItem.h"
#include "features/homework/common/vqHWItem.h"
#include "features/homework/common/vqHWServerRequests.h"
#include "features/homework/detail/vqHWDetailEntry.h"
#include "features/homework/record/vqFlipClassItem.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/record/vqHomeworkLinkId.h"
#include "features/homework/record/vqHomeworkReplyName.h"
#include "features/homework/student/vqHWLayoutCache.h"
#include "features/homework/teacher/vqHWTeacherHomework.h"
#include "features/homework/topics/vqTopicObject.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqDateObject.h"
#include "ui/layers/vqTouchState.h"
#include "ui/scene/vqLayerScenes.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/vqListViewCellNodeData.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/scene/vqWidgetControls.h"

using namespace cocos2d;

namespace {

// init removes these global parameters before the layout is loaded, so no value left under them
// reaches this scene's widgets.
constexpr const char* kWidgetParams[] = {"_userImage_Widget_UserID", "_UserNickName_Widget_UserID",
                                         "_userImage_Widget_GroupID", "_UserNickName_Widget_GroupID"};
constexpr float kLabelIndent = 20;
constexpr int kMenuZ = 1000;

// Packs an action number into the handler's user data. There is no memory behind the pointer, so
// it may only be cast back, never dereferenced.
void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

// Every row the list makes is cloned from one of these.
constexpr const char* kTemplates[] = {"Panel_85_0",
                                      "Panel_85",
                                      "Panel_18_1_4_0_1",
                                      "Panel_18_1_4",
                                      "Panel_18_1_4_1_2_3",
                                      "Panel_18_1",
                                      "Panel_18_1_4_1_2_3_4",
                                      "Panel_117",
                                      "Panel_125",
                                      "Panel_154",
                                      "Panel_18_1_4_0_1_0",
                                      "Panel_18_1_4_0_1_0_1",
                                      "Panel_18_1_4_0_1_0_2",
                                      "Panel_35",
                                      "Panel_18_1_4_0_1_0_2_0",
                                      "Panel_117_0_0_0",
                                      "Panel_14_0_0",
                                      "Panel_117_0_0",
                                      "Panel_107",
                                      "Panel_119"};
// Taken too, but the list does without them.
constexpr const char* kOptionalTemplates[] = {"Panel_14_0_0_0", "Panel_117_0_0_0_0", "Panel_14_0_1_2_3",
                                              "Panel_169_1_0"};
// Kept apart from the other templates because the scene also works without it: the pointer then
// stays null.
constexpr const char* kSeparatorTemplate = "Panel_169_1";

// Counts up to the first missing name, so the order of the names matters: with the first three
// present and the fourth missing the result is 3, even if the fifth exists. A null parent gives 0.
int CountChildren(CLCBase* parent, const char* const* names, size_t count) {
    int found = 0;
    while (static_cast<size_t>(found) < count && parent && parent->FindByName(names[found]))
        ++found;
    return found;
}

constexpr const char* kTopicNames[] = {"Panel_80",   "Panel_80_0", "Panel_80_1",
                                       "Panel_80_2", "Panel_80_3", "Panel_80_4"};

std::string Rsc(const char* key) {
    return GetRscString(key, "");
}

// Day words go in as they are: the date pattern would take their letters for fields.
std::string TimeText(int64_t shifted, int64_t now) {
    // The server time carries the local offset, which is taken off before the date is set; `now`
    // comes without it. Passing both through the same conversion would shift the day comparison.
    vqDateObject date;
    date.setTime(vq_sub_local_offset(shifted));
    vqDateObject today;
    today.setTime(now);
    const char* dayWord = date.dayWordFrom(today);
    if (dayWord)
        return Rsc(dayWord) + date.format(" hh:mm");
    return vqHWDateTexts::MonthDayTime(date);
}

// Any logged-in role other than 1 and 2 counts as a teacher; without a logged-in user the answer
// is false.
bool IsTeacherUser() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user && user->m_nUserRole != 1 && user->m_nUserRole != 2;
}

}  // namespace

vqHWCheckScene::vqHWCheckScene() {
    pageAppId = kAppId;
    pageParam = 1;
    pageDesc = Rsc("@hwstat_page_check");
    // Scaled once at construction: a design scale of 1.5 makes the indent 20 * 1.5 = 30.
    labelIndent = kLabelIndent * GetScreenStateServices().GetDesignScale();
}

// Gives back the references the scene holds. It also runs after an init that failed halfway, so
// each pointer may still be null and the maps may be only partly filled.
vqHWCheckScene::~vqHWCheckScene() {
    for (auto& [name, row] : templates)
        row->release();
    for (auto& [row, entry] : detailEntries)
        entry->release();
    // The overlay's touch entry calls back into this scene, so it is removed before the reference
    // is dropped.
    if (menuOverlay) {
        menuOverlay->RemoveTouchNode(menuOverlay);
        menuOverlay->release();
    }
    CC_SAFE_RELEASE(classRow);
    CC_SAFE_RELEASE(homework);
    CC_SAFE_RELEASE(subItem);
    CC_SAFE_RELEASE(rewardRow);
    CC_SAFE_RELEASE(separator);
    // The comment block is detached while the node is still held; after the release the node may
    // be gone.
    if (commentNode) {
        GetCommentServices().DetachCommentBlock(static_cast<CLCBase*>(commentNode));
        commentNode->release();
    }
}

CCScene* vqHWCheckScene::scene(vqHWItem* classRow, int schoolId, int teacherId) {
    vqHWCheckScene* layer = create(classRow, schoolId, teacherId);
    return layer ? vqWrapLayer(layer) : nullptr;
}

// Needs a class row whose homework is a vqHWTeacherHomework with JSON, and a class id other than
// 0; otherwise no scene is made.
vqHWCheckScene* vqHWCheckScene::create(vqHWItem* classRow, int schoolId, int teacherId) {
    auto* homework = classRow ? dynamic_cast<vqHWTeacherHomework*>(classRow->homework) : nullptr;
    vqJson* json = homework ? homework->json() : nullptr;
    if (!json || classRow->classId == 0)
        return nullptr;
    auto* layer = new vqHWCheckScene();
    layer->classId = classRow->classId;
    layer->ownerUser = json->getInt("owner_user", 0);
    layer->hwType = json->getInt("hw_type", 0);
    layer->hwId = homework->id();
    layer->classRow = classRow;
    // Balanced by the destructor. The factory retains before init, so a failed init can simply
    // release the layer and the row's count comes out even.
    classRow->retain();
    layer->schoolId = schoolId;
    layer->teacherId = teacherId;
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CCScene* vqHWCheckScene::sceneWithHomeworkId(const std::string& hwId, int linkExtra, int classId,
                                             int linkValue) {
    vqHWCheckScene* layer = createWithHomeworkId(hwId, linkExtra, classId, linkValue);
    return layer ? vqWrapLayer(layer) : nullptr;
}

// A link's id is outside input: only a plain id reaches a request.
vqHWCheckScene* vqHWCheckScene::createWithHomeworkId(const std::string& hwId, int linkExtra, int classId,
                                                     int linkValue) {
    // A negative class id is refused here as well, while create refuses only 0. The homework's
    // type and owner are not known yet; MakeHomework fills them from the reply.
    if (!IsLinkHomeworkId(hwId) || classId <= 0)
        return nullptr;
    auto* layer = new vqHWCheckScene();
    layer->hwId = hwId;
    layer->classId = classId;
    layer->linkExtra = linkExtra;
    layer->linkValue = linkValue;
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CCScene* vqHWCheckScene::sceneForSubItem(vqHomework* homework, vqFlipClassItem* subItem) {
    vqHWCheckScene* layer = createForSubItem(homework, subItem);
    return layer ? vqWrapLayer(layer) : nullptr;
}

// Sets subItem before init, because BindWidgets drops the header and enlarges the list on that
// pointer. hwId becomes the whole homework's id, while the request from onEnter asks with the
// section's id.
vqHWCheckScene* vqHWCheckScene::createForSubItem(vqHomework* homework, vqFlipClassItem* subItem) {
    if (!homework || !subItem)
        return nullptr;
    auto* layer = new vqHWCheckScene();
    layer->homework = homework;
    homework->retain();
    layer->subItem = subItem;
    subItem->retain();
    layer->ownerUser = homework->ownerUser;
    layer->hwType = homework->getType();
    layer->hwId = homework->getId();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool vqHWCheckScene::init() {
    if (!CEasyScene::init())
        return false;
    for (const char* name : kWidgetParams)
        RemoveGlobalParam(name);
    // The order matters: TakeLayout sets root, BindWidgets finds the list view in it, and
    // TakeTemplates takes the row templates out of that list view.
    if (!TakeLayout() || !BindWidgets() || !TakeTemplates()) {
        CCLog("homework check: %s lacks its widgets", kLayout);
        return false;
    }
    InitMenu();
    return true;
}

bool vqHWCheckScene::TakeLayout() {
    // A reference into the cache, so the assignment below stores the tree for later scenes. The
    // retain there belongs to the cache, and this scene never releases it.
    ui::Widget*& cached = GetCachedLayoutWidget(kLayoutKey);
    if (!cached) {
        ui::Widget* tree = LoadLayoutWidget(kLayout);
        if (!tree)
            return false;
        tree->retain();
        cached = tree;
    }
    // The scales are computed from the layout's own size first and only then read back into the
    // scene's fields.
    vqScreenStateServices& screen = GetScreenStateServices();
    screen.ComputeDesignScales(cached->getSize());
    layoutScaleX = screen.GetLayoutScales().x;
    layoutScaleY = screen.GetLayoutScales().y;
    designScaleX = screen.GetDesignScales().x;
    designScaleY = screen.GetDesignScales().y;
    root = CLCBase::AsControl(vqWidgetControls::CreateFromWidget(cached, CCPointZero));
    if (!root)
        return false;
    rootControl = root;
    setKeypadEnabled(true);
    addChild(root);
    return true;
}

bool vqHWCheckScene::BindWidgets() {
    auto* back = FindChildAs<CLCButton>(root, "Button_3");
    headerPanel = FindChildAs<CLCBase>(root, "Panel_18_1_0");
    bottomBar = FindChildAs<CLCBase>(root, "Panel_117_0");
    auto* answers = FindChildAs<CLCButton>(bottomBar, "Button_119");
    listView = FindChildAs<CLCListView>(root, "ListView_22");
    if (!back || !headerPanel || !answers || !listView || !listView->listView)
        return false;
    back->event.SetHandler(this, event_selector(vqHWCheckScene::OnButtonEvent), AsData(kActionBack));
    // The height left below the back button's bar: a 1136 high scene with an 88 high button leaves
    // 1048.
    const float workingHeight = getContentSize().height - back->getContentSize().height;
    // A section's own check has no header: the pointer goes with it.
    if (subItem) {
        headerPanel->removeFromParent();
        headerPanel = nullptr;
    } else {
        headerPanel->setVisible(false);
    }
    barSize = bottomBar->getContentSize();
    answers->event.SetHandler(this, event_selector(vqHWCheckScene::OnButtonEvent), AsData(kActionAnswersBar));
    bottomBar->setVisible(false);
    listView->listView->spacing = 0;
    listView->listView->SetDelegate(this);
    if (subItem)
        listView->SetViewSize(CCSize(getContentSize().width, workingHeight));
    // Read after the possible enlargement above, so that onEnter applies the section's larger size
    // and not the one from the layout.
    viewSize = listView->GetViewSize();
    contentSize = listView->getContentSize();
    return true;
}

bool vqHWCheckScene::TakeTemplates() {
    for (const char* name : kTemplates) {
        CLCBase* taken = CLCBase::TakeOut(FindChildAs<CLCBase>(listView, name));
        // A missing required template fails init. The ones already taken are in the map, so the
        // destructor releases them.
        if (!taken)
            return false;
        templates[name] = taken;
    }
    for (const char* name : kOptionalTemplates) {
        if (CLCBase* taken = CLCBase::TakeOut(FindChildAs<CLCBase>(listView, name)))
            templates[name] = taken;
    }
    separator = CLCBase::TakeOut(FindChildAs<CLCBase>(listView, kSeparatorTemplate));
    // Both lookups hit existing entries, since the loop above has made sure of these names. A row
    // without a single student slot or topic panel could show nothing, so init fails on a count of
    // 0.
    slotsPerRow = vqHWStudentSlots::CountSlots(templates["Panel_18_1"]);
    topicsPerRow = CountChildren(templates["Panel_154"], kTopicNames, std::size(kTopicNames));
    return slotsPerRow > 0 && topicsPerRow > 0;
}

void vqHWCheckScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    // cocos2d calls onEnter again when a scene pushed on top is popped. Only the first call sends
    // the request, so coming back keeps the list as it was.
    if (!first)
        return;
    listView->SetViewSize(viewSize);
    listView->setContentSize(contentSize);
    listView->Relayout(0);
    if (!subItem) {
        RequestHomeworkInfo(hwId);
        return;
    }
    if (auto* title = FindChildAs<CLCText>(root, "Label_4"))
        title->SetText(GetHomeworkKindName(vqHomework::kFlipClass).c_str());
    // A section is asked for by its own id; its reply goes to OnSubItemStatusReply, not to
    // OnHomeworkInfoReply.
    RequestHomeworkInfo(subItem->getId());
}

// Loading.

void vqHWCheckScene::RequestHomeworkInfo(const std::string& id) {
    const std::string path = std::string(kInfoPath) + "?classid=" + vqHWServerRequests::Encoded(classId) +
                             "&hwid=" + vqHWServerRequests::Encoded(id);
    vqHWServerRequests::Get(path, this,
                            subItem ? httpresponse_selector(vqHWCheckScene::OnSubItemStatusReply)
                                    : httpresponse_selector(vqHWCheckScene::OnHomeworkInfoReply),
                            nullptr);
}

void vqHWCheckScene::OnHomeworkInfoReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    // Everything below, MakeHomework and FillHeader included, uses hwmain without a null check and
    // relies on this one.
    if (!data || !data->getObject("hwmain", false))
        return;
    // Another homework's figures would be checked under this one's name.
    if (!hwId.empty() && !vqHomeworkReplyName::Fits(data->getObject("hwmain", false), "hw_id", hwId)) {
        GetDialogServices().ShowMsgBox("@hw_msg_open_fail", nullptr, kMsgBoxOk | kMsgBoxExclamationIcon,
                                       nullptr, nullptr);
        return;
    }
    // The reply is read once: its members move over instead of being copied.
    info = std::make_unique<vqJson>();
    info->moveNodesFrom(nullptr, data);
    // The class id is the scene's own and is added to the data, so that code reading `info` finds
    // it there.
    info->setInt("class_id", classId);
    // Marks the opener's class row as changed only when its counts were really corrected.
    if (CorrectClassRow(info->getObject("hwstu", false)))
        classRow->changed = true;
    // Fetched again from `info`: the move above has taken the members out of `data`.
    vqJson* hwmain = info->getObject("hwmain", false);
    if (auto* title = FindChildAs<CLCText>(root, "Label_4"))
        title->SetText(GetHomeworkKindName(hwmain->getInt("hw_type", 0)).c_str());
    if (!MakeHomework(info.get()))
        return;
    FillHeader(hwmain);
    BuildList();
}

void vqHWCheckScene::OnSubItemStatusReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data)
        return;
    // `info` deletes what it holds, so it gets a copy of its own and not a pointer into the reply.
    info.reset(data->clone());
    // The parameter `status` hides the member of the same name, hence the explicit `this`.
    this->status.Read(info.get());
    BuildSubItemList();
}

// Only a scene opened from a class row has counts to correct; for a link or a section classRow is
// null and the result is false.
bool vqHWCheckScene::CorrectClassRow(vqJson* hwstu) {
    auto* rowHomework = classRow ? dynamic_cast<vqHWTeacherHomework*>(classRow->homework) : nullptr;
    return rowHomework && vqHWCheckStatus::CorrectClassCounts(rowHomework->FindClass(classId), hwstu);
}

// The items join hwmain as references: both arrays live in `info`, which owns them once.
bool vqHWCheckScene::MakeHomework(vqJson* data) {
    vqJson* hwmain = data->getObject("hwmain", false);
    const int type = hwmain->getInt("hw_type", 0);
    // The array's key depends on the type: kFlipClass homework lists its parts under "filp_array",
    // spelled that way, and the others under "hwitems". Without the array hwmain simply gets no
    // items.
    if (const std::vector<vqJsonNode*>* items =
            data->getArray(type == vqHomework::kFlipClass ? "filp_array" : "hwitems")) {
        for (vqJsonNode* node : *items) {
            if (vqJson* item = node ? node->getObject() : nullptr)
                hwmain->appendObjectToArray("item_array", item, false);
        }
    }
    vqHomework* made = vqHomework::create(type);
    // On failure the scene keeps its previous homework, type and topics, as nothing has been
    // assigned yet.
    if (!made || !made->fromJson(hwmain))
        return false;
    made->retain();
    CC_SAFE_RELEASE(homework);
    homework = made;
    hwType = type;
    // Only an empty id is filled in; an id the scene was opened with stays.
    if (hwId.empty())
        hwId = made->getId();
    // An owner of 0 in the reply does not overwrite a known one: with 512 from the opener and 0
    // here, 512 stays.
    ownerUser = made->ownerUser ? made->ownerUser : ownerUser;
    made->setTop5(vqHomework::kRead, vqHWCheckStatus::DistinctIds(data, "read_top5"));
    made->setTop5(vqHomework::kSubmitted, vqHWCheckStatus::DistinctIds(data, "submit_top5"));
    // These pointers are borrowed from the new homework's items and the destructor does not
    // release them, so the list has to be rebuilt whenever `homework` is replaced. Null items and
    // those of type 1 are left out.
    topics.clear();
    for (vqTopicObject* item : made->items) {
        if (item && item->GetItemType() != 1)
            topics.push_back(item);
    }
    return true;
}

void vqHWCheckScene::FillHeader(vqJson* hwmain) {
    // A section's check has removed its header in BindWidgets.
    if (!headerPanel)
        return;
    headerPanel->setVisible(true);
    if (auto* name = FindChildAs<CLCText>(headerPanel, "Label_19_0")) {
        name->SetOverflowEllipsis(true, "..");
        name->SetText(hwmain->getString("hw_name", ""));
    }
    if (auto* group = FindChildAs<CLCText>(headerPanel, "Label_19_0_0")) {
        group->SetOverflowEllipsis(true, "..");
        group->SetNickName(classId, true, "%s");
    }
    if (auto* span = FindChildAs<CLCText>(headerPanel, "Label_19_0_0_1_2")) {
        // One reading of the clock serves both ends of the span, so midnight cannot fall between
        // them and give the two dates different day words.
        const int64_t now = vq_now();
        const std::string text = TimeText(hwmain->getInt64("start_time", 0), now) + " - " +
                                 TimeText(hwmain->getInt64("expire_time", 0), now);
        span->SetText(text.c_str());
    }
}

// Gives the first kContent row that has a cell a new cell. The cell is found by comparing row
// pointers, and the row keeps its order and group, so the sort puts it back in its old place.
void vqHWCheckScene::OnResolveChanged(int) {
    for (vqHWCheckItem* row : GetRows()) {
        if (row->kind != kContent)
            continue;
        CListView* list = listView->listView;
        for (int i = 0; i < list->GetCellCount(); ++i) {
            vqListViewCellNodeData* data = list->GetCellAt(i)->GetData();
            if (data->GetObject() != row)
                continue;
            // Removing the cell may drop the last reference to the row; this one keeps it alive
            // until the new cell holds it.
            row->retain();
            list->RemoveCell(data);
            row->AddToList(listView, row->order, row->group, true);
            row->release();
            SortAndReload();
            // Leaves both loops at once, because the cells and rows they walk through have just
            // changed.
            return;
        }
    }
}

// Menu.

void vqHWCheckScene::InitMenu() {
    // Which menu is offered is settled once, at init; later changes to the powers do not alter
    // this scene's menu.
    menuButton = FindChildAs<CLCBase>(root, "Button_45");
    const vqHWCheckMenu::Offer offer = vqHWCheckMenu::Offered(IsTeacherUser());
    if (!menuButton || offer == vqHWCheckMenu::Offer::None) {
        // Neither menu picture stays on the screen without its button.
        for (const char* name : {"Button_45", "Image_12", "Image_13"}) {
            if (CLCBase* part = FindChildAs<CLCBase>(root, name))
                part->removeFromParent();
        }
        menuButton = nullptr;
        return;
    }
    if (auto* button = dynamic_cast<CLCButton*>(menuButton))
        button->event.SetHandler(this, event_selector(vqHWCheckScene::OnButtonEvent), AsData(kActionMenu));
    // An invisible layer over the whole scene that catches every tap while the menu is open,
    // beside the buttons too. That is how a tap anywhere closes the menu.
    auto* overlay = CLCLayout::create();
    overlay->InitWithSize(getContentSize(), CCPointZero, {255, 255, 255});
    overlay->setOpacity(0);
    overlay->EnsureTouchPriority(kMenuPriority);
    overlay->AddTouchNode(overlay, this, touchnode_selector(vqHWCheckScene::OnMenuTouched), false);
    // The overlay is off the scene most of the time; this reference lets it survive each closing
    // until the destructor.
    overlay->retain();
    menuOverlay = overlay;
    const bool full = offer == vqHWCheckMenu::Offer::Full;
    CLCBase* shown = FindChildAs<CLCBase>(root, full ? "Image_12" : "Image_13");
    if (CLCBase* other = FindChildAs<CLCBase>(root, full ? "Image_13" : "Image_12"))
        other->removeFromParent();
    // The overlay stays usable without its picture: menuImage remains null, ButtonAt returns -1
    // and a tap merely closes it.
    if (!shown)
        return;
    // The position goes through world space, so the picture keeps its place on the screen under
    // its new parent.
    const CCPoint at = shown->getParent()->convertToWorldSpace(shown->getPosition());
    // Held during the move, since leaving the old parent may drop the last reference. Passing
    // false for the cleanup keeps the picture's actions and callbacks.
    shown->retain();
    shown->removeFromParentAndCleanup(false);
    shown->setPosition(overlay->convertToNodeSpace(at));
    shown->setVisible(true);
    overlay->addChild(shown);
    shown->release();
    menuImage = shown;
    fullMenu = full;
}

void vqHWCheckScene::OnMenuClicked() {
    // A parent means the menu is already open; cocos2d does not allow adding a node that already
    // has one.
    if (!menuOverlay || menuOverlay->getParent())
        return;
    // A shared link's kind is known once its homework came.
    if (fullMenu)
        vqHWCheckMenu::DisableUnavailable(menuImage, hwType);
    addChild(menuOverlay, kMenuZ);
}

void vqHWCheckScene::OnMenuTouched(CCNode*, int phase) {
    // Phases other than a completed tap are ignored, so pressing or dragging does not close the
    // menu.
    if (phase != kTouchNodeTapped || !menuOverlay)
        return;
    // The menu closes before the hit test, whatever was tapped. The picture is still a child of
    // the retained overlay, so its buttons can be searched. A point on no enabled button gives -1
    // and opens nothing.
    menuOverlay->removeFromParent();
    const int index = vqHWCheckMenu::ButtonAt(menuImage, g_lastTouchLocation);
    if (index >= 0)
        OpenMenuEntry(index);
}
