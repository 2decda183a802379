#pragma once

#include "engine/core/CCObject.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CGroupInfo;
class CVQNetDisk;
class vqJson;
namespace cocos2d {
class CCNode;
}

// The teaching tools' user settings, kept as "classtool"/"draws" of the signed-in user's settings
// document (the shared one while nobody is signed in): the class taught, pen kind, thickness and
// colour, custom colours, eraser, theme, autosave, display switches, recently inserted kinds and the
// last folder. The class id is published as "classtool_classid" from every load until it goes.
class CTTDrawInfo : public cocos2d::CCObject {
public:
    struct Colour {
        uint8_t r, g, b;
        bool operator==(const Colour&) const = default;
    };
    static constexpr size_t kRecentKinds = 11;

    // Loads at once; the screen width scales the pen on screens wider than 1920 pixels, the touch
    // points decide the default of the large-screen switch.
    CTTDrawInfo(float screenWidth, bool manyTouchPoints, int dpi);
    ~CTTDrawInfo() override;

    bool Load();
    // Writes only when forced or changed.
    bool Save(bool force);
    void UpdateStyleScale();
    float GetPenWidth() const;
    Colour GetPenColour(int index) const;
    void AddRecentType(int type);
    void SetLastFolder(const std::string& folder);
    // Only with high contrast on: 4-byte pixels of an icon made easier to see.
    void EnhanceIconContrast(uint8_t* pixels, int width, int height) const;
    void SetChanged() { m_bChanged = true; }

    // The local time as "yymmdd-hhmmss" followed by the extension.
    static std::string MakeTimeStampName(const char* extension);
    // The file dialogs of the board operations, starting in the last folder and remembering the chosen
    // one. ChooseSaveFile proposes the name path holds; both put the chosen path there.
    bool ChooseOpenFile(std::string* path);
    bool ChooseSaveFile(std::string* path, const char* extension);

    // The signed-in user's network disk, made on first use; false while nobody is signed in.
    bool EnsureNetDisk();
    CVQNetDisk* GetNetDisk() const { return m_pNetDisk; }
    // answer, when given, hears whether the save went through.
    bool SaveBoardFileToNetDisk(const std::string& localPath, const std::string& previous,
                                cocos2d::CCNode* thumbnail, const std::vector<std::string>* resources,
                                std::function<void(bool)> answer = {});
    // A board picture as a JPEG file the user chooses, into the class log, onto the network disk, or to
    // the class as a homework notice.
    bool SavePictureAsJpeg(cocos2d::CCNode* node);
    bool LogBoardPicture(cocos2d::CCNode* node);
    bool SaveImageToNetDisk(cocos2d::CCNode* node, bool showWait);
    bool PublishPicture(cocos2d::CCNode* node);

    int m_nClassId = 0;
    bool m_bAutoLogin = true;
    bool m_bLargeScreen = false;
    bool m_bHighContrast = false;
    float m_fPenWidthScale = 1;
    float m_fSpeedCeiling = 1.3f;
    float m_fSpeedExponent = 0.15f;
    int m_nStyle = 2;
    int m_nThick = 2;
    int m_nColour = 3;
    int m_nErase = 5;
    bool m_bCustomColour = false;
    Colour m_customColour{255, 255, 255};
    std::array<int, 16> m_diyColours{};
    int m_nTheme = 0;
    bool m_bAutoSave = false;
    std::string m_strLastFolder;
    std::vector<int> m_recentTypes;
    bool m_bBroken = false;
    int m_nLineColour = 0;
    bool m_bFill = false;
    int m_nFillColour = 0;
    bool m_bScale = true;
    int64_t m_nBookId = 0;

    // The user's classes the teaching tools offer: classes and organisation units the user teaches, in the
    // zone list's order.
    static std::vector<CGroupInfo*> TaughtClasses();

private:
    // "draws" in the settings document of the moment; null when it cannot be made.
    static vqJson* Draws(vqJson** document);
    static bool SaveDocument();
    // The class id when it is one of the user's zones, else the first class the user teaches.
    static int ChooseClass(int stored);
    void ReleaseNetDisk();

    float m_fScreenWidth;
    int m_nDpi;
    bool m_bChanged = false;
    CVQNetDisk* m_pNetDisk = nullptr;  // retained
};
