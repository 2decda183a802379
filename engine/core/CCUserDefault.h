#pragma once

#include <map>
#include <string>

namespace cocos2d {

// The per-user key-value store, kept as an XML file in the writable folder. Every change is
// written at once (atomically, readable by the owner only, as it holds saved logins).
class CCUserDefault {
public:
    explicit CCUserDefault(std::string filePath);

    // The shared store lives in CCFileUtils::getWritablePath() under the name the application
    // gives (CCApplication::GetUserDefaultFileName), "UserDefault.xml" without an application.
    static CCUserDefault* sharedUserDefault();
    static void purgeSharedUserDefault();
    static std::string getXMLFilePath();
    static bool isXMLFileExist();

    bool getBoolForKey(const char* key, bool defaultValue = false);
    int getIntegerForKey(const char* key, int defaultValue = 0);
    float getFloatForKey(const char* key, float defaultValue = 0.0f);
    double getDoubleForKey(const char* key, double defaultValue = 0.0);
    std::string getStringForKey(const char* key, const std::string& defaultValue = "");

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setDoubleForKey(const char* key, double value);
    void setStringForKey(const char* key, const std::string& value);

    // Writes the store when a change has not reached the file yet; false when writing failed.
    bool flush();
    const std::string& filePath() const { return filePath_; }

private:
    const std::string* find(const char* key) const;
    void set(const char* key, std::string value);
    void load();

    std::string filePath_;
    std::map<std::string, std::string> values_;
    bool dirty_ = false;
};

}  // namespace cocos2d
