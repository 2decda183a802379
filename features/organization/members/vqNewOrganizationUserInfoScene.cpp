/*
 * Shows one member's data and, for full management, lets it be changed. Three requests in a row
 * load it, each sent by the reply before it, and the rows appear only after the last. Phone,
 * employee number, email, title and departments are edited in the page's fields and sent by Save,
 * again as a chain of requests. Name, login name, gender and password reset go out at once, each
 * as an account operation that may first ask for an SMS check and then be repeated. Changes are
 * reported to the page below through changedFlag.
 */
#include "features/organization/members/vqNewOrganizationUserInfoScene.h"

#include "app/public/vqChatServices.h"
#include "app/public/vqSchoolMgrContext.h"
#include "app/public/vqUserDatabaseServices.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Widget.h"
#include "features/classmgr/public/vqClassMgrPanels.h"
#include "features/organization/members/vqOrgGenderSheet.h"
#include "features/organization/records/vqOrgPlatform.h"
#include "features/organization/vqNewOrganizationMngData.h"
#include "features/organization/vqOrgEditPopup.h"
#include "features/organization/vqOrgScreens.h"
#include "features/organization/vqOrgWidgets.h"
#include "features/organization/vqOrganizationTexts.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqLoginServices.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqSessionInfoServices.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <iterator>

using namespace cocos2d;
using vqOrgWidgets::IdOf;
using vqOrgWidgets::IdValue;

namespace {

// The page's rows in the order shown once the member is loaded; "Panel_30" is never shown.
constexpr const char* kRows[] = {"Panel_10", "Panel_79", "Panel_102", "Panel_44", "Panel_14", "Panel_24",
                                 "Panel_38", "Panel_39", "Panel_41",  "Panel_40", "Panel_42"};
// The fields the edit box edits: their row, the row's button, its arrow and the box's title.
struct FieldRow {
    int kind;
    const char* row;
    const char* button;
    const char* arrow;
    const char* title;
};
// The kind is what a row's button carries to OpenEditBox. A kind added here also needs its place
// in the table of values there.
constexpr FieldRow kFieldRows[] = {
    {vqNewOrganizationUserInfoScene::kPhone, "Panel_41", "Button_16", "Image_62", "@organization_userinfo_phone"},
    {vqNewOrganizationUserInfoScene::kEmployeeNo, "Panel_40", "Button_17", "Image_59",
     "@organization_userinfo_worknum"},
    {vqNewOrganizationUserInfoScene::kEmail, "Panel_42", "Button_18", "Image_65", "@organization_userinfo_email"},
    {vqNewOrganizationUserInfoScene::kName, "Panel_44", "Button_44", "Image_44", "@organization_userinfo_name"},
    {vqNewOrganizationUserInfoScene::kLoginName, "Panel_14", "Button_14", "Image_14",
     "@organization_userinfo_loginname"},
};
// The account operations: their request and the field that carries the new value (none for the reset).
struct AccountOperation {
    int kind;
    const char* path;
    const char* field;
};
// sendAccountOperation finds the request here by its kind; a kind missing from the table is not
// sent.
constexpr AccountOperation kAccountOperations[] = {
    {vqNewOrganizationUserInfoScene::kChangeName, "/platform/school/leadchangeuname", "uname"},
    {vqNewOrganizationUserInfoScene::kSetLoginName, "/platform/school/leadsetloginname", "login_name"},
    {vqNewOrganizationUserInfoScene::kChangeGender, "/platform/school/leadchangegender", "gender"},
    {vqNewOrganizationUserInfoScene::kResetPassword, "/platform/school/leadresetpassword", nullptr},
};
// The platform asks for the manager's device first; for the name change also with its own result.
constexpr int kSmsCheckNeeded = 414000;
constexpr int kNameSmsCheckNeeded = 10002;
constexpr int kSmsCheckPassed = 1001;
constexpr float kToastSeconds = 2.0f;
// The result of saving the properties that gets a message of its own in OnSavePropsReply.
constexpr int kRefusedProps = 2;
// Left out of the list that Save sends.
constexpr int kRootDepartment = 1;

// 1 is male and 2 is female; any other number, including the 0 of a reply without a gender, shows
// the text for no value.
std::string GenderText(int gender) {
    return GetRscString(gender == 1 ? "@male" : gender == 2 ? "@female" : "@personinfo_bone_no", "");
}

}  // namespace

