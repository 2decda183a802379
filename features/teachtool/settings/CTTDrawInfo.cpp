/*
 * Holds the drawing settings of the class tool and keeps them in the "classtool"/"draws" node of
 * the user's settings, or of the shared ones when nobody is logged in. The constructor loads them,
 * and the destructor saves them if they changed. Load checks the stored values and derives the
 * pen's scale and speed figures from style and screen; Save rewrites the whole node. A new setting
 * therefore needs a line in both. The pen getters and the icon contrast work on the loaded values.
 */
#include "features/teachtool/settings/CTTDrawInfo.h"

#include "app/public/CGroupInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "runtime/vqGlobalParams.h"

#include <algorithm>

namespace {

constexpr const char* kClassParam = "classtool_classid";
// Shared by all objects of the process: only the first load that reaches the settings reads
// "high_contrast", and later ones leave the member as it is.
bool g_highContrastRead = false;

bool inRange(int value, int low, int high) {
    return value >= low && value <= high;
}

// The zone must have one of these forms and the user must count as its teacher; the global lobby
// power is taken into account in that test.
bool teachesClass(const CGroupInfo& zone) {
    int form = zone.m_nModeForm;
    bool classLike = form == 201 || form == 202 || (form >= 601 && form <= 799);
    return classLike && zone.IsTeacherMember(GetSessionDataServices().HasGlobalLobbyPower());
}

}  // namespace

// The screen facts must be set before Load, which uses manyTouchPoints as the default for
// "large_screen" and the width for the pen scale.
CTTDrawInfo::CTTDrawInfo(float screenWidth, bool manyTouchPoints, int dpi)
    : m_bLargeScreen(manyTouchPoints), m_fScreenWidth(screenWidth), m_nDpi(dpi) {
    Load();
}

CTTDrawInfo::~CTTDrawInfo() {
    ReleaseNetDisk();
    // Writes only if something changed since the last load or save.
    Save(false);
    RemoveGlobalParam(kClassParam);
}

vqJson* CTTDrawInfo::Draws(vqJson** document) {
    *document = vqApp::IsLoggedIn() ? vqApp::GetUserSettings() : vqApp::GetShareSettings();
    return *document ? (*document)->getObjectPath("classtool", "draws", true) : nullptr;
}

bool CTTDrawInfo::SaveDocument() {
    // Uses the same login test as Draws, so the login state must not change between fetching the
    // node and saving it.
    return vqApp::IsLoggedIn() ? vqApp::SaveUserSettings() : vqApp::SaveShareSettings();
}

int CTTDrawInfo::ChooseClass(int stored) {
    // A stored class is kept as long as its zone can be found, without asking whether the user
    // teaches it. Otherwise the first taught class is taken, or 0 if there is none.
    if (stored != 0 && GetSessionDataServices().FindZone(stored))
        return stored;
    std::vector<CGroupInfo*> classes = TaughtClasses();
    return classes.empty() ? 0 : classes.front()->m_nZoneId;
}

// The pointers are those of the session's zone list, not copies.
std::vector<CGroupInfo*> CTTDrawInfo::TaughtClasses() {
    std::vector<CGroupInfo*> classes;
    for (CGroupInfo* zone : GetSessionDataServices().GetZoneList())
        if (zone && teachesClass(*zone))
            classes.push_back(zone);
    return classes;
}

