#include "browser/modules/vqExportJSAudioRecord.h"

#include "base/vqJson.h"
#include "browser/bridge/vqAppJsAudioRecordInfo.h"
#include "browser/bridge/vqAppJsCallObject.h"
#include "browser/vqWebViewContext.h"

namespace {

vqJson* invalidParams() {
    auto* result = new vqJson();
    result->setInt("result", 1);
    result->setString("msg", "invalid params");
    return result;
}

vqAppJsCallObject* workerOf(vqExportJSBaseObject* module) {
    vqWebViewContext* context = module->GetContext();
    return context ? context->GetAppJsCallObject() : nullptr;
}

enum class Update { Stop, Start, Restart };

// Runs an operation on the web view's recording with the worker's update around it as the operation
// needs; nothing without a recording.
template <class Operation>
vqJson* onRecording(vqExportJSBaseObject* module, Update update, Operation operation) {
    vqAppJsCallObject* worker = workerOf(module);
    vqAppJsAudioRecordInfo* record = worker ? worker->GetAudioRecord() : nullptr;
    if (!record) {
        return nullptr;
    }
    if (update == Update::Start) {
        worker->ScheduleUpdate();
    } else {
        worker->UnscheduleUpdate();
    }
    const bool done = operation(*record);
    // A stopped recording is encoded: the update reports the progress.
    if (update == Update::Restart) {
        worker->ScheduleUpdate();
    }
    return done ? nullptr : invalidParams();
}

}  // namespace

const vqJSMethodMap& vqExportJSAudioRecord::GetJSMap() const {
    using M = vqExportJSAudioRecord;
    static const vqJSMethodMap map{"AudioRecord",
                                   {{"startAudioRecord", vqJSMethod<M, &M::startAudioRecord>},
                                    {"pauseAudioRecord", vqJSMethod<M, &M::pauseAudioRecord>},
                                    {"resumeAudioRecord", vqJSMethod<M, &M::resumeAudioRecord>},
                                    {"stopAudioRecord", vqJSMethod<M, &M::stopAudioRecord>},
                                    {"cancelRecord", vqJSMethod<M, &M::cancelRecord>},
                                    {"resetAudioRecord", vqJSMethod<M, &M::resetAudioRecord>},
                                    {"setAudioPosition", vqJSMethod<M, &M::setAudioPosition>}}};
    return map;
}

vqJson* vqExportJSAudioRecord::startAudioRecord(vqJson*, const char* callback) {
    vqAppJsCallObject* worker = workerOf(this);
    if (!worker) {
        return nullptr;
    }
    return worker->StartAudioRecord(callback ? callback : "") ? nullptr : invalidParams();
}

vqJson* vqExportJSAudioRecord::pauseAudioRecord(vqJson*, const char*) {
    return onRecording(this, Update::Stop, [](vqAppJsAudioRecordInfo& record) { return record.Pause(); });
}

vqJson* vqExportJSAudioRecord::resumeAudioRecord(vqJson*, const char*) {
    return onRecording(this, Update::Start, [](vqAppJsAudioRecordInfo& record) { return record.Resume(); });
}

vqJson* vqExportJSAudioRecord::stopAudioRecord(vqJson*, const char*) {
    return onRecording(this, Update::Restart, [](vqAppJsAudioRecordInfo& record) { return record.Stop(); });
}

vqJson* vqExportJSAudioRecord::cancelRecord(vqJson*, const char*) {
    return onRecording(this, Update::Stop, [](vqAppJsAudioRecordInfo& record) { return record.Cancel(); });
}

vqJson* vqExportJSAudioRecord::resetAudioRecord(vqJson*, const char*) {
    return onRecording(this, Update::Stop, [](vqAppJsAudioRecordInfo& record) { return record.Reset(); });
}

vqJson* vqExportJSAudioRecord::setAudioPosition(vqJson* params, const char*) {
    const float position = params ? params->getFloat("position", 0) : 0;
    return onRecording(this, Update::Start,
                       [position](vqAppJsAudioRecordInfo& record) { return record.SetPosition(position); });
}
