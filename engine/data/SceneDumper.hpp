#pragma once
#include <string>
#include <vector>

namespace dw {

class GameObject;

// Writes an object subtree as scene data (the loader's own format) from
// the reflected fields of its components: the debug inspector's view, and
// a file the loader reads back to the same objects.
class SceneDumper {
public:
    // {"objects": [ <root> ]}, indented; references to template roots read {"template": name}.
    std::string Dump(const GameObject& root) const;
    // Several root objects (a scene) in one file, so references between them load back too.
    std::string Dump(const std::vector<GameObject*>& roots) const;
};

}  // namespace dw
