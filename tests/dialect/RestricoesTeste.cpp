/*
 * Covers what the translator does to constraints and indexes on Firebird and DB2. On Firebird a
 * CHECK with an IN list is widened to accept NULL when the catalogue says the column is nullable.
 * On DB2 names are fitted to 18 characters, and a check's name is also looked up until a free one
 * is found. DB2 translations also keep a counter in the translator's state, which lasts from one
 * call to the next, and report which table needs a reorganisation. Expected queries are compared
 * in full, so an extra or missing look-up fails a test.
 */
#include "Consultas.h"
#include "Tradutor.h"

using namespace qv;
using namespace qv::teste;

namespace {
const char *const kCheckPecKit =
    "ALTER TABLE PEC_KIT ADD CONSTRAINT PECKIT_TIPO_CK CHECK (TIPO IN ('A', 'C', 'K', 'R', 'O', 'M'));";
// The two blanks after TIPO are expected: the column is held with its trailing blank and the added
// text begins with another.
const char *const kCheckPecKitNulo =
    "ALTER TABLE PEC_KIT ADD CONSTRAINT PECKIT_TIPO_CK CHECK (TIPO  IS NULL OR TIPO  IN ('A', 'C', 'K', 'R', 'O', "
    "'M'));";
} // namespace

// The flag decides: NULL or 0 means nullable and the check is widened, 1 means NOT NULL and it
// stays. Without a row nothing is known of the column, so the check stays as well.
TEST(Restricoes, FirebirdCheckAceitaNuloSoEmColunaNula) {
    const QString consulta = Consulta(kNullFlagFirebird, QStringLiteral("PEC_KIT"), QStringLiteral("TIPO"));
    const struct {
        // Two levels of absence: QVariant() is a row whose flag is NULL, nullopt is no row at all,
        // and they give opposite results.
        std::optional<QVariant> flag; // RDB$NULL_FLAG, or no row
        const char *esperado;
    } casos[] = {
        {QVariant(), kCheckPecKitNulo}, // a nullable column has no flag at all
        {QVariant(0), kCheckPecKitNulo},
        {QVariant(1), kCheckPecKit},
        {std::nullopt, kCheckPecKit},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.esperado);
        Roteiro r(MotorInterbase);
        if (c.flag) r.banco.Responde(consulta, {Linha{{QStringLiteral("NULL_FLAG"), *c.flag}}});
        const Saida s = r.tradutor.Traduz(QString::fromLatin1(kCheckPecKit));
        EXPECT_EQ(s.texto, QString::fromLatin1(c.esperado));
        // Both names are reported with the blank that followed them in the statement, but the
        // query uses them without it.
        EXPECT_EQ(s.sTabela, QStringLiteral("PEC_KIT "));
        EXPECT_EQ(s.sColuna, QStringLiteral("TIPO "));
        EXPECT_FALSE(s.bAtualizaNullFlag || s.bIgnoraComando);
        // The catalogue is asked once in each case, even when the check ends up unchanged.
        EXPECT_EQ(r.Consultas(), QStringList{consulta});
    }
    // Without "))" the condition is not of the widened form: left as written.
    Roteiro r(MotorInterbase);
    EXPECT_EQ(r.tradutor.Texto(QStringLiteral("ALTER TABLE T ADD CONSTRAINT C CHECK (X = 'A');")),
              QStringLiteral("ALTER TABLE T ADD CONSTRAINT C CHECK (X = 'A');"));
    // Other engines never widen.
    Roteiro db2(MotorDB2);
    // A flag of 0 would widen the check on Firebird, so the engine alone explains why DB2 leaves
    // it.
    db2.banco.Responde(consulta, {Linha{{QStringLiteral("NULL_FLAG"), 0}}});
    EXPECT_FALSE(db2.tradutor.Texto(QString::fromLatin1(kCheckPecKit)).contains(QStringLiteral("IS NULL")));
}

