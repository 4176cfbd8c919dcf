#pragma once
// The one main() of every test program.
#include <QStringList>
#include <functional>

namespace qv::teste {

// A test program can also be started by one of its own tests as the process
// under test (to be killed at a chosen moment, say). Such a mode is named by
// the program's first argument and runs instead of the tests; the function
// gets the arguments after that name and returns the exit status. Register
// it from a static initialiser of the test file:
//   const bool registrado = RegistraModoFilho("--interrompe", RodaEMorre);
using ModoFilho = std::function<int(const QStringList &argumentos)>;
bool RegistraModoFilho(const char *nome, ModoFilho modo);

} // namespace qv::teste
