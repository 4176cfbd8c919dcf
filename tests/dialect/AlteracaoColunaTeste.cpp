/*
 * Checks how a column MODIFY is rewritten for Firebird, DB2 and SQL Server, and which names and
 * flags come back beside the text. The Firebird and DB2 cases are tables run through
 * ConfereSaidas, which also demands that no query was sent. The SQL Server cases depend on the
 * catalogue: they register an answer on the fake connection, translate, then compare both the
 * result and the queries. The answer has to be registered before the translation, under the same
 * text that Consulta builds, or the look-up finds no row.
 */
#include "Casos.h"
#include "Consultas.h"

using namespace qv;
using namespace qv::teste;

namespace {

// Names are compared exactly, blanks included: for Firebird and DB2 sTabela is expected as "T "
// with the blank that followed it, while reorg is "T" without one.
struct CasoSaidas {
    int motor;
    const char *entrada;
    const char *esperado;
    const char *sColuna, *sTabela;
    bool nullFlag, permiteNulo, ignora;
    const char *reorg;
};

void ConfereSaidas(std::initializer_list<CasoSaidas> casos) {
    for (const CasoSaidas &c : casos) {
        SCOPED_TRACE(testing::Message() << "engine " << c.motor << ": " << c.entrada);
        // A new Roteiro for each case keeps queries and translator state from leaking into the
        // next one.
        Roteiro r(c.motor);
        const Saida s = r.tradutor.Traduz(QString::fromLatin1(c.entrada));
        EXPECT_EQ(s.texto, QString::fromLatin1(c.esperado));
        EXPECT_EQ(s.sColuna, QString::fromLatin1(c.sColuna));
        EXPECT_EQ(s.sTabela, QString::fromLatin1(c.sTabela));
        EXPECT_EQ(s.bAtualizaNullFlag, c.nullFlag);
        EXPECT_EQ(s.bPermiteNulo, c.permiteNulo);
        EXPECT_EQ(s.bIgnoraComando, c.ignora);
        EXPECT_EQ(s.sTabelaReorg, QString::fromLatin1(c.reorg));
        EXPECT_EQ(r.Consultas(), QStringList());
    }
}

// Builds one catalogue row under the aliases of kTipoSQLServer. The size is in bytes, with -1 for
// a MAX column; precision and scale stay 0 where a case does not depend on them.
Linha Tipo(const char *nome, int tamanho, int precisao = 0, int escala = 0) {
    // SQL Server names the columns as the query aliases them, in lower case.
    return Linha{{QStringLiteral("typename"), QString::fromLatin1(nome)},
                 {QStringLiteral("length"), tamanho},
                 {QStringLiteral("prec"), precisao},
                 {QStringLiteral("scale"), escala}};
}

} // namespace

