#include "features/classroom/logs/CCTLogAnswer.h"

#include "base/vqJson.h"

CCTLogAnswer* CCTLogAnswer::create() {
    auto* answer = new CCTLogAnswer();
    answer->autorelease();
    return answer;
}

bool CCTLogAnswer::ReadJson(vqJson* json) {
    uid = json->getInt("uid", 0);
    s = json->getInt("s", 0);
    int code = json->getInt("a", 0);
    if (code != 0) {
        a = static_cast<char>(code & 0xff);
        answerText.clear();
    } else {
        a = 0;
        answerText = json->getString("a", "");
    }
    r = json->getBool("r", false);
    return uid > 0;
}

bool CCTLogAnswer::WriteJson(vqJson* out) {
    out->setInt("uid", uid);
    if (s != 0)
        out->setInt("s", s);
    if (a != 0)
        out->setInt("a", static_cast<unsigned char>(a));
    if (!answerText.empty())
        out->setStdString("a", answerText);
    out->setBool("r", r);
    return true;
}
