// Runs that meet the limits of the database and of the script: a database
// that takes no writes (refused before the run, and by the terminal program
// in the build's language), a statement of several megabytes and a script
// line of one megabyte (each statement that fails is logged whole and the
// run goes on to the next one; nothing written before is lost).
#include "ProgramaTerminal.h"
#include "Rodada.h"
#include "tests/support/Firebird.h"
#include "tests/support/LivroDoScript.h"
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace qv;
using namespace qv::falhas;
using namespace qv::teste;

namespace {

// gfix -mode on a database file no program has open.
bool ModoDoBanco(const QString &arquivo, const char *modo) {
    QProcess p;
    p.start(QStringLiteral("gfix"), {QStringLiteral("-mode"), QString::fromLatin1(modo), QStringLiteral("-user"),
                                     QStringLiteral("SYSDBA"), arquivo});
    return p.waitForFinished(60000) && p.exitCode() == 0;
}

// A database in read-only mode is refused before anything is written: every
// statement would fail and be logged. The message says how to make it
// writable, and the run after that goes through.
TEST(LimitesDoBanco, BancoSomenteLeituraRecusadoAntesDeTudo) {
    BancoFirebirdTemporario arquivo;
    arquivo.Executa(QStringLiteral("CREATE TABLE JA_EXISTE (ID INTEGER);\nINSERT INTO JA_EXISTE VALUES (7);"));
    ASSERT_TRUE(ModoDoBanco(arquivo.Caminho(), "read_only"));

    const QStringList script =
        CriaLivro + QStringList{QStringLiteral("{GUID_%1}INSERT INTO JA_EXISTE VALUES (8);").arg(Chave(2))};
    {
        Rodada r(arquivo.Caminho());
        ResultadoExecucao res;
        ASSERT_NO_THROW(res = r.Roda(script));
        EXPECT_EQ(res.Desfecho, DesfechoExecucao::Recusada);
        EXPECT_TRUE(res.CaminhoLog.isEmpty()) << "no log for a run that was not started";
        ASSERT_EQ(r.aviso.caixas.size(), 1);
        EXPECT_EQ(r.aviso.caixas[0].tipo, QStringLiteral("erro"));
        EXPECT_EQ(r.aviso.caixas[0].texto,
                  QStringLiteral("The database %1 is read-only: an update cannot change anything in it. Make it "
                                 "read-write (gfix -mode read_write, as its owner or SYSDBA), then start the update "
                                 "again.\nThe run was not started and nothing was changed.")
                      .arg(arquivo.Caminho()));
    }
    ASSERT_TRUE(ModoDoBanco(arquivo.Caminho(), "read_write"));
    Rodada r(arquivo.Caminho());
    const ResultadoExecucao res = r.Roda(script);
    EXPECT_EQ(res.Desfecho, DesfechoExecucao::Concluida);
    EXPECT_EQ(r.Log(res).size(), 1) << r.Log(res).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Consulta(*r.banco.SQLConnection, QStringLiteral("select ID from JA_EXISTE order by ID"), 1),
              (std::vector<QStringList>{{"7"}, {"8"}}));
}

// The terminal program says the same refusal in the build's language, not
// in the English it is written in: the whole of it, as the result record's
// message and on standard error, with none of the English left.
TEST(LimitesDoBanco, RecusaDoProgramaNoIdiomaDaConstrucao) {
    BancoFirebirdTemporario arquivo;
    arquivo.Executa(QStringLiteral("CREATE TABLE GER_DBVERSAO (VERSAO VARCHAR(10), RELEASE_BANCO INTEGER);\n"
                                   "INSERT INTO GER_DBVERSAO VALUES ('5.04', 0);"));
    ASSERT_TRUE(ModoDoBanco(arquivo.Caminho(), "read_only"));
    EscreveArquivo(arquivo.Diretorio() + QStringLiteral("/conexao.dat"),
                   QStringLiteral("BANCODADOS=INTERBASE\nDATABASE=%1\n").arg(arquivo.Caminho()).toUtf8());
    const ProgramaTerminal programa;
    QTemporaryDir trabalho;
    const auto s = programa.Executa(
        {QStringLiteral("executa"), QStringLiteral("/DIR=") + arquivo.Diretorio(), QStringLiteral("--json")},
        trabalho.path());
    ASSERT_TRUE(s.terminou) << s.Tudo().toStdString();
    EXPECT_EQ(s.status, 2) << s.Tudo().toStdString();

    const char *ingles = "The database %1 is read-only: an update cannot change anything in it. Make it read-write "
                         "(gfix -mode read_write, as its owner or SYSDBA), then start the update again.\nThe run was "
                         "not started and nothing was changed.";
    const QString esperado = NoIdiomaDoPrograma("InicioExecucao", ingles).arg(arquivo.Caminho());
    EXPECT_NE(esperado, QString::fromUtf8(ingles).arg(arquivo.Caminho())) << "the build speaks the code's English";
    const QJsonObject registro = QJsonDocument::fromJson(s.saida.toUtf8()).object();
    EXPECT_EQ(registro[QStringLiteral("reason")].toString(), QStringLiteral("read-only")) << s.Tudo().toStdString();
    EXPECT_EQ(registro[QStringLiteral("message")].toString().toStdString(), esperado.toStdString());
    EXPECT_TRUE(s.erros.contains(esperado)) << s.Tudo().toStdString();
    for (const char *trecho : {"is read-only", "Make it read-write", "nothing was changed"})
        EXPECT_FALSE(s.Tudo().contains(QLatin1String(trecho))) << trecho << "\n" << s.Tudo().toStdString();
    EXPECT_TRUE(QDir(trabalho.path()).isEmpty()) << "no log for a run that was not started";
}

