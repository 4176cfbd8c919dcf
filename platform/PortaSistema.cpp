#include "PortaSistema.h"
#include "Sinais.h"
#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

namespace qv {

// A pause of the script wakes when a signal asks the run to stop.
void SistemaReal::Dorme(int milissegundos) { DormeAteSinal(milissegundos); }

QDateTime SistemaReal::Agora() const { return QDateTime::currentDateTime(); }

QString SistemaReal::CaminhoPrograma() const { return QCoreApplication::applicationFilePath(); }

bool SistemaReal::AbreNoEditor(const QString &caminho) {
    // The editor gets the signals every program expects, not this one's mask.
    const SinaisLiberadosParaFilhos sinais;
    // The editor variables may carry arguments ("code -w"); they are split
    // into words here and the program is started directly, never by a shell.
    for (const char *variavel : {"VISUAL", "EDITOR"}) {
        const QString valor = qEnvironmentVariable(variavel).trimmed();
        if (valor.isEmpty()) continue;
        QStringList partes = QProcess::splitCommand(valor);
        if (partes.isEmpty()) continue;
        const QString programa = partes.takeFirst();
        if (QProcess::startDetached(programa, partes << caminho)) return true;
    }
    const QString abridor = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    return !abridor.isEmpty() && QProcess::startDetached(abridor, {caminho});
}

} // namespace qv
