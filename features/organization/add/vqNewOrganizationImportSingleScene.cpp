/*
 * Adds one teacher to the current school, starting from a mobile number. An unregistered number
 * opens a form; a registered one leads to a lookup of the account's school, and an account without
 * a school is added straight away. A submitted form becomes a chain of requests (creation,
 * details, department, title), where each step is sent once the one before has succeeded and is
 * skipped if it has nothing to send. showPage switches between the four pages, and userId links
 * the steps: it is 0 until an account is found or created.
 */
#include "features/organization/add/vqNewOrganizationImportSingleScene.h"

#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "features/organization/add/vqOrgTeacherForm.h"
#include "features/organization/records/vqOrgPlatform.h"
#include "features/organization/vqOrgScreens.h"
#include "features/organization/vqOrgWidgets.h"
#include "features/organization/vqOrganizationTexts.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqLoginServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqSessionInfoServices.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValidators.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <iterator>

using namespace cocos2d;

namespace {

// The first two are "result" values in server replies, to the phone check and to the creation; the
// third is the code the SMS check passes to onSmsVerified.
constexpr int kPhoneRegistered = 110;
constexpr int kSmsCheckNeeded = 414000;
constexpr int kSmsCheckPassed = 1001;
// The school's root department is addressed by 1: a teacher of the school is in it already.
constexpr int kRootDepartment = 1;
// formRows is filled in this order, so an index means the same row in both arrays; showPage also
// hands the rows to the list in this order.
constexpr const char* kRowNames[vqNewOrganizationImportSingleScene::kFormRows] = {
    "Panel_10", "Panel_102", "Panel_44", "Panel_14", "Panel_24", "Panel_38",
    "Panel_39", "Panel_41", "Panel_40", "Panel_42", "Panel_30"};
// The gender boxes and the value each one chooses.
constexpr struct {
    const char* box;
    int value;
} kGenders[] = {{"CheckBox_33", 1}, {"CheckBox_34", 2}, {"CheckBox_35", 0}};

// A missing edit or a null text becomes an empty string, because a std::string must not be built
// from a null pointer.
std::string TextOf(CLCEdit* edit) {
    const char* text = edit ? edit->GetText() : nullptr;
    return text ? text : "";
}

// An empty name is replaced by the "@personinfo_bone_no" text, so a row without a choice still
// shows something.
void ShowNoneOr(CLCBase* parent, const char* label, const std::string& name) {
    vqOrgWidgets::SetText(parent, label, name.empty() ? GetRscString("@personinfo_bone_no", "") : name);
}

}  // namespace

// A failed init gives up the only reference, which destroys the half-built screen, and the caller
// gets null. On success the screen is autoreleased, so the caller has to retain it or run it to
// keep it.
vqNewOrganizationImportSingleScene* vqNewOrganizationImportSingleScene::create() {
    auto* screen = new vqNewOrganizationImportSingleScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// The screen holds its own reference to each row taken out in bindWidgets, which keeps the rows
// alive while they are outside the list. It is given back here.
vqNewOrganizationImportSingleScene::~vqNewOrganizationImportSingleScene() {
    for (CLCBase* row : formRows)
        CC_SAFE_RELEASE(row);
}

// A layout that lacks a required widget makes the whole screen fail, which is why later methods
// use the pages, the rows and the checked edits without testing them for null.
bool vqNewOrganizationImportSingleScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    if (!bindWidgets()) {
        CCLog("organisation: %s lacks its widgets", kLayout);
        return false;
    }
    return true;
}

