/*
 * Checks how DROP CHECK_CONSTRAINT and, on SQL Server, DROP CHECK_DEFAULT become an ALTER TABLE
 * drop whose constraint name comes from the engine's catalogue. A test scripts rows for an exact
 * query text, passes one statement through the translator, then compares the resulting text, the
 * flags and the list of queries asked. Answers have to be scripted before the translation, because
 * the look-up happens during it. A look-up without rows suppresses the command, while one that
 * fails has to reach the caller.
 */
#include "Consultas.h"
#include "Tradutor.h"

using namespace qv;
using namespace qv::teste;

namespace {

// One catalogue row with the single column the look-up reads; the column key has to be
// CONSTRAINT_NAME for the name to reach the drop.
Linha Nome(const char *nome) { return Linha{{QStringLiteral("CONSTRAINT_NAME"), QString::fromLatin1(nome)}}; }

struct CasoCheck {
    int motor;
    const char *modelo;  // the engine's catalogue query
    const char *comando; // Oracle's arrives without its ";"
    const char *esperado;
};

// Shared by the found and the not-found tests, so a new engine row is checked both ways. DB2 drops
// with DROP CHECK where the others use DROP CONSTRAINT, and no result carries a ";", whether or
// not the command had one.
const CasoCheck kCasosCheck[] = {
    {MotorInterbase, kCheckFirebird, "DROP CHECK_CONSTRAINT SUBTIPO_TRANSACAO FAT_TIPO_TRANSACAO;",
     "ALTER TABLE FAT_TIPO_TRANSACAO DROP CONSTRAINT FATIPTRA_SUBTRA_CK"},
    {MotorOracle, kCheckOracle, "DROP CHECK_CONSTRAINT SUBTIPO_TRANSACAO FAT_TIPO_TRANSACAO",
     "ALTER TABLE FAT_TIPO_TRANSACAO DROP CONSTRAINT FATIPTRA_SUBTRA_CK"},
    {MotorDB2, kCheckDB2, "DROP CHECK_CONSTRAINT SUBTIPO_TRANSACAO FAT_TIPO_TRANSACAO;",
     "ALTER TABLE FAT_TIPO_TRANSACAO DROP CHECK FATIPTRA_SUBTRA_CK"},
    {MotorSQLServer, kCheckSQLServer, "DROP CHECK_CONSTRAINT SUBTIPO_TRANSACAO FAT_TIPO_TRANSACAO;",
     "ALTER TABLE FAT_TIPO_TRANSACAO DROP CONSTRAINT FATIPTRA_SUBTRA_CK"},
    // Codes beyond the four are treated as Oracle here too.
    {7, kCheckOracle, "DROP CHECK_CONSTRAINT SUBTIPO_TRANSACAO FAT_TIPO_TRANSACAO",
     "ALTER TABLE FAT_TIPO_TRANSACAO DROP CONSTRAINT FATIPTRA_SUBTRA_CK"},
};

} // namespace

TEST(RemocaoRestricoes, CheckEncontradoViraODropDoMotor) {
    for (const CasoCheck &c : kCasosCheck) {
        SCOPED_TRACE(c.motor);
        Roteiro r(c.motor);
        // Consulta takes the table before the column, the reverse of their order in the command.
        const QString consulta =
            Consulta(c.modelo, QStringLiteral("FAT_TIPO_TRANSACAO"), QStringLiteral("SUBTIPO_TRANSACAO"));
        // Several matches: the first row is the one dropped.
        r.banco.Responde(consulta, {Nome("FATIPTRA_SUBTRA_CK"), Nome("OUTRA_CK")});
        const Saida s = r.tradutor.Traduz(QString::fromLatin1(c.comando));
        EXPECT_EQ(s.texto, QString::fromLatin1(c.esperado));
        EXPECT_FALSE(s.bIgnoraComando);
        // The column is cut with the blank that follows it and reported that way, yet the query
        // above holds it without the blank. The table loses only its ";".
        EXPECT_EQ(s.sColuna, QStringLiteral("SUBTIPO_TRANSACAO "));
        EXPECT_EQ(s.sTabela, QStringLiteral("FAT_TIPO_TRANSACAO"));
        // Comparing the whole list also proves that the look-up ran exactly once.
        EXPECT_EQ(r.Consultas(), QStringList{consulta});
        // The translator's second query object is still open when Traduz returns.
        EXPECT_TRUE(r.tradutor.SQL2().Aberto());
    }
}

// With no row scripted the look-up comes back empty. There is no name to drop, so the caller gets
// an empty text and bIgnoraComando set, which tells it to execute nothing.
TEST(RemocaoRestricoes, NadaEncontradoSuprimeOComando) {
    for (const CasoCheck &c : kCasosCheck) {
        SCOPED_TRACE(c.motor);
        Roteiro r(c.motor);
        const Saida s = r.tradutor.Traduz(QString::fromLatin1(c.comando));
        // A null and an empty QString compare equal, so this checks only that there is no text.
        EXPECT_EQ(s.texto, QString());
        EXPECT_TRUE(s.bIgnoraComando);
        EXPECT_EQ(r.Consultas(), QStringList{Consulta(c.modelo, QStringLiteral("FAT_TIPO_TRANSACAO"),
                                                      QStringLiteral("SUBTIPO_TRANSACAO"))});
    }
}

