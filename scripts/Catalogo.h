#pragma once
// The update script the program carries: nine units Script1 .. Script9 of 11
// text slots each, cut from the script source when the program is built, and
// the language of the build's texts. Nothing of the script is read from disk
// at run time.
#include "scripts/MontaScript.h"
#include <array>
#include <string_view>

namespace qv {

using TextoScriptUnidade = std::array<std::u16string_view, SlotsPorUnidade>;

namespace Script1 {
extern const TextoScriptUnidade TextoScript;
}
namespace Script2 {
extern const TextoScriptUnidade TextoScript;
}
namespace Script3 {
extern const TextoScriptUnidade TextoScript;
}
namespace Script4 {
extern const TextoScriptUnidade TextoScript;
}
namespace Script5 {
extern const TextoScriptUnidade TextoScript;
}
namespace Script6 {
extern const TextoScriptUnidade TextoScript;
}
namespace Script7 {
extern const TextoScriptUnidade TextoScript;
}
namespace Script8 {
extern const TextoScriptUnidade TextoScript;
}
namespace Script9 {
extern const TextoScriptUnidade TextoScript;
}

// Language of every text of the build: 1 Portuguese, 2 Spanish.
extern const int Idioma;

// The 99 slots in catalogue order: Script1 slots 1 to 11, then Script2, ...
std::array<QStringView, SlotsCatalogo> SlotsDoCatalogo();

// A new list with the embedded script's lines, for one run.
QStringList MontaStringComandos();

} // namespace qv
