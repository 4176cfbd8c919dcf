#pragma once
// The words quorvane-cli puts around its messages, as the built program
// prints them: the error prefix and the start of a usage text.
#include "tests/support/Traducao.h"

namespace qv::teste {

// A message as the commands print an error ("ERROR: " and the message).
inline QString ErroDoCli(const QString &mensagem) { return NoIdiomaDoPrograma("main", "ERROR: %1").arg(mensagem); }

// The start of a command's usage ("Usage: quorvane-cli executa"), or of the
// program's without a command.
inline QString UsoDoCli(const QString &comando = {}) {
    const QString geral = NoIdiomaDoPrograma("main", "Usage: quorvane-cli <command> [arguments]\n"
                                                     "       quorvane-cli --help | -h | --version\n\nCommands:\n");
    return geral.left(geral.indexOf(QLatin1String("quorvane-cli"))) + QStringLiteral("quorvane-cli ") + comando;
}

} // namespace qv::teste
