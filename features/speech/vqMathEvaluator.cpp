#include "features/speech/vqMathEvaluator.h"

#include "base/vqJson.h"
#include "ui/drawing/vqReturnBufServices.h"

bool vqMathEvaluator::Start(const std::string& requestText) {
    m_image.clear();
    m_topics.clear();
    vqJson request;
    if (!request.parse(requestText.c_str()) || request.findNode(nullptr, false)) {
        Report(-1, "malformated json string");
        return false;
    }
    m_nVendor = request.getInt("vendor", -1);
    return true;
}

void vqMathEvaluator::Report(int code, const std::string& message) {
    vqJson report;
    report.setInt("code", code);
    report.setStdString("msg", code == 0 ? "success" : message);
    report.setInt("vendor", m_nVendor);
    report.setStdString("image", m_image);
    report.appendArrayNode("topics", nullptr);
    for (const Topic& topic : m_topics) {
        auto* entry = new vqJson();
        entry->setStdString("formula", topic.formula);
        entry->setBool("correct", topic.correct);
        vqJson* coord = entry->getObject("coord", true);
        coord->setFloat("x", topic.x);
        coord->setFloat("y", topic.y);
        coord->setFloat("width", topic.width);
        coord->setFloat("height", topic.height);
        report.appendObjectToArray("topics", entry, true);
    }
    std::string text;
    if (!report.toString(&text))
        text = R"({"code":-1,"msg":"malformatted json object"})";
    GetReturnBufServices().PostReturnBuf(kReportKind, 0, code, 0, static_cast<int>(text.size()),
                                         text.c_str());
}
