#include "LogExecucao.h"
#include "Cabecalho.h"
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

namespace {

// The regional long time format without its time zone: the machine's local
// time is what the operator reads it as. Regions write the zone alone, in
// brackets ("H:mm:ss (t)", "h:mm:ss [t]") or after a comma ("HH:mm:ss, t");
// the brackets and the separator go with it. Quoted text stays as it is.
QString FormatoHoraSemZona(const QString &formato) {
    QString r;
    bool aspas = false;
    for (qsizetype i = 0; i < formato.size(); ++i) {
        const QChar c = formato[i];
        if (c == QLatin1Char('\'')) {
            aspas = !aspas;
        } else if (!aspas) {
            const bool entre = c == QLatin1Char('(') || c == QLatin1Char('[');
            const qsizetype inicio = entre ? i + 1 : i;
            qsizetype fim = inicio;
            while (fim < formato.size() && formato[fim] == QLatin1Char('t')) ++fim;
            if (fim > inicio && !entre) {
                i = fim - 1;
                continue;
            }
            const QChar fecha = c == QLatin1Char('(') ? QLatin1Char(')') : QLatin1Char(']');
            if (fim > inicio && fim < formato.size() && formato[fim] == fecha) {
                i = fim;
                continue;
            }
        }
        r += c;
    }
    const auto separador = [](QChar c) { return c.unicode() <= 32 || c == QLatin1Char(','); };
    qsizetype ini = 0, fim = r.size();
    while (ini < fim && separador(r[ini])) ++ini;
    while (fim > ini && separador(r[fim - 1])) --fim;
    return r.mid(ini, fim - ini);
}

} // namespace

QString LinhaCabecalhoLog(const EstadoExecucao &e, const QDateTime &agora, const QString &caminhoPrograma) {
    const QLocale local;
    const QString formatoHora = FormatoHoraSemZona(local.timeFormat(QLocale::LongFormat));
    const QString quando = local.toString(agora.date(), FormatoDataCurta()) + QLatin1Char(' ') +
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
