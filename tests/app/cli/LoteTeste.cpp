// lote on real Firebird: a mixed set of settings folders, each database
// decided and updated as executa would, a second pass with --retoma, and a
// batch stopped by SIGINT that one lote --retoma finishes.
#include "tests/support/Arquivos.h"
#include "tests/support/Firebird.h"
#include "tests/support/TextosCli.h"
#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// Runs the lote command over folders holding Firebird databases and checks the JSON record of each
// folder, then the version left in the databases. The fixture creates the databases under raiz_,
// starts the program in trabalho_, where its logs are counted, and hands the same environment to
// isql and to the program. Roda gathers one run into a Lote, with the records keyed by folder
// name, and can call back while the process is still running, which is how the second test sends
// its signal. In both tests the order of runs matters: a --retoma run picks up the state that the
// run before it left in the databases.
struct Lote {
    int status = -1;
    QString saida, erros;
    QMap<QString, QJsonObject> porPasta; // folder name -> its record
    QString Relato() const {
        return QStringLiteral("status %1\nstdout:\n%2\nstderr:\n%3").arg(status).arg(saida, erros);
    }
};

// Each test a lock folder of its own for every embedded engine it starts.
class CliLote : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so trava_ is a different folder each time.
    // Demo, Versao and Roda pass ambiente_ on, so it has to be filled before the first of them is
    // called.
    void SetUp() override {
        ambiente_ = QProcessEnvironment::systemEnvironment();
        ambiente_.insert(QStringLiteral("FIREBIRD_LOCK"), trava_.path());
    }
    QString Pasta(const QString &nome) const {
        // mkpath also succeeds on a folder that is already there, so the tests call Pasta again
        // just to get the path of a folder that Demo made.
        QDir(raiz_.path()).mkpath(nome);
        return raiz_.filePath(nome);
    }
    QString Demo(const QString &nome, const QString &versao = {}) const {
        const QString arquivo = Pasta(nome) + QStringLiteral("/QUORVANE.FDB");
        teste::CriaBancoDemo(arquivo, ambiente_);
        // Without a version the demo database keeps its own, which the first test expects to be
        // 5.04. Overwriting VERSAO imitates another state without running an update: 5.05 is
        // reported as current, 5.05X as interrupted earlier.
        if (!versao.isEmpty())
            teste::Isql(QStringLiteral("CONNECT '%1' USER 'SYSDBA';\nUPDATE GER_DBVERSAO SET VERSAO = '%2';\nCOMMIT;\n")
                            .arg(arquivo, versao),
                        {}, ambiente_);
        return arquivo;
    }
    QString Versao(const QString &arquivo) const {
        // The prefix marks the value among the other lines isql prints. From "V=5.05" the first
        // section keeps what follows the mark, the second cuts at the line end, and trimmed drops
        // padding. With no such line the result is empty and the caller's comparison fails.
        return teste::Isql(QStringLiteral("CONNECT '%1' USER 'SYSDBA';\nSELECT 'V=' || VERSAO FROM GER_DBVERSAO;\n")
                               .arg(arquivo),
                           {}, ambiente_)
            .section(QStringLiteral("V="), 1)
            .section(QLatin1Char('\n'), 0, 0)
            .trimmed();
    }
    // Starts lote in the work folder; `durante`, when given, is called as
    // standard error grows and may signal the process.
    Lote Roda(const QStringList &argumentos, const std::function<void(const QString &, qint64)> &durante = {}) const {
        QProcess p;
        p.setProcessEnvironment(ambiente_);
        p.setWorkingDirectory(trabalho_.path());
        Lote l;
        if (durante)
            QObject::connect(&p, &QProcess::readyReadStandardError, [&] {
                // This slot runs inside waitForFinished, so the process is still alive and can be
                // signalled. It takes what has arrived so far, and the final read below appends
                // the rest, so l.erros ends up with the full text.
                l.erros += QString::fromUtf8(p.readAllStandardError());
                durante(l.erros, p.processId());
            });
        p.start(QStringLiteral(QUORVANE_CLI), QStringList{QStringLiteral("lote")} + argumentos);
        p.closeWriteChannel();
        if (!p.waitForFinished(180000)) {
            ADD_FAILURE() << "lote did not finish within 180 s";
            // The second wait lets QProcess notice the end of the killed process before its status
            // and output are read.
            p.kill();
            p.waitForFinished();
        }
        // exitCode means nothing after a crash or a kill, so -1 stands for those and cannot be
        // mistaken for a status the program returned.
        l.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        l.saida = QString::fromUtf8(p.readAllStandardOutput());
        l.erros += QString::fromUtf8(p.readAllStandardError());
        for (const QString &linha : l.saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            // A line that is not JSON parses to an empty object, so porPasta is meaningful just
            // for runs given --json.
            const QJsonObject o = QJsonDocument::fromJson(linha.toUtf8()).object();
            // The key is the last part of the path, "novo1" for ".../novo1". Two folders with the
            // same last part would overwrite each other, so the tests give each a different name.
            l.porPasta.insert(QDir(o[QStringLiteral("folder")].toString()).dirName(), o);
        }
        return l;
    }
    int Logs() const { return int(QDir(trabalho_.path()).entryList({QStringLiteral("LogExecucao_*")}).size()); }

    QTemporaryDir raiz_, trabalho_, trava_;
    QProcessEnvironment ambiente_;
};

