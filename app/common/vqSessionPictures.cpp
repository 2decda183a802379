#include "app/public/vqSessionPictures.h"

#include <mutex>
#include <set>

namespace {

std::mutex& picturesLock() {
    static std::mutex lock;
    return lock;
}

std::set<std::string>& pictures() {
    static std::set<std::string> paths;
    return paths;
}

}  // namespace

void vqSessionPictures::Note(const std::string& path) {
    if (path.empty())
        return;
    std::lock_guard<std::mutex> hold(picturesLock());
    pictures().insert(path);
}

bool vqSessionPictures::Contains(const std::string& path) {
    std::lock_guard<std::mutex> hold(picturesLock());
    return pictures().count(path) > 0;
}