vqNewOrganizationUserInfoScene* vqNewOrganizationUserInfoScene::create() {
    auto* screen = new vqNewOrganizationUserInfoScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// userId is set after init has run, so everything that needs it waits for the first entry.
CCScene* vqNewOrganizationUserInfoScene::scene(int userId) {
    vqNewOrganizationUserInfoScene* screen = create();
    if (!screen)
        return nullptr;
    screen->userId = userId;
    return CEasyScene::SceneHolding(screen);
}

// The sheet is closed before it is released because its callback holds a plain pointer to this
// page. The rows hold the references from takeRows, whether they ever got into the list or not.
vqNewOrganizationUserInfoScene::~vqNewOrganizationUserInfoScene() {
    for (auto& [rowName, row] : m_rows)
        row->release();
    CC_SAFE_RELEASE(m_pEditBox);
    CC_SAFE_RELEASE(dataService);
    if (genderSheet) {
        genderSheet->Close();
        genderSheet->release();
    }
}

// Asked anew on each call. The handlers that change something ask it themselves and do not rely on
// hidden arrows or disabled buttons.
bool vqNewOrganizationUserInfoScene::editing() const {
    return vqSchoolMgrContext::getInstance().IsFullManagement();
}

bool vqNewOrganizationUserInfoScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pRoot = static_cast<CLCBase*>(rootControl);
    m_pList = FindChildAs<CLCListView>(m_pRoot, "ListView_7");
    // The order matters on this line: takeRows needs the list that was checked first, and each
    // later step runs only if those before it succeeded.
    if (!m_pList || !m_pRoot->FindByName("Panel_22_1_0") || !takeRows() || !prepareEditBox()) {
        CCLog("organisation: %s or %s lacks its widgets", kLayout, kPopupLayout);
        return false;
    }
    vqOrgWidgets::BindClick(m_pRoot, "back", this, event_selector(vqNewOrganizationUserInfoScene::onBack),
                            nullptr);
    vqOrgWidgets::BindClick(m_pRoot, "Button_112", this,
                            event_selector(vqNewOrganizationUserInfoScene::onSave), nullptr);
    return true;
}

// Detaches the rows from the list, which therefore stays empty until the member is loaded. If one
// is missing init fails, and the destructor releases those already taken.
bool vqNewOrganizationUserInfoScene::takeRows() {
    for (const char* rowName : kRows) {
        CLCBase* row = CLCBase::TakeOut(m_pList->FindRow(rowName));
        if (!row)
            return false;
        m_rows.push_back({rowName, row});
    }
    if (CLCBase* unused = CLCBase::TakeOut(m_pList->FindRow("Panel_30")))
        unused->release();
    auto* departmentsLabel = FindChildAs<CLCText>(GetRow("Panel_38"), "Label_40");
    if (!departmentsLabel)
        return false;
    // Measured once, while the label still has the layout's height. A row of 80 with a label of 30
    // gives a margin of 50, which refreshDepartments adds to the height of whatever text it shows.
    m_fDepartmentsLabelHeight = departmentsLabel->getContentSize().height;
    m_fDepartmentsMargin = GetRow("Panel_38")->getContentSize().height - m_fDepartmentsLabelHeight;
    return true;
}

bool vqNewOrganizationUserInfoScene::prepareEditBox() {
    m_pEditBox = vqOrgEditPopup::Create(this, this, event_selector(vqNewOrganizationUserInfoScene::onEditBoxButton));
    return m_pEditBox != nullptr;
}

// Gives null for a name that takeRows did not keep. The callers here use names from kRows, all of
// which are present once init has succeeded.
CLCBase* vqNewOrganizationUserInfoScene::GetRow(const char* rowName) const {
    for (const auto& [known, row] : m_rows) {
        if (known == rowName)
            return row;
    }
    return nullptr;
}

// Follows the order of the list, not that of m_rows, and is empty as long as the rows have not
// been added.
std::vector<std::string> vqNewOrganizationUserInfoScene::GetShownRows() const {
    std::vector<std::string> shown;
    for (int i = 0; i < m_pList->GetCellCount(); ++i) {
        for (const auto& [rowName, row] : m_rows) {
            if (m_pList->GetItemAt(i) == row)
                shown.push_back(rowName);
        }
    }
    return shown;
}

// The first entry sets up the buttons and starts the loading; each later one is a return from a
// screen opened here and looks at the flags those screens may have set.
void vqNewOrganizationUserInfoScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (first) {
        prepareActions();
        prepareFieldRows();
        requestMemberData();
        return;
    }
    // Only passed on to the page below. What a choice screen wrote into this page's own fields is
    // shown by the refresh further down.
    if (TakeChanged(childChanged))
        MarkChanged(changedFlag);
    // The member has left the school, so this page goes too after telling the one below.
    if (TakeChanged(removed)) {
        MarkChanged(changedFlag);
        CCDirector::sharedDirector()->popScene();
    }
    // Before loading is complete the rows are not in the list and the fields hold no reply yet.
    if (m_bLoaded)
        refresh();
}

