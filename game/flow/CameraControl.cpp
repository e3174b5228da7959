/*
 * Exposes the scene's two cameras as named fields and toggles the home view, if one is set.
 */
#include "game/flow/CameraControl.h"

#include "engine/core/Fields.h"

namespace game {

void CameraControl::DeclareFields(engine::Fields& f) {
  f.Add("StartCamera", &CameraControl::StartCamera);
  f.Add("GametCamera", &CameraControl::GametCamera);
}

void CameraControl::ShowStartCamera(bool show) {
  if (StartCamera) StartCamera->SetActive(show);
}

}  // namespace game