// A literal of `tamanho` characters in lines of `porLinha`, with a marker at
// each end so a cut shows.
QStringList Literal(int tamanho, int porLinha, QString &inteiro) {
    QString corpo = QStringLiteral("<inicio>");
    while (corpo.size() < tamanho - 5) corpo += QStringLiteral("abcdefghij0123456789_");
    corpo.truncate(tamanho - 5);
    corpo += QStringLiteral("<fim>");
    inteiro = corpo;
    QStringList linhas;
    for (int i = 0; i < corpo.size(); i += porLinha) linhas << corpo.mid(i, porLinha);
    return linhas;
}

TEST(LimitesDoBanco, ComandoDeMegabytesELinhaDeUmMegabyte) {
    BancoFirebirdTemporario arquivo;
    Rodada r(arquivo.Caminho());

    // Several megabytes in lines of 128 KB, as a long literal is written.
    QString grande;
    QStringList linhasGrandes = Literal(3 * 1024 * 1024, 128 * 1024, grande);
    linhasGrandes.first().prepend(QStringLiteral("{GUID_%1}INSERT INTO GRANDE VALUES (1, '").arg(Chave(2)));
    linhasGrandes.last().append(QStringLiteral("');"));
    QString linhaMega;
    Literal(1024 * 1024, 1024 * 1024, linhaMega);

    QStringList script = CriaLivro;
    script << QStringLiteral("{GUID_%1}CREATE TABLE GRANDE (ID INTEGER, TEXTO CLOB);").arg(Chave(1)) << linhasGrandes
           << QStringLiteral("{GUID_%1}INSERT INTO GRANDE VALUES (2, 'depois do grande');").arg(Chave(3))
           << QStringLiteral("// ") + linhaMega + QStringLiteral(";")
           << QStringLiteral("{GUID_%1}INSERT INTO GRANDE VALUES (3, '").arg(Chave(4)) + linhaMega +
                  QStringLiteral("');")
           << QStringLiteral("{GUID_%1}INSERT INTO GRANDE VALUES (4, 'depois da linha');").arg(Chave(5));
    ResultadoExecucao res;
    ASSERT_NO_THROW(res = r.Roda(script));
    EXPECT_EQ(res.Desfecho, DesfechoExecucao::Concluida);

    // The engine refuses statements this long; each refusal is logged with
    // the whole statement, so nothing of it is lost to the reader of the log.
    const QStringList log = r.Log(res);
    ASSERT_EQ(log.size(), 3) << log.size();
    const QString prefixo2 = QStringLiteral(" GUID: %1 - Comando: INSERT INTO GRANDE VALUES (1, '").arg(Chave(2));
    EXPECT_TRUE(log[1].startsWith(prefixo2)) << log[1].left(200).toStdString();
    // The reader joins the lines with one blank each.
    QString juntado;
    for (int i = 0; i < grande.size(); i += 128 * 1024)
        juntado += (i ? QStringLiteral(" ") : QString()) + grande.mid(i, 128 * 1024);
    EXPECT_EQ(log[1].mid(prefixo2.size(), juntado.size()), juntado);
    EXPECT_TRUE(log[1].contains(QStringLiteral("<fim>');  Erro:  ")));
    const QString prefixo4 = QStringLiteral(" GUID: %1 - Comando: INSERT INTO GRANDE VALUES (3, '").arg(Chave(4));
    EXPECT_TRUE(log[2].startsWith(prefixo4 + linhaMega + QStringLiteral("');  Erro:  ")))
        << log[2].left(200).toStdString();

    // And the run went on past each of them.
    EXPECT_EQ(Consulta(*r.banco.SQLConnection, QStringLiteral("select ID from GRANDE order by ID"), 1),
              (std::vector<QStringList>{{"2"}, {"4"}}));
    EXPECT_EQ(
        Consulta(*r.banco.SQLConnection, QStringLiteral("select GUID_SQL from GER_SQL_EXECUTADO order by GUID_SQL"), 1),
        (std::vector<QStringList>{{Chave(1)}, {Chave(3)}, {Chave(5)}}));
}

} // namespace
