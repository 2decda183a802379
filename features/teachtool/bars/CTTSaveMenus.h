#pragma once

#include "features/teachtool/bars/CTTMenuBar.h"

// The save and open pop-ups of pictures and whiteboard files: a row of "local", "class space" and
// "network disk" items; an id of 0 leaves its item out. The class-space item is enabled only while the
// current menu has a class.
class CTTSaveMenuBase : public CTTMenuBar {
public:
    void Layout() override;

protected:
    CTTSaveMenuBase() = default;
    bool Build(float scale, int localId, int classSpaceId, int netDiskId);

private:
    int m_nClassSpaceId = 0;
};

// The desktop drawing's saves: 9003 a file, 9001 the class space.
class CTTSaveMenuNoNetdisk : public CTTSaveMenuBase {
public:
    static CTTSaveMenuNoNetdisk* create(float scale);

private:
    CTTSaveMenuNoNetdisk() = default;
};

// The whiteboard set: 9013 exported to a file, 9012 saved to the network disk.
class CTTSaveWBMenu : public CTTSaveMenuBase {
public:
    static CTTSaveWBMenu* create(float scale);

private:
    CTTSaveWBMenu() = default;
};

// A whiteboard set opened: 9023 from a file, 9022 from the network disk.
class CTTLoadWBMenu : public CTTSaveMenuBase {
public:
    static CTTLoadWBMenu* create(float scale);

private:
    CTTLoadWBMenu() = default;
};
