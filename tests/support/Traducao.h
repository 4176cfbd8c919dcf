#pragma once
// What a program built from this tree says for one text of the code. The
// programs install the build's translations; the suite's own test programs
// do not, so their in-process cases read the code's English. A case that
// reads a program's output looks the program's texts up here.
#include <QString>

namespace qv::teste {

QString NoIdiomaDoPrograma(const char *contexto, const char *texto);
// The same, up to its first placeholder: how a program's message begins.
QString InicioNoIdiomaDoPrograma(const char *contexto, const char *texto);

} // namespace qv::teste
