/*
 * Fills the label once at start with the "about.version" text, DEEPWAKE_VERSION standing in for
 * its "version" placeholder.
 */
#include "ui/AboutVersion.hpp"

#include "engine/data/Strings.hpp"
#include "engine/ui/Text.hpp"

namespace dw {

DW_COMPONENT(AboutVersion);

void AboutVersion::Reflect(TypeBuilder<AboutVersion>& t) { t.Field("label", &AboutVersion::label); }

void AboutVersion::Start() {
    if (label) label->text = Strings::Format("about.version", {{"version", DEEPWAKE_VERSION}});
}

}  // namespace dw
