/*
 * Checks which provider kind a numeric type maps to in the student and the parent edition. One
 * table holds both answers: the editions agree on most rows, while 16, 18, 20 and -1 are Sdk for
 * students and None for parents.
 */
#include "ui/scene/vqAdProviderKinds.h"

#include "base/vqEdition.h"

#include <gtest/gtest.h>

namespace {

using Kind = vqAdProviderKind;

TEST(AdProviderKinds, EachProgramServesItsOwnProviderTypes) {
    struct Case {
        int type;
        Kind student;
        Kind parent;
    } cases[] = {
        {0, Kind::OwnServer, Kind::OwnServer},
        {10, Kind::Ad58, Kind::Ad58},
        {12, Kind::Mobrtb, Kind::Mobrtb},
        {13, Kind::Softad, Kind::Softad},
        {14, Kind::IFly, Kind::IFly},
        {1, Kind::None, Kind::None},
        {9, Kind::None, Kind::None},
        {2, Kind::Sdk, Kind::Sdk},
        {7, Kind::Sdk, Kind::Sdk},
        {17, Kind::Sdk, Kind::Sdk},
        {16, Kind::Sdk, Kind::None},
        {18, Kind::Sdk, Kind::None},
        {20, Kind::Sdk, Kind::None},
        {-1, Kind::Sdk, Kind::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        {
            // The inner block ends this override before the parent one starts, so the two never
            // overlap.
            const vqEdition::ScopedForTest edition(Edition::Student);
            EXPECT_EQ(c.student, vqAdProviderKinds::KindOf(c.type));
        }
        const vqEdition::ScopedForTest edition(Edition::Parent);
        EXPECT_EQ(c.parent, vqAdProviderKinds::KindOf(c.type));
    }
}

}  // namespace