TEST(RemocaoRestricoes, FormasIrregulares) {
    {
        // Any CHECK_CONSTRAINT takes the branch: R is then the whole statement.
        Roteiro r(MotorInterbase);
        // With no DROP CHECK_CONSTRAINT prefix to remove, the first word, SELECT, is taken as the
        // column and the rest, less its ";", as the table.
        const Saida s = r.tradutor.Traduz(QStringLiteral("SELECT * FROM RDB$CHECK_CONSTRAINTS;"));
        EXPECT_TRUE(s.bIgnoraComando);
        EXPECT_EQ(s.texto, QString());
        EXPECT_EQ(s.sColuna, QStringLiteral("SELECT "));
        EXPECT_EQ(r.Consultas(), QStringList{Consulta(kCheckFirebird, QStringLiteral("* FROM RDB$CHECK_CONSTRAINTS"),
                                                      QStringLiteral("SELECT"))});
    }
    {
        // A blank before the ";" stays in the table name of the drop.
        Roteiro r(MotorSQLServer);
        // The look-up is scripted for "T" without the blank, so the query trims the name. The drop
        // does not, hence the two blanks before DROP in the result.
        r.banco.Responde(Consulta(kCheckSQLServer, QStringLiteral("T"), QStringLiteral("C")), {Nome("T_C_CK")});
        EXPECT_EQ(r.tradutor.Texto(QStringLiteral("DROP CHECK_CONSTRAINT C T ;")),
                  QStringLiteral("ALTER TABLE T  DROP CONSTRAINT T_C_CK"));
    }
    {
        // A quote in a name cannot end the query's literal.
        Roteiro r(MotorDB2);
        // Each quote is doubled inside the query's literal: C' is asked for as C'' and T'X as
        // T''X.
        r.tradutor.Traduz(QStringLiteral("DROP CHECK_CONSTRAINT C' T'X;"));
        EXPECT_EQ(r.Consultas(), QStringList{Consulta(kCheckDB2, QStringLiteral("T''X"), QStringLiteral("C''"))});
    }
    {
        // The drop is the whole translation: no rule of the Oracle path runs on it.
        Roteiro r(MotorOracle);
        // Both names hold TIMESTAMP, which the Oracle type mapping would turn into DATE. A drop of
        // CK_DATE on T_DATE would miss the real objects.
        r.banco.Responde(Consulta(kCheckOracle, QStringLiteral("T_TIMESTAMP"), QStringLiteral("C")),
                         {Nome("CK_TIMESTAMP")});
        EXPECT_EQ(r.tradutor.Texto(QStringLiteral("DROP CHECK_CONSTRAINT C T_TIMESTAMP")),
                  QStringLiteral("ALTER TABLE T_TIMESTAMP DROP CONSTRAINT CK_TIMESTAMP"));
    }
}

// SQL Server names a column default itself when the script gives none, as in
// DF__FAT_CLIEN__TIPO__1234, so the name has to be looked up. Found and not found behave as they
// do for a check.
TEST(RemocaoRestricoes, DefaultNoSQLServer) {
    const QString consulta = Consulta(kDefaultSQLServer, QStringLiteral("FAT_CLIENTE"), QStringLiteral("TIPO"));
    {
        Roteiro r(MotorSQLServer);
        r.banco.Responde(consulta, {Nome("DF__FAT_CLIEN__TIPO__1234")});
        const Saida s = r.tradutor.Traduz(QStringLiteral("DROP CHECK_DEFAULT TIPO FAT_CLIENTE;"));
        EXPECT_EQ(s.texto, QStringLiteral("ALTER TABLE FAT_CLIENTE DROP CONSTRAINT DF__FAT_CLIEN__TIPO__1234"));
        EXPECT_FALSE(s.bIgnoraComando);
        EXPECT_EQ(r.Consultas(), QStringList{consulta});
    }
    {
        // A fresh Roteiro has no scripted answer, so the same query now finds nothing.
        Roteiro r(MotorSQLServer);
        const Saida s = r.tradutor.Traduz(QStringLiteral("DROP CHECK_DEFAULT TIPO FAT_CLIENTE;"));
        EXPECT_EQ(s.texto, QString());
        EXPECT_TRUE(s.bIgnoraComando);
        EXPECT_EQ(r.Consultas(), QStringList{consulta});
    }
    // Elsewhere it is an ordinary statement: no look-up, executed as it comes out.
    for (int motor : {MotorInterbase, MotorOracle, MotorDB2}) {
        SCOPED_TRACE(motor);
        Roteiro r(motor);
        const Saida s = r.tradutor.Traduz(QStringLiteral("DROP CHECK_DEFAULT TIPO FAT_CLIENTE;"));
        // The ";" survives on Oracle too: this path does not strip it.
        EXPECT_EQ(s.texto, QStringLiteral("DROP CHECK_DEFAULT TIPO FAT_CLIENTE;"));
        EXPECT_FALSE(s.bIgnoraComando);
        EXPECT_EQ(r.Consultas(), QStringList());
    }
}

// A failed look-up must not pass for an empty one, or the drop would be skipped silently and the
// constraint would stay.
TEST(RemocaoRestricoes, ConsultaQueFalhaChegaAoChamador) {
    Roteiro r(MotorDB2);
    // Only query events fail; returning nullopt lets any other event go through.
    r.banco.FalhaQuando([](const BancoRoteirizado::Evento &e) -> std::optional<QString> {
        if (e.tipo == BancoRoteirizado::Tipo::Consulta) return QStringLiteral("SQL0551N not authorized");
        return std::nullopt;
    });
    EXPECT_THROW(r.tradutor.Traduz(QStringLiteral("DROP CHECK_CONSTRAINT C T;")), Erro);
}