// The name has 21 characters. Without underscores OFICESTOPSERVSITUCK still has 19, so one
// character is cut from the front to reach 18. If that name is taken, its first 15 characters get
// a number, which leaves room for three digits within the limit.
TEST(Restricoes, DB2NomeDeCheckAjustadoEUnico) {
    const char *comando =
        "ALTER TABLE OFI_CESTA_PSERV ADD CONSTRAINT OFICESTOPSERV_SITU_CK CHECK (SITUACAO IN ('A', 'B'));";
    // The column argument stays empty: a check's name is looked up by table and name only.
    auto consulta = [](const char *m) {
        return Consulta(kNomeCheckDB2, QStringLiteral("OFI_CESTA_PSERV"), {}, QString::fromLatin1(m));
    };
    auto comNome = [&](const char *m) {
        return QString::fromLatin1(comando).replace(QStringLiteral("OFICESTOPSERV_SITU_CK"), QString::fromLatin1(m));
    };
    // Any row means the name is taken. Its content does not matter, as "X" is none of the names
    // asked for.
    const Linha tomado{{QStringLiteral("CONSTRAINT_NAME"), QStringLiteral("X")}};
    {
        // Free at once: underscores out, then the first character.
        Roteiro r(MotorDB2);
        const Saida s = r.tradutor.Traduz(QString::fromLatin1(comando));
        EXPECT_EQ(s.texto, comNome("FICESTOPSERVSITUCK"));
        EXPECT_EQ(r.Consultas(), QStringList{consulta("FICESTOPSERVSITUCK")});
        // The counter moves once per statement, not once per name tried; the case with two taken
        // names below also ends at 1.
        EXPECT_EQ(r.tradutor.estado.ContaIndicesDB2, 1);
        EXPECT_EQ(s.sTabelaReorg, QString());
    }
    {
        // Taken names: 15 characters and a counter.
        Roteiro r(MotorDB2);
        r.banco.Responde(consulta("FICESTOPSERVSITUCK"), {tomado});
        r.banco.Responde(consulta("FICESTOPSERVSIT1"), {tomado});
        EXPECT_EQ(r.tradutor.Texto(QString::fromLatin1(comando)), comNome("FICESTOPSERVSIT2"));
        EXPECT_EQ(r.Consultas(), (QStringList{consulta("FICESTOPSERVSITUCK"), consulta("FICESTOPSERVSIT1"),
                                              consulta("FICESTOPSERVSIT2")}));
        EXPECT_EQ(r.tradutor.estado.ContaIndicesDB2, 1);
    }
    {
        // Every name taken: the search stops at 999 without asking for it.
        Roteiro r(MotorDB2);
        // The query for an empty name, less its last character, is the beginning shared by the
        // queries for every candidate, so all of them find a row.
        r.banco.RespondePrefixo(consulta("").chopped(1), {tomado});
        EXPECT_EQ(r.tradutor.Texto(QString::fromLatin1(comando)), comNome("FICESTOPSERVSIT999"));
        const QStringList consultas = r.Consultas();
        // One query for the fitted name plus suffixes 1 to 998 make 999. ASSERT stops the test
        // here on a mismatch, since last() needs a list that is not empty.
        ASSERT_EQ(consultas.size(), 999);
        EXPECT_EQ(consultas.last(), consulta("FICESTOPSERVSIT998"));
    }
}

