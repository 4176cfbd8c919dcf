// A run whose ledger could record nothing does not start: a public key that
// seals nothing (all zeros), a ledger table without a column a record fills,
// with a key column too short for the script's keys, or a view in its place.
// Each ran to "completed" with every record failing in silence. The terminal
// program is run on a fresh demo database: it must refuse before any
// statement, name the cause, and end with status 2, the database untouched;
// verifica must say the same beforehand.
// A ledger the script makes itself is looked at before the first keyed
// statement.
#include "ProgramaTerminal.h"
#include "tests/support/Firebird.h"
#include "tests/support/LivroDoScript.h"
#include "tests/support/Traducao.h"
#include <gtest/gtest.h>

using namespace qv;
using namespace qv::falhas;
using namespace qv::teste;

namespace {

// How the program says the ledger is to be made, in its messages about one that is not.
QString Recria() {
    return NoIdiomaDoPrograma("Livro", "The update creates it as a table with the columns GUID_SQL (50 characters, "
                                       "its primary key), SQL_EXECUTADO (a text large object) and DTA_EXECUCAO (a "
                                       "timestamp).");
}

TEST(LivroInutilizavel, RecusadoAntesDeQualquerComandoComACausa) {
    const QString zeros = QString::fromLatin1(QByteArray(32, '\0').toBase64());
    const struct {
        const char *caso;
        QString livro;            // DDL run on the demo database before the run; empty: none
        QString chave;            // the public key of quorvane.ini; empty: a fresh pair's
        QString desfecho, motivo; // outcome= and reason= of the result line
        QString causa;            // what standard error must say; %1 the key's place in quorvane.ini
    } casos[] = {
        {"an all-zero public key",
         {},
         zeros,
         QStringLiteral("no-ledger-key"),
         QStringLiteral("no-ledger-key"),
         NoIdiomaDoPrograma("InicioExecucao",
                            "The ledger public key is not usable (%1): it seals nothing, so no statement could be "
                            "recorded (all zeros, or another point that is no key pair's public half). Put there the "
                            "ChavePublica line that \"quorvane-cli livro chaves\" printed with the secret key support "
                            "keeps.\nThe script was not run.")},
        {"no SQL_EXECUTADO",
         QStringLiteral("CREATE TABLE GER_SQL_EXECUTADO (GUID_SQL VARCHAR(50) NOT NULL PRIMARY KEY, "
                        "DTA_EXECUCAO TIMESTAMP);"),
         {},
         QStringLiteral("refused"),
         QStringLiteral("ledger-unusable"),
         NoIdiomaDoPrograma("Livro", "The ledger GER_SQL_EXECUTADO has no column %1, which every record of the run "
                                     "fills. Add the column, or rename the table so that the update creates it anew, "
                                     "then start the update again. %2")
             .arg(QStringLiteral("SQL_EXECUTADO"), Recria())},
        {"GUID_SQL too short",
         QStringLiteral("CREATE TABLE GER_SQL_EXECUTADO (GUID_SQL VARCHAR(20) NOT NULL PRIMARY KEY, "
                        "SQL_EXECUTADO BLOB SUB_TYPE TEXT NOT NULL, DTA_EXECUCAO TIMESTAMP);"),
         {},
         QStringLiteral("refused"),
         QStringLiteral("ledger-unusable"),
         NoIdiomaDoPrograma("Livro", "The column GUID_SQL of the ledger GER_SQL_EXECUTADO holds %1 characters, and "
                                     "the keys of this update are %2 long: every record of the run would fail. Widen "
                                     "it to 50 characters, as the update creates it, then start the update again.")
             .arg(20)
             .arg(36)},
        {"a view",
         QStringLiteral("CREATE TABLE OUTRA (GUID_SQL VARCHAR(50), SQL_EXECUTADO BLOB SUB_TYPE TEXT, DTA_EXECUCAO "
                        "TIMESTAMP);\nCREATE VIEW GER_SQL_EXECUTADO AS SELECT GUID_SQL, SQL_EXECUTADO, DTA_EXECUCAO "
                        "FROM OUTRA;"),
         {},
         QStringLiteral("refused"),
         QStringLiteral("ledger-unusable"),
         NoIdiomaDoPrograma("Livro", "The ledger GER_SQL_EXECUTADO is a view, not a table: the records of the run "
                                     "cannot be kept in it. Rename or drop the view, so that the update creates the "
                                     "table, then start the update again. %1")
             .arg(Recria())},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const ProgramaTerminal programa;
        const QString ini = programa.dir.filePath(QStringLiteral("quorvane.ini"));
        const QString causa =
            c.causa.contains(QLatin1String("%1"))
                ? c.causa.arg(NoIdiomaDoPrograma("InicioExecucao", "[Livro] ChavePublica of %1").arg(ini))
                : c.causa;
        if (!c.chave.isEmpty()) {
            EscreveArquivo(ini, QStringLiteral("[Banco]\nSenhaPadrao=x\n[Firebird]\nSenhaAdministrador=x\n"
                                               "SenhaAdministradorAlternativa=x\n[Livro]\nChavePublica=%1\n")
                                    .arg(c.chave)
                                    .toUtf8());
        }
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(QStringLiteral("lock"));
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), dir.filePath(QStringLiteral("lock")));
        const QString banco = dir.filePath(QStringLiteral("QUORVANE.FDB"));
        CriaBancoDemo(banco, ambiente);
        const QString conecta = QStringLiteral("CONNECT '%1' USER 'SYSDBA';\n").arg(banco);
        if (!c.livro.isEmpty()) Isql(conecta + c.livro + QStringLiteral("\nCOMMIT;\n"), {}, ambiente);

