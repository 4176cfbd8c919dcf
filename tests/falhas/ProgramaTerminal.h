#pragma once
// The terminal program as the fault tests start it: a copy beside settings
// of the test's own, run with no terminal and every Qt message switched on.
#include "Rodada.h"
#include "tests/support/Traducao.h"
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qv::falhas {

// The terminal program copied beside settings of the test's own: it reads
// quorvane.ini beside its own file, so a copy is how a test chooses them.
struct ProgramaTerminal {
    explicit ProgramaTerminal(const Segredos &s = {}) {
        caminho = dir.filePath(QStringLiteral("quorvane-cli"));
        EXPECT_TRUE(QFile::copy(QStringLiteral(QUORVANE_CLI), caminho));
        QFile(caminho).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EscreveIni(dir.path(), s);
    }
    struct Saida {
        bool terminou = false; // ended by itself, not by a signal or the time limit
        int status = -1;
        QString saida, erros;
        QString Tudo() const { return saida + erros; }
    };
    // Runs it in `trabalho` with no terminal; every Qt message category is
    // switched on, so whatever the program or a driver logs is seen too.
    Saida Executa(const QStringList &argumentos, const QString &trabalho, const QByteArray &entrada = {}) const {
        QProcess p;
        QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
        amb.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*=true"));
        p.setProcessEnvironment(amb);
        p.setWorkingDirectory(trabalho);
        p.start(caminho, argumentos);
        p.write(entrada);
        p.closeWriteChannel();
        Saida s;
        s.terminou = p.waitForFinished(180000) && p.exitStatus() == QProcess::NormalExit;
        if (!s.terminou) p.kill();
        s.status = p.exitCode();
        s.saida = QString::fromUtf8(p.readAllStandardOutput());
        s.erros = QString::fromUtf8(p.readAllStandardError());
        return s;
    }
    QTemporaryDir dir;
    QString caminho;
};

// How the program begins the refusal of a run start that found the run lock
// of `base` held, in the build's language, up to the holder it names.
inline QString TravaOcupadaPor(const QString &base) {
    return teste::NoIdiomaDoPrograma(
               "InicioExecucao",
               "Another update of this database is running (%1): it holds the run lock, taken by %2.\n"
               "This run was not started and nothing was changed. Wait for the other update to end; then "
               "start this one again if it is still needed.")
        .section(QStringLiteral("%2"), 0, 0)
        .arg(base);
}

} // namespace qv::falhas
