#pragma once

namespace shop {

// Installs Qt's own Russian texts into the running application: the base
// library's (dialogs, the command-line parser, …) and Qt Quick's (its
// controls and dialogs), from Qt's translations folder. Once per process;
// quietly does without a catalogue that is not installed.
void installQtTranslations();

} // namespace shop
