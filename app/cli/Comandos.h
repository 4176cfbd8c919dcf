#pragma once
// The sub-commands of quorvane-cli, each in a file of its own in this folder,
// and what they share. The command table itself is in main.cpp: a new
// command is one function declared here and one row there.
#include <QCommandLineParser>
#include <QStringList>
#include <QTextStream>
#include <optional>

namespace qv {
class PortaSistema;
}

namespace qv::cli {

QTextStream &Saida(); // standard output, UTF-8
QTextStream &Erros(); // standard error, UTF-8

// Exit statuses every command keeps to: 2 for arguments it refuses.
constexpr int StatusUso = 2;

// The system services executa's run uses (the sleep of the script's pause,
// the clock, the program's path): the real ones, from SistemaDoPrograma.cpp.
// The suite links these commands a second time with services of its own.
PortaSistema &SistemaDoPrograma();

// Each runs with the arguments after the command's name and returns the exit
// status.
int Executa(const QStringList &argumentos);
int Traduz(const QStringList &argumentos);
int Senha(const QStringList &argumentos);
int ChavesLivro(const QStringList &argumentos);
int Verifica(const QStringList &argumentos);
int Confere(const QStringList &argumentos);
int Lote(const QStringList &argumentos);

// The command that finishes an update this program left part-way in the
// settings folder `diretorio` (as /DIR= gave it; empty: the current one):
// executa with /DIR= made absolute, --retoma and `opcoes`, quoted for a shell.
QString ComandoQueTermina(const QString &diretorio, const QStringList &opcoes);
// Why `pasta` cannot take a run's log (missing, no folder, not writable), or
// nothing when it can.
std::optional<QString> RecusaPastaLog(const QString &pasta);

// Reads a command's arguments with Qt's parser, which must hold the
// command's options; --help and -h are added here. `uso` is the command's
// usage text, printed whole for --help. Returns the status to end with when
// the command must not go on: 0 after --help (usage on standard output), 2
// for an unknown option or a missing value (the parser's message and the
// usage on standard error). Nothing is connected, read or written before
// this has returned nothing.
std::optional<int> LeArgumentos(QCommandLineParser &parser, const QString &uso, const QStringList &argumentos);

// A message as the commands print an error: "ERROR: " before it, in the
// build's language.
QString ComoErro(const QString &mensagem);

// The refusal of an argument the parser cannot judge (a stray word, a second
// file): the message and the usage on standard error; returns 2.
int RecusaArgumentos(const QString &mensagem, const QString &uso);

} // namespace qv::cli