// The three booleans of a row are nullFlag, permiteNulo and ignora. With VARCHAR2(20) NULL they
// are true, true, false: the type change still runs as a statement and the nullability is left to
// the flag. In the DTA_UPDATE row TYPE is put before each DATE, even the one inside the name, so
// the column splits into DTA_UPTYPE and DATE, and the first piece is what sColuna reports.
TEST(AlteracaoColuna, Firebird) {
    ConfereSaidas({
        {MotorInterbase, "ALTER TABLE FAT_CLIENTE MODIFY E_MAIL_TRABALHO VARCHAR2(150);",
         "ALTER TABLE FAT_CLIENTE ALTER E_MAIL_TRABALHO TYPE VARCHAR(150);", "E_MAIL_TRABALHO ", "FAT_CLIENTE ", false,
         false, false, ""},
        // Only the nullability changes: the null flag does it, the statement is not run.
        {MotorInterbase, "ALTER TABLE T MODIFY C NOT NULL;", "ALTER TABLE T ALTER C ;", "C ", "T ", true, false, true,
         ""},
        {MotorInterbase, "ALTER TABLE T MODIFY C VARCHAR2(20) NULL;", "ALTER TABLE T ALTER C TYPE VARCHAR(20) ;", "C ",
         "T ", true, true, false, ""},
        // CHAR, TIMESTAMP and DOUBLE get no TYPE; with NULL the statement is not run.
        {MotorInterbase, "ALTER TABLE T MODIFY C CHAR(3) NOT NULL;", "ALTER TABLE T ALTER C CHAR(3) ;", "C ", "T ",
         true, false, true, ""},
        {MotorInterbase, "ALTER TABLE T MODIFY C TIMESTAMP NULL;", "ALTER TABLE T ALTER C TIMESTAMP ;", "C ", "T ",
         true, true, true, ""},
        {MotorInterbase, "ALTER TABLE T MODIFY C NUMBER(4);", "ALTER TABLE T ALTER C TYPE SMALLINT;", "C ", "T ", false,
         false, false, ""},
        {MotorInterbase, "ALTER TABLE T MODIFY C CLOB;", "ALTER TABLE T ALTER C TYPE BLOB SUB_TYPE TEXT;", "C ", "T ",
         false, false, false, ""},
        // No word boundaries; a parenthesised column loses its parentheses.
        {MotorInterbase, "ALTER TABLE T MODIFY DTA_UPDATE DATE;", "ALTER TABLE T ALTER DTA_UPTYPE DATE TYPE DATE;",
         "DTA_UPTYPE ", "T ", false, false, false, ""},
        {MotorInterbase, "ALTER TABLE T MODIFY (C VARCHAR2(5));", "ALTER TABLE T ALTER (C TYPE VARCHAR(5));", "C ",
         "T ", false, false, false, ""},
        // Lower-case modify is no column alteration.
        {MotorInterbase, "alter table t modify c varchar2(5) not null", "alter table t modify c VARCHAR(5) not null",
         "", "", false, false, false, ""},
    });
}

// Here nullability is written into the statement as SET or DROP NOT NULL, so the three flags stay
// false, and sColuna stays empty. A recognised alteration also names its table in sTabelaReorg;
// the lower-case one does not, though its number type is still translated. In the DTA_UPDATE row
// the real type has become TIMESTAMP, and the DATE left inside the name gets a SET DATA TYPE of
// its own.
TEST(AlteracaoColuna, DB2) {
    ConfereSaidas({
        {MotorDB2, "ALTER TABLE FAT_CLIENTE MODIFY E_MAIL VARCHAR2(150);",
         "ALTER TABLE FAT_CLIENTE ALTER COLUMN E_MAIL SET DATA TYPE VARCHAR(150);", "", "FAT_CLIENTE ", false, false,
         false, "FAT_CLIENTE"},
        {MotorDB2, "ALTER TABLE T MODIFY C NULL;", "ALTER TABLE T ALTER COLUMN C DROP NOT NULL;", "", "T ", false,
         false, false, "T"},
        {MotorDB2, "ALTER TABLE T MODIFY C NOT NULL;", "ALTER TABLE T ALTER COLUMN C SET NOT NULL;", "", "T ", false,
         false, false, "T"},
        // The precision mapping runs first: NUMERIC(12) is DOUBLE by then.
        {MotorDB2, "ALTER TABLE OFI_FICHA_SEGUIMENTO MODIFY NRO_CRV NUMBER(12);",
         "ALTER TABLE OFI_FICHA_SEGUIMENTO ALTER COLUMN NRO_CRV SET DATA TYPE DOUBLE;", "", "OFI_FICHA_SEGUIMENTO ",
         false, false, false, "OFI_FICHA_SEGUIMENTO"},
        {MotorDB2, "ALTER TABLE T MODIFY DTA_UPDATE DATE;",
         "ALTER TABLE T ALTER COLUMN DTA_UPSET DATA TYPE DATE SET DATA TYPE TIMESTAMP;", "", "T ", false, false, false,
         "T"},
        // Two blanks: no "ALTER TABLE " to take off, so the head is ALTER.
        {MotorDB2, "ALTER  TABLE T MODIFY C NUMBER(5);", "ALTER  TABLE T ALTER COLUMN C SET DATA TYPE INTEGER;", "",
         "ALTER ", false, false, false, "ALTER"},
        {MotorDB2, "alter table t modify c number(5)", "alter table t modify c NUMERIC(5)", "", "", false, false, false,
         ""},
    });
}

