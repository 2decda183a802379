#pragma once

#include "app/public/vqAppEntry.h"
#include "app/public/vqFeatureRegistration.h"

// The electronic textbook while it is registered: the book list of apps 1175 and 1209
// ("CBookListScene::sceneFromApp").
class vqEbookRegistration : public vqFeatureRegistration {
public:
    vqEbookRegistration();
    ~vqEbookRegistration();

private:
    vqAppEntryRegistration m_textbook;
    vqAppEntryRegistration m_audioTextbook;
};
