/*
 * Turns a stored video file into a chat message over several calls. Start opens the file, then the
 * owner calls Step until it returns false; each call retries after an error, waits for a picture,
 * or sends and stops. A player is held from a successful open until Stop, so a null m_player means
 * there is nothing to do.
 */
#include "features/chat/screens/vqWeChatVideoSender.h"

#include "app/public/CResourceRef.h"
#include "app/public/vqDownloadDirCopies.h"
#include "base/vqFile.h"
#include "base/vqJson.h"
#include "platform/win/vqMediaToolsServices.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/YUVSprite.h"
#include "ui/common/vqNodeRendering.h"

#include <utility>

vqWeChatVideoSender::vqWeChatVideoSender(Compose compose) : m_compose(std::move(compose)) {}

vqWeChatVideoSender::~vqWeChatVideoSender() {
    Stop();
}

bool vqWeChatVideoSender::Start(const std::string& name) {
    Stop();
    m_strName = name;
    // Allows one reopening when the player reports an error later on. A file that fails to open at
    // once is not tried again.
    m_nRetries = 1;
    return open();
}

bool vqWeChatVideoSender::open() {
    // The old player is closed before its replacement is made, since Step calls this on a retry
    // with the failed player still held.
    if (m_player)
        m_player->Close();
    m_player = GetMediaToolsServices().CreateVideo();
    const std::string path = CResourceRef("imfile", m_strName.c_str()).GetLocalPath();
    if (m_player && !m_strName.empty() && m_player->Open(path))
        return true;
    m_player.reset();
    return false;
}

void vqWeChatVideoSender::Stop() {
    if (m_player)
        m_player->Close();
    m_player.reset();
}

bool vqWeChatVideoSender::Step() {
    if (!m_player)
        return false;
    if (m_player->HasError() && m_nRetries > 0) {
        --m_nRetries;
        return open();
    }
    if (m_player->HasError() || m_player->IsAtEnd()) {
        Stop();
        return false;
    }
    // False means that no picture has come yet and the player must stay. True means the work is
    // over, whether a message went out or the cover failed.
    if (!sendWithCover())
        return m_player != nullptr;
    Stop();
    return false;
}

// The first picture, rendered as a JPEG cover into the store, and the message naming video and cover.
// False while no picture is there yet; a cover that cannot be made drops the video.
bool vqWeChatVideoSender::sendWithCover() {
    vqVideoFrame frame;
    if (!m_player->FetchVideoFrame(&frame))
        return false;
    YUVSprite* picture = YUVSprite::create(frame);
    vqAppFolderServices& folders = GetAppFolderServices();
    const std::string temporary = folders.MakeTempName(".jpg");
    std::string cover;
    int64_t size = 0;
    // Each step runs only if the one before it succeeded, and the last one fills in the cover's
    // name in the store.
    const bool made = picture && !temporary.empty() &&
                      SaveNodeToImageFile(picture, temporary.c_str(), static_cast<float>(frame.width),
                                          static_cast<float>(frame.height)) &&
                      DupFileToDownloadDir(temporary, &cover, &size, "imfile", false);
    if (!temporary.empty()) {
        // The temporary picture goes on success and on failure alike; the message names the stored
        // copy.
        vq_remove(temporary.c_str());
        folders.ReturnTempName(temporary);
    }
    if (!made)
        return true;
    vqJson body;
    // Outwardly this is a text message carrying a notice, with the video's data under "ext". A
    // reader that ignores "ext" shows the notice.
    body.setString("Type", "text");
    body.setString("Text", GetRscString("@wechat_version_toolow", ""));
    vqJson* ext = body.getObject("ext", true);
    ext->setInt("type", 2);
    ext->setStdString("video", m_strName);
    ext->setInt("width", frame.width);
    ext->setInt("height", frame.height);
    // Needs the player still open, which is why Step calls Stop after this method and not before
    // it.
    ext->setDouble("duration", m_player->GetDuration());
    ext->setStdString("preview", cover);
    // A refused video says nothing: the user sees no bubble and may pick it again.
    m_compose(&body, {m_strName, cover});
    return true;
}
