#include "Casos.h"
#include "common/Erro.h"
#include "dialect/Numericos.h"

using namespace qv;
using namespace qv::teste;

namespace {
const char *const kCreate = "CREATE TABLE T (A NUMERIC(4), B NUMERIC(9), C NUMERIC(10), D NUMERIC(10,2), "
                            "E NUMERIC(12,0), F NUMERIC (3) NOT NULL);";
}

TEST(Numericos, VarreduraDoCreate) {
    struct {
        QString (*converte)(const QString &);
        const char *entrada, *esperado;
    } casos[] = {
        {ConverteNumerico, kCreate,
         "CREATE TABLE T (A SMALLINT, B INTEGER, C NUMERIC(10), D DOUBLE, E NUMERIC(12,0), F SMALLINT NOT NULL);"},
        {ConverteNumericoInteiro, kCreate,
         "CREATE TABLE T (A SMALLINT, B NUMERIC(9), C NUMERIC(10), D NUMERIC(10,2), E NUMERIC(12,0), F SMALLINT "
         "NOT NULL);"},
        // Limits are inclusive; blanks may lead precision and scale.
        {ConverteNumerico, "CREATE TABLE T (A NUMERIC(5), B NUMERIC(10, 0), C NUMERIC( 9,0), D NUMERIC(4,1));",
         "CREATE TABLE T (A INTEGER, B NUMERIC(10, 0), C INTEGER, D DOUBLE);"},
        {ConverteNumericoInteiro, "CREATE TABLE T (A NUMERIC(5), B NUMERIC(4, 0), C NUMERIC(4,1));",
         "CREATE TABLE T (A NUMERIC(5), B SMALLINT, C NUMERIC(4,1));"},
        // NUMERIC right after "(" or "," is no word of its own; lower case is not recognised.
        {ConverteNumerico, "CREATE TABLE T (NUMERIC(4),NUMERIC(5), A numeric(3));",
         "CREATE TABLE T (NUMERIC(4),NUMERIC(5), A numeric(3));"},
        // The word after a size's ")" starts without being tested as a delimiter.
        {ConverteNumerico, "CREATE TABLE T (A NUMERIC(4)) ;", "CREATE TABLE T (A SMALLINT) ;"},
        // A statement ending with the ")" of a size.
        {ConverteNumerico, "CREATE TABLE T (A NUMERIC(4)", "CREATE TABLE T (A SMALLINT"},
        // No ")" after the last NUMERIC: the scan stops at the end and keeps it.
        {ConverteNumerico, "CREATE TABLE T (A NUMERIC(4), B NUMERIC", "CREATE TABLE T (A SMALLINT, B NUMERIC"},
        {ConverteNumericoInteiro, "CREATE TABLE T (B NUMERIC(3", "CREATE TABLE T (B NUMERIC(3"},
        // DB2 reads an empty scale as no scale at all.
        {ConverteNumerico, "CREATE TABLE T (A NUMERIC(5,));", "CREATE TABLE T (A INTEGER);"},
        {ConverteNumerico, "", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.entrada);
        EXPECT_EQ(c.converte(QString::fromLatin1(c.entrada)), QString::fromLatin1(c.esperado));
    }
}