// Runs at the first entry and not in init because it compares userId with the user logged in. It
// must run only once, as it clones a button and stretches the list.
void vqNewOrganizationUserInfoScene::prepareActions() {
    CLCBase* bar = m_pRoot->FindByName("Panel_22_1_0");
    if (!editing()) {
        // The list takes the bottom bar's place.
        bar->setVisible(false);
        // With a list 800 high and a bar of 100, the list becomes 900 high and starts at the
        // bottom edge.
        CCSize size = m_pList->GetViewSize();
        size.height += bar->getContentSize().height;
        m_pList->SetViewSize(size);
        m_pList->setPositionY(0);
    }
    CLCBase* actions = GetRow("Panel_79");
    // Disabled for everybody, full management included.
    if (auto* call = FindChildAs<CLCButton>(actions, "Button_80"))
        call->SetDisabled(true);
    // On the user's own page the chat button does nothing.
    if (userId != vqOrgPlatform::LoginUserId())
        vqOrgWidgets::BindClick(actions, "Button_81", this,
                                event_selector(vqNewOrganizationUserInfoScene::onChat), nullptr);
    auto* remove = FindChildAs<CLCButton>(actions, "Button_84");
    if (!remove)
        return;
    // Without the right to edit, the removal button stays visible but disabled, and no reset
    // button is made.
    if (!editing()) {
        remove->SetDisabled(true);
        return;
    }
    remove->event.SetHandler(this, event_selector(vqNewOrganizationUserInfoScene::onRemove), nullptr);
    // The layout has no button for the reset, so it is a copy of the removal button. Its handler
    // must be replaced, or a click would ask for the removal.
    if (CLCBase* reset = CLCBase::Clone(remove)) {
        reset->name = "Button_reset";
        if (auto* button = dynamic_cast<CLCButton*>(reset)) {
            // The copy took the removal's title from its label too: the title alone says what it does.
            vqOrgWidgets::SetVisible(reset, "Label_84", false);
            button->SetText(GetRscString("@schoolMgr_reset_password", ""));
            button->event.SetHandler(this, event_selector(vqNewOrganizationUserInfoScene::onResetPassword),
                                     nullptr);
        }
        actions->addChild(reset);
        const float width = actions->getContentSize().width;
        // Makes room for the fourth button: each gets a quarter of the width. At a width of 640
        // they stand at 0, 160 and 320, and the reset follows at 480.
        const char* order[] = {"Button_80", "Button_81", "Button_84"};
        for (size_t i = 0; i < std::size(order); ++i) {
            if (CLCBase* button = actions->FindByName(order[i]))
                button->setPositionX(width * 0.25f * static_cast<float>(i));
        }
        reset->setPositionX(width * 0.75f);
    }
}

// The clicks are bound whether or not editing is allowed, and the handlers turn them down. Only
// the arrows tell the user which of the two it is.
void vqNewOrganizationUserInfoScene::prepareFieldRows() {
    const bool edit = editing();
    vqOrgWidgets::BindClick(GetRow("Panel_38"), "Button_23", this,
                            event_selector(vqNewOrganizationUserInfoScene::onDepartments), nullptr);
    vqOrgWidgets::BindClick(GetRow("Panel_39"), "Button_24", this,
                            event_selector(vqNewOrganizationUserInfoScene::onTitle), nullptr);
    vqOrgWidgets::SetVisible(GetRow("Panel_38"), "Image_48", edit);
    vqOrgWidgets::SetVisible(GetRow("Panel_39"), "Image_62", edit);
    for (const FieldRow& field : kFieldRows) {
        CLCBase* row = GetRow(field.row);
        vqOrgWidgets::SetVisible(row, field.arrow, edit);
        // One handler serves the five rows of the table; the kind in the user data tells it which
        // field was tapped.
        vqOrgWidgets::BindClick(row, field.button, this,
                                event_selector(vqNewOrganizationUserInfoScene::onField), IdValue(field.kind));
    }
    vqOrgWidgets::SetVisible(GetRow("Panel_24"), "Image_24", edit);
    vqOrgWidgets::BindClick(GetRow("Panel_24"), "Button_24", this,
                            event_selector(vqNewOrganizationUserInfoScene::onGenderRow), nullptr);
}

// Sends a form about this member of the current school. It returns false if nothing was sent, and
// then there is no waiting box either and no reply will come, so a caller in the middle of a chain
// has to end it itself.
bool vqNewOrganizationUserInfoScene::post(const char* path,
                                          const std::vector<std::pair<const char*, std::string>>& fields,
                                          SEL_HttpResponse handler) {
    CVQHttpClient* client = vqOrgPlatform::ApiClient();
    vqHttpParams params;
    params.addInt("school_id", vqOrgPlatform::CurrentSchoolId());
    params.addInt("user_id", userId);
    for (const auto& [field, value] : fields)
        params.add(field, value.c_str());
    if (!client || !client->PostForm(path, this, handler, nullptr, true, &params))
        return false;
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
    return true;
}

// First link of the loading chain; the next requests are sent from OnMemberDataReply and
// OnExtInfoReply.
void vqNewOrganizationUserInfoScene::requestMemberData() {
    post("/platform/school/getorganmember", {},
         httpresponse_selector(vqNewOrganizationUserInfoScene::OnMemberDataReply));
}

