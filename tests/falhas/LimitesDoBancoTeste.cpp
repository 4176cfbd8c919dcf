// Runs that meet the limits of the database and of the script: a database
// that takes no writes, a statement of several megabytes and a script line of
// one megabyte. Each statement that fails is logged whole and the run goes
// on to the next one; nothing written before is lost.
#include "Rodada.h"
#include "tests/support/Firebird.h"
#include "tests/support/LivroDoScript.h"
#include <gtest/gtest.h>

using namespace qv;
using namespace qv::falhas;
using namespace qv::teste;

namespace {

TEST(LimitesDoBanco, BancoSomenteLeituraRegistraCadaEscritaRecusada) {
    BancoFirebirdTemporario arquivo;
    arquivo.Executa(QStringLiteral("CREATE TABLE JA_EXISTE (ID INTEGER);\nINSERT INTO JA_EXISTE VALUES (7);"));
    QProcess gfix;
    gfix.start(QStringLiteral("gfix"), {QStringLiteral("-mode"), QStringLiteral("read_only"), QStringLiteral("-user"),
                                        QStringLiteral("SYSDBA"), arquivo.Caminho()});
    ASSERT_TRUE(gfix.waitForFinished(60000));
    ASSERT_EQ(gfix.exitCode(), 0) << gfix.readAll().toStdString();

    Rodada r(arquivo.Caminho());
    QStringList script = CriaLivro;
    script << QStringLiteral("{GUID_%1}CREATE TABLE NOVA (ID INTEGER);").arg(Chave(1))
           << QStringLiteral("{GUID_%1}INSERT INTO JA_EXISTE VALUES (8);").arg(Chave(2))
           << QStringLiteral("UPDATE JA_EXISTE SET ID = 9;");
    ResultadoExecucao res;
    ASSERT_NO_THROW(res = r.Roda(script));
    EXPECT_EQ(res.Desfecho, DesfechoExecucao::Concluida);
    const QStringList log = r.Log(res);
    ASSERT_EQ(log.size(), 4) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log[1].startsWith(
        QStringLiteral(" GUID: %1 - Comando: CREATE TABLE NOVA (ID INTEGER);  Erro:  ").arg(Chave(1))));
    EXPECT_TRUE(log[2].startsWith(
        QStringLiteral(" GUID: %1 - Comando: INSERT INTO JA_EXISTE VALUES (8);  Erro:  ").arg(Chave(2))));
    EXPECT_TRUE(log[3].startsWith(QStringLiteral("Comando: UPDATE JA_EXISTE SET ID = 9;  Erro:  ")));
    for (const QString &l : log.mid(1)) EXPECT_TRUE(l.contains(QLatin1String("read-only"))) << l.toStdString();
    EXPECT_EQ(Consulta(*r.banco.SQLConnection, QStringLiteral("select ID from JA_EXISTE"), 1),
              (std::vector<QStringList>{{"7"}}));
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