TEST(Numericos, CadeiaEscolheVarreduraOuColunaUnica) {
    Confere({
        {MotorDB2, "ALTER TABLE PEC_AGRUPA_ITENS ADD VAL_FRETE_ECOMMERCE NUMBER(6,2);",
         "ALTER TABLE PEC_AGRUPA_ITENS ADD VAL_FRETE_ECOMMERCE DOUBLE;"},
        {MotorInterbase, "ALTER TABLE PEC_AGRUPA_ITENS ADD VAL_FRETE_ECOMMERCE NUMBER(6,2);",
         "ALTER TABLE PEC_AGRUPA_ITENS ADD VAL_FRETE_ECOMMERCE NUMERIC(6,2);"},
        {MotorDB2, "ALTER TABLE MDFEPAGFRETE ADD VADIANT NUMBER(13,2) DEFAULT 0;",
         "ALTER TABLE MDFEPAGFRETE ADD VADIANT DOUBLE DEFAULT 0;"},
        {MotorDB2, "ALTER TABLE T ADD C NUMBER(12) NOT NULL;", "ALTER TABLE T ADD C DOUBLE NOT NULL;"},
        {MotorDB2, "ALTER TABLE T ADD C NUMBER(4,0);", "ALTER TABLE T ADD C SMALLINT;"},
        {MotorDB2, "ALTER TABLE T ADD C NUMBER(9);", "ALTER TABLE T ADD C INTEGER;"},
        {MotorInterbase, "ALTER TABLE T ADD C NUMBER(4) NOT NULL;", "ALTER TABLE T ADD C SMALLINT NOT NULL;"},
        {MotorInterbase, "ALTER TABLE T ADD C NUMBER(4,0);", "ALTER TABLE T ADD C SMALLINT;"},
        {MotorInterbase, "ALTER TABLE T ADD C NUMBER(5);", "ALTER TABLE T ADD C NUMERIC(5);"},
        {MotorInterbase, "ALTER TABLE T ADD C NUMBER(4,2);", "ALTER TABLE T ADD C NUMERIC(4,2);"},
        // The single-column rule stays on DB2's empty scale.
        {MotorDB2, "ALTER TABLE T ADD C NUMBER(5,);", "ALTER TABLE T ADD C NUMERIC(5,);"},
        // A CREATE keeps a DB2 NUMERIC(12) that an ADD turns into DOUBLE.
        {MotorDB2, "CREATE TABLE T (A NUMBER(12));", "CREATE TABLE T (A NUMERIC(12));"},
        // Only the first NUMERIC; its size text goes where it first occurs.
        {MotorDB2, "ALTER TABLE T ADD A NUMBER(5) DEFAULT 0 CHECK (B NUMBER(6));",
         "ALTER TABLE T ADD A INTEGER DEFAULT 0 CHECK (B NUMERIC(6));"},
        {MotorInterbase, "ALTER TABLE T_(3) ADD A NUMBER(3);", "ALTER TABLE T_ ADD A SMALLINT(3);"},
        // A size followed by the "," or ")" of a column list keeps them.
        {MotorDB2, "ALTER TABLE T ADD (A NUMBER(5), B VARCHAR2(3));", "ALTER TABLE T ADD (A INTEGER, B VARCHAR(3));"},
        {MotorDB2, "ALTER TABLE T ADD (A VARCHAR2(4), B NUMBER(4));", "ALTER TABLE T ADD (A VARCHAR(4), B SMALLINT);"},
        // A blank between NUMERIC and its size, and text after it.
        {MotorDB2, "ALTER TABLE T ADD A NUMBER (5) DEFAULT 0;", "ALTER TABLE T ADD A INTEGER  DEFAULT 0;"},
        // A lower-case number is mapped to NUMERIC first; a lower-case numeric is not seen.
        {MotorDB2, "ALTER TABLE T ADD C number(5);", "ALTER TABLE T ADD C INTEGER;"},
        {MotorDB2, "ALTER TABLE T ADD C numeric(5);", "ALTER TABLE T ADD C numeric(5);"},
    });
}

// A size that has to be read and is no decimal integer ends the translation.
TEST(Numericos, TamanhoQueNaoConverteEhErro) {
    const struct {
        int motor;
        const char *entrada;
    } casos[] = {
        {MotorDB2, "ALTER TABLE T ADD C NUMBER;"},
        {MotorInterbase, "ALTER TABLE T ADD C NUMBER;"},
        {MotorDB2, "ALTER TABLE T ADD C NUMBER(*);"},
        {MotorDB2, "ALTER TABLE T ADD C NUMBER(5,X);"},
        {MotorInterbase, "ALTER TABLE T ADD C NUMBER(3,X);"},
        {MotorDB2, "ALTER TABLE T ADD C NUMBER(5 );"},
        {MotorDB2, "CREATE TABLE T (A NUMBER(*));"},
        {MotorInterbase, "CREATE TABLE T (A NUMBER(4,));"},
        // NUMERIC and TABLE inside names are enough to go through the rule.
        {MotorInterbase, "ALTER TABLE T ADD NUMBERS INTEGER;"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.entrada);
        Roteiro r(c.motor);
        EXPECT_THROW(r.tradutor.Texto(QString::fromLatin1(c.entrada)), Erro);
    }
    // Firebird does not read a scale it does not need.
    Roteiro r(MotorInterbase);
    EXPECT_EQ(r.tradutor.Texto(QStringLiteral("ALTER TABLE T ADD C NUMBER(5,X);")),
              QStringLiteral("ALTER TABLE T ADD C NUMERIC(5,X);"));
}
