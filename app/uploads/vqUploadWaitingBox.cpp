/*
 * Shows the progress box of an upload run and passes result codes, a press of its button among
 * them, to a scene. While the object lives, it keeps the scene retained and the platform marked
 * busy. One reference belongs to the caller of create; a box on screen holds a second one, which
 * Close gives back.
 */
#include "app/public/vqUploadWaitingBox.h"

#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"

#include <new>

namespace {

// The box's only button, or the box closed some other way.
constexpr int kButtonEvent = vqAnswers::kCancel;

}  // namespace

vqUploadWaitingBox* vqUploadWaitingBox::create(cocos2d::CCObject* scene, SEL_vqUploadBoxCallback callback,
                                               void* userData, bool showBox) {
    auto* box = new (std::nothrow) vqUploadWaitingBox(scene, callback, userData);
    if (box && showBox) {
        box->m_bShown =
            GetDialogServices().ShowProgressBoxFor("@msg_uploadingrsc", {{"@btntxt_cancel", kCancelButton}},
                                                   box, msgbox_selector(vqUploadWaitingBox::OnButton));
        if (box->m_bShown)
            box->retain();
    }
    return box;
}

vqUploadWaitingBox::vqUploadWaitingBox(cocos2d::CCObject* scene, SEL_vqUploadBoxCallback callback,
                                       void* userData)
    : m_pScene(scene), m_pCallback(callback), m_pUserData(userData) {
    if (m_pScene)
        m_pScene->retain();
    GetPlatformInterface().SetBusy();
}

vqUploadWaitingBox::~vqUploadWaitingBox() {
    if (m_pScene)
        m_pScene->release();
    GetPlatformInterface().ClearBusy();
}

void vqUploadWaitingBox::Notify(int code) {
    // A single reference means that only this box still holds the scene. Everyone else has let it
    // go, so the callback is skipped.
    if (m_pScene && m_pCallback && !m_pScene->isSingleReference())
        (m_pScene->*m_pCallback)(code, m_pUserData);
}

void vqUploadWaitingBox::SetProgress(int percent) {
    if (!m_bShown || percent == m_nPercent)
        return;
    m_nPercent = percent;
    GetDialogServices().SetMsgBoxProgress(this, percent);
}

void vqUploadWaitingBox::Close() {
    if (!m_bShown)
        return;
    // Cleared first, so that a nested Close returns at once and the screen's reference is released
    // only once.
    m_bShown = false;
    GetDialogServices().CloseMsgBoxOf(this);
    // Comes last, since it may delete this object.
    release();
}

void vqUploadWaitingBox::OnButton(int eventId, int, void*, void*) {
    if (eventId != vqEvents::kClicked && eventId != kButtonEvent)
        return;
    // Held through the callback, which may let the owner's reference go.
    retain();
    Notify(kCancelled);
    Close();
    release();
}
