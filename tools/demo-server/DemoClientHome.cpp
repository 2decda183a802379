#include "tools/demo-server/DemoClientHome.h"

#include "base/vqFileSystem.h"
#include "base/vqJson.h"

#include <fstream>
#include <iterator>

namespace demo {
namespace {

// The HTTP server entries of the settings document. The IM and notice servers speak their own protocols
// and are written apart when the demo serves them.
const char* const kServerEntries[] = {
    "MainServer",       "LoginServer",      "3tpLoginServer",    "ApiServer",         "FileServer",
    "FileServerUpload", "ImageServer",      "ImageServerUpload", "PayServer",         "AppServer",
    "openServer",       "reactappdownload", "IMFileServer",      "IMFileServerUpload", "SpeechServer",
    "ClassBoardApi"};

// The demo's stand-in for the cloud speech recognition and its demo credentials.
void writeRecognition(vqJson& settings, const std::string& baseUrl, DemoDatabase& db) {
    const auto meta = [&db](const char* key) {
        return db.selectOne("SELECT value FROM meta WHERE key = ?", {std::string(key)});
    };
    settings.setChildString("speech", "recognition_endpoint", (baseUrl + "/asr/sentence").c_str());
    settings.setChildString("speech", "recognition_stream_endpoint", baseUrl.c_str());
    settings.setChildString("speech", "cloud_secret_id", meta("recognition_secret_id").c_str());
    settings.setChildString("speech", "cloud_secret_key", meta("recognition_secret_key").c_str());
    settings.setChildString("speech", "cloud_app_id", meta("recognition_app_id").c_str());
}

bool writeSettings(const std::filesystem::path& share, const std::string& baseUrl, const std::string& sign,
                   const std::string& smsPrefix, const std::string& veriCodeSalt, const std::string& imServer,
                   DemoDatabase& db) {
    const std::filesystem::path file = share / "ShareSettings.json";
    vqJson settings;
    if (std::filesystem::exists(file))
        settings.loadFromFile(file.c_str());
    for (const char* entry : kServerEntries)
        settings.setChildString("setting", entry, baseUrl.c_str());
    // The public site with the agreements the login and registration screens link to.
    settings.setChildString("setting", "PublicServer", baseUrl.c_str());
    // The lesson-statistics service is the platform itself, under "/api".
    settings.setChildString("setting", "LessonStatServer", (baseUrl + "/api").c_str());
    // The news authors' labels come from the platform itself.
    settings.setChildString("setting", "UserLabelServer", baseUrl.c_str());
    // The demo serves the goods mall itself.
    settings.setChildString("setting", "MallServer", baseUrl.c_str());
    // The platform's own web pages may use the client's modules.
    vqJson* setting = settings.getObject("setting", true);
    setting->remove("WebAppOrigins", true);
    const std::vector<const char*> origins{baseUrl.c_str()};
    setting->addStringVector("WebAppOrigins", &origins);
    settings.setChildString("setting", "KVSign", sign.c_str());
    settings.setChildString("setting", "SMSSignPrefix", smsPrefix.c_str());
    settings.setChildString("setting", "VeriCodeSalt", veriCodeSalt.c_str());
    // The values the order centre shares with its clients.
    settings.setChildString("setting", "PayVexSalt",
                            db.selectOne("SELECT value FROM meta WHERE key = 'pay_vex_salt'", {}).c_str());
    settings.setChildString("setting", "PayKeyMask",
                            db.selectOne("SELECT value FROM meta WHERE key = 'pay_key_mask'", {}).c_str());
    writeRecognition(settings, baseUrl, db);
    // The notice server speaks the IM framing: the demo's IM server stands for both.
    if (!imServer.empty()) {
        settings.setChildString("setting", "IMServer", imServer.c_str());
        settings.setChildString("setting", "NoticeServer", imServer.c_str());
    }
    // The document holds the login token once a user signs in: private to its user from its creation.
    std::string text;
    return settings.toString(&text) && vq_write_private_file(file.c_str(), text.data(), text.size());
}

// A server table the client saved from an earlier demo server names that server's address, which no
// longer answers: it goes, and the client asks this server for its table after signing in.
void dropStaleTable(const std::filesystem::path& share, const std::string& baseUrl) {
    const std::filesystem::path saved = share / "vqapisvr.json";
    std::ifstream in(saved, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    if (!text.empty() && text.find("\"" + baseUrl + "\"") == std::string::npos) {
        std::error_code ignored;
        std::filesystem::remove(saved, ignored);
    }
}

bool writeLocalTable(const std::filesystem::path& share, const std::string& baseUrl) {
    dropStaleTable(share, baseUrl);
    vqJson table;
    auto* entry = new vqJson();
    entry->setString("key", "11_svr_api");
    entry->setStdString("value", baseUrl);
    table.appendObjectToArray("settings", entry, true);
    return table.saveToFile((share / "vqapisvr_cli.json").c_str());
}

}  // namespace

const std::vector<std::string>& DemoClientHome::ProgramDataFolders() {
    static const std::vector<std::string> folders = {"vqstudent", "vqdata"};
    return folders;
}

bool DemoClientHome::Write(const std::filesystem::path& dataRoot, const std::vector<std::string>& dataFolders,
                           const std::string& baseUrl, DemoDatabase& db, std::string* error,
                           const std::string& imServer) {
    const std::string sign = db.selectOne("SELECT value FROM meta WHERE key = 'kv_sign'", {});
    const std::string smsPrefix = db.selectOne("SELECT value FROM meta WHERE key = 'sms_sign_prefix'", {});
    const std::string veriCodeSalt = db.selectOne("SELECT value FROM meta WHERE key = 'vericode_salt'", {});
    for (const std::string& folder : dataFolders) {
        const std::filesystem::path share = dataRoot / folder / "share";
        std::error_code failed;
        std::filesystem::create_directories(share, failed);
        for (const auto& made : {dataRoot, dataRoot / folder, share})
            std::filesystem::permissions(made, std::filesystem::perms::owner_all, failed);
        if (failed || !writeSettings(share, baseUrl, sign, smsPrefix, veriCodeSalt, imServer, db) ||
            !writeLocalTable(share, baseUrl)) {
            *error = "cannot write the client settings under " + share.string();
            return false;
        }
    }
    return true;
}

}  // namespace demo
