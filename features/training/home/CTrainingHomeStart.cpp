// The root home's start: the training area, the device position and the zone look-up.

#include "app/public/CAreaInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CSchoolInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "browser/vqNativeAuthPermission.h"
#include "engine/core/CCDirector.h"
#include "features/training/home/CTrainingHome.h"
#include "features/training/records/CGPSPosInfo.h"
#include "features/training/records/vqTrainingSession.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqReturnRecord.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqGpsLocation.h"

#include <string>

using namespace cocos2d;

namespace {

constexpr int kClassForm = 201;
constexpr int kParentsForm = 302;
constexpr int kLocationBuffer = 32;
constexpr float kAreaTickSeconds = 0.01f;
constexpr float kLocationWaitSeconds = 5;
// Ticks an unknown area waits for the area list before it is taken as it is.
constexpr int kMaxAreaTicks = 300;

// A city of a directly administered province stands for that province.
int DirectProvinceOrArea(int areaId) {
    vqSessionDataServices& data = GetSessionDataServices();
    const CAreaInfo* area = data.GetArea(areaId);
    if (!area || area->m_nLevel != 2)
        return areaId;
    const CAreaInfo* province = data.GetArea(area->m_nProvinceId);
    const std::string direct = GetRscString("@common_zhishu");
    if (province && !direct.empty() && province->m_strName.find(direct) != std::string::npos)
        return province->m_nId;
    return areaId;
}

int gAreaTicks = 0;

}  // namespace

void CTrainingHome::settleArea() {
    vqSessionDataServices& data = GetSessionDataServices();
    const int saved = CTrainingListParam::SavedArea();
    if (saved != 0 && data.GetArea(saved))
        return;
    if (const CSchoolInfo* school = data.GetSchoolRecord(); school && school->m_nCity != 0) {
        CTrainingListParam::SaveArea(DirectProvinceOrArea(school->m_nCity));
        return;
    }
    for (const CGroupInfo* zone : data.GetZoneList()) {
        if (!zone || (zone->m_nModeForm != kClassForm && zone->m_nModeForm != kParentsForm))
            continue;
        // The first such zone alone decides.
        const int schoolZone = zone->m_nModeForm == kClassForm ? zone->m_nParentZoneId : zone->m_nSchoolId;
        CVQHttpClient* client = vqApp::GetApiClient();
        const std::string url = "/rest/zone/fullinfo.ashx?zone_id=" + std::to_string(schoolZone);
        if (schoolZone != 0 && client &&
            client->Request(url.c_str(), this, httpresponse_selector(CTrainingHome::OnZoneInfoReply), nullptr)) {
            ++m_barrier;
            return;
        }
        break;
    }
    CTrainingListParam::SaveArea(CTrainingListParam::kDefaultArea);
}

void CTrainingHome::OnZoneInfoReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    // The zone record's city.
    m_pendingZoneArea = data ? data->getInt("city", 0) : 0;
    gAreaTicks = 0;
    schedule(schedule_selector(CTrainingHome::OnZoneAreaReady), kAreaTickSeconds);
}

void CTrainingHome::OnZoneAreaReady(float) {
    vqSessionDataServices& data = GetSessionDataServices();
    if (m_pendingZoneArea != 0 && !data.GetArea(m_pendingZoneArea) && ++gAreaTicks < kMaxAreaTicks) {
        if (gAreaTicks == 1)
            data.LoadAreaList(false);
        return;
    }
    unschedule(schedule_selector(CTrainingHome::OnZoneAreaReady));
    const int area = m_pendingZoneArea != 0 ? DirectProvinceOrArea(m_pendingZoneArea) : CTrainingListParam::kDefaultArea;
    CTrainingListParam::SaveArea(area);
    OnStartStepDone();
}

void CTrainingHome::RequestLocation() {
    ++m_barrier;
    m_waitingPermission = true;
    scheduleOnce(schedule_selector(CTrainingHome::OnLocationTimeout), kLocationWaitSeconds);
    const bool asked = GetNativeAuthPermission()->Request(
        "location", this,
        [](CCObject* target, const std::string&, int granted, int) {
            static_cast<CTrainingHome*>(target)->OnLocationPermission(granted != 0);
        },
        0, false, false);
    if (!asked)
        OnLocationPermission(false);
}

void CTrainingHome::OnLocationPermission(bool granted) {
    if (!m_waitingPermission)
        return;
    m_waitingPermission = false;
    unschedule(schedule_selector(CTrainingHome::OnLocationTimeout));
    const vqTrainingSession* session = vqTrainingSession::Current();
    if (granted && session && !session->positionReceived) {
        const int id = GetPlatformInterface().RequestLocation(0);
        if (id > 0 && WaitForPickResult(id)) {
            ++m_barrier;
            m_waitingPosition = true;
            scheduleOnce(schedule_selector(CTrainingHome::OnLocationTimeout), kLocationWaitSeconds);
        }
    }
    OnStartStepDone();
}

void CTrainingHome::OnLocationTimeout(float) {
    // A permission or a position the platform never answers: the list loads without the position, and a
    // later answer reloads it.
    if (m_waitingPermission) {
        m_waitingPermission = false;
        GetNativeAuthPermission()->Cancel();
        OnStartStepDone();
    } else if (m_waitingPosition) {
        m_waitingPosition = false;
        OnStartStepDone();
    }
}

void CTrainingHome::OnReturnBuf(const vqReturnRecord& result) {
    if (result.type != kLocationBuffer) {
        CCommonScene::OnReturnBuf(result);
        return;
    }
    vqJson answer;
    vqJsonNode* lon = nullptr;
    vqJsonNode* lat = nullptr;
    if (result.hasData && answer.parse(result.data.c_str())) {
        lon = answer.findNode("Longitude", false);
        lat = answer.findNode("Latitude", false);
    }
    const auto number = [](const vqJsonNode* node) {
        return node && (node->kind == vqJsonNode::kInt || node->kind == vqJsonNode::kInt64 ||
                        node->kind == vqJsonNode::kFloat || node->kind == vqJsonNode::kDouble);
    };
    // An answer without both numbers on the globe leaves the position unknown.
    const CGPSPosInfo position = number(lon) && number(lat)
                                     ? CGPSPosInfo::Checked(lon->getNumberAsDouble(), lat->getNumberAsDouble())
                                     : CGPSPosInfo();
    if (position.IsKnown())
        SaveGpsLocation(position.lon, position.lat);
    vqTrainingSession* session = vqTrainingSession::Current();
    if (!session || session->positionReceived)
        return;
    session->positionReceived = true;
    if (m_waitingPosition) {
        m_waitingPosition = false;
        unschedule(schedule_selector(CTrainingHome::OnLocationTimeout));
        OnStartStepDone();
    } else if (position.IsKnown()) {
        Reload();
    }
}
