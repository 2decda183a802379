// The exports of the sender's result screen: the CSV file by area and the HTML report with its charts.
#include "features/surveys/first/CResearchBaseInfo.h"
#include "features/surveys/first/CRshCond.h"
#include "features/surveys/first/CRshLevels.h"
#include "features/surveys/first/CRshListScene.h"
#include "features/surveys/first/CRshOutboxShow.h"
#include "features/surveys/first/CRshReport.h"
#include "features/surveys/first/CRshStatistics.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "base/vqDateTime.h"
#include "base/vqFileSystem.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCObject.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqNodeRendering.h"
#include "ui/layers/CStatNode.h"
#include "ui/widgets/content/CLCStat.h"

#include <cstdint>
#include <vector>

using namespace cocos2d;

namespace {

constexpr int kSaved = 1;
constexpr int kPublishedParts = 54;
constexpr int kPictureModulo = 8192;
constexpr float kChartWidth = 800;
constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kBlack = {0, 0, 0};

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        slash = path.rfind('\\');
    return slash == std::string::npos ? path : path.substr(0, slash);
}

struct Chart {
    CLCStat* control;  // retained
    int number;
};

}  // namespace

bool CRshOutboxShow::ExportCsv() {
    std::vector<vqJson*> rows = areaRows;
    if (!counts || rows.empty())
        return false;
    fetchedAreas.clear();
    exportQueue.assign(rows.begin(), rows.end());
    RequestNextAreaDetail();
    return true;
}

void CRshOutboxShow::RequestNextAreaDetail() {
    if (exportQueue.empty()) {
        CRshListScene::SaveDocument("rsh_data.csv", WriteAreaCsv());
        fetchedAreas.clear();
        return;
    }
    vqJson* area = exportQueue.front();
    CRshCond* request = CRshCond::create();
    request->CopyFrom(condition);
    CVQHttpClient* client = vqApp::GetApiSvr() ? vqApp::GetApiSvr()->GetApiSocket() : nullptr;
    if (!client || !CRshLevels::AreaLevel(record->recvRange, area->getInt("area_id", 0), request)) {
        exportQueue.clear();
        fetchedAreas.clear();
        return;
    }
    vqHttpParams form;
    form.add("survey_id", record->surveyId.c_str());
    form.addInt("state", 1);
    request->AddRequestFields(&form, "field_cond");
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWhite, kBlack);
    if (!client->PostForm(kDetailPath, this, httpresponse_selector(CRshOutboxShow::OnAreaDetailReply), area,
                          true, &form)) {
        GetDialogServices().HideWaitingBox();
        exportQueue.clear();
        fetchedAreas.clear();
    }
}

void CRshOutboxShow::OnAreaDetailReply(int status, vqHttpResponse* response, void* userData) {
    if (exportQueue.empty() || exportQueue.front() != userData)
        return;
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    if (!reply) {
        exportQueue.clear();
        fetchedAreas.clear();
        return;
    }
    GetDialogServices().HideWaitingBox();
    vqJson* area = exportQueue.front();
    exportQueue.pop_front();
    fetchedAreas.emplace_back(reply->clone());
    fetchedAreas.back()->setString("area_name", area->getString("area_name", ""));
    RequestNextAreaDetail();
}

std::string CRshOutboxShow::WriteAreaCsv() const {
    std::vector<vqJson*> areas;
    for (const std::unique_ptr<vqJson>& area : fetchedAreas)
        areas.push_back(area.get());
    return CRshReport::AreaCsv(statistics.get(), areas);
}

bool CRshOutboxShow::ExportHtml() {
    if (!statistics)
        return false;
    char time[64] = {};
    vq_format_date(time, record->pubTime, kPublishedParts);
    CRshReport::Header header;
    header.title = record->title;
    header.publisherLine = GetNameServices().GetDisplayName(record->publisher, false, true, nullptr) + " " +
                           time + " " + GetRscString("@btntxt_common_release", "");
    header.conditionText = DescribeCondition();
    header.pictureBase = static_cast<int>(record->pubTime % kPictureModulo);
    std::vector<Chart> charts;
    const float width = kChartWidth * Scale();
    auto keepChart = [&](int denominator, bool single, const std::vector<std::pair<std::string, int>>& bars,
                         int number) -> bool {
        CLCStat* chart = CLCStat::create();
        chart->SetLayoutWidth(width);
        for (const auto& [letter, count] : bars)
            chart->GetStatNode()->AddItem(letter.c_str(), count);
        if (!chart->GetStatNode()->ShowStat(denominator, single ? CStatNode::kPie : CStatNode::kBars))
            return false;
        chart->retain();
        charts.push_back({chart, number});
        return true;
    };
    const std::string text = CRshReport::Html(header, statistics.get(), areaRows, keepChart);
    std::string path;
    if (CRshListScene::SaveDocument("rsh_stat.html", text, &path) == kSaved) {
        const std::string folder = FolderOf(path) + "/images";
        vq_mkdir(folder.c_str());
        for (const Chart& chart : charts)
            SaveNodeToImageFile(chart.control->GetStatNode(),
                                (folder + "/stat" + std::to_string(chart.number) + ".jpg").c_str());
    }
    for (const Chart& chart : charts)
        chart.control->release();
    return true;
}