// Finds the widgets and connects the buttons. The rows have to be taken out before the first
// formRow or formEdit call, since both search formRows and not the list.
bool vqNewOrganizationImportSingleScene::bindWidgets() {
    auto* root = static_cast<CLCBase*>(rootControl);
    phonePage = root->FindByName("jia01");
    formPage = root->FindByName("jia02");
    donePage = root->FindByName("jia03");
    existingPage = root->FindByName("jia04");
    if (!phonePage || !formPage || !donePage || !existingPage)
        return false;
    phoneEdit = FindChildAs<CLCEdit>(phonePage, "TextField_14");
    formList = FindChildAs<CLCListView>(formPage, "ListView_7_0");
    if (!phoneEdit || !formList)
        return false;
    for (size_t i = 0; i < std::size(kRowNames); ++i) {
        // The rows leave the list here and return when showPage first opens the form.
        formRows[i] = CLCBase::TakeOut(formList->FindRow(kRowNames[i]));
        if (!formRows[i])
            return false;
    }
    // resetForm and submit dereference these four edits directly, so a layout without one of them
    // is refused here.
    if (!formEdit("Panel_44", "TextField_165") || !formEdit("Panel_41", "TextField_168") ||
        !formEdit("Panel_40", "TextField_169") || !formEdit("Panel_42", "TextField_170"))
        return false;
    formEdit("Panel_41", "TextField_168")->SetInputMode(CLCEdit::kInputPhoneNumber);
    formEdit("Panel_42", "TextField_170")->SetInputMode(CLCEdit::kInputWideChars);
    CLCBase* genderRow = formRow("Panel_24");
    for (const auto& choice : kGenders) {
        auto* box = FindChildAs<CLCCheckButton>(genderRow, choice.box);
        if (!box)
            return false;
        // The clicked box only reports its value through the user data; showGender then sets the
        // marks of all three boxes, which keeps exactly one of them checked.
        box->manualCheck = true;
        box->event.SetHandler(this, event_selector(vqNewOrganizationImportSingleScene::onGender),
                              vqOrgWidgets::IdValue(choice.value));
    }
    // The box for value 0 is hidden together with a label, leaving 1 and 2 to choose from. It
    // still has to exist, as showGender goes through all three boxes.
    vqOrgWidgets::SetVisible(genderRow, "CheckBox_35", false);
    vqOrgWidgets::SetVisible(genderRow, "Label_28", false);
    vqOrgWidgets::SetText(donePage, "Label_8", GetMsgString("@class_mgr_join_class_sucess", ""));
    if (auto* department = FindChildAs<CLCText>(formRow("Panel_38"), "Label_40"))
        department->SetOverflowEllipsis(true, "..");

    vqOrgWidgets::BindClick(root, "back", this, event_selector(vqNewOrganizationImportSingleScene::onBack), nullptr);
    vqOrgWidgets::BindClick(phonePage, "Button_17", this,
                            event_selector(vqNewOrganizationImportSingleScene::onCheckPhone), nullptr);
    vqOrgWidgets::BindClick(formRow("Panel_38"), "Button_14", this,
                            event_selector(vqNewOrganizationImportSingleScene::onDepartment), nullptr);
    vqOrgWidgets::BindClick(formRow("Panel_39"), "Button_15", this,
                            event_selector(vqNewOrganizationImportSingleScene::onTitle), nullptr);
    vqOrgWidgets::BindClick(formPage, "Button_167", this,
                            event_selector(vqNewOrganizationImportSingleScene::onSubmit), nullptr);
    vqOrgWidgets::BindClick(donePage, "Button_16", this,
                            event_selector(vqNewOrganizationImportSingleScene::onNextTeacher), nullptr);
    // "Button_17" exists on two pages: on the phone page it checks the number, here it leaves the
    // screen. Searching from the page instead of the root keeps the two apart.
    vqOrgWidgets::BindClick(donePage, "Button_17", this, event_selector(vqNewOrganizationImportSingleScene::onBack),
                            nullptr);
    for (const char* close : {"Button_186", "Button_187", "Button_188"})
        vqOrgWidgets::BindClick(existingPage, close, this, event_selector(vqNewOrganizationImportSingleScene::onBack),
                                nullptr);
    return true;
}