// Keeps the school's data about the member and asks for the personal data next. A failed or
// incomplete reply ends the chain here: no rows appear, and Save stays without effect because
// m_bLoaded is still false.
void vqNewOrganizationUserInfoScene::OnMemberDataReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    vqJson* member = data ? data->getObject("member_data", false) : nullptr;
    if (!member)
        return;
    titleId = member->getInt("title", 0);
    // The title as the platform knows it. saveTitle compares against it to see whether a new one
    // was chosen.
    savedTitleId = titleId;
    email = member->getString("email", "");
    phone = member->getString("phone", "");
    employeeNo = member->getString("employee_no", "");
    CVQHttpClient* client = vqOrgPlatform::ApiClient();
    const std::string url = "/platform/userinfo/getuserextinfo?user_id=" + std::to_string(userId);
    if (client &&
        client->Request(url.c_str(), this,
                        httpresponse_selector(vqNewOrganizationUserInfoScene::OnExtInfoReply), nullptr))
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
}

void vqNewOrganizationUserInfoScene::OnExtInfoReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (!data)
        return;
    // This part may be missing: gender and login name then keep their values and the chain goes
    // on.
    if (vqJson* info = data->getObject("user_info_ext", false)) {
        gender = info->getInt("gender", 0);
        loginName = info->getString("login_name", "");
    }
    name = data->getString("name", "");
    post("/platform/school/getuserdeparts", {},
         httpresponse_selector(vqNewOrganizationUserInfoScene::OnDepartmentsReply));
}

// Last link of the chain. A reply without the list stops it, while an empty list is a valid answer
// for a member in no department.
void vqNewOrganizationUserInfoScene::OnDepartmentsReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    std::vector<vqJsonNode*>* list = data ? data->getArray("user_departs") : nullptr;
    if (!list)
        return;
    departments.clear();
    for (vqJsonNode* element : *list) {
        // Elements that are not objects are skipped instead of failing the whole reply.
        vqJson* object = element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        if (object)
            departments.push_back(object->getInt("depart_id", 0));
    }
    // The rows come only after the whole chain succeeded.
    for (auto& [rowName, row] : m_rows) {
        row->setVisible(true);
        m_pList->AddItem(row, -1);
    }
    // Set before the refresh and never taken back: from now on Save works and later entries redraw
    // the rows.
    m_bLoaded = true;
    refresh();
}

// Makes an empty field visible as the text for no value. Only the shown text changes, so the
// placeholder never gets into what Save sends.
std::string vqNewOrganizationUserInfoScene::ValueOrNone(const std::string& value) {
    return value.empty() ? GetRscString("@personinfo_bone_no", "") : value;
}

// Writes the page's fields into the rows and may be called as often as needed once the rows exist.
// The member's name is looked up by userId and not taken from the name field, which is why
// onAccountDone has to drop the known name before it calls this.
void vqNewOrganizationUserInfoScene::refresh() {
    CLCBase* header = GetRow("Panel_10");
    vqOrgWidgets::SetVisible(header, "Image_74", false);
    if (auto* logo = FindChildAs<CLCImage>(header, "Image_12"))
        logo->SetUserLogo(userId, false);
    if (auto* shownName = FindChildAs<CLCText>(header, "Label_84"))
        shownName->SetNickName(userId, false, "%s");
    if (auto* rowName = FindChildAs<CLCText>(GetRow("Panel_44"), "Label_49_0"))
        rowName->SetNickName(userId, false, "%s");
    vqOrgWidgets::SetText(GetRow("Panel_14"), "Label_15_0", loginName);
    vqOrgWidgets::SetText(GetRow("Panel_24"), "Label_26", GenderText(gender));
    refreshDepartments();
    // Title 0 means none, so no name is looked up for it.
    const std::string titleName = titleId != 0 ? vqTitleName(titleId) : std::string();
    vqOrgWidgets::SetText(GetRow("Panel_39"), "Label_42", ValueOrNone(titleName));
    vqOrgWidgets::SetText(GetRow("Panel_41"), "Label_45_0", ValueOrNone(phone));
    vqOrgWidgets::SetText(GetRow("Panel_40"), "Label_43_0", ValueOrNone(employeeNo));
    vqOrgWidgets::SetText(GetRow("Panel_42"), "Label_46_0", ValueOrNone(email));
    // Needed even if only a text changed, because the departments row may have a new height and
    // the rows below it must move.
    m_pList->Relayout(0);
}

