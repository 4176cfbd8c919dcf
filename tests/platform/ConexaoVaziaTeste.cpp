/*
 * Checks a connection that has no database behind it: queries open normally and give no rows,
 * while anything that would change data is refused. ConexaoVazia follows the same life cycle as a
 * real connection, with Abre, datasets from CriaConjunto, and Fecha closing those datasets.
 * MensagemDaRecusa turns a refusal into its text, so the tests can check that it names what was
 * asked for.
 */
#include "platform/ConexaoVazia.h"
#include <gtest/gtest.h>
#include <functional>

using namespace qv;

namespace {

// The message of the Erro the call raises; a call that raises nothing fails
// the test.
QString MensagemDaRecusa(const std::function<void()> &chamada) {
    // Only Erro counts as a refusal; an exception of another type goes on to the test framework
    // and fails the test there.
    try {
        chamada();
    } catch (const Erro &e) {
        return e.Mensagem();
    }
    ADD_FAILURE() << "nothing was refused";
    return {};
}

} // namespace

TEST(ConexaoVazia, ConsultasSemLinhaEAberturaComoAsOutras) {
    ConexaoVazia c;
    int aposConectar = 0;
    c.AposConectar = [&] { ++aposConectar; };
    EXPECT_FALSE(c.Aberta());
    c.Abre();
    EXPECT_TRUE(c.Aberta());
    EXPECT_EQ(aposConectar, 1);

    auto ds = c.CriaConjunto();
    ds->DefineTexto(QStringLiteral("select RDB$RELATION_NAME from RDB$RELATIONS"));
    ds->Abre();
    EXPECT_TRUE(ds->Aberto());
    EXPECT_FALSE(ds->TemLinha());
    // Even a column named in the query is unknown, since the text is never run and no result has a
    // shape.
    EXPECT_FALSE(ds->TemColuna(QStringLiteral("RDB$RELATION_NAME")));
    ds->Proxima();
    EXPECT_FALSE(ds->TemLinha());
    // Reading a field without a row must throw and name the column, not quietly return a null.
    EXPECT_NE(MensagemDaRecusa([&] {
                  ds->Campo(QStringLiteral("RDB$RELATION_NAME"));
              }).indexOf(QStringLiteral("RDB$RELATION_NAME")),
              -1);
    EXPECT_THROW(ds->CampoIndice(0), Erro);

    // Closing all datasets closes the ones already open, and only those:
    // one opened afterwards stays open.
    auto outro = c.CriaConjunto();
    outro->DefineTexto(QStringLiteral("select 1 from RDB$DATABASE"));
    outro->Abre();
    c.FechaTodosConjuntos();
    EXPECT_FALSE(ds->Aberto());
    EXPECT_FALSE(outro->Aberto());
    // The text set earlier survives the closing, so the dataset opens again without another
    // DefineTexto.
    ds->Abre();
    EXPECT_TRUE(ds->Aberto());
    c.Fecha();
    EXPECT_FALSE(c.Aberta());
    EXPECT_FALSE(ds->Aberto());
    ds->Abre();
    ds->Fecha();
    EXPECT_FALSE(ds->Aberto());
}

// Nothing may look executed where nothing can take effect: each way of
// executing is refused with a message that names what was not executed.
TEST(ConexaoVazia, ExecucoesRecusadasNomeandoOComando) {
    ConexaoVazia c;
    c.Abre();
    auto ds = c.CriaConjunto();
    // The calls are stored as functions and run only in the loop, where each refusal is caught and
    // its message compared with oQue.
    const struct {
        const char *nome;
        QString oQue;
        std::function<void()> chamada;
    } casos[] = {
        {"direct", QStringLiteral("drop table CLIENTES"),
         [&] { c.ExecutaDireto(QStringLiteral("drop table CLIENTES")); }},
        {"routine", QStringLiteral("RECOMPILA"), [&] { c.ChamaRotina(QStringLiteral("RECOMPILA")); }},
        {"prepared", QStringLiteral("insert into T values (:P)"),
         [&] {
             ds->DefineTexto(QStringLiteral("insert into T values (:P)"));
             ds->DefineParametro(QStringLiteral("P"), 1);
             ds->ExecutaPreparado();
         }},
        {"kept", QStringLiteral("update T set A = :A"),
         [&] {
             ds->DefineTexto(QStringLiteral("update T set A = :A"));
             ds->DefineParametro(QStringLiteral("A"), 2);
             ds->ExecutaPreparadoMantido();
         }},
    };
    for (const auto &caso : casos) {
        const QString m = MensagemDaRecusa(caso.chamada);
        EXPECT_TRUE(m.contains(QStringLiteral("was not executed"))) << caso.nome << ": " << m.toStdString();
        EXPECT_TRUE(m.contains(caso.oQue)) << caso.nome << ": " << m.toStdString();
        EXPECT_TRUE(m.contains(QStringLiteral("Name a database"))) << caso.nome << ": " << m.toStdString();
    }
    EXPECT_FALSE(ds->Aberto());
    // This one reports the refusal by returning false instead of throwing, so callers have to look
    // at the result.
    EXPECT_FALSE(c.ExecutaRetido(QStringLiteral("insert into T values (1)")));
}