// Compares the characters and not the pointers, because equal literals need not share an address.
// A name outside kRowNames gives null.
CLCBase* vqNewOrganizationImportSingleScene::formRow(const char* name) const {
    for (size_t i = 0; i < std::size(kRowNames); ++i) {
        if (std::string(kRowNames[i]) == name)
            return formRows[i];
    }
    return nullptr;
}

CLCEdit* vqNewOrganizationImportSingleScene::formEdit(const char* row, const char* name) const {
    return FindChildAs<CLCEdit>(formRow(row), name);
}

// Only the first entry opens the phone page. A later entry, such as the return from the department
// or title choice, just refreshes the two labels; showing the form page again would run resetForm
// and wipe what was typed.
void vqNewOrganizationImportSingleScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (first)
        showPage(kPhonePage, 0);
    else
        refreshChoices();
}

// A closed screen lets go of the replies that would call it.
void vqNewOrganizationImportSingleScene::cleanup() {
    if (CVQHttpClient* client = vqOrgPlatform::ApiClient())
        client->CancelRequestsOf(this);
    CEasyScene::cleanup();
}

// Hides all four pages and then prepares the one asked for. The sub mode matters to the done and
// existing pages only. Callers reporting on an account must set userId first, since the avatar,
// the nickname and the add request are taken from it.
void vqNewOrganizationImportSingleScene::showPage(int mode, int sub) {
    pageMode = mode;
    subMode = sub;
    for (CLCBase* page : {phonePage, formPage, donePage, existingPage})
        page->setVisible(false);
    switch (mode) {
    case kPhonePage:
        // Forgets the previous teacher, so that the next submit cannot continue with that account.
        userId = 0;
        phonePage->setVisible(true);
        phoneEdit->SetInputMode(CLCEdit::kInputPhoneNumber);
        phoneEdit->SetText("");
        break;
    case kFormPage:
        formPage->setVisible(true);
        for (CLCBase* row : formRows) {
            // The first visit adds all eleven rows; on later visits they already have a parent and
            // are skipped, so no row is added twice.
            if (!row->getParent()) {
                row->setVisible(true);
                formList->AddItem(row, -1);
            }
        }
        resetForm();
        formList->Relayout(0);
        break;
    case kDonePage: {
        // For an account that already existed this is the first mark; a newly created one was
        // marked as soon as its id arrived.
        MarkChanged(addedFlag);
        donePage->setVisible(true);
        if (auto* avatar = FindChildAs<CLCImage>(donePage, "Image_11"))
            avatar->SetUserLogo(userId, false);
        if (auto* name = FindChildAs<CLCText>(donePage, "Label_12"))
            name->SetNickName(userId, false, "%s");
        // A teacher who already had an account gets the done page without the two info labels, and
        // placeDoneButtons closes the gap.
        const bool existing = sub == kExistingAdded;
        vqOrgWidgets::SetVisible(donePage, "Label_13", !existing);
        vqOrgWidgets::SetVisible(donePage, "Label_14", !existing);
        placeDoneButtons(existing);
        break;
    }
    case kExistingPage:
        // An account without a school needs no question, so this case sends the add request
        // instead of showing a page; OnAddReply opens the done page on success.
        if (sub == kNoSchool) {
            vqHttpParams params;
            params.addInt("zone_id", vqOrgPlatform::CurrentSchoolId());
            params.addInt("user_id", userId);
            post("/platform/school/addteachertoschool", &params,
                 httpresponse_selector(vqNewOrganizationImportSingleScene::OnAddReply), true);
            break;
        }
        existingPage->setVisible(true);
        if (auto* avatar = FindChildAs<CLCImage>(existingPage, "Image_180"))
            avatar->SetUserLogo(userId, false);
        if (auto* name = FindChildAs<CLCText>(existingPage, "Label_181"))
            name->SetNickName(userId, false, "%s");
        vqOrgWidgets::SetVisible(existingPage, "Panel_184", sub == kSameSchool);
        vqOrgWidgets::SetVisible(existingPage, "Panel_183", sub == kOtherSchool);
        vqOrgWidgets::SetVisible(existingPage, "Panel_185", sub == kLookupFailed);
        break;
    default:
        break;
    }
}