// Joins the names with commas: departments named Maths and Sports give "Maths,Sports". Ids the
// tree does not know are left out of the text but stay in the list.
void vqNewOrganizationUserInfoScene::refreshDepartments() {
    std::string names;
    for (int id : departments) {
        vqSessionDepartment department;
        if (GetSessionInfoServices().FindDepartment(id, &department))
            names += (names.empty() ? "" : ",") + department.name;
    }
    CLCBase* row = GetRow("Panel_38");
    auto* label = FindChildAs<CLCText>(row, "Label_40");
    const std::string shown = departments.empty() ? GetRscString("@personinfo_bone_no", "") : names;
    label->SetText(shown.c_str());
    // A label that wraps makes its row taller.
    const float height = label->MeasureHeight(shown.c_str());
    CCSize size = row->getContentSize();
    // Never less than the layout's height: with a margin of 50 and a label of 30, a text of 20
    // gives 80 and a wrapped one of 90 gives 140.
    size.height = m_fDepartmentsMargin + std::max(height, m_fDepartmentsLabelHeight);
    row->setContentSize(size);
}

bool vqNewOrganizationUserInfoScene::onBack(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}

bool vqNewOrganizationUserInfoScene::onField(int id, void*, void*, void* userData) {
    if (id == vqEvents::kClicked)
        OpenEditBox(IdOf(userData));
    return true;
}

// Opens the one shared edit box for a field. editKind remembers which, because the box's button
// handler learns only which button was pressed.
void vqNewOrganizationUserInfoScene::OpenEditBox(int kind) {
    if (!editing() || kind < kPhone || kind > kLoginName)
        return;
    editKind = kind;
    // Must stand in the order of the kinds from kPhone to kLoginName, as the kind minus kPhone is
    // the index; the range check above keeps it inside the table.
    const std::string* values[] = {&phone, &employeeNo, &email, &name, &loginName};
    const std::string& value = *values[kind - kPhone];
    for (const FieldRow& row : kFieldRows) {
        if (row.kind == kind)
            vqOrgWidgets::SetText(m_pEditBox, "Label_title", GetRscString(row.title, ""));
    }
    auto* field = FindChildAs<CLCEdit>(m_pEditBox, "TextField_29");
    field->SetText(value.c_str());
    vqClassMgrPanels::ShowPanel(m_pEditBox, true);
    field->Focus();
}

// Cancel closes the box and leaves the fields alone. Name and login name are sent from the box;
// phone, employee number and email only go into the page's fields and wait for Save.
bool vqNewOrganizationUserInfoScene::onEditBoxButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    if (IdOf(userData) == vqOrgEditPopup::kCancel) {
        vqClassMgrPanels::ShowPanel(m_pEditBox, false);
        return true;
    }
    // The name and the login name go to the platform at once; the box stays until the reply.
    if (editKind == kName || editKind == kLoginName) {
        editKind == kName ? changeName() : setLoginName();
        return true;
    }
    auto* field = FindChildAs<CLCEdit>(m_pEditBox, "TextField_29");
    const std::string text = vqOrgWidgets::Trimmed(field->GetText() ? field->GetText() : "");
    // A refused text stays in its field: Save checks the phone and the employee number again.
    const char* refusal = nullptr;
    // The checks run in order and the first that fails gives the message: an empty text is called
    // empty, \"12a\" is refused for its letter, and only a text of digits is measured against
    // kMaxFieldBytes.
    if (editKind == kPhone) {
        phone = text;
        refusal = text.empty()                   ? "@organization_input_empty"
                  : !vqIsAllDigits(text)         ? "@organization_phone_props_isvalid"
                  : text.size() > kMaxFieldBytes ? "@organization_phone_props_maxchar"
                                                 : nullptr;
    } else if (editKind == kEmployeeNo) {
        employeeNo = text;
        refusal = text.empty()                   ? "@organization_input_empty"
                  : text.size() > kMaxFieldBytes ? "@organization_worknum_props_isvalid"
                                                 : nullptr;
    } else if (editKind == kEmail) {
        email = text;
        refusal = text.empty() ? "@organization_input_empty" : nullptr;
    }
    // The box stays open, so the text can be corrected right away.
    if (refusal) {
        vqOrgWidgets::ShowOkBox(refusal);
        return true;
    }
    // The new value shows in its row at once, though the platform has not received it yet.
    refresh();
    vqClassMgrPanels::ShowPanel(m_pEditBox, false);
    return true;
}

// Unlike the edit box it accepts an empty phone and an empty employee number, so a member who
// never had them can still be saved. It is needed because a refused text stays in its field even
// when the box is cancelled.
bool vqNewOrganizationUserInfoScene::checkSavedFields() {
    phone = vqOrgWidgets::Trimmed(phone);
    employeeNo = vqOrgWidgets::Trimmed(employeeNo);
    const char* refusal = nullptr;
    if (!phone.empty() && !vqIsAllDigits(phone))
        refusal = "@organization_phone_props_isvalid";
    else if (phone.size() > kMaxFieldBytes)
        refusal = "@organization_phone_props_maxchar";
    else if (employeeNo.size() > kMaxFieldBytes)
        refusal = "@organization_worknum_props_isvalid";
    if (refusal)
        vqOrgWidgets::ShowOkBox(refusal);
    return refusal == nullptr;
}

