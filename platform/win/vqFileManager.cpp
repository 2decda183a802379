#include "platform/win/vqFileManager.h"

#include "base/vqUrl.h"
#include "engine/core/CCCommon.h"
#include "os/Process.h"

#include <system_error>

bool vqFileManager::ShowInFileManager(const std::string& path) const {
    std::error_code error;
    const std::filesystem::path file = std::filesystem::absolute(path, error).lexically_normal();
    if (path.empty() || error || !std::filesystem::exists(file, error))
        return false;
    if (m_fileManager.showItems({vq_file_uri(file.string())}))
        return true;
    std::string reason;
    if (os::Process::openWithDefaultProgram(file.parent_path().string(), &reason, m_opener))
        return true;
    cocos2d::CCLog("file manager: not shown: %s", reason.c_str());
    return false;
}