// Without the two info labels the buttons move up into their place.
void vqNewOrganizationImportSingleScene::placeDoneButtons(bool up) {
    CLCBase* label = donePage->FindByName("Label_13");
    CLCBase* buttons[] = {donePage->FindByName("Button_16"), donePage->FindByName("Button_17")};
    if (!label || !buttons[0] || !buttons[1])
        return;
    // A negative value means the layout positions are not recorded yet. They are read once, before
    // the first move, and each shift starts from them, so repeated calls do not add up.
    if (doneButtonY[0] < 0) {
        for (int i = 0; i < 2; ++i)
            doneButtonY[i] = buttons[i]->getPositionY();
    }
    // With the label at 300 and the buttons at 200 and 140, the shift is 100 and the buttons go to
    // 300 and 240, keeping their distance of 60. With up false the shift is 0 and they return to
    // 200 and 140.
    const float shift = up ? label->getPositionY() - doneButtonY[0] : 0;
    for (int i = 0; i < 2; ++i)
        buttons[i]->setPositionY(doneButtonY[i] + shift);
}

// Starts the form for a new person: no account, gender 1, no department and no title. phoneText is
// kept, because it holds the number just checked and is shown in the form. The values are set
// before showGender and refreshChoices, which draw from them.
void vqNewOrganizationImportSingleScene::resetForm() {
    if (auto* avatar = FindChildAs<CLCImage>(formRow("Panel_10"), "Image_12"))
        avatar->SetUserLogo(0, false);
    formEdit("Panel_44", "TextField_165")->SetText("");
    userId = 0;
    gender = 1;
    showGender();
    vqOrgWidgets::SetText(formRow("Panel_14"), "Label_15_0", phoneText);
    departmentId = 0;
    titleId = 0;
    refreshChoices();
    for (auto [row, name] : {std::pair{"Panel_41", "TextField_168"}, std::pair{"Panel_40", "TextField_169"},
                             std::pair{"Panel_42", "TextField_170"}})
        formEdit(row, name)->SetText("");
}

// Works out both labels from the ids alone. An id of 0, a department the session does not find or
// an empty name gives the "none" text.
void vqNewOrganizationImportSingleScene::refreshChoices() {
    vqSessionDepartment department;
    const bool known = departmentId != 0 && GetSessionInfoServices().FindDepartment(departmentId, &department);
    ShowNoneOr(formRow("Panel_38"), "Label_40", known ? department.name : "");
    ShowNoneOr(formRow("Panel_39"), "Label_42", titleId != 0 ? vqTitleName(titleId) : "");
}

// Derives every mark from gender: with gender 2 only "CheckBox_34" ends up checked. UpdateState
// follows each change of the flag so that the box can show it.
void vqNewOrganizationImportSingleScene::showGender() {
    for (const auto& choice : kGenders) {
        auto* box = FindChildAs<CLCCheckButton>(formRow("Panel_24"), choice.box);
        box->checked = choice.value == gender;
        box->UpdateState();
    }
}

// Sends a form with this screen as the target, which is what cleanup cancels by. Returns false if
// there is no client or the client does not take the request.
bool vqNewOrganizationImportSingleScene::post(const char* path, vqHttpParams* params, SEL_HttpResponse handler,
                                              bool waiting) {
    CVQHttpClient* client = vqOrgPlatform::ApiClient();
    if (!client || !client->PostForm(path, this, handler, nullptr, true, params))
        return false;
    // The waiting box comes up only after the request was taken, since it is the reply handler
    // that hides it; without a request no reply would come to do so.
    if (waiting)
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
    return true;
}

