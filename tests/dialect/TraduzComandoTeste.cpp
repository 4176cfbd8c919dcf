/*
 * Puts single statements through the translation under several engine codes and checks the text
 * and the out-parameters that come back. Plain input and output pairs go as table rows to Confere;
 * the other cases build a Roteiro, whose scripted connection needs no server. Its Tradutor hands
 * the column and table of one call to the next, so the order of calls within a test counts and
 * each engine starts with a new Roteiro.
 */
#include "Casos.h"

using namespace qv;
using namespace qv::teste;

TEST(TraduzComando, OracleSoMudaTimestampRawEEspacoDeIndices) {
    Confere({
        {MotorOracle, "ALTER TABLE T MODIFY C VARCHAR2(10)", "ALTER TABLE T MODIFY C VARCHAR2(10)"},
        {MotorOracle, "CREATE TABLE T (A NUMBER(4), B CLOB, C DATE, D RAW(5), E TIMESTAMP)",
         "CREATE TABLE T (A NUMBER(4), B CLOB, C DATE, D NUMBER(5), E DATE)"},
        {MotorOracle, "CREATE SEQUENCE S NOCYCLE NOORDER", "CREATE SEQUENCE S NOCYCLE NOORDER"},
        // Any code other than 0, 2 and 3 is Oracle.
        {4, "ALTER TABLE T MODIFY C VARCHAR2(10) NOT NULL", "ALTER TABLE T MODIFY C VARCHAR2(10) NOT NULL"},
        {-1, "CREATE TABLE T (E TIMESTAMP, D RAW(5))", "CREATE TABLE T (E DATE, D NUMBER(5))"},
    });
}

// Conditions are case-sensitive substring tests; replacements ignore case.
TEST(TraduzComando, CondicoesSaoSubstringsComCaixa) {
    Roteiro r(MotorDB2);
    const Saida s = r.tradutor.Traduz(QStringLiteral("alter table t modify c number(5)"));
    EXPECT_EQ(s.texto, QStringLiteral("alter table t modify c NUMERIC(5)"));
    // Traduz enters with "LIXO" here, so an empty value proves that the translation cleared it
    // even though it took no table name from the lower-case statement.
    EXPECT_EQ(s.sTabelaReorg, QString());
    EXPECT_EQ(s.sTabela, QString());
}

TEST(TraduzComando, SaidasFicamComoEntraram) {
    for (int motor : {MotorInterbase, MotorOracle, MotorDB2, MotorSQLServer}) {
        SCOPED_TRACE(motor);
        Roteiro r(motor);
        // Values left by an earlier statement: a plain INSERT keeps them.
        r.tradutor.Traduz(QStringLiteral("ALTER TABLE T MODIFY C NOT NULL;"));
        // This call sets the column and table that the INSERT below must leave alone.
        const Saida antes = r.tradutor.Traduz(QStringLiteral("DROP CHECK_CONSTRAINT COL TAB;"));
        const Saida s = r.tradutor.Traduz(QStringLiteral("INSERT INTO T (A) VALUES (1);"));
        EXPECT_EQ(s.texto, QStringLiteral("INSERT INTO T (A) VALUES (1);"));
        EXPECT_FALSE(s.bIgnoraComando);
        EXPECT_FALSE(s.bAtualizaNullFlag);
        EXPECT_FALSE(s.bPermiteNulo);
        EXPECT_EQ(s.sTabelaReorg, QString());
        // The blank after COL is part of the value, while the table comes without its semicolon.
        EXPECT_EQ(s.sColuna, QStringLiteral("COL "));
        EXPECT_EQ(s.sTabela, antes.sTabela);
        EXPECT_EQ(s.sTabela, QStringLiteral("TAB"));
    }
}

TEST(TraduzComando, CheckConstraintEmQualquerLugarDesviaTudo) {
    // Even inside a longer word, and whatever else the statement holds.
    for (int motor : {MotorInterbase, MotorOracle, MotorDB2, MotorSQLServer}) {
        SCOPED_TRACE(motor);
        Roteiro r(motor);
        const Saida s =
            r.tradutor.Traduz(QStringLiteral("UPDATE RDB$CHECK_CONSTRAINTS SET X = 'VARCHAR2 DATE' WHERE 1 = 0;"));
        EXPECT_TRUE(s.bIgnoraComando);
        EXPECT_EQ(s.texto, QString());
        // One query reaches the connection for each engine, although no text is left to run.
        EXPECT_EQ(r.Consultas().size(), 1);
    }
}
