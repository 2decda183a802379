/*
 * Prepares a signed-in user with zones, names and text tables, and opens the selector as its
 * callers do. The open method passes its arguments as global parameters, has the registered
 * provider create the layer, removes the parameters and pushes the scene. Results come back
 * through chosen and range, whose addresses the selector was given. The other helpers turn rows or
 * nodes into short texts, expand a row, find a node by id and build the national tree.
 */
#pragma once

#include "features/classtools/CExpandableSwitch.h"
#include "features/classtools/CSelectCellInfo.h"
#include "features/classtools/CSelectZone.h"
#include "features/classtools/vqSelectZoneProvider.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CGroupInfo.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqGlobalParams.h"
#include "testing/RecordingNames.h"
#include "testing/RecordingSessionUser.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/vqClassToolServices.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace classtoolstest {

// The selector as a composing control opens it, on the program's own layout, over the session's zones,
// national area tree and school record.
class SelectZone : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        user.userId = 1001;
        user.zones = {{301, "Primary 3, Class 1"}, {302, "Primary 3, Class 2"}, {401, "My notes"}, {501, "Chess club"}};
        // The form decides how a zone is treated: 301 and 302 are classes that flag 1 leaves out,
        // 501 is a group that stays, and 401 is the personal zone that the list of own zones
        // skips.
        session.addZone(301, 201);
        session.addZone(302, 201);
        session.addZone(401, 101);
        session.addZone(501, 302);
        names.names[2001] = "Ada Pupil";
        names.names[2002] = "Ben Pupil";
        // The program's own texts.
        const char* source = std::getenv("VQ_SOURCE_DIR");
        // Reads from the source folder named in the environment, else relative to the working
        // directory. A file that cannot be opened gives an empty text here, which shows up later
        // as missing wording.
        std::ifstream texts(std::string(source ? source : ".") + "/res/TextTables.json");
        installTextTables(std::string(std::istreambuf_iterator<char>(texts), {}).c_str());
        // The scene beneath the selector. Tests compare the running scene with it to tell whether
        // the selector has closed.
        scene = runScene();
    }
    // area: the "areainfo" parameter, null for none.
    CSelectZone* open(int type, int* flags = nullptr, const vqSessionUserServices::AreaRecord* area = nullptr,
                      std::vector<int>* second = nullptr) {
        // The mode travels as a number inside the pointer value, by way of intptr_t to match its
        // width, whereas the other parameters are real addresses. Those of chosen and range must
        // stay valid until OnOk, so they point at members of the fixture.
        SetGlobalParam("selectzonetype", reinterpret_cast<void*>(static_cast<intptr_t>(type)));
        SetGlobalParam("selectzonelist", &chosen);
        SetGlobalParam("zonerange", &range);
        if (flags)
            SetGlobalParam("disableflags", flags);
        if (area)
            SetGlobalParam("areainfo", const_cast<vqSessionUserServices::AreaRecord*>(area));
        if (second)
            SetGlobalParam("selectzonelist1", second);
        cocos2d::CCLayer* made = GetClassToolServices().CreateSelectZone();
        // Removed right after creation, set or not, so that no flag or area leaks into the next
        // opening. The selector has to take what it needs while it is being created.
        for (const char* name : {"selectzonetype", "selectzonelist", "zonerange", "disableflags", "areainfo",
                                 "selectzonelist1"})
            RemoveGlobalParam(name);
        if (!PushSelectorScene(made))
            return nullptr;
        // One frame makes the pushed scene the running one before the test looks at it.
        harness.step();
        return dynamic_cast<CSelectZone*>(made);
    }
    // Uses at(), so a missing row throws instead of reading past the end.
    CSelectCellInfo* top(CSelectZone* screen, int index) { return screen->TopNodes().at(index); }
    // The shown rows' nodes as "kind:id", top to bottom.
    static std::vector<std::string> shown(CSelectZone* screen) {
        std::vector<std::string> found;
        CListView* list = screen->GetList();
        for (int i = 0; i < list->GetCellCount(); ++i) {
            // Relies on the selector storing the node's pointer as the row's user data. Nodes
            // under a closed heading have no cell in the list and do not appear.
            auto* node = static_cast<CSelectCellInfo*>(list->GetNodeAt(i)->getUserData());
            found.push_back(std::to_string(node->kind) + ":" + std::to_string(node->id));
        }
        return found;
    }
    // The top nodes as "kind:id", each with its children in brackets.
    static std::string tree(CSelectZone* screen) {
        // Works on the nodes and not on the list, so children show up even while their heading is
        // closed. Deeper levels are left out.
        std::string text;
        for (CSelectCellInfo* node : screen->TopNodes()) {
            text += (text.empty() ? "" : " ") + std::to_string(node->kind) + ":" + std::to_string(node->id);
            if (node->Children().empty())
                continue;
            text += "[";
            for (size_t i = 0; i < node->Children().size(); ++i)
                text += (i ? "," : "") + std::to_string(node->Children()[i]->kind) + ":" +
                        std::to_string(node->Children()[i]->id);
            text += "]";
        }
        return text;
    }
    // Calls the expander's handler directly. A node under a closed heading has no row yet, so its
    // parent must be expanded first. A failed assertion leaves just this function; callers that
    // must stop as well wrap the call in ASSERT_NO_FATAL_FAILURE.
    void expand(CSelectCellInfo* node) {
        ASSERT_NE(node->row, nullptr);
        ASSERT_NE(node->row->GetExpander(), nullptr);
        node->row->OnExpanderTouched(node->row->GetExpander(), 2);
        harness.step();
    }
    // An area of the national tree below parent (the nation for none).
    CAreaInfo* area(int id, int level, const char* name, CAreaInfo* parent, bool direct = false) {
        // The nation, area 0, is added on first use and found again by later calls.
        CAreaInfo* nation = session.GetArea(0);
        if (!nation)
            nation = session.addArea(0, 0, "Nation");
        return session.addArea(id, level, name, parent ? parent : nation,
                               direct ? vqtest::FakeSessionData::Administration::Direct
                                      : vqtest::FakeSessionData::Administration::Ordinary);
    }
    // The first node of the tree with that id.
    static CSelectCellInfo* find(const std::vector<CSelectCellInfo*>& nodes, int id) {
        // Goes depth first and compares ids without the kind, so a grade and a zone with equal ids
        // would be confused and the earlier one returned.
        for (CSelectCellInfo* node : nodes) {
            if (node->id == id)
                return node;
            if (CSelectCellInfo* below = find(node->Children(), id))
                return below;
        }
        return nullptr;
    }

    vqtest::RecordingSessionUser user;
    // Each service object is declared before its registration. Destruction runs in reverse, so the
    // registration ends while the object still exists.
    vqtest::RecordingNames names;
    vqtest::ScopedService<vqNameServices> namesRegistered{&names};
    vqSelectZoneProvider provider;
    vqtest::ScopedService<vqClassToolServices> providerRegistered{&provider};
    cocos2d::CCScene* scene = nullptr;
    std::vector<int> chosen;
    int range = 0;
};

}  // namespace classtoolstest