// Fitting applies only above 18 characters, but the uniqueness look-up runs for any name found,
// even one that fitting has emptied.
TEST(Restricoes, DB2RegrasDoNomeDeCheck) {
    const struct {
        // An empty string here is not the same as nullptr: it expects a query that asks for an
        // empty name.
        const char *entrada, *esperado, *nomeConsultado; // nullptr: no query
        int contador;
    } casos[] = {
        // At most 18 characters keeps its underscores but is still made unique.
        {"ALTER TABLE T ADD CONSTRAINT GERSQL_CK CHECK (A > 0);",
         "ALTER TABLE T ADD CONSTRAINT GERSQL_CK CHECK (A > 0);", "GERSQL_CK", 1},
        // A leading digit becomes "A".
        {"ALTER TABLE T ADD CONSTRAINT 1ABC_CK CHECK (A > 0);", "ALTER TABLE T ADD CONSTRAINT AABC_CK CHECK (A > 0);",
         "AABC_CK", 1},
        // No name: nothing happens, not even the count.
        {"ALTER TABLE T ADD CONSTRAINT CHECK (A > 0);", "ALTER TABLE T ADD CONSTRAINT CHECK (A > 0);", nullptr, 0},
        // The first occurrence is replaced, even inside the table name.
        {"ALTER TABLE XOFICESTOPSERV_SITU_CK ADD CONSTRAINT OFICESTOPSERV_SITU_CK CHECK (A > 0);",
         "ALTER TABLE XFICESTOPSERVSITUCK ADD CONSTRAINT OFICESTOPSERV_SITU_CK CHECK (A > 0);", "FICESTOPSERVSITUCK",
         1},
        // Only underscores, over 18: fitting leaves nothing, which takes the name's place.
        {"ALTER TABLE T ADD CONSTRAINT ___________________ CHECK (A > 0);",
         "ALTER TABLE T ADD CONSTRAINT  CHECK (A > 0);", "", 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.entrada);
        Roteiro r(MotorDB2);
        EXPECT_EQ(r.tradutor.Texto(QString::fromLatin1(c.entrada)), QString::fromLatin1(c.esperado));
        // The third word is the table as written. In the case where the replacement lands inside
        // the table name, the query still carries the original XOFICESTOPSERV_SITU_CK.
        const QString tabela = QString::fromLatin1(c.entrada).section(QLatin1Char(' '), 2, 2);
        EXPECT_EQ(r.Consultas(), c.nomeConsultado ? QStringList{Consulta(kNomeCheckDB2, tabela, {},
                                                                         QString::fromLatin1(c.nomeConsultado))}
                                                  : QStringList());
        EXPECT_EQ(r.tradutor.estado.ContaIndicesDB2, c.contador);
    }
}