// Starts the saving chain: departments, then the title, then the properties, each sent from the
// reply to the one before. m_bSaving stops a second click from starting another chain meanwhile.
bool vqNewOrganizationUserInfoScene::onSave(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || !editing() || !m_bLoaded || m_bSaving || !checkSavedFields())
        return true;
    departIdsToSend.clear();
    // Departments 1, 4 and 9 are sent as 4 and 9. The result is kept in a member because the reply
    // handler needs the same ids to notify the groups.
    for (int department : departments) {
        if (department != kRootDepartment)
            departIdsToSend.push_back(department);
    }
    CVQHttpClient* client = vqOrgPlatform::ApiClient();
    vqHttpParams params;
    params.addInt("school_id", vqOrgPlatform::CurrentSchoolId());
    params.addInt("user_id", userId);
    params.addIntList("depart_ids", departIdsToSend);
    if (!client ||
        !client->PostForm("/platform/school/setuserdepartments", this,
                          httpresponse_selector(vqNewOrganizationUserInfoScene::OnSaveDepartmentsReply),
                          nullptr, true, &params))
        return true;
    // Set only once the request is on its way; set earlier, a request that could not be sent would
    // block Save for good.
    m_bSaving = true;
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
    return true;
}

// A failure ends the saving and leaves the page open. On success the chain goes on whether or not
// the reply brought a changed tree; only a changed one marks the page below and notifies the
// groups.
void vqNewOrganizationUserInfoScene::OnSaveDepartmentsReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply) {
        endSave();
        return;
    }
    const bool changed = vqOrgPlatform::ReloadTreeFrom(reply);
    if (changed)
        MarkChanged(changedFlag);
    saveTitle();
    if (!changed)
        return;
    if (!dataService) {
        // Made at the first need and kept for later saves; the destructor releases it.
        dataService = vqNewOrganizationMngData::create();
        dataService->retain();
    }
    dataService->notifyGroupsChanged(departIdsToSend);
}

// Skips the request if there is no title or it is still the saved one. With 3 saved, choosing 3
// again goes straight to the properties, while choosing 5 is sent first.
void vqNewOrganizationUserInfoScene::saveTitle() {
    if (titleId == 0 || titleId == savedTitleId) {
        saveProps();
        return;
    }
    if (!post("/platform/school/setmembertitle", {{"title_id", std::to_string(titleId)}},
              httpresponse_selector(vqNewOrganizationUserInfoScene::OnSaveTitleReply)))
        endSave();
}

void vqNewOrganizationUserInfoScene::OnSaveTitleReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply) {
        endSave();
        return;
    }
    // Remembered at once: if the properties fail after this, the next Save does not send the same
    // title again.
    savedTitleId = titleId;
    if (vqOrgPlatform::ReloadTreeFrom(reply))
        MarkChanged(changedFlag);
    saveProps();
}

// Last link of the chain. The three values travel together as one JSON text in a single form
// field, empty ones included.
void vqNewOrganizationUserInfoScene::saveProps() {
    vqJson props;
    props.setStdString("phone", phone);
    props.setStdString("email", email);
    props.setStdString("employee_no", employeeNo);
    std::string text;
    props.toString(&text);
    if (!post("/platform/school/setmemberprops", {{"props", text}},
              httpresponse_selector(vqNewOrganizationUserInfoScene::OnSavePropsReply)))
        endSave();
}

void vqNewOrganizationUserInfoScene::OnSavePropsReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    // Comes before the result is looked at, since the chain is over either way and a refused save
    // must be repeatable.
    endSave();
    vqJson* reply = vqOrgPlatform::ParsedReply(status, response);
    // An unreadable reply and one without a result both count as -1 and so end as a failure below.
    const int result = reply ? reply->getInt("result", -1) : -1;
    if (result == kRefusedProps) {
        vqOrgWidgets::ShowOkBox("@organization_update_props_isvalid");
        return;
    }
    // The departments and the title may already have been saved at this point; only the properties
    // were not.
    if (result != 0) {
        vqOrgPlatform::ShowFailure(status, response);
        return;
    }
    MarkChanged(changedFlag);
    GetDialogServices().ShowMessageBoxFor(GetMsgString("@organization_userinfo_modify_ok", ""),
                                          {{"@btntxt_ok", vqAnswers::kOk}}, this,
                                          msgbox_selector(vqNewOrganizationUserInfoScene::onSavedAnswer));
}

void vqNewOrganizationUserInfoScene::endSave() {
    m_bSaving = false;
}

// Closes the page only when the message is answered, so the confirmation is seen on the page it
// belongs to.
void vqNewOrganizationUserInfoScene::onSavedAnswer(int, int, void*, void*) {
    CCDirector::sharedDirector()->popScene();
}