TEST_F(CliLote, ConjuntoMistoESegundaPassagemComRetoma) {
    const QString novo1 = Demo(QStringLiteral("novo1")), novo2 = Demo(QStringLiteral("novo2"));
    Demo(QStringLiteral("atual"), QStringLiteral("5.05"));
    const QString meio = Demo(QStringLiteral("meio"), QStringLiteral("5.05X"));
    Pasta(QStringLiteral("vazio"));
    teste::ServidorFirebird servidor(QStringLiteral("s"));
    const QString noServidor = servidor.CriaBanco(QStringLiteral("LOJA.FDB"));
    teste::EscreveArquivo(Pasta(QStringLiteral("parado")) + QStringLiteral("/conexao.dat"),
                          ("BANCODADOS=INTERBASE\nDATABASE=" + servidor.Endereco(noServidor) + "\n").toUtf8());
    // Stopped once conexao.dat has been written, the server leaves a well-formed address with
    // nobody behind it, which the table below expects as server-unreachable.
    servidor.Para();
    // A folder naming novo1's database again, by another path to the same file.
    teste::EscreveArquivo(Pasta(QStringLiteral("copia")) + QStringLiteral("/conexao.dat"),
                          QStringLiteral("BANCODADOS=INTERBASE\nDATABASE=%1/../novo1/QUORVANE.FDB\n")
                              .arg(Pasta(QStringLiteral("copia")))
                              .toUtf8());
    // The folder copia is left out: together with novo1 it would make the program refuse the whole
    // batch, as the next run shows.
    QStringList pastas;
    for (const char *p : {"novo1", "novo2", "atual", "meio", "vazio", "parado"})
        pastas << Pasta(QString::fromLatin1(p));

    const Lote duplicado = Roda({Pasta(QStringLiteral("novo1")), Pasta(QStringLiteral("copia"))});
    EXPECT_EQ(duplicado.status, 2) << qPrintable(duplicado.Relato());
    // The refusal names both folders (the database's path, canonical, is not compared here).
    const QString mesmoBanco =
        teste::NoIdiomaDoPrograma("Lote", "the folders %1 and %2 name the same database (%3): "
                                          "two runs of one database cannot both go on. Give "
                                          "each database once; nothing was run.")
            .arg(Pasta(QStringLiteral("novo1")), Pasta(QStringLiteral("copia")), QStringLiteral("QVBANCO"));
    // QVBANCO marks where the database path would stand, and the expected text is cut there. Both
    // folder names come before the cut, so they are still compared.
    EXPECT_TRUE(
        duplicado.erros.contains(teste::ErroDoCli(mesmoBanco.left(mesmoBanco.indexOf(QStringLiteral("QVBANCO"))))))
        << qPrintable(duplicado.Relato());
    EXPECT_TRUE(duplicado.saida.isEmpty());
    // The duplicate has to be found before a run starts, so no log may exist yet. The databases
    // are also still untouched for the next run.
    EXPECT_EQ(Logs(), 0);

    const Lote primeira =
        Roda(QStringList{QStringLiteral("--paralelo"), QStringLiteral("3"), QStringLiteral("--json")} + pastas);
    // The batch ends with 2 although three folders finish at 5.05: one is refused and two cannot
    // connect.
    EXPECT_EQ(primeira.status, 2) << qPrintable(primeira.Relato());
    const struct {
        const char *pasta, *desfecho, *motivo, *antes, *depois;
    } esperados[] = {
        {"novo1", "completed", "updated", "5.04", "5.05"},
        {"novo2", "completed", "updated", "5.04", "5.05"},
        {"atual", "current", "already-current", "5.05", "5.05"},
        {"meio", "refused", "interrupted-earlier", "5.05X", "5.05X"},
        {"vazio", "not-connected", "settings-missing", "", ""},
        {"parado", "not-connected", "server-unreachable", "", ""},
    };
    // A missing record would read as an empty object below and fail field by field, so the count
    // is settled first.
    ASSERT_EQ(primeira.porPasta.size(), 6) << qPrintable(primeira.Relato());
    for (const auto &e : esperados) {
        const QJsonObject o = primeira.porPasta.value(QString::fromLatin1(e.pasta));
        EXPECT_EQ(o[QStringLiteral("outcome")].toString(), QLatin1String(e.desfecho)) << e.pasta;
        EXPECT_EQ(o[QStringLiteral("reason")].toString(), QLatin1String(e.motivo)) << e.pasta;
        EXPECT_EQ(o[QStringLiteral("version_before")].toString(), QLatin1String(e.antes)) << e.pasta;
        // The two folders that never connect have no version to compare afterwards.
        if (*e.depois) {
            EXPECT_EQ(o[QStringLiteral("version_after")].toString(), QLatin1String(e.depois)) << e.pasta;
        }
        EXPECT_EQ(o[QStringLiteral("failures")].toInt(), 0) << e.pasta;
    }
    // The table is on standard error beside the JSON lines; the logs where executa puts them.
    EXPECT_TRUE(primeira.erros.contains(teste::NoIdiomaDoPrograma("Lote", "FOLDER"))) << qPrintable(primeira.Relato());
    EXPECT_EQ(
        QFileInfo(primeira.porPasta.value(QStringLiteral("novo1"))[QStringLiteral("log")].toString()).absolutePath(),
        QFileInfo(trabalho_.path()).absoluteFilePath());
    EXPECT_TRUE(primeira.erros.contains(QStringLiteral("--retoma"))) << qPrintable(primeira.Relato());

    // With --retoma the half-updated meio is finished, and the databases updated by the first run
    // are now current. The status stays 2 because vazio and parado still cannot connect.
    const Lote segunda = Roda(QStringList{QStringLiteral("--retoma"), QStringLiteral("--json")} + pastas);
    EXPECT_EQ(segunda.status, 2) << qPrintable(segunda.Relato());
    const QJsonObject m = segunda.porPasta.value(QStringLiteral("meio"));
    EXPECT_EQ(m[QStringLiteral("outcome")].toString(), QStringLiteral("completed")) << qPrintable(segunda.Relato());
    EXPECT_EQ(m[QStringLiteral("version_after")].toString(), QStringLiteral("5.05"));
    for (const char *p : {"novo1", "novo2", "atual"})
        EXPECT_EQ(segunda.porPasta.value(QString::fromLatin1(p))[QStringLiteral("outcome")].toString(),
                  QStringLiteral("current"))
            << p;
    // Asks the databases themselves, so the result does not rest on the records alone.
    for (const QString &arquivo : {novo1, novo2, meio})
        EXPECT_EQ(Versao(arquivo), QStringLiteral("5.05")) << qPrintable(arquivo);
}