// Keys, indexes and dropped constraints share the fitting: underscores go first, then characters
// from the front. OFICESTA_FK_EMPRESA_GRUPO shrinks to 22 and loses four more, giving
// ESTAFKEMPRESAGRUPO. OFI_CESTA_SERVICO_PK has 20, but 17 without underscores, so nothing is cut
// from its front.
TEST(Restricoes, DB2NomesDeChavesEIndices) {
    const struct {
        const char *entrada, *esperado;
        int contador;
        // Table reported for reorganisation; empty when the statement needs none.
        const char *reorg;
    } casos[] = {
        {"ALTER TABLE OFI_CESTA ADD CONSTRAINT OFICESTA_FK_EMPRESA_GRUPO FOREIGN KEY (EMPRESA) REFERENCES GER_EMPRESA "
         "(EMPRESA);",
         "ALTER TABLE OFI_CESTA ADD CONSTRAINT ESTAFKEMPRESAGRUPO FOREIGN KEY (EMPRESA) REFERENCES GER_EMPRESA "
         "(EMPRESA);",
         1, ""},
        {"ALTER TABLE T DROP CONSTRAINT OFICESTOPSERV_SITU_CK;", "ALTER TABLE T DROP CONSTRAINT FICESTOPSERVSITUCK;", 1,
         ""},
        {"ALTER TABLE GER_SQL_EXECUTADO ADD CONSTRAINT GERSQLEXE_PK PRIMARY KEY (GUID_SQL);",
         "ALTER TABLE GER_SQL_EXECUTADO ADD CONSTRAINT GERSQLEXE_PK PRIMARY KEY (GUID_SQL);", 1, ""},
        {"ALTER TABLE T ADD CONSTRAINT OFI_CESTA_SERVICO_PK PRIMARY KEY (A);",
         "ALTER TABLE T ADD CONSTRAINT OFICESTASERVICOPK PRIMARY KEY (A);", 1, ""},
        {"ALTER TABLE T ADD CONSTRAINT OFI_CESTA_SERVICO_UNQ UNIQUE (A, B);",
         "ALTER TABLE T ADD CONSTRAINT OFICESTASERVICOUNQ UNIQUE (A, B);", 1, ""},
        {"CREATE INDEX OFI_CESTA_SERVICO_IDX01 ON OFI_CESTA_SERVICO (A);",
         "CREATE INDEX ICESTASERVICOIDX01 ON OFI_CESTA_SERVICO (A);", 1, ""},
        {"CREATE UNIQUE INDEX X ON T (A);", "CREATE UNIQUE INDEX X ON T (A);", 1, ""},
        // Digits stay where only a check's name would lose them.
        {"ALTER TABLE T ADD CONSTRAINT 1FK FOREIGN KEY (A) REFERENCES B (A);",
         "ALTER TABLE T ADD CONSTRAINT 1FK FOREIGN KEY (A) REFERENCES B (A);", 1, ""},
        {"CREATE INDEX 1_IDX ON T (A);", "CREATE INDEX 1_IDX ON T (A);", 1, ""},
        // Counted even when no name was found.
        {"CREATE INDEX  ON T (A);", "CREATE INDEX  ON T (A);", 1, ""},
        {"ALTER TABLE T ADD CONSTRAINT  PRIMARY KEY (A);", "ALTER TABLE T ADD CONSTRAINT  PRIMARY KEY (A);", 1, ""},
        // Tables to reorganise: a column added, changed or dropped; not a constraint.
        {"ALTER TABLE FAT_CLIENTE ADD E_MAIL VARCHAR2(150);", "ALTER TABLE FAT_CLIENTE ADD E_MAIL VARCHAR(150);", 0,
         "FAT_CLIENTE"},
        {"ALTER TABLE T DROP COLUMN C;", "ALTER TABLE T DROP COLUMN C;", 0, "T"},
        {"ALTER TABLE T ADD CONSTRAINT T_PK PRIMARY KEY (A);", "ALTER TABLE T ADD CONSTRAINT T_PK PRIMARY KEY (A);", 1,
         ""},
        // ADDRESS holds ADD.
        {"ALTER TABLE T RENAME COLUMN ADDRESS TO ENDERECO;", "ALTER TABLE T RENAME COLUMN ADDRESS TO ENDERECO;", 0,
         "T"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.entrada);
        Roteiro r(MotorDB2);
        const Saida s = r.tradutor.Traduz(QString::fromLatin1(c.entrada));
        EXPECT_EQ(s.texto, QString::fromLatin1(c.esperado));
        EXPECT_EQ(r.tradutor.estado.ContaIndicesDB2, c.contador);
        EXPECT_EQ(s.sTabelaReorg, QString::fromLatin1(c.reorg));
        // Unlike a check's name, these are not tested for uniqueness: no query is sent, so two
        // long names with the same ending can come out equal.
        EXPECT_EQ(r.Consultas(), QStringList());
    }
}

// The counter is eight bits wide, so 255 is followed by 0. Code that reads it cannot take 0 to
// mean that nothing was counted.
TEST(Restricoes, ContadorDB2EhUmByteQueDaAVolta) {
    Roteiro r(MotorDB2);
    // Set directly to sit just below the limit; both statements then go through the same
    // translator, because the count lives in its state.
    r.tradutor.estado.ContaIndicesDB2 = 254;
    r.tradutor.Traduz(QStringLiteral("CREATE INDEX I1 ON T (A);"));
    EXPECT_EQ(r.tradutor.estado.ContaIndicesDB2, 255);
    r.tradutor.Traduz(QStringLiteral("CREATE INDEX I2 ON T (A);"));
    EXPECT_EQ(r.tradutor.estado.ContaIndicesDB2, 0);
    // Other engines never count.
    for (int motor : {MotorInterbase, MotorOracle, MotorSQLServer}) {
        Roteiro o(motor);
        // An index and a key, both of which count on DB2, go through one translator, so either
        // would show in the total.
        o.tradutor.Traduz(QStringLiteral("CREATE INDEX I1 ON T (A);"));
        o.tradutor.Traduz(QStringLiteral("ALTER TABLE T ADD CONSTRAINT T_PK PRIMARY KEY (A);"));
        EXPECT_EQ(o.tradutor.estado.ContaIndicesDB2, 0) << motor;
    }
}
