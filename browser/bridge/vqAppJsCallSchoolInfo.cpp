#include "browser/bridge/vqAppJsCallSchoolInfo.h"

#include "base/vqJson.h"
#include "browser/bridge/vqAppJsCallObject.h"
#include "runtime/vqSessionInfoServices.h"

#include <memory>

namespace {

void addSchool(vqJson* answer, const vqSessionSchoolInfo& school) {
    answer->setInt("schoolid", school.zoneId);
    answer->setStdString("name", school.name);
    answer->setInt("province", school.province);
    answer->setInt("city", school.city);
    answer->setInt("county", school.county);
    answer->setInt("gradeno", school.gradeNo);
    answer->setInt("issixyear", school.sixYear ? 1 : 0);
    answer->setEmptyArray("grade");
    answer->addIntVector("grade", &school.myGrades);
    answer->setEmptyArray("class");
    for (const vqSessionSchoolInfo::Class& klass : school.classes) {
        auto* item = new vqJson();
        item->setInt("id", klass.id);
        item->setStdString("name", klass.name);
        item->setInt("master", klass.master);
        item->setInt("grade", klass.grade);
        item->setInt("membercount", klass.memberCount);
        answer->appendObjectToArray("class", item, true);
    }
}

}  // namespace

vqAppJsCallSchoolInfo* vqAppJsCallSchoolInfo::create(vqAppJsCallObject* worker, const std::string& callback) {
    auto* call = new vqAppJsCallSchoolInfo(worker, callback);
    call->autorelease();
    return call;
}

vqAppJsCallSchoolInfo::vqAppJsCallSchoolInfo(vqAppJsCallObject* worker, const std::string& callback)
    : m_pWorker(worker), m_strCallback(callback) {
    m_pWorker->retain();
}

vqAppJsCallSchoolInfo::~vqAppJsCallSchoolInfo() {
    m_pWorker->release();
}

bool vqAppJsCallSchoolInfo::Run() {
    vqSessionInfoServices& session = GetSessionInfoServices();
    switch (session.PrepareSchoolInfo()) {
        case vqSchoolInfoState::None: {
            std::unique_ptr<vqJson> answer(new vqJson());
            answer->setInt("code", 0);
            answer->setString("msg", "success");
            answer->setInt("schoolid", 0);
            m_pWorker->ReturnResult(m_strCallback, answer.get());
            return true;
        }
        case vqSchoolInfoState::Ready:
            SendSchoolInfo(0, "success");
            return true;
        case vqSchoolInfoState::Missing:
            break;
    }
    // Held until the load has answered.
    retain();
    const bool loading = session.LoadSchoolInfo([this](bool ok) {
        SendSchoolInfo(ok ? 0 : 1, ok ? "success" : "server failed!");
        release();
    });
    if (!loading) {
        SendSchoolInfo(1, "server failed!");
        release();
    }
    return true;
}

void vqAppJsCallSchoolInfo::SendSchoolInfo(int code, const char* message) {
    std::unique_ptr<vqJson> answer(new vqJson());
    answer->setInt("result", code);
    answer->setString("msg", message);
    vqSessionSchoolInfo school;
    if (code == 0 && GetSessionInfoServices().GetSchoolInfo(&school)) {
        addSchool(answer.get(), school);
    }
    m_pWorker->ReturnResult(m_strCallback, answer.get());
}
