// A run whose Firebird server dies under it: the statements after the loss
// fail and every one of them is logged, what was done before it stays in the
// database, and the run after the server is back finishes with a clean log,
// because the ledger remembers what had taken effect.
#include "Rodada.h"
#include "tests/support/Firebird.h"
#include "tests/support/LivroDoScript.h"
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
        ResultadoExecucao res;
        ASSERT_NO_THROW(res = r.Roda(Script()));
        EXPECT_EQ(r.sistema.pausas.size(), 2u);
        // Worked through to its end with failures: the terminal program's
        // status 1. The renewal at the end found the server back.
        EXPECT_EQ(res.Desfecho, DesfechoExecucao::Concluida);
        EXPECT_EQ(res.FalhasRegistradas, 4);
        const QStringList log = r.Log(res);
        ASSERT_EQ(log.size(), 5) << log.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(log[0].startsWith(QStringLiteral("Base: ") + base)) << log[0].toStdString();
        const QString esperadas[] = {
            QStringLiteral(" GUID: %1 - Comando: CREATE TABLE DEPOIS (ID INTEGER);  Erro:  ").arg(Chave(3)),
            QStringLiteral(" GUID: %1 - Comando: INSERT INTO DEPOIS VALUES (2);  Erro:  ").arg(Chave(4)),
            QStringLiteral(" GUID: %1 - Comando: CREATE TABLE OUTRA (ID INTEGER);  Erro:  ").arg(Chave(5)),
            QStringLiteral(" GUID: %1 - Comando: INSERT INTO DEPOIS VALUES (3);  Erro:  ").arg(Chave(6)),
        };
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(log[i + 1].startsWith(esperadas[i])) << log[i + 1].toStdString();
            // The user reads why: the driver's message follows.
            EXPECT_GT(log[i + 1].size(), esperadas[i].size() + 5) << log[i + 1].toStdString();
        }
        EXPECT_TRUE(r.aviso.caixas.empty());

        // What took effect before the loss is there, and so is its ledger.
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

} // namespace
