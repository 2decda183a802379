#pragma once

// Skeletal animations. The program registers exported animation files, creates an armature by
// name and plays one of its animations; nothing is shown, but the calls work and the state
// (which animation plays) is kept.

#include "engine/core/CCNodeRGBA.h"

#include <set>
#include <string>

namespace cocos2d::extension {

class CCArmatureDataManager : public CCObject {
public:
    static CCArmatureDataManager* sharedArmatureDataManager();
    static void purge();

    // Registers the armature named after the configuration file ("NewAnimation.ExportJson" gives
    // "NewAnimation") when that file exists.
    void addArmatureFileInfo(const char* imagePath, const char* plistPath, const char* configFilePath);
    bool hasArmature(const std::string& name) const { return m_names.count(name) != 0; }

private:
    std::set<std::string> m_names;
};

class CCArmatureAnimation : public CCObject {
public:
    void playWithIndex(int index) { m_index = index; }
    void play(const char* name) { m_name = name != nullptr ? name : ""; m_index = -1; }
    void stop() { m_index = -1; m_name.clear(); }
    bool isPlaying() const { return m_index >= 0 || !m_name.empty(); }
    int getCurrentIndex() const { return m_index; }

private:
    int m_index = -1;
    std::string m_name;
};

class CCArmature : public CCNodeRGBA {
public:
    // Null when no registered file holds the armature.
    static CCArmature* create(const char* name);
    ~CCArmature() override;

    using CCNodeRGBA::init;
    virtual bool init(const char* name);
    CCArmatureAnimation* getAnimation() const { return m_pAnimation; }
    const std::string& getName() const { return m_name; }

private:
    CCArmatureAnimation* m_pAnimation = nullptr;
    std::string m_name;
};

}  // namespace cocos2d::extension
