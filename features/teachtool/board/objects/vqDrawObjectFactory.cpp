#include "features/teachtool/board/objects/vqDrawObjectFactory.h"

#include "base/vqJson.h"
#include "features/teachtool/board/objects/CTTDrawObjectAngle.h"
#include "features/teachtool/board/objects/CTTDrawObjectAngleNo.h"
#include "features/teachtool/board/objects/CTTDrawObjectLine.h"
#include "features/teachtool/board/objects/CTTDrawObjectQuadrangle.h"
#include "features/teachtool/board/objects/CTTDrawObjectTriangle.h"

namespace {

CTTDrawObjectBase* makeKind(int code) {
    switch (code) {
        case 100:
        case 101:
        case 102:
        case 103:
            return CTTDrawObjectLine::create();
        case 200:
            return CTTDrawObjectAngle::create();
        case 201:
            return CTTDrawObjectAngleNo::create();
        case 300:
            return CTTDrawObjectTriangle::create();
        case 301:
            return CTTDrawObjectRightangledTriangle::create();
        case 302:
            return CTTDrawObjectIsoscelesTriangle::create();
        case 303:
            return CTTDrawObjectRegularTriangle::create();
        case 400:
            return CTTDrawObjectQuadrangle::create();
        case 401:
            return CTTDrawObjectSquare::create();
        case 402:
            return CTTDrawObjectRectangle::create();
        case 403:
            return CTTDrawObjectParallelogram::create();
        case 404:
            return CTTDrawObjectRhomb::create();
        case 405:
            return CTTDrawObjectTrapezoid::create();
        case 406:
            return CTTDrawObjectRightangledTrapezoid::create();
        case 407:
            return CTTDrawObjectIsoscelesTrapezoid::create();
        default:
            return nullptr;
    }
}

}  // namespace

CTTDrawObjectBase* CreateDrawObject(int typeCode) {
    CTTDrawObjectBase* object = makeKind(typeCode);
    if (object != nullptr) {
        object->SetType(typeCode);
    }
    return object;
}

CTTDrawObjectBase* ReadDrawObject(vqJson* record, float sx, float sy) {
    if (record == nullptr) {
        return nullptr;
    }
    vqJsonNode* type = record->findNode("type", false);
    if (type == nullptr || (type->kind != vqJsonNode::kInt && type->kind != vqJsonNode::kInt64)) {
        return nullptr;
    }
    CTTDrawObjectBase* object = CreateDrawObject(static_cast<int>(type->getNumberAsInt64()));
    if (object == nullptr || !object->ReadJson(record, sx, sy)) {
        return nullptr;
    }
    return object;
}
