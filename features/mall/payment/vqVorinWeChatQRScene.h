#pragma once

#include "ui/scene/CEasyScene.h"

class vqVorinScene;

// The payment QR code for the user to scan with the phone, with the amount, the order and the payee.
// Leaving it tells the payment scene below whether the user says it is paid; that scene checks the order.
class vqVorinWeChatQRScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/PayScene/sweep.json";
    // The tag of the shown picture's node inside "Image_2weima".
    static constexpr int kPictureTag = 0x5152;

    static vqVorinWeChatQRScene* create();
    ~vqVorinWeChatQRScene() override;
    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;
    // Held while this scene lives.
    void SetPayScene(vqVorinScene* payScene);
    void Leave(bool paid);

private:
    vqVorinWeChatQRScene() = default;
    void fill();
    bool onBackClicked(int id, void* sender, void* data, void* userData);
    bool onPaidClicked(int id, void* sender, void* data, void* userData);

    vqVorinScene* m_pPayScene = nullptr;
    bool m_bFilled = false;
    bool m_bLeft = false;
};