// In SQL Server an ALTER COLUMN that names no nullability can turn a NOT NULL column into a
// nullable one. The translation therefore asks for the present state and adds "not null" when
// IS_NULLABLE is 0; with 1, or with no row, it adds nothing.
TEST(AlteracaoColuna, SQLServerTipoNovoRepeteONotNull) {
    const QString consulta = Consulta(kNuloSQLServer, QStringLiteral("FAT_CLIENTE"), QStringLiteral("E_MAIL"));
    const struct {
        std::optional<int> nulo; // IS_NULLABLE, or no row
        const char *esperado;
    } casos[] = {
        {1, "ALTER TABLE FAT_CLIENTE ALTER COLUMN E_MAIL VARCHAR(150);"},
        {0, "ALTER TABLE FAT_CLIENTE ALTER COLUMN E_MAIL VARCHAR(150) not null;"},
        {std::nullopt, "ALTER TABLE FAT_CLIENTE ALTER COLUMN E_MAIL VARCHAR(150);"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.esperado);
        Roteiro r(MotorSQLServer);
        // Without a value no answer is registered, which stands for a column the catalogue does
        // not know.
        if (c.nulo) r.banco.Responde(consulta, {Linha{{QStringLiteral("IS_NULLABLE"), *c.nulo}}});
        const Saida s = r.tradutor.Traduz(QStringLiteral("ALTER TABLE FAT_CLIENTE MODIFY E_MAIL VARCHAR2(150);"));
        EXPECT_EQ(s.texto, QString::fromLatin1(c.esperado));
        // Unlike the Firebird and DB2 results, these names carry no trailing blank. They also go
        // into the query, where a blank would change the literal.
        EXPECT_EQ(s.sTabela, QStringLiteral("FAT_CLIENTE"));
        EXPECT_EQ(s.sColuna, QStringLiteral("E_MAIL"));
        EXPECT_FALSE(s.bAtualizaNullFlag || s.bPermiteNulo || s.bIgnoraComando);
        EXPECT_EQ(r.Consultas(), QStringList{consulta});
    }
}

