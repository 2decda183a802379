#pragma once

#include <string>

// The folder tree of the client's files under the data root: a shared part ("share/" with its
// download, group and agreement folders), a part per launch mode (its "data/" and "tmp/") and a part
// per user id. Paths are only computed here and end in '/'; writers create the folders they need.
class CDirMng {
public:
    // dataRoot: the folder all client data lives under (see os::UserFolders::dataRoot); programName: the
    // program's data folder name, so that each client build keeps its own tree.
    CDirMng(std::string dataRoot, std::string programName);
    ~CDirMng();
    CDirMng(const CDirMng&) = delete;
    CDirMng& operator=(const CDirMng&) = delete;

    // Computes the root, the shared folders and the shared settings files; publishes this manager.
    bool Init();
    // The per-launch-mode folder with its data and tmp folders. False for an empty or unsafe name.
    bool SetLoginFolder(const char* name);
    // The per-user folders; false (paths unchanged) for id 0 or before Init.
    bool SetUserId(int uid);

    // The manager Init published; null before.
    static CDirMng* Get();

    const std::string& GetRoot() const { return m_strRoot; }
    const std::string& GetShare() const { return m_strShare; }
    const std::string& GetDownload() const { return m_strDownload; }
    const std::string& GetGroup() const { return m_strGroup; }
    const std::string& GetAgreement() const { return m_strAgreement; }
    const std::string& GetLoginRoot() const { return m_strLoginRoot; }
    const std::string& GetData() const { return m_strData; }
    const std::string& GetTmp() const { return m_strTmp; }
    const std::string& GetShareUser() const { return m_strShareUser; }
    const std::string& GetLoginUser() const { return m_strLoginUser; }
    const std::string& GetIdListFile() const { return m_strIdListFile; }
    const std::string& GetShareSettingsFile() const { return m_strShareSettingsFile; }
    const std::string& GetShareAnalysisFile() const { return m_strShareAnalysisFile; }
    const std::string& GetUserSettingsFile() const { return m_strUserSettingsFile; }
    int GetUserId() const { return m_nUserId; }

private:
    void UpdateLoginUser();
    std::string m_strDataRoot;
    std::string m_strProgramName;
    std::string m_strLoginFolder;
    int m_nUserId = 0;
    std::string m_strRoot;
    std::string m_strShare;
    std::string m_strDownload;
    std::string m_strGroup;
    std::string m_strAgreement;
    std::string m_strLoginRoot;
    std::string m_strData;
    std::string m_strTmp;
    std::string m_strShareUser;
    std::string m_strLoginUser;
    std::string m_strIdListFile;
    std::string m_strShareSettingsFile;
    std::string m_strShareAnalysisFile;
    std::string m_strUserSettingsFile;
};
