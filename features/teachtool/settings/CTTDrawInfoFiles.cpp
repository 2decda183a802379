// The board operations of the teaching-tool settings: file dialogs, the network disk and board pictures.
#include "features/teachtool/settings/CTTDrawInfo.h"

#include "app/public/vqAppSession.h"
#include "app/public/vqClassLogServices.h"
#include "base/vqClock.h"
#include "base/vqJson.h"
#include "features/teachtool/netdisk/CVQNetDisk.h"
#include "features/teachtool/settings/CTTPicturePublish.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqNodeRendering.h"
#include "ui/widgets/popups/vqAutoClearMsg.h"

#include <cstdio>
#include <ctime>
#include <utility>

namespace {

constexpr const char* kAllFiles = "All files (*.*)";

// A cancelled dialog or an empty answer leaves both path and the remembered folder untouched, so
// callers can pass a string that already holds a proposed name.
bool RunDialog(CTTDrawInfo& info, os::FileDialog::Request request, std::string* path) {
    request.folder = info.m_strLastFolder;
    std::string chosen;
    if (!GetPlatformInterface().FileDialogKeepDir(request, &chosen) || chosen.empty())
        return false;
    // Either slash style ends the folder part: "C:\work\a.json" stores "C:\work". An answer
    // without a separator keeps the folder remembered before.
    const size_t slash = chosen.find_last_of("/\\");
    if (slash != std::string::npos)
        info.SetLastFolder(chosen.substr(0, slash));
    *path = chosen;
    return true;
}

void ShowWait() {
    GetDialogServices().ShowWaitingBoxOnRunningScene("", cocos2d::ccColor3B{255, 255, 255},
                                                     cocos2d::ccColor3B{0, 0, 0});
}

}  // namespace

// tm_year counts from 1900 and tm_mon from 0, so 5 March 2031, 09:07:02 has tm_year 131 and tm_mon
// 2 and gives "310305-090702". A null extension adds nothing.
std::string CTTDrawInfo::MakeTimeStampName(const char* extension) {
    const time_t now = static_cast<time_t>(vq_now());
    struct tm local {};
    localtime_r(&now, &local);
    char stamp[32];
    snprintf(stamp, sizeof stamp, "%02d%02d%02d-%02d%02d%02d", local.tm_year % 100, local.tm_mon + 1,
             local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return std::string(stamp) + (extension ? extension : "");
}

bool CTTDrawInfo::ChooseOpenFile(std::string* path) {
    os::FileDialog::Request request;
    request.kind = os::FileDialog::Kind::OpenFile;
    request.filters = {{"*.json", {"json"}}, {kAllFiles, {}}};
    return RunDialog(*this, request, path);
}

bool CTTDrawInfo::ChooseSaveFile(std::string* path, const char* extension) {
    os::FileDialog::Request request;
    request.kind = os::FileDialog::Kind::SaveFile;
    // The filter shows the pattern with its dot and passes the bare ending: ".jpg" becomes "*.jpg"
    // and "jpg". An extension without a leading dot gets only the all-files filter.
    if (extension && *extension == '.')
        request.filters.push_back({std::string("*") + extension, {extension + 1}});
    request.filters.push_back({kAllFiles, {}});
    request.suggestedName = *path;
    return RunDialog(*this, request, path);
}

bool CTTDrawInfo::EnsureNetDisk() {
    if (m_pNetDisk)
        return true;
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (!user || user->m_nUserID <= 0)
        return false;
    // Reached only with a positive user id, which also makes the cast to unsigned lossless. The
    // reference taken here is given back in ReleaseNetDisk.
    m_pNetDisk = CVQNetDisk::create(static_cast<unsigned>(user->m_nUserID));
    m_pNetDisk->retain();
    return true;
}

void CTTDrawInfo::ReleaseNetDisk() {
    if (m_pNetDisk)
        m_pNetDisk->release();
    // Cleared so that a second release does nothing and the next EnsureNetDisk makes a new disk.
    m_pNetDisk = nullptr;
}

bool CTTDrawInfo::SaveBoardFileToNetDisk(const std::string& localPath, const std::string& previous,
                                         cocos2d::CCNode* thumbnail,
                                         const std::vector<std::string>* resources,
                                         std::function<void(bool)> answer) {
    if (!EnsureNetDisk())
        return false;
    ShowWait();
    // The box is already up at this point; it is taken down here only when the save does not
    // start.
    if (m_pNetDisk->SaveBoardFile(localPath, MakeTimeStampName(".json"), previous, thumbnail, resources, true,
                                  std::move(answer)))
        return true;
    GetDialogServices().HideWaitingBox();
    return false;
}

bool CTTDrawInfo::SavePictureAsJpeg(cocos2d::CCNode* node) {
    // One string carries the proposed name into the dialog and the chosen path out of it.
    // Cancelling returns false silently, while a failed write tells the user.
    std::string path = MakeTimeStampName(".jpg");
    if (!node || !ChooseSaveFile(&path, ".jpg"))
        return false;
    if (SaveNodeToImageFile(node, path.c_str()))
        return true;
    ShowAutoClearMsg(GetMsgString("@ct_pic_save_fail", ""));
    return false;
}

bool CTTDrawInfo::LogBoardPicture(cocos2d::CCNode* node) {
    std::string cached;
    int width = 0;
    int height = 0;
    if (!node || !SaveNodeAsDownloadPicture(node, &cached, &width, &height))
        return false;
    return GetClassLogServices().AddCopyScreenLog(vq_now(), cached.c_str(), width, height);
}

bool CTTDrawInfo::SaveImageToNetDisk(cocos2d::CCNode* node, bool showWait) {
    std::string cached;
    int width = 0;
    int height = 0;
    // The order matters: nothing is rendered or written for a missing node or while nobody is
    // signed in.
    if (!node || !EnsureNetDisk() || !SaveNodeAsDownloadPicture(node, &cached, &width, &height))
        return false;
    // Reference and pixel size travel with the picture as JSON text, in the form
    // {"rsc":"...","w":800,"h":600}.
    vqJson description;
    description.setStdString("rsc", cached);
    description.setInt("w", width);
    description.setInt("h", height);
    std::string text;
    description.toString(&text);
    if (showWait)
        ShowWait();
    if (m_pNetDisk->SaveImage(cached, MakeTimeStampName(".jpg"), text, showWait))
        return true;
    // Hidden only if this call showed it, so a quiet save leaves a waiting box of someone else
    // alone.
    if (showWait)
        GetDialogServices().HideWaitingBox();
    return false;
}

bool CTTDrawInfo::PublishPicture(cocos2d::CCNode* node) {
    return CTTPicturePublish::Start(node, m_nClassId);
}
