#include "app/start/CDirMng.h"

#include <atomic>

namespace {

std::atomic<CDirMng*> g_dirMng{nullptr};

}  // namespace

CDirMng::CDirMng(std::string dataRoot, std::string programName)
    : m_strDataRoot(std::move(dataRoot)), m_strProgramName(std::move(programName)) {
    while (!m_strDataRoot.empty() && (m_strDataRoot.back() == '/' || m_strDataRoot.back() == '\\'))
        m_strDataRoot.pop_back();
}

CDirMng::~CDirMng() {
    CDirMng* self = this;
    g_dirMng.compare_exchange_strong(self, nullptr);
}

bool CDirMng::Init() {
    if (m_strDataRoot.empty() || m_strProgramName.empty())
        return false;
    m_strRoot = m_strDataRoot + "/" + m_strProgramName + "/";
    m_strShare = m_strRoot + "share/";
    m_strDownload = m_strShare + "download/";
    m_strGroup = m_strShare + "group/";
    m_strAgreement = m_strShare + "agreement/";
    m_strIdListFile = m_strShare + "idlist.json";
    m_strShareSettingsFile = m_strShare + "ShareSettings.json";
    m_strShareAnalysisFile = m_strShare + "ShareAnalysis.json";
    g_dirMng.store(this);
    return true;
}

bool CDirMng::SetLoginFolder(const char* name) {
    // The name comes from the launch mode; it must stay one folder below the root.
    std::string folder = name ? name : "";
    if (folder.empty() || folder == "." || folder == ".." || folder.find_first_of("/\\") != std::string::npos)
        return false;
    m_strLoginFolder = folder;
    m_strLoginRoot = m_strRoot + folder + "/";
    m_strData = m_strLoginRoot + "data/";
    m_strTmp = m_strLoginRoot + "tmp/";
    UpdateLoginUser();
    return true;
}

bool CDirMng::SetUserId(int uid) {
    if (uid == 0 || m_strRoot.empty())
        return false;
    m_nUserId = uid;
    std::string id = std::to_string(uid);
    m_strShareUser = m_strShare + "user/" + id + "/";
    UpdateLoginUser();
    m_strUserSettingsFile = m_strShareUser + "UserSettings.json";
    return true;
}

// Without a login folder the user has none either: a bare "user/<id>/" would land in the working folder.
void CDirMng::UpdateLoginUser() {
    m_strLoginUser.clear();
    if (m_nUserId != 0 && !m_strLoginRoot.empty())
        m_strLoginUser = m_strLoginRoot + "user/" + std::to_string(m_nUserId) + "/";
}

CDirMng* CDirMng::Get() {
    return g_dirMng.load();
}
