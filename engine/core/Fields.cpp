/*
 * Names value kinds for messages. FieldTypeOf passes only what ValueKind returns, and each of
 * those kinds has its own case; enumerations, references, lists and structs are named elsewhere
 * and would get "value" here.
 */
#include "engine/core/Fields.h"

namespace engine::detail {

const char* ValueKindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool: return "bool";
    case FieldKind::Int: return "int";
    case FieldKind::Int64: return "64-bit int";
    case FieldKind::Float: return "float";
    case FieldKind::String: return "string";
    case FieldKind::Vector2: return "Vector2";
    case FieldKind::Vector3: return "Vector3";
    case FieldKind::Vector4: return "Vector4";
    case FieldKind::Quaternion: return "rotation";
    case FieldKind::Color: return "colour";
    case FieldKind::Rect: return "Rect";
    default: return "value";
  }
}

}  // namespace engine::detail
