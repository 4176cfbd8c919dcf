// Runs that meet the limits of the database and of the script: a database
// that takes no writes (refused before the run), a statement of several
// megabytes and a script line of one megabyte (each statement that fails is
// logged whole and the run goes on to the next one; nothing written before is
// lost).
#include "Rodada.h"
#include "tests/support/Firebird.h"
#include "tests/support/LivroDoScript.h"
#include <gtest/gtest.h>

using namespace qv;
using namespace qv::falhas;
using namespace qv::teste;

namespace {

// A database in read-only mode is refused before anything is written: every
// statement would fail and be logged. The message says how to make it
// writable, and the run after that goes through.
TEST(LimitesDoBanco, BancoSomenteLeituraRecusadoAntesDeTudo) {
    BancoFirebirdTemporario arquivo;
    arquivo.Executa(QStringLiteral("CREATE TABLE JA_EXISTE (ID INTEGER);\nINSERT INTO JA_EXISTE VALUES (7);"));
    const auto gfix = [&](const char *modo) {
        QProcess p;
        p.start(QStringLiteral("gfix"), {QStringLiteral("-mode"), QString::fromLatin1(modo), QStringLiteral("-user"),
                                         QStringLiteral("SYSDBA"), arquivo.Caminho()});
        return p.waitForFinished(60000) && p.exitCode() == 0;
    };
    ASSERT_TRUE(gfix("read_only"));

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
    ASSERT_TRUE(gfix("read_write"));
    Rodada r(arquivo.Caminho());
    const ResultadoExecucao res = r.Roda(script);
    EXPECT_EQ(res.Desfecho, DesfechoExecucao::Concluida);
    EXPECT_EQ(r.Log(res).size(), 1) << r.Log(res).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Consulta(*r.banco.SQLConnection, QStringLiteral("select ID from JA_EXISTE order by ID"), 1),
              (std::vector<QStringList>{{"7"}, {"8"}}));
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
