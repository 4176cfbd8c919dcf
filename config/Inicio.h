#pragma once
// The start-up sequence of the main window (its first show), free of
// widgets: the window and the terminal program both run it. The window sets
// its own size and arms its timer when this returns true.
//
// Before calling it the caller has done the creation defaults:
// sPvUsuarioOracle "QRX", SenhadoBanco = Configuracoes::SenhaPadraoBanco, the
// language texts (sPvMsgErroBD among them).
#include "common/EstadoExecucao.h"
#include "config/Configuracoes.h"
#include "platform/PortaAviso.h"
#include "platform/PortaBanco.h"
#include "platform/PortaVisao.h"
#include <QStringList>
#include <functional>

namespace qv {

// What the command line says: the settings directory (empty, or the last
// /DIR value followed by "/"), the run mode (the last /EXE value) and whether
// the run may finish an interrupted run of this update (/RETOMA).
struct LinhaComando {
    QString DiretorioConfiguracao;
    QString ModoExecucao;
    bool Retoma = false;
};
LinhaComando LeLinhaComando(const QStringList &argumentos);

// Whether an argument is a /DIR switch, or a /EXE switch: its ASCII
// upper-cased text holds "/DIR" (or "/EXE") anywhere, as the window takes
// them, so every command of the terminal program reads a command line the
// way the window does. One argument can be both.
bool ChaveDeDiretorio(const QString &argumento);
bool ChaveDeModo(const QString &argumento);

// Applies the lines of conexao.dat to the run state (BancoDados, BaseDados,
// sPvUsuarioOracle, UsuarioPadraoFirebird) and returns the update directory
// (key DIRATUALIZACAO, at most 200 characters; "" when absent).
QString AplicaConexaoDat(EstadoExecucao &estado, const QStringList &linhas);

// Refuses, naming the line, the key and the file, a value of one of the five
// keys that holds a control character (a code below 32, NUL included): such a
// value would be cut or misread wherever it goes next.
void ConfereValoresConexao(const QStringList &linhas, const QString &arquivo);

// The last BANCODADOS line of conexao.dat when it names no engine the
// program knows (it is still taken as SQL Server, as such a line always was):
// a warning naming the line and the file; empty when the line is one of
// INTERBASE, ORACLE, DB2 and SQLSERVER, or there is none.
QString AvisoBancoDados(const QStringList &linhas, const QString &arquivo);

// Why no conexao.dat could be read from the settings directory (as the
// command line gives it): a /DIR= that is no folder, or the file missing
// there; in the words the user needs to fix it.
QString CausaSemConexaoDat(const QString &diretorio);

// Whether a connection failure's message holds the start-up's own cause for
// a database that is not there (conexao.dat names none, or names a file
// that does not exist), in the language the program speaks.
bool FaltaOBancoDados(const QString &mensagem);

// Where senhabd.dat is looked for inside the update directory.
QString CaminhoArquivoSenha(const QString &diretorioAtualizacao);

inline const QString NomeArquivoConexao = QStringLiteral("conexao.dat");
inline const QString NomeArquivoMarcador = QStringLiteral("TesteDrumeli.txt");
inline const QString NomeArquivoSenha = QStringLiteral("senhabd.dat");

// The whole sequence: switches, marker file, conexao.dat, senhabd.dat,
// ConectaBanco, the two labels and the progress bar (maximum 100, position
// 0). Sets bExecucaoAutomatica, and bRetomaExecucao on /RETOMA, and returns
// bExecucaoAutomatica. `avisa`, when given, receives
// notices meant for a terminal user (an unusable password file, a BANCODADOS
// that names no known engine); they never hold a password. Without conexao.dat the connection is still attempted, and
// its error box says first that the file (or the /DIR= folder) is missing.
// Errors reading the settings or password file, and a settings value with a
// control character, propagate: the rest of the sequence is then skipped.
bool SequenciaInicial(EstadoExecucao &estado, ComponentesBanco &componentes, const Configuracoes &cfg,
                      const QStringList &argumentos, PortaVisao &visao, PortaAviso &aviso,
                      const std::function<void(const QString &)> &avisa = {});

} // namespace qv