        qputenv("FIREBIRD_LOCK", QFile::encodeName(dir.filePath(QStringLiteral("lock"))));
        const auto s = programa.Executa(
            {QStringLiteral("executa"), QStringLiteral("/DIR=") + dir.path(), QStringLiteral("/EXE=AUTO")}, dir.path());
        // verifica says beforehand what the run then meets.
        const auto v = programa.Executa({QStringLiteral("verifica"), QStringLiteral("/DIR=") + dir.path()}, dir.path());
        qunsetenv("FIREBIRD_LOCK");
        ASSERT_TRUE(v.terminou) << v.erros.toStdString();
        EXPECT_EQ(v.status, 2) << v.Tudo().toStdString();
        const QString resultado = v.saida.trimmed().section(QLatin1Char('\n'), -1);
        EXPECT_TRUE(resultado.startsWith(QStringLiteral("outcome=") + c.desfecho + QLatin1Char(' ')))
            << v.saida.toStdString();
        EXPECT_TRUE(resultado.contains(QStringLiteral(" reason=") + c.motivo + QLatin1Char(' ')))
            << v.saida.toStdString();
        EXPECT_TRUE(v.saida.contains(NoIdiomaDoPrograma("Verifica", "Verdict:         refused; a run would show:\n")))
            << v.saida.toStdString();
        // verifica indents each line of a cause.
        for (const QString &linha : causa.split(QLatin1Char('\n')))
            EXPECT_TRUE(v.saida.contains(linha)) << v.saida.toStdString();
        ASSERT_TRUE(s.terminou) << s.erros.toStdString();
        EXPECT_EQ(s.status, 2) << s.erros.toStdString();
        EXPECT_TRUE(s.saida.startsWith(QStringLiteral("outcome=") + c.desfecho + QLatin1Char(' ')))
            << s.saida.toStdString();
        EXPECT_TRUE(s.saida.contains(QStringLiteral(" reason=") + c.motivo + QLatin1Char(' ')))
            << s.saida.toStdString();
        EXPECT_TRUE(s.erros.contains(causa)) << s.erros.toStdString();
        // Before any statement: no log, and the database as it was.
        EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("LogExecucao_*")}).isEmpty());
        const QString versao =
            Isql(conecta + QStringLiteral("SET HEADING OFF;\nSELECT VERSAO FROM GER_DBVERSAO;\n"), {}, ambiente);
        EXPECT_EQ(versao.simplified(), QStringLiteral("5.04"));
    }
}

// The ledger of a database no update reached is made by the script's first
// statements; when what they make cannot take a record, the run stops
// before its first keyed statement, and its log says why.
TEST(LivroInutilizavel, LivroFeitoPeloScriptConferidoAntesDoPrimeiroComandoComChave) {
    const QString comChave = QStringLiteral("{GUID_%1}CREATE TABLE DEPOIS_DO_LIVRO (ID INTEGER);").arg(Chave(1));
    const struct {
        const char *caso;
        QStringList script;
        QString inicio, causa; // of the log's last line
    } casos[] = {
        {"made without a column",
         {QStringLiteral("TRY CREATE TABLE GER_SQL_EXECUTADO (GUID_SQL VARCHAR2(50) NOT NULL, DTA_EXECUCAO "
                         "TIMESTAMP);"),
          comChave},
         QStringLiteral("Run stopped after statement 1, line 1 (\"CREATE TABLE GER_SQL_EXECUTADO"),
         QStringLiteral("before its first keyed statement: The ledger GER_SQL_EXECUTADO has no column "
                        "SQL_EXECUTADO")},
        {"not made at all",
         {QStringLiteral("TRY CREATE TABLE GER_SQL_EXECUTADO (GUID_SQL VARCHAR2(50) NOT NULL, NAO_E_TIPO);"), comChave},
         QStringLiteral("Run stopped after statement 1, line 1"),
         QStringLiteral("before its first keyed statement: The ledger GER_SQL_EXECUTADO cannot be read after the "
                        "statements of the update that create it (")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        BancoFirebirdTemporario fdb;
        Rodada r(fdb.Caminho());
        const ResultadoExecucao res = r.Roda(c.script);
        EXPECT_EQ(res.Desfecho, DesfechoExecucao::Recusada);
        EXPECT_EQ(res.Motivo, QStringLiteral("ledger-unusable"));
        EXPECT_EQ(StatusDeSaida(res), 2);
        const QStringList log = r.Log(res);
        ASSERT_EQ(log.size(), 2) << log.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(log[1].startsWith(c.inicio)) << log[1].toStdString();
        EXPECT_TRUE(log[1].contains(c.causa)) << log[1].toStdString();
        ASSERT_FALSE(r.aviso.caixas.empty());
        EXPECT_TRUE(r.aviso.caixas.back().texto.contains(c.causa.mid(c.causa.indexOf(QLatin1Char(':')) + 2)));
        EXPECT_TRUE(Consulta(*r.banco.SQLConnection,
                             QStringLiteral("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'DEPOIS_DO_LIVRO'"),
                             1)
                        .empty())
            << "the keyed statement ran";
    }

    // The script's own ledger passes, and its keyed statement is recorded.
    BancoFirebirdTemporario bom;
    Rodada r2(bom.Caminho());
    const ResultadoExecucao feito = r2.Roda(
        CriaLivro + QStringList{QStringLiteral("{GUID_%1}CREATE TABLE DEPOIS_DO_LIVRO (ID INTEGER);").arg(Chave(1))});
    EXPECT_EQ(feito.Desfecho, DesfechoExecucao::Concluida);
    EXPECT_EQ(StatusDeSaida(feito), 0);
    EXPECT_EQ(Consulta(*r2.banco.SQLConnection, QStringLiteral("select count(*) from GER_SQL_EXECUTADO"), 1),
              (std::vector<QStringList>{{"1"}}));
}

} // namespace
