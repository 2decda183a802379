/*
 * Both app ids open the same book list scene, and destruction makes that scene forget its kept
 * list.
 */
#include "features/ebook/vqEbookRegistration.h"

#include "features/ebook/list/CBookListScene.h"

vqEbookRegistration::vqEbookRegistration()
    : vqFeatureRegistration("ebook"),
      m_textbook(1175, CBookListScene::sceneFromApp),
      m_audioTextbook(1209, CBookListScene::sceneFromApp) {}

vqEbookRegistration::~vqEbookRegistration() {
    CBookListScene::ForgetKeptList();
}
