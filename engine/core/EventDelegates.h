#pragma once

#include "engine/core/Delegate.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string>

namespace engine {

class GameObject;

// The game's event types: ED_<result>_<parameters>, with I int, S string, G/Go object, B bool,
// F float, V2/V3 vectors.
using ED_Void = Delegate<void()>;
using ED_Void_I = Delegate<void(int)>;
using ED_Void_I_I = Delegate<void(int, int)>;
using ED_Void_I_S_G = Delegate<void(int, std::string, GameObject*)>;
using ED_Void_B = Delegate<void(bool)>;
using ED_Void_F = Delegate<void(float)>;
using ED_Void_F_B = Delegate<void(float, bool)>;
using ED_Void_S = Delegate<void(std::string)>;
using ED_Bool_I = Delegate<bool(int)>;
using ED_Void_Go = Delegate<void(GameObject*)>;
using ED_Void_Go_I = Delegate<void(GameObject*, int)>;
using ED_Void_Go_I_B = Delegate<void(GameObject*, int, bool)>;
using ED_Void_V2 = Delegate<void(Vector2)>;
using ED_Void_V3 = Delegate<void(Vector3)>;
using ED_Void_V3_B = Delegate<void(Vector3, bool)>;
using ED_Void_V3_I = Delegate<void(Vector3, int)>;
using ED_Void_V3_I_I = Delegate<void(Vector3, int, int)>;
using ED_Void_V3_I_I_B = Delegate<void(Vector3, int, int, bool)>;
using ED_Void_V3_F = Delegate<void(Vector3, float)>;
using ED_Void_V3_F_F = Delegate<void(Vector3, float, float)>;
using ED_Void_V3_F_F_F_S_S = Delegate<void(Vector3, float, float, float, std::string, std::string)>;

/// One to four parameters of any type, no result.
template <class A>
using ED_1Param = Delegate<void(A)>;
template <class A, class B>
using ED_2Param = Delegate<void(A, B)>;
template <class A, class B, class C>
using ED_3Param = Delegate<void(A, B, C)>;
template <class A, class B, class C, class D>
using ED_4Param = Delegate<void(A, B, C, D)>;

/// A result and zero to four parameters; raising returns the last handler's result.
template <class R>
using ED_0Param_Return = Delegate<R()>;
template <class R, class A>
using ED_1Param_Return = Delegate<R(A)>;
template <class R, class A, class B>
using ED_2Param_Return = Delegate<R(A, B)>;
template <class R, class A, class B, class C>
using ED_3Param_Return = Delegate<R(A, B, C)>;
template <class R, class A, class B, class C, class D>
using ED_4Param_Return = Delegate<R(A, B, C, D)>;

}  // namespace engine
