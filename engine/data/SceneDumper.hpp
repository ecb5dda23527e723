#pragma once
#include <string>

namespace dw {

class GameObject;
class TemplateLibrary;

// Writes an object subtree as scene data (the loader's own format) from
// the reflected fields of its components: the debug inspector's view, and
// a file the loader reads back to the same objects.
class SceneDumper {
public:
    // templates, when given, lets references to template roots read {"template": name}.
    explicit SceneDumper(const TemplateLibrary* templates = nullptr) : templates_(templates) {}

    // {"objects": [ <root> ]}, indented.
    std::string Dump(const GameObject& root) const;

private:
    const TemplateLibrary* templates_;
};

}  // namespace dw