bool vqNewOrganizationImportSingleScene::onCheckPhone(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    // The trimmed number is stored, not just tested: the form displays this value and submit sends
    // it, so the account is created for the number that was checked.
    phoneText = vqOrgWidgets::Trimmed(TextOf(phoneEdit));
    if (phoneText.empty() || !IsMobilePhoneNumber(phoneText.c_str())) {
        vqOrgWidgets::ShowOkBox("@msg_lottery_wrong_phoneno");
        return true;
    }
    vqHttpParams params;
    params.add("phone", phoneText.c_str());
    post("/platform/register/checkphoneexist", &params,
         httpresponse_selector(vqNewOrganizationImportSingleScene::OnPhoneReply), true);
    return true;
}

// Only a number that no account has leads to the new-person form: a refusal or a broken answer could
// hide an account of that number.
void vqNewOrganizationImportSingleScene::OnPhoneReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = vqOrgPlatform::ParsedReply(status, response);
    const int result = reply ? reply->getInt("result", -1) : -1;
    // The account id is read only for a registered number. Result 110 with data 5234 stores 5234
    // and asks for the school; 110 with data 0, or with an id too large for an int, shows the
    // unknown error; any other result except 0 goes to ShowFailure. The range is tested before the
    // cast, which could otherwise turn a large id into a different one.
    const int64_t found = result == kPhoneRegistered ? reply->getInt64("data", 0) : 0;
    if (result == 0) {
        showPage(kFormPage, 0);
    } else if (found > 0 && found <= INT32_MAX) {
        // Set before the school lookup, because whichever page or request follows in OnSchoolReply
        // works on this id.
        userId = static_cast<int>(found);
        vqHttpParams params;
        params.addInt("user_id", userId);
        post("/platform/school/getteacherschoolinfo", &params,
             httpresponse_selector(vqNewOrganizationImportSingleScene::OnSchoolReply), true);
    } else if (result == kPhoneRegistered) {
        vqOrgWidgets::ShowOkBox("@error_unknown");
    } else {
        vqOrgPlatform::ShowFailure(status, response);
    }
}

// Sorts the account into one of four cases for the existing page: lookup failed, no school, this
// school or another school.
void vqNewOrganizationImportSingleScene::OnSchoolReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    // Only an answer that names no school adds the teacher: without an answer nothing is known.
    vqJson* reply = vqOrgPlatform::ParsedReply(status, response);
    if (!reply || reply->getInt("result", -1) != 0) {
        showPage(kExistingPage, kLookupFailed);
        return;
    }
    vqJson* data = reply->getObject("data", false);
    // A successful reply without data counts the same as one without school_info: the account has
    // no school.
    vqJson* school = data ? data->getObject("school_info", false) : nullptr;
    if (!school) {
        showPage(kExistingPage, kNoSchool);
        return;
    }
    // A school_info without a zone_id reads as -1 and is compared like any other id.
    const int64_t zone = school->getInt64("zone_id", -1);
    showPage(kExistingPage, zone == vqOrgPlatform::CurrentSchoolId() ? kSameSchool : kOtherSchool);
}

// Ends the path for an existing account. The form was never opened, so no details, department or
// title are sent.
void vqNewOrganizationImportSingleScene::OnAddReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    if (vqOrgPlatform::GoodReply(status, response))
        showPage(kDonePage, kExistingAdded);
    else
        vqOrgPlatform::ShowFailure(status, response);
}

bool vqNewOrganizationImportSingleScene::onGender(int id, void*, void*, void* userData) {
    if (id == vqEvents::kClicked) {
        gender = vqOrgWidgets::IdOf(userData);
        showGender();
    }
    return true;
}

// The choice screen receives the address of departmentId, so this screen has to stay alive while
// that one can write to it. The label catches up in onEnter. onTitle works the same way with
// titleId.
bool vqNewOrganizationImportSingleScene::onDepartment(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        vqOrgScreens::OpenDepartmentChoiceOfOne(&departmentId);
    return true;
}

