/*
 * Keeps a shared registry of armature names and builds armatures only for names found in it. A
 * configuration file must therefore be registered before create is called for its armature, or
 * create returns null. Each armature owns one animation object, which holds the play state.
 */
#include "engine/core/extensions/CCArmature.h"

#include "engine/core/CCFileUtils.h"
#include "engine/core/SharedObject.h"

namespace cocos2d::extension {

CCArmatureDataManager* CCArmatureDataManager::sharedArmatureDataManager() {
    return SharedObject<CCArmatureDataManager>::get();
}

void CCArmatureDataManager::purge() { SharedObject<CCArmatureDataManager>::purge(); }

void CCArmatureDataManager::addArmatureFileInfo(const char*, const char*, const char* configFilePath) {
    if (configFilePath == nullptr || !CCFileUtils::sharedFileUtils()->isFileExist(configFilePath)) return;
    std::string name(configFilePath);
    // The folder goes first so that a dot in the path cannot cut the name. "ui/hero.v2.ExportJson"
    // becomes "hero.v2.ExportJson", then "hero", since the cut is at the first dot.
    if (const auto slash = name.find_last_of('/'); slash != std::string::npos) name.erase(0, slash + 1);
    if (const auto dot = name.find('.'); dot != std::string::npos) name.erase(dot);
    m_names.insert(name);
}

CCArmature* CCArmature::create(const char* name) {
    auto* armature = new CCArmature();
    if (!armature->init(name)) {
        delete armature;
        return nullptr;
    }
    armature->autorelease();
    return armature;
}

CCArmature::~CCArmature() { CC_SAFE_RELEASE(m_pAnimation); }

bool CCArmature::init(const char* name) {
    if (name == nullptr || !CCArmatureDataManager::sharedArmatureDataManager()->hasArmature(name)) return false;
    if (!CCNodeRGBA::init()) return false;
    m_name = name;
    // The reference from new belongs to the armature and is dropped in its destructor. If init
    // fails earlier, the pointer is still null and the destructor skips it.
    m_pAnimation = new CCArmatureAnimation();
    return true;
}

}  // namespace cocos2d::extension
