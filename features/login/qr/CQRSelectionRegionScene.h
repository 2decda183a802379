#pragma once

#include "features/login/teacher/CSelectionRegionScene.h"

// The place of the registration QR code: province, city and county of the run's code record, each
// changed on its own alphabetical list, then its school.
class CQRSelectionRegionScene : public CSelectionRegionScene {
public:
    static constexpr const char* kLayout = "ui/QRCodeGeneration/choose_address.json";
    static constexpr const char* kListLayout = "ui/QRCodeGeneration/choose_region.json";

    CREATE_FUNC(CQRSelectionRegionScene);
    // Pushes the screen over the record and shows its place.
    static void Open();
    void OnNext() override;

protected:
    const Family& GetFamily() const override;
    CSelectionAreaTree& AreaTree() const override;
    // The record takes the place shown, ids and names; a school chosen before no longer belongs to it.
    void OnRegionShown(const std::string* names) override;
    void OnSkip() override {}
};
