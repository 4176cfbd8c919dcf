#pragma once
// The execution log: one file per run, a header line naming the database,
// the time and the program, then one line per reported failure. Lines end
// with CR LF, the text is UTF-8, and every line goes to the operating system
// as soon as it is written, so a run that dies keeps what it logged.
#include "common/EstadoExecucao.h"
#include <QDateTime>
#include <QFile>
#include <QString>

namespace qv {

class LogExecucao {
public:
    // Creates the file (an older one of the same name is replaced); raises
    // qv::Erro with a message naming the file when it cannot.
    void Abre(const QString &caminho);
    // Appends one line; raises qv::Erro when it cannot be written.
    void Escreve(const QString &linha);
    void Fecha();
    bool Aberto() const { return arquivo_.isOpen(); }
    QString Caminho() const { return arquivo_.fileName(); }
    int Linhas() const { return linhas_; }

private:
    QFile arquivo_;
    int linhas_ = 0;
};

// Where the log of this run goes: beside the program in Spanish, else the
// bare name, that is, the current directory.
QString CaminhoLog(const EstadoExecucao &e, const QString &caminhoPrograma);

// Base: <location> Data: <short date> <long time> Script: <program>
QString LinhaCabecalhoLog(const EstadoExecucao &e, const QDateTime &agora, const QString &caminhoPrograma);
// [ GUID: <key> - ]Comando: <statement>  Erro:  <message>
QString LinhaFalhaComando(const EstadoExecucao &e, const QString &chave, const QString &comando,
                          const QString &mensagem);
// The same without the key part, for the maintenance statements.
inline QString LinhaFalhaManutencao(const EstadoExecucao &e, const QString &comando, const QString &mensagem) {
    return LinhaFalhaComando(e, QString(), comando, mensagem);
}

} // namespace qv
