#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Texture2D;

/// Reads the texels of an atlas entry ("UI/Game:particle_spark") into a texture of their own,
/// or returns nullptr (logged) when there is no such entry.
using AtlasEntryReader = std::function<std::shared_ptr<Texture2D>(const std::string& path)>;

/// Registers the render module's asset loaders: textures from ".png" files (and the scene's
/// renderable components, so one call readies everything drawable). A texture path that names
/// an atlas entry loads that entry alone, through the installed AtlasEntryReader.
void RegisterRenderTypes();

/// Installs the reader of textures named by atlas entries (the UI, which reads atlases, does).
void SetAtlasEntryReader(AtlasEntryReader read);

}  // namespace engine
