/*
 * Turns numeric type codes into whiteboard objects, either new ones or ones restored from a JSON
 * record. Both ways go through the table of kinds: makeKind finds the entry whose range holds the
 * code and calls its create function, and CreateDrawObject then stores the code in the object.
 * ReadDrawObject takes the code from the record's "type" and lets the object read the rest itself.
 * A new kind needs an entry in the table, with a range that does not overlap another, since the
 * first match wins.
 */
#include "features/teachtool/board/objects/vqDrawObjectFactory.h"

#include "base/vqJson.h"
#include "features/teachtool/board/objects/CTTDrawObjectAngle.h"
#include "features/teachtool/board/objects/CTTDrawObjectAngleNo.h"
#include "features/teachtool/board/objects/CTTDrawObjectArc.h"
#include "features/teachtool/board/objects/CTTDrawObjectCircle.h"
#include "features/teachtool/board/objects/CTTDrawObjectCoord.h"
#include "features/teachtool/board/objects/CTTDrawObjectGroup.h"
#include "features/teachtool/board/objects/CTTDrawObjectLine.h"
#include "features/teachtool/board/objects/CTTDrawObjectPolygon.h"
#include "features/teachtool/board/objects/CTTDrawObjectQuadrangle.h"
#include "features/teachtool/board/objects/CTTDrawObjectRightPolygon.h"
#include "features/teachtool/board/objects/CTTDrawObjectSolids.h"
#include "features/teachtool/board/objects/CTTDrawObjectSprite.h"
#include "features/teachtool/board/objects/CTTDrawObjectTriangle.h"

namespace {

// A range of type codes, both ends included, and the function that makes their object.
struct Kind {
    int first, last;
    CTTDrawObjectBase* (*make)();
};

// Gives every kind the same function type: each create returns a pointer to its own class, which
// could not be stored in the table directly, while this wrapper converts it to the base.
template <typename T>
CTTDrawObjectBase* make() {
    return T::create();
}

const Kind kKinds[] = {
    {1, 1, make<CTTDrawObjectImage>},
    {100, 103, make<CTTDrawObjectLine>},
    {200, 200, make<CTTDrawObjectAngle>},
    {201, 201, make<CTTDrawObjectAngleNo>},
    {300, 300, make<CTTDrawObjectTriangle>},
    {301, 301, make<CTTDrawObjectRightangledTriangle>},
    {302, 302, make<CTTDrawObjectIsoscelesTriangle>},
    {303, 303, make<CTTDrawObjectRegularTriangle>},
    {400, 400, make<CTTDrawObjectQuadrangle>},
    {401, 401, make<CTTDrawObjectSquare>},
    {402, 402, make<CTTDrawObjectRectangle>},
    {403, 403, make<CTTDrawObjectParallelogram>},
    {404, 404, make<CTTDrawObjectRhomb>},
    {405, 405, make<CTTDrawObjectTrapezoid>},
    {406, 406, make<CTTDrawObjectRightangledTrapezoid>},
    {407, 407, make<CTTDrawObjectIsoscelesTrapezoid>},
    {500, 500, make<CTTDrawObjectPolygon>},
    {501, 501, make<CTTDrawObjectRightPolygon>},
    {600, 600, make<CTTDrawObjectCircle>},
    {601, 601, make<CTTDrawObjectEllipse>},
    {602, 602, make<CTTDrawObjectSemicircle>},
    {603, 603, make<CTTDrawObjectArc>},
    {604, 604, make<CTTDrawObjectSector>},
    {700, 700, make<CTTDrawObjectCube>},
    {701, 701, make<CTTDrawObjectCuboid>},
    {702, 702, make<CTTDrawObjectCylinder>},
    {703, 703, make<CTTDrawObjectCone>},
    {704, 704, make<CTTDrawObjectTruncatedCone>},
    {705, 705, make<CTTDrawObjectspheroid>},
    {706, 706, make<CTTDrawObjectTriangularPyramid>},
    {707, 707, make<CTTDrawObjectRectangularPyramid>},
    {708, 708, make<CTTDrawObjectCrossPlane>},
    {800, 800, make<CTTDrawObjectCoord>},
    {900, 900, make<CTTDrawObjectGroup>},
};

CTTDrawObjectBase* makeKind(int code) {
    for (const Kind& kind : kKinds) {
        if (code >= kind.first && code <= kind.last) {
            return kind.make();
        }
    }
    return nullptr;
}

}  // namespace

CTTDrawObjectBase* CreateDrawObject(int typeCode) {
    CTTDrawObjectBase* object = makeKind(typeCode);
    if (object != nullptr) {
        // The code is stored because the class alone does not tell it: 100 to 103 all make a
        // CTTDrawObjectLine.
        object->SetType(typeCode);
    }
    return object;
}

CTTDrawObjectBase* ReadDrawObject(vqJson* record, float sx, float sy) {
    if (record == nullptr) {
        return nullptr;
    }
    vqJsonNode* type = record->findNode("type", false);
    // A record whose "type" is absent or is not stored as an integer is refused before anything is
    // created.
    if (type == nullptr || (type->kind != vqJsonNode::kInt && type->kind != vqJsonNode::kInt64)) {
        return nullptr;
    }
    CTTDrawObjectBase* object = CreateDrawObject(static_cast<int>(type->getNumberAsInt64()));
    // A refused object is not deleted here: it is already autoreleased, so the pool drops it, and
    // a delete would free it twice.
    if (object == nullptr || !object->ReadJson(record, sx, sy)) {
        return nullptr;
    }
    return object;
}