bool CTTDrawInfo::Load() {
    // The disk belongs to the user the settings were read for.
    ReleaseNetDisk();
    vqJson* document = nullptr;
    vqJson* draws = Draws(&document);
    if (!draws)
        return false;
    // Here and below, the present value is passed as the default, so a missing key leaves the
    // setting unchanged.
    m_nClassId = ChooseClass(draws->getInt("classid", m_nClassId));
    m_bAutoLogin = draws->getInt("autologin", m_bAutoLogin) != 0;
    SetGlobalParam(kClassParam, GlobalParamInt(m_nClassId));
    m_bLargeScreen = draws->getInt("large_screen", m_bLargeScreen) != 0;
    if (!g_highContrastRead)
        m_bHighContrast = draws->getInt("high_contrast", m_bHighContrast) != 0;
    g_highContrastRead = true;
    // The default 0 lies outside the range, so a missing or invalid value keeps the current one: a
    // stored style of 5 changes nothing. Thickness, colour and eraser below work the same way.
    if (int style = draws->getInt("style", 0); inRange(style, 1, 3))
        m_nStyle = style;
    // Needs both the screen kind and the style, so it has to follow their reading.
    UpdateStyleScale();
    if (int thick = draws->getInt("thick", 0); inRange(thick, 1, 4))
        m_nThick = thick;
    if (int colour = draws->getInt("cr", 0); inRange(colour, 1, 7))
        m_nColour = colour;
    if (int erase = draws->getInt("erase", 0); inRange(erase, 1, 5))
        m_nErase = erase;
    // The presence of "r" alone marks a custom colour; Save writes the three parts only when there
    // is one.
    if (draws->findNode("r", false)) {
        m_bCustomColour = true;
        m_customColour = {static_cast<uint8_t>(draws->getInt("r", m_customColour.r)),
                          static_cast<uint8_t>(draws->getInt("g", m_customColour.g)),
                          static_cast<uint8_t>(draws->getInt("b", m_customColour.b))};
    }
    std::vector<int> diy;
    draws->getIntVector("diy", &diy);
    for (size_t i = 0; i < diy.size() && i < m_diyColours.size(); ++i)
        m_diyColours[i] = diy[i];
    // Loading does not count as a change, so Save(false) writes nothing until a setting is
    // altered.
    m_bChanged = false;
    m_nTheme = draws->getInt("theme", m_nTheme);
    m_bAutoSave = draws->getInt("autosave", m_bAutoSave) != 0;
    m_bScale = draws->getInt("scale", m_bScale) != 0;
    m_strLastFolder = draws->getString("dir", "");
    m_nBookId = draws->getInt64("bookid", 0);
    std::vector<int> recent;
    draws->getIntVector("recently_type", &recent);
    m_recentTypes.insert(m_recentTypes.end(), recent.begin(), recent.end());
    // These four start from fixed values at each load and are not read from the node.
    m_bBroken = false;
    m_nLineColour = 0;
    m_bFill = false;
    m_nFillColour = 0;
    return true;
}

bool CTTDrawInfo::Save(bool force) {
    if (!force && !m_bChanged)
        return false;
    vqJson* document = nullptr;
    vqJson* draws = Draws(&document);
    if (!draws)
        return false;
    // Emptied first, so that optional keys such as "r" and "diy" do not survive from an earlier
    // save. Anything in the node that is not written below is lost.
    draws->clear(true);
    draws->setInt("classid", m_nClassId);
    draws->setInt("autologin", m_bAutoLogin);
    draws->setInt("large_screen", m_bLargeScreen);
    draws->setInt("high_contrast", m_bHighContrast);
    draws->setInt("style", m_nStyle);
    draws->setInt("thick", m_nThick);
    draws->setInt("cr", m_nColour);
    draws->setInt("erase", m_nErase);
    if (m_bCustomColour) {
        draws->setInt("r", m_customColour.r);
        draws->setInt("g", m_customColour.g);
        draws->setInt("b", m_customColour.b);
    }
    std::vector<int> diy;
    // 0 marks an unused slot and is left out, so {5, 0, 7} is stored as 5, 7 and loads into the
    // first two slots.
    std::copy_if(m_diyColours.begin(), m_diyColours.end(), std::back_inserter(diy),
                 [](int c) { return c != 0; });
    if (!diy.empty())
        draws->addIntVector("diy", &diy);
    draws->setInt("theme", m_nTheme);
    draws->setInt("autosave", m_bAutoSave);
    if (m_recentTypes.empty())
        draws->setEmptyArray("recently_type");
    else
        draws->addIntVector("recently_type", &m_recentTypes);
    draws->setInt("broken", m_bBroken);
    draws->setInt("lineclr", m_nLineColour);
    draws->setInt("fill", m_bFill);
    draws->setInt("fillclr", m_nFillColour);
    draws->setInt("scale", m_bScale);
    draws->setInt("dpi", m_nDpi);
    draws->setInt64("bookid", m_nBookId);
    draws->setStdString("dir", m_strLastFolder);
    m_bChanged = false;
    return SaveDocument();
}