bool vqNewOrganizationImportSingleScene::onTitle(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        vqOrgScreens::OpenTitleChoice(&titleId, nullptr);
    return true;
}

bool vqNewOrganizationImportSingleScene::onSubmit(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        submit();
    return true;
}

// Runs the whole submit again after a passed check. userId is still 0 because the creation was
// held back, so the creation request is repeated from the form. Any other code leaves the form as
// it is.
void vqNewOrganizationImportSingleScene::onSmsVerified(int code, int) {
    if (code == kSmsCheckPassed)
        submit();
}

// Tests the details before anything is sent, so a fault in them cannot stop the chain after the
// account has been created.
void vqNewOrganizationImportSingleScene::submit() {
    const std::string detailsFault = vqOrgTeacherForm::DetailsFault(vqOrgTeacherForm::Trimmed(
        {TextOf(formEdit("Panel_41", "TextField_168")), TextOf(formEdit("Panel_40", "TextField_169")),
         TextOf(formEdit("Panel_42", "TextField_170"))}));
    if (!detailsFault.empty()) {
        vqOrgWidgets::ShowOkBox(detailsFault.c_str());
        return;
    }
    // An earlier submit already created the account and a later step failed. If creation gave 5234
    // and the details were then refused, the next press starts at the details for 5234 instead of
    // creating the person twice. The name is not read again on this path.
    if (userId > 0) {
        sendProps();
        return;
    }
    CLCEdit* nameEdit = formEdit("Panel_44", "TextField_165");
    const std::string name = TextOf(nameEdit);
    const std::string nameFault = vqOrgTeacherForm::NameFault(name);
    if (!nameFault.empty()) {
        vqOrgWidgets::ShowOkBox(nameFault.c_str());
        nameEdit->Focus();
        return;
    }
    vqHttpParams params;
    params.add("name", name.c_str());
    params.add("phone", phoneText.c_str());
    params.addInt("gender", gender);
    params.addInt("zone_id", vqOrgPlatform::CurrentSchoolId());
    post("/platform/import/importteachertoschool", &params,
         httpresponse_selector(vqNewOrganizationImportSingleScene::OnCreateReply), true);
}

// A refused creation says why and keeps the form as it was typed.
void vqNewOrganizationImportSingleScene::OnCreateReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = vqOrgPlatform::ParsedReply(status, response);
    // Tested before the other results, since this answer asks for an SMS check and is no failure
    // to report. onSmsVerified picks up from there.
    if (reply && reply->getInt("result", -1) == kSmsCheckNeeded) {
        GetLoginServices().PushSmsDeviceCheck(this, smscheck_selector(vqNewOrganizationImportSingleScene::onSmsVerified),
                                              0);
        return;
    }
    vqJson* data = reply && reply->getInt("result", -1) == 0 ? reply->getObject("data", false) : nullptr;
    vqJson* teacher = data ? data->getObject("teacher_info", false) : nullptr;
    // A missing data or teacher_info object leaves 0, which is rejected together with ids that do
    // not fit an int.
    const int64_t created = teacher ? teacher->getInt64("id", 0) : 0;
    if (created <= 0 || created > INT32_MAX) {
        // The server reported success but gave no usable id, so there is no refusal to explain and
        // the general error is shown.
        if (reply && reply->getInt("result", -1) == 0)
            vqOrgWidgets::ShowOkBox("@error_unknown");
        else
            vqOrgPlatform::ShowFailure(status, response);
        return;
    }
    // From here on submit skips the creation. The change is marked now because the teacher exists
    // even if a later step fails or the user leaves before the done page.
    userId = static_cast<int>(created);
    MarkChanged(addedFlag);
    sendProps();
}

