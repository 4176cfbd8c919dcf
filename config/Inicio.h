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
// /DIR value followed by "/") and the run mode (the last /EXE value).
struct LinhaComando {
    QString DiretorioConfiguracao;
    QString ModoExecucao;
};
LinhaComando LeLinhaComando(const QStringList &argumentos);

// Applies the lines of conexao.dat to the run state (BancoDados, BaseDados,
// sPvUsuarioOracle, UsuarioPadraoFirebird) and returns the update directory
// (key DIRATUALIZACAO, at most 200 characters; "" when absent).
QString AplicaConexaoDat(EstadoExecucao &estado, const QStringList &linhas);

// Where senhabd.dat is looked for inside the update directory.
QString CaminhoArquivoSenha(const QString &diretorioAtualizacao);

inline const QString NomeArquivoConexao = QStringLiteral("conexao.dat");
inline const QString NomeArquivoMarcador = QStringLiteral("TesteDrumeli.txt");
inline const QString NomeArquivoSenha = QStringLiteral("senhabd.dat");

// The whole sequence: switches, marker file, conexao.dat, senhabd.dat,
// ConectaBanco, the two labels and the progress bar (maximum 100, position
// 0). Sets bExecucaoAutomatica and returns it. `avisa`, when given, receives
// notices meant for a terminal user (an unusable password file); they never
// hold a password. Errors reading the settings or password file propagate:
// the rest of the sequence is then skipped.
bool SequenciaInicial(EstadoExecucao &estado, ComponentesBanco &componentes,
                      const Configuracoes &cfg, const QStringList &argumentos, PortaVisao &visao,
                      PortaAviso &aviso, const std::function<void(const QString &)> &avisa = {});

} // namespace qv
