#include "platform/win/devices/CVoiceRecordTest.h"

#include "base/vqJson.h"
#include "runtime/vqAppServices.h"

bool CVoiceRecordTest::Init(vqJson& /*params*/) {
    return true;
}

bool CVoiceRecordTest::SetParams(vqJson& params) {
    m_type = params.getString("type", "");
    m_language = params.getString("language", "");
    m_text = params.getString("text", "");
    return true;
}

void CVoiceRecordTest::PostEvaluationMessage(const std::string& json) {
    GetAppServices().PostReturnBuf(kEvaluationMessage, 0, 0, 0, static_cast<int>(json.size()), json.c_str());
}
