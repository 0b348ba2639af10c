#pragma once
// What the frame atlases and the bitmap fonts share in reading their JSON descriptors: their
// integer fields and the image they name.
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace engine {

class Texture;

// An integer field of a descriptor record, or `fallback` when absent or not a number. Clamped
// so an absurd number in a hand-written descriptor cannot overflow the cast.
int descriptorInt(const nlohmann::json& record, const char* key, int fallback);

// The image a descriptor names: the file beside the descriptor when there is one, else the
// name through the resource search.
std::shared_ptr<Texture> descriptorImage(const std::string& image, const std::string& descriptorPath);

}  // namespace engine
