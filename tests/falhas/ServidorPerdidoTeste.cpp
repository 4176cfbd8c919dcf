// A run whose Firebird server dies under it: the first statement after the
// loss fails, is logged and stops the run, what was done before it stays in
// the database, and the run after the server is back finishes with a clean
// log, because the ledger remembers what had taken effect.
#include "Demo.h"
#include "ProgramaTerminal.h"
#include "Rodada.h"
#include "tests/support/Firebird.h"
#include "tests/support/Traducao.h"
#include "tests/support/LivroDoScript.h"
#include "tests/support/Traducao.h"
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

using namespace qv;
using namespace qv::falhas;
using namespace qv::teste;

namespace {

QStringList Script() {
    QStringList s = CriaLivro;
    s << QStringLiteral("{GUID_%1}CREATE TABLE ANTES (ID INTEGER);").arg(Chave(1))
      << QStringLiteral("{GUID_%1}INSERT INTO ANTES VALUES (1);").arg(Chave(2))
      << QStringLiteral("ESPERA;") // the server is killed here
      << QStringLiteral("{GUID_%1}CREATE TABLE DEPOIS (ID INTEGER);").arg(Chave(3))
      << QStringLiteral("{GUID_%1}INSERT INTO DEPOIS").arg(Chave(4)) << QStringLiteral("VALUES (2);")
      << QStringLiteral("{GUID_%1}CREATE TABLE OUTRA (ID INTEGER);").arg(Chave(5))
      << QStringLiteral("ESPERA;") // and started again here: the run's connection stays lost
      << QStringLiteral("{GUID_%1}INSERT INTO DEPOIS VALUES (3);").arg(Chave(6));
    return s;
}

TEST(ServidorPerdido, RodadaRegistraCadaFalhaEAReexecucaoTerminaLimpa) {
    Segredos segredos;
    ServidorFirebird servidor(segredos.administrador);
    const QString base = servidor.Endereco(servidor.CriaBanco(QStringLiteral("LOJA.FDB")));

    {
        Rodada r(base);
        r.sistema.aoDormir = [&] { r.sistema.pausas.size() == 1 ? servidor.Para() : servidor.Inicia(); };
        // The first statement on the lost connection stops the run: going on,
        // a server back in time for a reconnection would take the rest and
        // the statements in between would be missing for good.
        try {
            r.Roda(Script());
            ADD_FAILURE() << "the run went on without its server";
        } catch (const Erro &e) {
            EXPECT_TRUE(e.Mensagem().startsWith(
                QStringLiteral("The connection to the database was lost working on statement 6, line 10 (\"CREATE "
                               "TABLE DEPOIS (ID INTEGER);\"): ")))
                << e.what();
            EXPECT_TRUE(e.Mensagem().endsWith(QStringLiteral("finish it with the same update and --retoma (/RETOMA "
                                                             "in the window).")))
                << e.what();
        }
        EXPECT_EQ(r.sistema.pausas.size(), 1u);
        const QStringList logs = QDir(r.dir.path()).entryList({QStringLiteral("LogExecucao_*.txt")}, QDir::Files);
        ASSERT_EQ(logs.size(), 1);
        const QStringList log = LinhasDoLog(QDir(r.dir.path()).filePath(logs.first()));
        ASSERT_EQ(log.size(), 3) << log.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(log[0].startsWith(QStringLiteral("Base: ") + base)) << log[0].toStdString();
        EXPECT_TRUE(log[2].startsWith(QStringLiteral("Run stopped: The connection to the database was lost")))
            << log[2].toStdString();
        const QString esperada =
            QStringLiteral(" GUID: %1 - Comando: CREATE TABLE DEPOIS (ID INTEGER);  Erro:  ").arg(Chave(3));
        EXPECT_TRUE(log[1].startsWith(esperada)) << log[1].toStdString();
        // The user reads why: the driver's message follows.
        EXPECT_GT(log[1].size(), esperada.size() + 5) << log[1].toStdString();
        EXPECT_TRUE(r.aviso.caixas.empty());
    }
    servidor.Inicia();
    {
        // What took effect before the loss is there, and so is its ledger.
        Rodada r(base);
        r.banco.SQLConnection->DefinePerfil(PerfilFirebird(base, r.segredos.administrador));
        r.banco.SQLConnection->Abre();
        ConexaoBanco &c = *r.banco.SQLConnection;
        EXPECT_EQ(Consulta(c, QStringLiteral("select ID from ANTES"), 1), (std::vector<QStringList>{{"1"}}));
        EXPECT_EQ(Consulta(c, QStringLiteral("select GUID_SQL from GER_SQL_EXECUTADO order by GUID_SQL"), 1),
                  (std::vector<QStringList>{{Chave(1)}, {Chave(2)}}));
    }

    // Again, with the server up all along: the keyed statements that had
    // taken effect fail, but the ledger keeps them out of the log.
    Rodada r(base);
    r.sistema.agora = r.sistema.agora.addSecs(60);
    const ResultadoExecucao res = r.Roda(Script());
    EXPECT_EQ(res.Desfecho, DesfechoExecucao::Concluida);
    EXPECT_EQ(res.FalhasRegistradas, 0) << r.Log(res).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(r.Log(res).size(), 1);
    ConexaoBanco &c = *r.banco.SQLConnection;
    EXPECT_EQ(Consulta(c, QStringLiteral("select ID from DEPOIS order by ID"), 1),
              (std::vector<QStringList>{{"2"}, {"3"}}));
    EXPECT_EQ(Consulta(c, QStringLiteral("select count(*) from GER_SQL_EXECUTADO"), 1),
              (std::vector<QStringList>{{"6"}}));
}

// The private server dies while the update runs: whatever fails next outside
// the per-statement trap (a translation reading the catalogue, the ledger
// look-up, the renewal at the end) ends the run naming the statement.
TEST(ServidorPerdido, TerminalNomeiaOComandoEAConexaoPerdida) {
    Segredos segredos;
    ProgramaTerminal programa(segredos);
    ServidorFirebird servidor(segredos.administrador);
    Demo demo;
    EscreveArquivo(demo.dir.filePath(QStringLiteral("conexao.dat")),
                   QStringLiteral("BANCODADOS=INTERBASE\nDATABASE=%1\n").arg(servidor.Endereco(demo.caminho)).toUtf8());
    QProcess p;
    p.setWorkingDirectory(demo.dir.path());
    p.start(programa.caminho,
            {QStringLiteral("executa"), QStringLiteral("/DIR=") + demo.dir.path(), QStringLiteral("/EXE=AUTO")});
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForStarted(10000));
    QString erros;
    QElapsedTimer relogio;
    relogio.start();
    while (!erros.contains(teste::NoIdiomaDoPrograma("Executa", "Version: %1").arg(QString())) &&
           relogio.elapsed() < 60000 && p.state() == QProcess::Running) {
        p.waitForReadyRead(100);
        erros += QString::fromUtf8(p.readAllStandardError());
    }
    QThread::msleep(1000);
    ASSERT_EQ(p.state(), QProcess::Running) << erros.toStdString();
    servidor.Para();
    const bool terminou = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit;
    if (!terminou) p.kill();
    erros += QString::fromUtf8(p.readAllStandardError());
    EXPECT_TRUE(terminou) << erros.right(2000).toStdString();
    EXPECT_EQ(p.exitCode(), 2) << erros.right(2000).toStdString();
    // The program's own words: the cause, where the run was, what to do next.
    const QString perdida = NoIdiomaDoPrograma(
        "ExecutaScript", "The connection to the database was lost %1: %2. The database may be left part-way through "
                         "the update: once it can be reached again, finish it with the same update and --retoma "
                         "(/RETOMA in the window).");
    const QString onde = NoIdiomaDoPrograma("ExecutaScript", "working on statement %1, line %2 (\"%3\")");
    const auto entre = [](const QString &texto, const QString &de, const QString &ate) {
        const qsizetype inicio = texto.indexOf(de) + de.size();
        return texto.mid(inicio, texto.indexOf(ate, inicio) - inicio);
    };
    const qsizetype i = erros.indexOf(perdida.left(perdida.indexOf(QStringLiteral("%1"))) +
                                      onde.left(onde.indexOf(QStringLiteral("%1"))));
    ASSERT_GE(i, 0) << erros.right(3000).toStdString();
    const QString linha = erros.mid(i, erros.indexOf(QLatin1Char('\n'), i) - i);
    EXPECT_TRUE(linha.contains(entre(onde, QStringLiteral("%1"), QStringLiteral("%2"))) &&
                linha.contains(entre(onde, QStringLiteral("%2"), QStringLiteral("%3"))))
        << linha.toStdString();
    EXPECT_TRUE(linha.endsWith(perdida.mid(perdida.indexOf(QStringLiteral("%2")) + 2)))
        << "says what to do next: " << linha.toStdString();
}

} // namespace
