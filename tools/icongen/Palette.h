#pragma once

#include "tools/icongen/Rgba.h"

namespace icongen::palette {

/// The warm colours shared by every sprite, so that atlases drawn apart still match.
inline const Rgba kGreen = Rgba::Hex("#5CC45E");
inline const Rgba kOrange = Rgba::Hex("#FF9A2E");
inline const Rgba kBlue = Rgba::Hex("#3FA2F2");
inline const Rgba kGrey = Rgba::Hex("#A9AEB8");
inline const Rgba kRed = Rgba::Hex("#EF5A4C");
inline const Rgba kGold = Rgba::Hex("#FFC83D");
inline const Rgba kPurple = Rgba::Hex("#A25BE6");
inline const Rgba kTeal = Rgba::Hex("#2EC4B6");
inline const Rgba kPink = Rgba::Hex("#FF6F91");
inline const Rgba kCream = Rgba::Hex("#FFF3DC");
inline const Rgba kParchment = Rgba::Hex("#F6E3C0");
inline const Rgba kWood = Rgba::Hex("#B86B3E");
inline const Rgba kSteel = Rgba::Hex("#C9D0DA");
inline const Rgba kWhite = Rgba::Hex("#FFFFFF");

}  // namespace icongen::palette
