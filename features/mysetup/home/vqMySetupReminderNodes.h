#pragma once

#include "features/mysetup/home/vqMySetupHomeScene.h"
#include "ui/layers/CReminderNode.h"

// A badge that reads its count before each draw from one part of the moment feed's counter, which the
// shell keeps: the news of the user's moments or the notices of a new client version.
class vqMySetupCounterBadge : public CReminderNode {
public:
    void visit() override;

protected:
    virtual int ReadCount() = 0;
};

// The badge of the moments row.
class vqMySetupHomeScene::vqMomentReminderNode : public vqMySetupCounterBadge {
public:
    static vqMomentReminderNode* create();

protected:
    int ReadCount() override;
};

// The badge of the system row: a new version of the client.
class vqMySetupHomeScene::vqUpdateVersionReminderNode : public vqMySetupCounterBadge {
public:
    static vqUpdateVersionReminderNode* create();

protected:
    int ReadCount() override;
};