// First of the three steps after creation. Without details, with department 1 and title 7, the
// chain goes straight through to a single setmembertitle request. A failed step stops the chain
// and keeps the form, and a new submit starts again from here.
void vqNewOrganizationImportSingleScene::sendProps() {
    const vqOrgTeacherForm::Details details = vqOrgTeacherForm::Trimmed(
        {TextOf(formEdit("Panel_41", "TextField_168")), TextOf(formEdit("Panel_40", "TextField_169")),
         TextOf(formEdit("Panel_42", "TextField_170"))});
    if (!vqOrgTeacherForm::HasAny(details)) {
        sendDepartment();
        return;
    }
    vqHttpParams params;
    params.addInt("school_id", vqOrgPlatform::CurrentSchoolId());
    params.addInt("user_id", userId);
    params.add("props", vqOrgTeacherForm::PropsJson(details).c_str());
    post("/platform/school/setmemberprops", &params,
         httpresponse_selector(vqNewOrganizationImportSingleScene::OnPropsReply), true);
}

void vqNewOrganizationImportSingleScene::OnPropsReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = vqOrgPlatform::ParsedReply(status, response);
    if (reply && reply->getInt("result", -1) == 0) {
        sendDepartment();
        return;
    }
    constexpr int kPropsRefused = 2;
    // Refused details get a message of their own, so the user knows to correct the fields and
    // submit again; userId stays set for that.
    if (reply && reply->getInt("result", -1) == kPropsRefused)
        vqOrgWidgets::ShowOkBox("@organization_update_props_isvalid");
    else
        vqOrgPlatform::ShowFailure(status, response);
}

// Both 0, no choice made, and 1, the root department, skip the request: department 1 goes directly
// to the title, while department 12 is sent with a list holding just this user.
void vqNewOrganizationImportSingleScene::sendDepartment() {
    if (departmentId <= kRootDepartment) {
        sendTitle();
        return;
    }
    vqHttpParams params;
    params.addInt("school_id", vqOrgPlatform::CurrentSchoolId());
    params.addInt("depart_id", departmentId);
    params.addIntList("user_ids", {userId});
    post("/platform/school/adddepartmember", &params,
         httpresponse_selector(vqNewOrganizationImportSingleScene::OnDepartmentReply), true);
}

void vqNewOrganizationImportSingleScene::OnDepartmentReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    if (vqOrgPlatform::GoodReply(status, response))
        sendTitle();
    else
        vqOrgPlatform::ShowFailure(status, response);
}

// The chosen title is given with or without a department.
void vqNewOrganizationImportSingleScene::sendTitle() {
    // Without a title the chain ends here and the done page opens at once; otherwise it waits for
    // OnTitleReply.
    if (titleId == 0) {
        showPage(kDonePage, kCreated);
        return;
    }
    vqHttpParams params;
    params.addInt("school_id", vqOrgPlatform::CurrentSchoolId());
    params.addInt("user_id", userId);
    params.addInt("title_id", titleId);
    post("/platform/school/setmembertitle", &params,
         httpresponse_selector(vqNewOrganizationImportSingleScene::OnTitleReply), true);
}

void vqNewOrganizationImportSingleScene::OnTitleReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = vqOrgPlatform::GoodReply(status, response);
    // The form stays open with userId set, so another submit repeats the details and department
    // steps before it reaches the title.
    if (!reply) {
        vqOrgPlatform::ShowFailure(status, response);
        return;
    }
    showPage(kDonePage, kCreated);
    vqOrgPlatform::ReloadTreeFrom(reply);
}

// Going back to the phone page clears the number and userId; the other form fields are reset when
// the form next opens.
bool vqNewOrganizationImportSingleScene::onNextTeacher(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        showPage(kPhonePage, 0);
    return true;
}

// Leaves the whole screen from whichever page is showing, not one page back. Requests still under
// way are cancelled in cleanup.
bool vqNewOrganizationImportSingleScene::onBack(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}