void CTTDrawInfo::UpdateStyleScale() {
    struct Row {
        float scale, ceiling, exponent;
    };
    static constexpr Row kSmall[] = {
        {1.3f / 1.1f, 1.1f, 0.2f}, {1.0f, 1.3f, 0.15f}, {1.3f / 1.5f, 1.5f, 0.1f}};
    static constexpr Row kLarge[] = {
        {1.1f / 1.2f * 0.5f, 1.1f, 0.6f}, {0.5f, 1.2f, 0.4f}, {1.3f / 1.2f * 0.5f, 1.3f, 0.2f}};
    // The style is used as an index into three rows, so any other value leaves the figures as they
    // were.
    if (!inRange(m_nStyle, 1, 3))
        return;
    const Row& row = (m_bLargeScreen ? kLarge : kSmall)[m_nStyle - 1];
    m_fPenWidthScale = row.scale;
    m_fSpeedCeiling = row.ceiling;
    m_fSpeedExponent = row.exponent;
    // Wider screens scale in proportion: style 2 on a large screen 3840 wide gets 0.5 * 2 = 1.0.
    // The scale was just reset from the row, so repeated calls do not add up.
    if (m_fScreenWidth > 1920)
        m_fPenWidthScale *= m_fScreenWidth / 1920;
}

// On a small screen up to 1920 wide, style 2 with thickness 3 gives 1.0 * 0.4 * 0.8 = 0.32.
float CTTDrawInfo::GetPenWidth() const {
    float thickness = m_nThick == 1 ? 0.17777778f : m_nThick == 2 ? 0.26666668f : m_nThick == 3 ? 0.4f : 0.6f;
    float style = m_nStyle == 2 ? 0.8f : m_nStyle == 3 ? 0.6f : 1.0f;
    return m_fPenWidthScale * thickness * style;
}

CTTDrawInfo::Colour CTTDrawInfo::GetPenColour(int index) const {
    switch (index) {
        case 2:
            return {0, 0, 0};
        case 3:
            return {1, 152, 255};
        case 4:
            return {0, 157, 4};
        case 5:
            return {255, 192, 0};
        case 6:
            return {234, 62, 0};
        case 7:
            return m_customColour;
        default:
            // White serves index 1 and also any index outside the list.
            return {255, 255, 255};
    }
}

void CTTDrawInfo::AddRecentType(int type) {
    // Removing the type first keeps the list free of repeats of it, and trimming to one below the
    // limit leaves room for the insertion. The newest comes first: adding 2 to {4, 2} gives {2,
    // 4}.
    m_recentTypes.erase(std::remove(m_recentTypes.begin(), m_recentTypes.end(), type), m_recentTypes.end());
    while (m_recentTypes.size() > kRecentKinds - 1)
        m_recentTypes.pop_back();
    m_recentTypes.insert(m_recentTypes.begin(), type);
    Save(true);
}

void CTTDrawInfo::SetLastFolder(const std::string& folder) {
    // An unchanged folder costs no write of the settings.
    if (folder == m_strLastFolder)
        return;
    m_strLastFolder = folder;
    Save(true);
}

// Changes the pixels in place; the buffer must hold width * height * 4 bytes, with alpha as the
// fourth byte of each pixel.
void CTTDrawInfo::EnhanceIconContrast(uint8_t* pixels, int width, int height) const {
    if (!m_bHighContrast || !pixels || width <= 0 || height <= 0)
        return;
    size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Small icons get their darker pixels darkened: a colour sum of 599 is scaled by 0.7, while
    // 600 stays. Alpha is not touched.
    if (width < 74 && height < 74) {
        for (size_t i = 0; i < count; ++i) {
            uint8_t* p = pixels + i * 4;
            if (p[0] + p[1] + p[2] < 600)
                for (int c = 0; c < 3; ++c)
                    p[c] = static_cast<uint8_t>(p[c] * 0.7f);
        }
        return;
    }
    std::array<size_t, 256> seen{};
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = pixels + i * 4;
        // Counts the alpha values of pixels in which no byte is 255; the most frequent one becomes
        // the reference, the lowest winning a tie.
        if (p[0] != 255 && p[1] != 255 && p[2] != 255 && p[3] != 255)
            ++seen[p[3]];
    }
    int common = static_cast<int>(std::max_element(seen.begin(), seen.end()) - seen.begin());
    // A most frequent alpha of 0 would divide by zero: the pixels stay as they are.
    if (seen[common] == 0 || common == 0)
        return;
    for (size_t i = 0; i < count; ++i) {
        uint8_t& alpha = pixels[i * 4 + 3];
        // Stretches alpha so that the reference becomes fully opaque: with a reference of 100, an
        // alpha of 50 becomes 127 and anything from 100 up becomes 255. Fully transparent pixels
        // stay so.
        if (alpha != 0)
            alpha =
                static_cast<uint8_t>((1.0f - float(common - std::min<int>(alpha, common)) / common) * 255);
    }
}
