#pragma once
// The sub-commands of quorvane-cli. Each lives in a file of its own in this
// folder and registers itself with a static Registro.
#include <QStringList>
#include <QTextStream>

namespace qv::cli {

// Runs with the arguments after the sub-command's name; returns the exit status.
using FuncaoComando = int (*)(const QStringList &argumentos);

struct Registro {
    Registro(const char *nome, const char *resumo, FuncaoComando funcao);
};

QTextStream &Saida(); // standard output, UTF-8
QTextStream &Erros(); // standard error, UTF-8

} // namespace qv::cli
