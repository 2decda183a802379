/*
 * Runs the background music picker, which plays at most one listed music at a time and fills the
 * control published as "BGMusic". The choice comes either from the list or from an MP3 picked on
 * the device; both routes build a JSON description, open the matching content origin scope and end
 * in Choose, which loads the target and then leaves the screen. The target is retained for the
 * picker's whole life, while the selected music is not, so ForgetPages and ForgetItem stop it and
 * clear the pointer.
 */
#include "ui/scene/edit/CSelectBGMusic.h"

#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqResourcePlaceServices.h"
#include "ui/scene/edit/CSelectBGMusicView.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/content/CLCBGMusic.h"

#include <algorithm>
#include <string>
#include <strings.h>

using namespace cocos2d;

namespace {

constexpr int kEnded = 2;

// The file name without a final ".mp3" in any case.
std::string MusicTitle(const char* fileName) {
    // "Song.MP3" becomes "Song", a name of just ".mp3" becomes empty, and a null name counts as
    // empty.
    std::string title = fileName ? fileName : "";
    const size_t dot = title.size() >= 4 ? title.size() - 4 : std::string::npos;
    if (dot != std::string::npos && ::strcasecmp(title.c_str() + dot, ".mp3") == 0)
        title.resize(dot);
    return title;
}

}  // namespace

CCScene* CSelectBGMusic::scene() {
    return HoldInScene(create());
}

CSelectBGMusic::~CSelectBGMusic() {
    if (m_pTarget)
        m_pTarget->release();
}

bool CSelectBGMusic::init() {
    // The global parameter is an untyped pointer, so it has to hold a CCObject for the checked
    // cast to work; null or another kind of object makes init fail.
    m_pTarget = dynamic_cast<CLCBGMusic*>(static_cast<CCObject*>(GetGlobalParam("BGMusic")));
    if (!m_pTarget)
        return false;
    m_pTarget->retain();
    return vqStoredListPicker::init();
}

void CSelectBGMusic::onExit() {
    if (m_pSelected)
        m_pSelected->Stop();
    vqStoredListPicker::onExit();
}

void CSelectBGMusic::AddHeaderButtons(CLCMultiNodeButton* header) {
    AddHeaderButton(header, "", 0, 0);
    vqStoredListPicker::AddHeaderButtons(header);
    AddHeaderButton(header, "@common_bgm_local", 0, kLocal);
}

CCNode* CSelectBGMusic::CreatePage(int, int, vqJson* param) {
    CSelectBGMusicView* view = CSelectBGMusicView::create();
    if (!view || !view->InitPage(mainSize, param, this))
        return nullptr;
    view->setPosition(mainPosition);
    return view;
}

void CSelectBGMusic::ForgetPages() {
    if (m_pSelected)
        m_pSelected->Stop();
    m_pSelected = nullptr;
}

void CSelectBGMusic::ForgetItem(CCNode* item) {
    // Removing an item that is not selected leaves the playing music alone.
    if (item == m_pSelected)
        ForgetPages();
}

void CSelectBGMusic::ToggleMusic(CLCBGMusic* music) {
    if (!music)
        return;
    if (m_pSelected == music) {
        music->Stop();
        m_pSelected = nullptr;
        return;
    }
    if (m_pSelected)
        m_pSelected->Stop();
    // An empty music is still selected, though not played, so OK can hand it over.
    m_pSelected = music;
    if (!music->IsEmpty())
        music->Play();
}

void CSelectBGMusic::OnHeaderId(int id) {
    if (id == kOk && m_pSelected) {
        vqJson chosen;
        m_pSelected->SaveToJson(&chosen, nullptr);
        // The caller's control keeps its own volume.
        chosen.remove("vr", true);
        // The list's music is another user's content.
        CLCContentOriginScope outside(vqContentOrigin::Outside);
        // Choose parses the JSON before the scope closes, so the origin applies to that reading.
        Choose(&chosen);
    } else if (id == kLocal) {
        OnPickMp3Clicked(nullptr, kEnded);
    }
}

void CSelectBGMusic::Choose(vqJson* music) {
    // The target is filled before the screen is left, while the picker still holds its reference
    // to it.
    m_pTarget->InitFromJson(music, 0);
    OnBackButton(nullptr, kEnded);
}

void CSelectBGMusic::OnReturnDocument(const char* resource, const char* fileName) {
    if (!resource || !*resource)
        return;
    vqUploadPlace place;
    // When no upload place is found, the reference itself is used as the path to measure.
    const std::string local =
        GetResourcePlaceServices().LocateUpload(resource, "", 0, &place) ? place.localPath : resource;
    const int milliseconds = GetPlatformInterface().GetMediaDuration(local);
    // A file whose length the platform cannot tell is no music: the picker stays.
    if (milliseconds <= 0)
        return;
    vqJson picked;
    picked.setInt("type", CLCBGMusic::kTypeCode);
    picked.setStdString("note", MusicTitle(fileName));
    picked.setString("rsc", resource);
    picked.setInt("d", milliseconds);
    picked.setInt("local", 1);
    // Only the MP3 the user picks here is the user's own.
    CLCContentOriginScope own(vqContentOrigin::Own);
    Choose(&picked);
}
