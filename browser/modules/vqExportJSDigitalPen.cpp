#include "browser/modules/vqExportJSDigitalPen.h"

#include "base/vqJson.h"
#include "browser/bridge/vqAppJsCallDigitalPenInfo.h"

namespace {

vqJson* answer(int code, const char* message) {
    auto* result = new vqJson();
    result->setInt("code", code);
    result->setString("msg", message);
    return result;
}

struct StatusType {
    int type;
    vqAppJsCallDigitalPenInfo::Command command;
    const char* parameter;  // null: none
    const char* message;
};

constexpr StatusType kStatusTypes[] = {
    {1, vqAppJsCallDigitalPenInfo::kScan1, nullptr, "Scan ok!"},
    {2, vqAppJsCallDigitalPenInfo::kScan2, nullptr, "Scan ok!"},
    {3, vqAppJsCallDigitalPenInfo::kConnect, "mac", "connect ok!"},
    {4, vqAppJsCallDigitalPenInfo::kDisconnect, "mac", "disconnect ok!"},
    {5, vqAppJsCallDigitalPenInfo::kBattery, "penSerial", "GetBattery ok!"},
    {6, vqAppJsCallDigitalPenInfo::kPenData, "penSerial", "GetPenData ok!"},
    {7, vqAppJsCallDigitalPenInfo::kMemoryLevel, "penSerial", "GetMemoryFillLevel ok!"},
    {8, vqAppJsCallDigitalPenInfo::kClearMemory, "penSerial", "ClearMemory ok!"},
};

}  // namespace

const vqJSMethodMap& vqExportJSDigitalPen::GetJSMap() const {
    static const vqJSMethodMap map{
        "DigitalPen",
        {{"InitDigitalPen", vqJSMethod<vqExportJSDigitalPen, &vqExportJSDigitalPen::InitDigitalPen>},
         {"Start", vqJSMethod<vqExportJSDigitalPen, &vqExportJSDigitalPen::Start>},
         {"Stop", vqJSMethod<vqExportJSDigitalPen, &vqExportJSDigitalPen::Stop>},
         {"CloseDigitalPen", vqJSMethod<vqExportJSDigitalPen, &vqExportJSDigitalPen::CloseDigitalPen>},
         {"SetDigitalPenStatus", vqJSMethod<vqExportJSDigitalPen, &vqExportJSDigitalPen::SetDigitalPenStatus>}}};
    return map;
}

vqJson* vqExportJSDigitalPen::InitDigitalPen(vqJson* params, const char* callback) {
    vqAppJsCallDigitalPenInfo* pen = GetAppJsCallDigitalPenInfo();
    pen->SetPage(GetContext(), callback ? callback : "");
    std::string opening;
    if (params)
        params->toString(&opening);
    return pen->Open(params ? params->getInt("CompanyType", 0) : 0, opening) ? answer(0, "ok!")
                                                                              : answer(4, "initDPen failed!");
}

vqJson* vqExportJSDigitalPen::Start(vqJson*, const char*) {
    GetAppJsCallDigitalPenInfo()->Start();
    return answer(0, "Start ok!");
}

vqJson* vqExportJSDigitalPen::Stop(vqJson*, const char*) {
    GetAppJsCallDigitalPenInfo()->Stop();
    return answer(0, "Stop ok!");
}

vqJson* vqExportJSDigitalPen::CloseDigitalPen(vqJson*, const char*) {
    GetAppJsCallDigitalPenInfo()->Close();
    return answer(0, "CloseDigitalPen ok!");
}

vqJson* vqExportJSDigitalPen::SetDigitalPenStatus(vqJson* params, const char*) {
    const int type = params ? params->getInt("type", 0) : 0;
    for (const StatusType& status : kStatusTypes) {
        if (status.type != type)
            continue;
        const std::string value = params && status.parameter ? params->getString(status.parameter, "") : "";
        GetAppJsCallDigitalPenInfo()->SendCommand(status.command, value);
        return answer(0, status.message);
    }
    return answer(1, "method unknow!");
}