bool vqNewOrganizationUserInfoScene::onChat(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        GetChatServices().OpenChatWithUser(userId);
    return true;
}

// Only asks. The removal itself happens on a screen of its own, which onRemoveAnswer opens.
bool vqNewOrganizationUserInfoScene::onRemove(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked && editing())
        GetDialogServices().ShowMessageBoxFor(
            GetMsgString("@organization_userinfo_delete", ""),
            {{"@btntxt_ok", vqAnswers::kOk}, {"@btntxt_cancel", vqAnswers::kCancel}}, this,
            msgbox_selector(vqNewOrganizationUserInfoScene::onRemoveAnswer));
    return true;
}

void vqNewOrganizationUserInfoScene::onRemoveAnswer(int, int buttonId, void*, void*) {
    if (buttonId == vqAnswers::kOk)
        vqOrgScreens::OpenMemberRemoval(userId, removed);
}

// Asks first, because the reset is sent at once and does not wait for Save.
bool vqNewOrganizationUserInfoScene::onResetPassword(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked && editing())
        GetDialogServices().ShowMessageBoxFor(
            GetMsgString("@organization_userinfo_reset", ""),
            {{"@btntxt_ok", vqAnswers::kOk}, {"@btntxt_cancel", vqAnswers::kCancel}}, this,
            msgbox_selector(vqNewOrganizationUserInfoScene::onResetAnswer));
    return true;
}

void vqNewOrganizationUserInfoScene::onResetAnswer(int, int buttonId, void*, void*) {
    if (buttonId == vqAnswers::kOk)
        resetPassword();
}

bool vqNewOrganizationUserInfoScene::onGenderRow(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        OpenGenderSheet();
    return true;
}

// The sheet is created at the first use and then opened again and again; this page keeps a
// reference to it until the destructor.
void vqNewOrganizationUserInfoScene::OpenGenderSheet() {
    if (!editing())
        return;
    if (!genderSheet) {
        genderSheet = vqOrgGenderSheet::create();
        genderSheet->retain();
    }
    // The sheet goes with the page: the choice never reaches a page that is gone.
    genderSheet->Open([this](int value) {
        // Kept apart from gender, which changes only when the platform has accepted the choice. It
        // is also what changeGender sends again after an SMS check. Choosing the present gender
        // sends nothing.
        chosenGender = value;
        if (chosenGender != gender)
            changeGender();
    });
}

// The back key first closes an open sheet; only when there was none to close does it leave the
// page.
void vqNewOrganizationUserInfoScene::keyBackClicked() {
    if (genderSheet && genderSheet->Close())
        return;
    CCDirector::sharedDirector()->popScene();
}

// Reads the text from the edit box each time, also when it is called again after an SMS check; the
// box is still open then, as it closes only when the operation succeeded.
void vqNewOrganizationUserInfoScene::changeName() {
    auto* field = FindChildAs<CLCEdit>(m_pEditBox, "TextField_29");
    const std::string text = vqOrgWidgets::Trimmed(field->GetText() ? field->GetText() : "");
    if (text.empty()) {
        vqOrgWidgets::ShowOkBox("@organization_input_empty");
        return;
    }
    sendAccountOperation(kChangeName, text);
}

void vqNewOrganizationUserInfoScene::setLoginName() {
    auto* field = FindChildAs<CLCEdit>(m_pEditBox, "TextField_29");
    const std::string text = vqOrgWidgets::Trimmed(field->GetText() ? field->GetText() : "");
    // The login name has to consist of digits, like the phone, but has its own limit in
    // kMaxLoginNameBytes. The texts for the refusals are those of the phone.
    const char* refusal = text.empty()                       ? "@organization_input_empty"
                          : !vqIsAllDigits(text)             ? "@organization_phone_props_isvalid"
                          : text.size() > kMaxLoginNameBytes ? "@organization_phone_props_maxchar"
                                                             : nullptr;
    if (refusal) {
        vqOrgWidgets::ShowOkBox(refusal);
        return;
    }
    sendAccountOperation(kSetLoginName, text);
}

void vqNewOrganizationUserInfoScene::changeGender() {
    sendAccountOperation(kChangeGender, std::to_string(chosenGender));
}

void vqNewOrganizationUserInfoScene::resetPassword() {
    sendAccountOperation(kResetPassword, "");
}

