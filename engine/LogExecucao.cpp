#include "LogExecucao.h"
#include "common/Erro.h"
#include <QFileInfo>
#include <QLocale>

namespace qv {

void LogExecucao::Abre(const QString &caminho) {
    Fecha();
    arquivo_.setFileName(caminho);
    if (!arquivo_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Erro(QStringLiteral("The log file %1 cannot be created: %2").arg(caminho, arquivo_.errorString()));
    linhas_ = 0;
}

void LogExecucao::Escreve(const QString &linha) {
    const QByteArray bytes = (linha + QStringLiteral("\r\n")).toUtf8();
    if (!arquivo_.isOpen() || arquivo_.write(bytes) != bytes.size() || !arquivo_.flush())
        throw Erro(QStringLiteral("The log file %1 cannot be written: %2").arg(arquivo_.fileName(), arquivo_.errorString()));
    ++linhas_;
}

void LogExecucao::Fecha() {
    if (arquivo_.isOpen()) arquivo_.close();
}

QString CaminhoLog(const EstadoExecucao &e, const QString &caminhoPrograma) {
    if (e.iPvIdioma == 2) return QFileInfo(caminhoPrograma).absolutePath() + QLatin1Char('/') + e.sPvNomeLog;
    return e.sPvNomeLog;
}

QString LinhaCabecalhoLog(const EstadoExecucao &e, const QDateTime &agora, const QString &caminhoPrograma) {
    // The regional short date and long time, the zone left out: the machine's
    // local time is what the operator reads it as.
    const QLocale local;
    QString formatoHora = local.timeFormat(QLocale::LongFormat);
    formatoHora.remove(QLatin1Char('t'));
    formatoHora = formatoHora.trimmed();
    const QString quando = local.toString(agora.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                           local.toString(agora.time(), formatoHora);
    return e.sPvMsgBase + QStringLiteral(": ") + e.BaseDados + QLatin1Char(' ') + e.sPvMsgData +
           QStringLiteral(": ") + quando + QStringLiteral(" Script: ") + caminhoPrograma;
}

QString LinhaFalhaComando(const EstadoExecucao &e, const QString &chave, const QString &comando,
                          const QString &mensagem) {
    const QString parteChave = chave.isEmpty() ? QString() : QStringLiteral(" GUID: ") + chave + QStringLiteral(" - ");
    return parteChave + e.sPvMsgComando + QLatin1Char(' ') + comando + QStringLiteral("  ") + e.sPvMsgErro +
           QStringLiteral("  ") + mensagem;
}

} // namespace qv
