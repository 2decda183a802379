/*
 * Walks the "setting" array of a login reply once and sends each key and value to one of three
 * places: the "setting" object of the settings document, the top level of that document, or the
 * application's own values. Apply handles the keys with rules of their own first, then
 * storeAppValue tries the application's tables, and what is left is looked up in kTargets. Entries
 * take effect in array order, so a repeated key normally leaves its last value. The outcome tells
 * the caller whether the walk ended early.
 */
#include "app/session/vqLoginSettings.h"

#include "base/vqJson.h"

#include <strings.h>

#include <cstdlib>
#include <vector>

namespace {

// Chooses both the place and the conversion: Text and Int go into the "setting" object, the Top
// kinds into the document's root, and both Int kinds pass through atoi.
enum class Kind { Text, Int, TopText, TopInt };

// One row of the routing table. Key and member are separate because they often differ, and several
// keys may share a member: three "varvar.notice" keys all write "varvar.notice.read", so the last
// of them in the reply wins.
struct Target {
    const char* key;
    const char* member;
    Kind kind;
};

// Keys whose value lands in the settings document as it is.
const Target kTargets[] = {
    {"servers.file.download", "FileServer", Kind::Text},
    {"servers.share.web", "ShareServer", Kind::Text},
    {"servers.file.upload", "FileServerUpload", Kind::Text},
    {"servers.oss.upload", "OssServerUpload", Kind::Text},
    {"servers.reactapp.download", "reactappdownload", Kind::Text},
    {"servers.image.download", "ImageServer", Kind::Text},
    {"servers.image.upload", "ImageServerUpload", Kind::Text},
    {"servers.tolmo.im", "IMServer", Kind::Text},
    {"servers.imfile.download", "IMFileServer", Kind::Text},
    {"servers.imfile.upload", "IMFileServerUpload", Kind::Text},
    {"servers.pay", "PayServer", Kind::Text},
    {"servers.weibo.api", "MainServer", Kind::Text},
    {"servers.tolmo.app", "AppServer", Kind::Text},
    {"servers.tolmo.notify", "NoticeServer", Kind::Text},
    {"servers.auth.open", "openServer", Kind::Text},
    {"servers.help.pc", "LoginHelpURL", Kind::TopText},
    {"servers.pay.web", "PayServerWeb", Kind::TopText},
    {"notice.validterm", "NoticeValidTerm", Kind::Text},
    {"MaxImageSideLen", "MaxImageSideLen", Kind::TopInt},
    {"SocketTimeout", "SocketTimeout", Kind::Int},
    {"HeartBeatSecond", "HeartBeatSecond", Kind::Int},
    {"ChatComplain", "ChatComplain", Kind::Int},
    {"var.hw.textsms", "TextSms", Kind::Int},
    {"varvar.notice.read", "varvar.notice.read", Kind::Text},
    {"varvar.notice.showmsg", "varvar.notice.read", Kind::Text},
    {"varvar.notice.showpop", "varvar.notice.read", Kind::Text},
    {"servers.classroom.relay", "ClassroomRelay", Kind::Text},
    {"servers.classsituation.web", "ClassSituationWeb", Kind::Text},
    {"servers.score", "ScoreServer", Kind::Text},
};

// Pairs a key with a pointer to a string member, so one loop can fill any of these fields and a
// further key needs only a row.
struct AppText {
    const char* key;
    std::string vqLoginAppValues::*field;
};
const AppText kAppTexts[] = {
    {"var.js.framework.url", &vqLoginAppValues::jsFrameworkUrl},
    {"var.kefu.qiyu.web", &vqLoginAppValues::customerServiceUrl},
    {"var.share.homework.web", &vqLoginAppValues::homeworkShareUrl},
    {"var.share.blog.web", &vqLoginAppValues::blogShareUrl},
    {"var.share.reader.react.web", &vqLoginAppValues::readerShareUrl},
    {"var.video.transcode.config", &vqLoginAppValues::videoTranscodeConfig},
    {"var.sign.show.title", &vqLoginAppValues::signTitle},
};

struct AppInt {
    const char* key;
    int vqLoginAppValues::*field;
};
const AppInt kAppInts[] = {
    {"var.video.transcode.rate", &vqLoginAppValues::videoTranscodeRate},
    {"var.speech.company", &vqLoginAppValues::speechCompany},
};

// Ignores case, so "sockettimeout" finds "SocketTimeout". Neither argument may be null.
bool is(const char* key, const char* name) {
    return strcasecmp(key, name) == 0;
}

// Numbers are read with atoi: "30s" is stored as 30, and text without a leading number as 0.
void store(const Target& target, const char* value, vqJson* setting, vqJson* settings) {
    switch (target.kind) {
        case Kind::Text:
            setting->setString(target.member, value);
            break;
        case Kind::Int:
            setting->setInt(target.member, std::atoi(value));
            break;
        case Kind::TopText:
            settings->setString(target.member, value);
            break;
        case Kind::TopInt:
            settings->setInt(target.member, std::atoi(value));
            break;
    }
}

// The app's own values; false when the key is not one of them.
bool storeAppValue(const char* key, const char* value, vqLoginAppValues* app) {
    for (const AppText& entry : kAppTexts) {
        if (is(key, entry.key)) {
            app->*entry.field = value;
            return true;
        }
    }
    for (const AppInt& entry : kAppInts) {
        if (is(key, entry.key)) {
            // An empty value still counts as a match and sets 0, replacing the field's default.
            app->*entry.field = std::atoi(value);
            return true;
        }
    }
    return false;
}

}  // namespace