// SQL Server needs a type in every ALTER COLUMN, so a command that gives only NULL or NOT NULL has
// the present type fetched and written in. The size depends on the type: nvarchar with 80 bytes
// becomes NVARCHAR(40) at two bytes a character, numeric with precision 10 and scale 2 becomes
// NUMERIC(10,2), and int gets no size at all.
TEST(AlteracaoColuna, SQLServerNulidadeEscreveOTipoAtual) {
    const struct {
        const char *comando;
        std::optional<Linha> tipo; // the catalogue's answer, or no row
        const char *esperado;
    } casos[] = {
        {"ALTER TABLE T MODIFY C NOT NULL;", Tipo("varchar", 40), "ALTER TABLE T ALTER COLUMN C VARCHAR(40) NOT NULL;"},
        {"ALTER TABLE T MODIFY C NOT NULL;", Tipo("int", 4, 10), "ALTER TABLE T ALTER COLUMN C int NOT NULL;"},
        {"ALTER TABLE T MODIFY C NULL;", Tipo("numeric", 9, 10, 2), "ALTER TABLE T ALTER COLUMN C NUMERIC(10,2) NULL;"},
        {"ALTER TABLE T MODIFY C NULL;", Tipo("char", 3), "ALTER TABLE T ALTER COLUMN C CHAR(3) NULL;"},
        {"ALTER TABLE T MODIFY C NOT NULL;", Tipo("datetime", 8, 23, 3),
         "ALTER TABLE T ALTER COLUMN C datetime NOT NULL;"},
        // Sizes the catalogue gives in another form: a MAX column, bytes of a
        // national type, binaries and decimals, which would shrink without one.
        {"ALTER TABLE T MODIFY C NOT NULL;", Tipo("varchar", -1),
         "ALTER TABLE T ALTER COLUMN C VARCHAR(MAX) NOT NULL;"},
        {"ALTER TABLE T MODIFY C NOT NULL;", Tipo("varbinary", -1),
         "ALTER TABLE T ALTER COLUMN C VARBINARY(MAX) NOT NULL;"},
        {"ALTER TABLE T MODIFY C NOT NULL;", Tipo("nvarchar", 80),
         "ALTER TABLE T ALTER COLUMN C NVARCHAR(40) NOT NULL;"},
        {"ALTER TABLE T MODIFY C NOT NULL;", Tipo("decimal", 9, 12, 4),
         "ALTER TABLE T ALTER COLUMN C DECIMAL(12,4) NOT NULL;"},
        // The column does not exist (yet): the engine will say so.
        {"ALTER TABLE T MODIFY C NOT NULL;", std::nullopt, "ALTER TABLE T ALTER COLUMN C NOT NULL;"},
        // Names are found ignoring case.
        {"ALTER TABLE T MODIFY c NOT NULL;", Tipo("int", 4), "ALTER TABLE T ALTER COLUMN c int NOT NULL;"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.esperado);
        Roteiro r(MotorSQLServer);
        // The column is the fifth word of the command, index 4 when split at blanks. It is taken
        // as written, so the last case expects a query with a lower-case c.
        const QString consulta = Consulta(kTipoSQLServer, QStringLiteral("T"),
                                          QString::fromLatin1(c.comando).section(QLatin1Char(' '), 4, 4));
        if (c.tipo) r.banco.Responde(consulta, {*c.tipo});
        // Every dataset of the connection is closed after the look-up.
        auto SQL = r.banco.CriaConjunto();
        // This dataset is opened before the translation so that the check below can see it closed
        // by the look-up. It is also why SELECT 1 comes first in the expected queries.
        SQL->DefineTexto(QStringLiteral("SELECT 1"));
        SQL->Abre();
        const Saida s = r.tradutor.Traduz(QString::fromLatin1(c.comando));
        EXPECT_EQ(s.texto, QString::fromLatin1(c.esperado));
        EXPECT_FALSE(s.bAtualizaNullFlag || s.bPermiteNulo || s.bIgnoraComando);
        EXPECT_EQ(r.Consultas(), (QStringList{QStringLiteral("SELECT 1"), consulta}));
        EXPECT_FALSE(SQL->Aberto());
        EXPECT_FALSE(r.tradutor.SQL2().Aberto());
    }
}

TEST(AlteracaoColuna, SQLServerTipoNovoComNulidadeFicaComoEscrito) {
    // Putting the current type in front of the new one would make two types.
    Roteiro r(MotorSQLServer);
    // Type and nullability are both given, so the catalogue has nothing to add and no query may be
    // sent. Fetching the type anyway could give something like VARCHAR(40) VARCHAR(20).
    EXPECT_EQ(r.tradutor.Texto(QStringLiteral("ALTER TABLE T MODIFY C VARCHAR2(20) NOT NULL;")),
              QStringLiteral("ALTER TABLE T ALTER COLUMN C VARCHAR(20) NOT NULL;"));
    EXPECT_EQ(r.Consultas(), QStringList());
}

TEST(AlteracaoColuna, SQLServerNomesComAspasDobradas) {
    Roteiro r(MotorSQLServer);
    // The two statements reach different look-ups: nullability alone asks for the type, and a type
    // alone asks for the nullability. No answers are registered because only the query texts
    // matter here.
    r.tradutor.Traduz(QStringLiteral("ALTER TABLE O'T MODIFY C'X NOT NULL;"));
    r.tradutor.Traduz(QStringLiteral("ALTER TABLE O'T MODIFY C'X VARCHAR2(5);"));
    // Consulta inserts names unchanged, so they are passed with the quote already doubled. Left
    // single, the quote in O'T would end the SQL literal after the O.
    EXPECT_EQ(r.Consultas(), (QStringList{Consulta(kTipoSQLServer, QStringLiteral("O''T"), QStringLiteral("C''X")),
                                          Consulta(kNuloSQLServer, QStringLiteral("O''T"), QStringLiteral("C''X"))}));
}