// Sends one operation and returns false if nothing went out: without the right to edit, for an
// unknown kind or when the request cannot be made. The kind goes along as user data, so one reply
// handler can serve all four.
bool vqNewOrganizationUserInfoScene::sendAccountOperation(int kind, const std::string& value) {
    const auto operation = std::find_if(std::begin(kAccountOperations), std::end(kAccountOperations),
                                        [kind](const AccountOperation& known) { return known.kind == kind; });
    if (!editing() || operation == std::end(kAccountOperations))
        return false;
    CVQHttpClient* client = vqOrgPlatform::ApiClient();
    vqHttpParams params;
    params.addInt("user_id", userId);
    // The reset has no value; its form holds only the user's id.
    if (operation->field)
        params.add(operation->field, value.c_str());
    if (!client ||
        !client->PostForm(operation->path, this, httpresponse_selector(vqNewOrganizationUserInfoScene::OnAccountReply),
                          IdValue(kind), true, &params))
        return false;
    // Remembered per kind and only for a request that went out. onAccountDone takes the value from
    // here, as the edit box may hold another text by the time the reply comes.
    m_sentText[kind] = value;
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
    return true;
}

// Sorts the reply in a fixed order: unreadable, SMS check wanted, password reset, failure,
// success. The SMS check must come before the last three, or the request for it would be shown to
// the user as an ordinary message.
void vqNewOrganizationUserInfoScene::OnAccountReply(int status, vqHttpResponse* response, void* userData) {
    GetDialogServices().HideWaitingBox();
    const int kind = IdOf(userData);
    vqJson* reply = vqOrgPlatform::ParsedReply(status, response);
    if (!reply) {
        // No reply to read: the transfer's error, and nothing changes.
        vqOrgPlatform::ShowFailure(status, response);
        return;
    }
    const int result = reply->getInt("result", -1);
    // The second number counts only for the name change. For the login name a result of 10002 is
    // an ordinary failure and shows the reply's message.
    if (result == kSmsCheckNeeded || (result == kNameSmsCheckNeeded && kind == kChangeName)) {
        GetLoginServices().PushSmsDeviceCheck(this, smscheck_selector(vqNewOrganizationUserInfoScene::onSmsVerified),
                                              kind);
        return;
    }
    const char* message = reply->getString("msg", "");
    if (kind == kResetPassword) {
        // The platform's outcome, whatever it was.
        GetDialogServices().ShowAutoClearToast(GetMsgString(message ? message : ""), 0, kToastSeconds, ccWHITE,
                                               ccBLACK);
        return;
    }
    // The edit box stays open after a failure, so the name or login name can be changed and sent
    // again.
    if (result != 0) {
        vqOrgPlatform::ShowReplyMessage(reply);
        return;
    }
    onAccountDone(kind, reply);
}

// Takes over what the platform accepted. The gender only updates its row, since no edit box is
// open for it; name and login name also show the platform's message and close the box.
void vqNewOrganizationUserInfoScene::onAccountDone(int kind, vqJson* reply) {
    const char* message = reply->getString("msg", "");
    if (kind == kChangeGender) {
        // Turns the sent text back into the number: \"2\" becomes 2, which GenderText shows as
        // female.
        gender = std::atoi(m_sentText[kind].c_str());
        vqOrgWidgets::SetText(GetRow("Panel_24"), "Label_26", GenderText(gender));
        return;
    }
    GetDialogServices().ShowAutoClearToast(GetMsgString(message ? message : ""), 0, kToastSeconds, ccWHITE,
                                           ccBLACK);
    // The page keeps exactly what the platform was sent.
    if (kind == kChangeName) {
        // The stored name is replaced and the known one forgotten before the refresh, because the
        // rows look the name up by userId and could otherwise show the old one.
        name = m_sentText[kind];
        GetUserDatabaseServices().SetUserName(userId, name);
        GetNameServices().ForgetName(userId, false);
        MarkChanged(changedFlag);
        refresh();
    } else {
        loginName = m_sentText[kind];
        vqOrgWidgets::SetText(GetRow("Panel_14"), "Label_15_0", loginName);
    }
    vqClassMgrPanels::ShowPanel(m_pEditBox, false);
}

// Repeats the operation that was held back, through the same method as the first time, so its
// value is read and checked again. Any other code leaves everything as it was, with no message
// from here.
void vqNewOrganizationUserInfoScene::onSmsVerified(int code, int kind) {
    if (code != kSmsCheckPassed)
        return;
    switch (kind) {
    case kChangeName:
        changeName();
        break;
    case kSetLoginName:
        setLoginName();
        break;
    case kChangeGender:
        changeGender();
        break;
    case kResetPassword:
        resetPassword();
        break;
    default:
        break;
    }
}

// Hands over the address of the page's own list: what the choice writes there is shown by the
// refresh in onEnter, but reaches the platform only with Save.
bool vqNewOrganizationUserInfoScene::onDepartments(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked && editing())
        vqOrgScreens::OpenDepartmentChoice(&departments, childChanged);
    return true;
}

// Works like the departments, on titleId. savedTitleId is not touched, so saveTitle can tell that
// another title was chosen.
bool vqNewOrganizationUserInfoScene::onTitle(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked && editing())
        vqOrgScreens::OpenTitleChoice(&titleId, childChanged);
    return true;
}