vqLoginSettings::Outcome vqLoginSettings::Apply(vqJson* reply, vqJson* settings, vqLoginAppValues* app,
                                                std::string* exitNotice, bool* classDataChanged) {
    *classDataChanged = false;
    std::vector<vqJsonNode*>* array = reply ? reply->getArray("setting") : nullptr;
    // A reply without the array counts as applied, with nothing written.
    if (!array || !settings)
        return kApplied;
    // The length is tested before the document is touched, which is what lets kRefused promise no
    // change. 1024 entries pass, 1025 do not.
    if (array->size() > kMaxEntries)
        return kRefused;
    vqJson* setting = settings->getObject("setting", true);
    if (!setting)
        return kApplied;
    // Removed before the walk so that a notice text from an earlier login does not survive a reply
    // that carries none.
    setting->remove("varvar.notice.read", true);
    // Makes the https address win in either order: after the plain one it overwrites it, and
    // before the plain one it causes that to be skipped.
    bool httpsApiSeen = false;
    for (vqJsonNode* node : *array) {
        vqJson* element = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        if (!element)
            continue;
        const char* key = element->getString("key", "");
        const char* value = element->getString("value", "");
        if (is(key, "servers.tolmo.api.https")) {
            setting->setString("ApiServer", value);
            httpsApiSeen = true;
        } else if (is(key, "servers.tolmo.api")) {
            if (!httpsApiSeen)
                setting->setString("ApiServer", value);
        } else if (is(key, "var.upgradeclass.lasttime")) {
            int time = std::atoi(value);
            // Only a different time raises classDataChanged. With nothing stored the comparison is
            // against 0, so a first value of "0" changes nothing.
            if (time != setting->getInt("LastUpgradeClassTime", 0)) {
                setting->setInt("LastUpgradeClassTime", time);
                *classDataChanged = true;
            }
        } else if (is(key, "var.notice.readexit")) {
            // An empty text is no refusal; the entry is dropped and the walk goes on.
            if (*value) {
                *exitNotice = value;
                // Entries before this one have already been stored, and classDataChanged may
                // already be true.
                return kExitNotice;
            }
        } else if (!storeAppValue(key, value, app)) {
            // A key found in no table is ignored without an error.
            for (const Target& target : kTargets) {
                if (is(key, target.key)) {
                    store(target, value, setting, settings);
                    break;
                }
            }
        }
    }
    return kApplied;
}