TEST_F(CliLote, SinalNoMeioERetomaTermina) {
    QStringList pastas, arquivos;
    for (const char *p : {"a", "b", "c"}) {
        arquivos << Demo(QString::fromLatin1(p));
        pastas << Pasta(QString::fromLatin1(p));
    }
    // Two run at a time: once both have created their logs (they are under
    // way), SIGINT; the third never starts.
    bool sinalizado = false;
    // With three folders and two places, one folder has to wait, and that is the one expected as
    // not-started.
    const Lote parado =
        Roda(QStringList{QStringLiteral("--paralelo"), QStringLiteral("2"), QStringLiteral("--json")} + pastas,
             [&](const QString &, qint64 pid) {
                 // The first output on standard error may come before both logs exist, so the
                 // callback polls every 50 ms for up to 30 s. Once the signal is sent, sinalizado
                 // makes later calls do nothing. If kill fails it stays false, and the next output
                 // tries again.
                 QElapsedTimer t;
                 t.start();
                 while (!sinalizado && Logs() < 2 && t.elapsed() < 30000) QThread::msleep(50);
                 if (!sinalizado && Logs() >= 2) sinalizado = ::kill(pid_t(pid), SIGINT) == 0;
             });
    // The checks below describe an interrupted batch and would mislead if the signal had not been
    // sent.
    ASSERT_TRUE(sinalizado) << qPrintable(parado.Relato());
    EXPECT_EQ(parado.status, 2) << qPrintable(parado.Relato());
    ASSERT_EQ(parado.porPasta.size(), 3) << qPrintable(parado.Relato());
    EXPECT_EQ(parado.porPasta.value(QStringLiteral("c"))[QStringLiteral("outcome")].toString(),
              QStringLiteral("not-started"));
    for (const char *p : {"a", "b"}) {
        const QJsonObject o = parado.porPasta.value(QString::fromLatin1(p));
        EXPECT_EQ(o[QStringLiteral("outcome")].toString(), QStringLiteral("interrupted")) << p;
        // An interrupted folder has status 3 in its own record, while the batch as a whole ends
        // with 2.
        EXPECT_EQ(o[QStringLiteral("exit_status")].toInt(), 3) << p;
    }

    // One command has to deal with both kinds of leftover: a and b stopped midway and c not begun.
    // Without --json, the exit status and the databases are what gets checked.
    const Lote retomado = Roda(QStringList{QStringLiteral("--retoma")} + pastas);
    EXPECT_EQ(retomado.status, 0) << qPrintable(retomado.Relato());
    for (const QString &arquivo : arquivos) EXPECT_EQ(Versao(arquivo), QStringLiteral("5.05")) << qPrintable(arquivo);
}

} // namespace
