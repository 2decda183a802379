#pragma once

#include "features/organization/vqOrgChangedFlag.h"
#include "runtime/CVQHttpClient.h"
#include "ui/scene/CEasyScene.h"

#include <string>

class CLCBase;
class CLCEdit;
class CLCListView;
class vqHttpParams;
class vqHttpResponse;

// Adds one teacher by mobile number: a known account of no school is added at once, one of this or
// another school is only named; an unknown number gets the new-person form, and the new teacher is
// created, given the member data, placed in the chosen department and given the chosen job title, one
// request after the other. A failed later step is repeated without creating the teacher again.
class vqNewOrganizationImportSingleScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/Organization/jiageren.json";
    enum Page { kPhonePage = 0, kFormPage = 1, kDonePage = 2, kExistingPage = 3 };
    // Sub-modes of the done and existing-user pages.
    enum SubMode {
        kSameSchool = 0,
        kOtherSchool = 1,
        kNoSchool = 2,
        kLookupFailed = 3,
        kCreated = 4,
        kExistingAdded = 5
    };
    static constexpr int kFormRows = 11;

    static vqNewOrganizationImportSingleScene* create();
    ~vqNewOrganizationImportSingleScene() override;

    bool init() override;
    void onEnter() override;
    void cleanup() override;

    void showPage(int mode, int sub);

    CLCBase* phonePage = nullptr;
    CLCBase* formPage = nullptr;
    CLCBase* donePage = nullptr;
    CLCBase* existingPage = nullptr;
    int pageMode = kPhonePage;
    int subMode = 0;
    CLCEdit* phoneEdit = nullptr;
    std::string phoneText;
    int userId = 0;
    int gender = 1;
    CLCListView* formList = nullptr;
    CLCBase* formRows[kFormRows] = {};  // retained
    int departmentId = 0;
    int titleId = 0;
    vqOrgChangedFlag addedFlag;
    // The done page's button heights of the layout, read on the first showing.
    float doneButtonY[2] = {-1, -1};

    void OnPhoneReply(int status, vqHttpResponse* response, void* userData);
    void OnSchoolReply(int status, vqHttpResponse* response, void* userData);
    void OnAddReply(int status, vqHttpResponse* response, void* userData);
    void OnCreateReply(int status, vqHttpResponse* response, void* userData);
    void OnPropsReply(int status, vqHttpResponse* response, void* userData);
    void OnDepartmentReply(int status, vqHttpResponse* response, void* userData);
    void OnTitleReply(int status, vqHttpResponse* response, void* userData);
    void onSmsVerified(int code, int userValue);

private:
    vqNewOrganizationImportSingleScene() = default;
    bool bindWidgets();
    CLCBase* formRow(const char* name) const;
    CLCEdit* formEdit(const char* row, const char* name) const;
    void placeDoneButtons(bool up);
    void resetForm();
    void refreshChoices();
    void showGender();
    bool post(const char* path, vqHttpParams* params, SEL_HttpResponse handler, bool waiting);
    void submit();
    void sendProps();
    void sendDepartment();
    void sendTitle();
    bool onBack(int id, void* p1, void* p2, void* userData);
    bool onCheckPhone(int id, void* p1, void* p2, void* userData);
    bool onGender(int id, void* p1, void* p2, void* userData);
    bool onDepartment(int id, void* p1, void* p2, void* userData);
    bool onTitle(int id, void* p1, void* p2, void* userData);
    bool onSubmit(int id, void* p1, void* p2, void* userData);
    bool onNextTeacher(int id, void* p1, void* p2, void* userData);
};
